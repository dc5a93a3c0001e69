// For developers: while enabled, the sound engine writes its figures of each frame and its mix to
// two files of the data folder.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class AudioCapture : public QelBehaviour {
 public:
  static void Describe(Type<AudioCapture>& type);

  void OnEnable() override;
  void OnDisable() override;

  /// Plain names in the data folder; the endings are added when they are missing.
  std::string profilerFile = "audio_capture.prof";
  std::string outputFile = "audio_capture.wav";

 private:
  bool _isCapturing = false;
};

}  // namespace Qel
