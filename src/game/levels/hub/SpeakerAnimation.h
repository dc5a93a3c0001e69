// Makes a speaker thump on the beat: its cone swells through the material's offset, and its moving
// parts, which a bear can stand on, rise and tilt with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/motor/PlatformMover.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct Material;

class SpeakerAnimation : public QelBehaviour, public IMoverController {
 public:
  static constexpr const char* OffsetCachedProperty = "_Offset";

  static void Describe(Type<SpeakerAnimation>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnStep() override;
  void OnDisable() override;

  /// The offset is a moment of the game's clock where a beat falls, not a delay from now.
  void SetBpm(float newBpm, float startOffset);
  /// About -0.99..0.99, one swing a beat, at a moment of the game's clock.
  float Pulse(float time) const { return BeatPulse(time, bpm, _timeOffset); }
  static float BeatPulse(float time, float bpm, float timeOffset);

  float bpm = 120;
  float TimeOffset() const { return _timeOffset; }

 private:
  /// The centre rides the pulse as a platform, so that a bear on it is carried along.
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

  std::shared_ptr<Material> speakerMaterial;
  Ref<PlatformMover> centerCollider;
  float centerBaseOffset = 2.6f;
  std::vector<Ref<PlatformMover>> boxColliders;
  float boxesBaseOffset = 0.98f;

  float _timeOffset = 0;
};

}  // namespace Qel
