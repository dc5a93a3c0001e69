// A short run: with QUELMOOR_BENCH_SHORT set to anything but 0, each bench does a little of what it
// measures, to show that it still runs to its end. Its figures then mean nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace Qel {

inline bool IsShortRun() {
  const char* value = std::getenv("QUELMOOR_BENCH_SHORT");
  return value && *value && std::string_view(value) != "0";
}

/// `full` in a real run, and no more than `brief` in a short one.
inline int Scaled(int full, int brief) { return IsShortRun() ? std::min(full, brief) : full; }

}  // namespace Qel
