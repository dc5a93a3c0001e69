// The keys that one bear carries, in the hands of its companion.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class KeysManager : public QelBehaviour {
 public:
  void SetOwner(PlayerBearController& owner);

  int GetKeyCount() const;
  bool HasKey(int keyId) const;
  /// In the order in which they were picked up.
  const std::vector<int>& GetOwnedKeys() const { return _ownedKeys; }
  void AddKey(int keyId);
  void RemoveKey(int keyId);
  void Reset();

 private:
  void ShowKeys();

  std::vector<int> _ownedKeys;
  Ref<PlayerBearController> _owner;
};

}  // namespace Qel
