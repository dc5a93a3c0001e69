// Plays a sequence of pictures on its object's image, in real time.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/Component.h"

namespace Qel {

class Texture;

class VideoPlayer : public Component {
 public:
  static void Describe(Type<VideoPlayer>& type);

  void Play() { _isPlaying = true; }
  void Stop() { _isPlaying = false; }
  bool IsPlaying() const { return _isPlaying; }
  int Frame() const { return FloorToInt(_position); }
  void SetFrame(int frame) { _position = static_cast<float>(std::max(frame, 0)); }

  void OnFrame() override;
  void OnDisable() override { Stop(); }

  /// Once, when the first picture is up.
  Event<> onPrepared;
  Event<> onEnded;

 private:
  std::vector<std::shared_ptr<Texture>> frames;
  float frameRate = 12;

  float _position = 0;  // frames
  bool _isPlaying = false;
  bool _isPrepared = false;
};

}  // namespace Qel
