// The names that content gives to the General MIDI instruments and drums.
#pragma once

#include <optional>
#include <string_view>

namespace Qel {

class Node;

/// Stands for the drum kit, one past the melodic programs.
inline constexpr int DRUM_KIT = 128;

/// The program number, or DRUM_KIT.
int ReadInstrument(const Node& node);
std::optional<int> DrumKey(std::string_view name);

}  // namespace Qel
