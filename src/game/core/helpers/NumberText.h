// Numbers as the counters and clocks of the interface show them.
#pragma once

#include <string>

namespace Qel {

/// Whole minutes and seconds: 75.9 is "01:15".
std::string ToStringTime(float seconds);
/// Padded with zeros to `digitsCount`, in groups of three: "001 234".
std::string ToDisplay(int num, int digitsCount = 0);
/// One digit to a line.
std::string ToVerticalDisplay(int num);

}  // namespace Qel
