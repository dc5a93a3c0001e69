/*
 * Starts a profiler capture and an output capture when enabled, and stops both together when
 * disabled. Each file name goes through Start, which checks it, completes its ending and returns a
 * message for the log.
 */
#include "game/sound/AudioCapture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/platform/Storage.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

/// A scene must not be able to write outside the data folder.
bool IsPlainName(std::string_view name) {
  // Two dots in a row are refused anywhere, so "take..2" fails as well as "../take".
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string Start(const std::string& name, std::string_view ending,
                  std::string (AudioSystem::*start)(const std::string&)) {
  if (!IsPlainName(name)) return "refused \"" + name + "\": a file name must be plain";
  // "mix" becomes "mix.wav" and "mix.wav" stays, but the comparison is case-sensitive, so
  // "mix.WAV" becomes "mix.WAV.wav".
  const std::string file = name.ends_with(ending) ? name : name + std::string(ending);
  return (AudioSystem::Get().*start)(Storage::PathOf(file));
}

}  // namespace

void AudioCapture::Describe(Type<AudioCapture>& type) {
  type.Field("profilerFile", &AudioCapture::profilerFile)
      .Field("outputFile", &AudioCapture::outputFile);
}

void AudioCapture::OnEnable() {
  Log::Info("Start profiler capture");
  Log::Info("Profiler: {}", Start(profilerFile, ".prof", &AudioSystem::StartProfilerCapture));
  Log::Info("Output: {}", Start(outputFile, ".wav", &AudioSystem::StartOutputCapture));
  _isCapturing = true;
}

void AudioCapture::OnDisable() {
  // Reads and clears the flag in one step, so a repeated disable stops nothing twice.
  if (!std::exchange(_isCapturing, false)) return;
  Log::Info("Stop profiler capture");
  AudioSystem::Get().StopCaptures();
}

}  // namespace Qel
