// A fixed number of slots, in which an ever-rising index goes round and round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Qel {

template <class T>
class CircularArray {
 public:
  /// One without slots must not be indexed.
  explicit CircularArray(int size = 0) : _internalArray(size) {}

  int Capacity() const { return static_cast<int>(_internalArray.size()); }
  T& operator[](uint32_t index) { return _internalArray[index % _internalArray.size()]; }
  std::string ToString() const {
    return "Circular array of size " + std::to_string(_internalArray.size());
  }

 private:
  std::vector<T> _internalArray;
};

}  // namespace Qel
