// The components of one kind that are active and enabled, oldest first. Each joins in its OnEnable
// and leaves in its OnDisable.
#pragma once

#include <algorithm>
#include <vector>

namespace Qel {

template <class T>
class Roster {
 public:
  static const std::vector<T*>& All() { return _members; }
  static void Join(T& member) { _members.push_back(&member); }

  static void Leave(T& member) {
    // From the back: what comes and goes often has joined lately.
    const auto found = std::find(_members.rbegin(), _members.rend(), &member);
    if (found != _members.rend()) _members.erase(std::next(found).base());
  }

 private:
  static inline std::vector<T*> _members;
};

}  // namespace Qel
