// Decides how loud each playback is and where it seems to be, and gives the loudest a channel.
#pragma once

#include <memory>
#include <span>

namespace Qel {

class Playback;
class SoundLibrary;
class SoundOutput;
class SoundValues;

namespace Mixer {

inline constexpr int VOICE_LIMIT = 32;

/// Moves each bus towards the level that the global values ask for.
void UpdateBuses(SoundLibrary& library, const SoundValues& globals, float elapsed);
void Mix(std::span<const std::shared_ptr<Playback>> playbacks, SoundOutput& output);

}  // namespace Mixer
}  // namespace Qel
