// Sees to it that each of a scene's collectibles goes to one player only: whoever touches one asks
// the deciding client, and the first request wins. Whoever joins later is told what is gone.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class Collectible;
class NetworkPlayerController;
class PlayerControllerBase;

class CollectibleCollectionManager : public QelNetBehaviour {
 public:
  static void Describe(Type<CollectibleCollectionManager>& type);
  /// Numbers the scene's collectibles in the scene's order, which is the same on every client.
  void OnCreate() override;

  /// Only the local player's touches count.
  void HandleObjectCollected(Collectible& collectedObject, PlayerControllerBase& collectingPlayer);
  /// A character for each collectible: '1' when it is collected, else '0'.
  std::string GetCollectedObjectString() const;
  void SetCollectedObjects(std::string_view collectedObjectsString);

  void RpcRequestCollectObject(int collectibleId, NetworkPlayerController* collectingPlayer,
                               const MessageInfo& info);
  void RpcApplyCollectObject(int collectibleId, NetworkPlayerController* collectingPlayer);
  void RpcRequestCollectedObjectList(const MessageInfo& info);
  void RpcUpdateCollectedObjectList(std::string collectedObjectsString, const MessageInfo& info);

 private:
  void OnNetworkStart() override;
  bool IsAvailable(int collectibleId) const;
  bool IsCollectRequestValid(int collectibleId, const NetworkPlayerController* player) const {
    return player && IsAvailable(collectibleId);
  }

  std::vector<Ref<Collectible>> collectibleObjects;
  bool _isAnyObjectCollected = false;
};

}  // namespace Qel
