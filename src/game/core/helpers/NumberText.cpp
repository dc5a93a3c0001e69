/*
 * Turns numbers into text by padding them and putting separators between groups of digits.
 */
#include "game/core/helpers/NumberText.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Math.h"

namespace Qel {
namespace {

/// Groups are counted from the right.
std::string InGroups(std::string text, int groupSize, char separator) {
  // Working leftwards keeps the positions still to come valid: 1234567 is split at 4, then at 1,
  // giving 1 234 567.
  for (int at = Count(text) - groupSize; at > 0; at -= groupSize) text.insert(at, 1, separator);
  return text;
}

}  // namespace

std::string ToStringTime(float seconds) {
  const int whole = TruncateToInt(seconds);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string ToDisplay(int num, int digitsCount) {
  return InGroups(fmt::format("{:0>{}}", num, std::max(digitsCount, 1)), 3, ' ');
}

std::string ToVerticalDisplay(int num) {
  // Negative numbers also go this way, which keeps the minus sign beside its digits.
  return num < 10 ? std::to_string(num) : InGroups(std::to_string(num), 1, '\n');
}

}  // namespace Qel
