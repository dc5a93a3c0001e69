// The keys that one bear carries.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class KeysManager : public QelBehaviour {
 public:
  void SetOwner(PlayerBearController&) {}
  void AddKey(int /*keyId*/) {}
  void Reset() {}
  const std::vector<int>& GetOwnedKeys() const { return _ownedKeys; }

 private:
  std::vector<int> _ownedKeys;
};

}  // namespace Qel
