// Knows a scene's cages and keys by their ids, and puts back the keys of a player who leaves.
#pragma once

#include <map>
#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class BearCage;
class CageKey;
class NetworkPlayerController;
struct KeyShapeDataList;

class CageKeyManager : public QelBehaviour {
 public:
  static void Describe(Type<CageKeyManager>& type);
  /// Logs an error for an id that is used twice, and for a key or a lock without its partner.
  void OnCreate() override;
  void OnStart() override;

  /// Null when the scene has none for that bear.
  BearCage* FindCage(int bearId) const;

 private:
  void FindCagesAndKeys();
  void CheckPairs() const;
  void ReturnKeysOf(const NetworkPlayerController& leavingPlayer);

  std::shared_ptr<KeyShapeDataList> shapeDataList;
  std::map<int, Ref<BearCage>> cages;
  std::map<int, Ref<CageKey>> keys;
};

}  // namespace Qel
