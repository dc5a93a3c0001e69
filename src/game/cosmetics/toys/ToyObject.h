// A toy that an emote places in the world for the whole room: an egg, a ball, a goal or a flag.
// Its creator makes it through the network; every client then gives it its owner and the owner's
// colour and registers it with the scene's toys manager. Room-wide calls move it to a new owner
// ("recycling") or remove it.
#pragma once

#include <memory>
#include <vector>

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class Collider;
class NetworkPlayerController;
class Renderer;
class ToysManager;
struct CompressedQuaternion;
struct CompressedVector3;
struct Mesh;

class ToyObject : public QelNetBehaviour {
 public:
  static void Describe(Type<ToyObject>& type);
  void OnDestroy() override;

  ToysManager* toysManager() const;
  /// The owner's slot; 0 without an owner.
  int GetOwnerId() const;

  /// Also when it is moved to another owner. Without one it takes the plain look.
  virtual void InitializeToy(NetworkPlayerController* newOwner);
  void ApplyPlayerColor(int playerId);
  void ApplyDefaultColor();
  void PlaySpawnAnimation();

  /// Both go to everyone, this client included.
  void DestroyToy();
  void RecycleToy(NetworkPlayerController* newOwner, Vec3 position, Quat rotation);

  virtual void RpcRecycleToy(NetworkPlayerController* newOwner, const CompressedVector3& position,
                             const CompressedQuaternion& rotation);
  virtual void RpcDestroyToy();

  bool applyOverridesOnSpawn = true;
  std::vector<std::shared_ptr<const Mesh>> meshes;  // one for each slot, in turn; may be empty
  Ref<Renderer> meshFilter;                         // shows the mesh
  Ref<Renderer> meshRenderer;                       // takes the colour
  Ref<NetworkPlayerController> owner;

 protected:
  void OnNetworkStart() override;
  void OnNetworkStop() override {}

  /// The player whose bear touched it, if that is what touched it.
  static NetworkPlayerController* PlayerOf(const Collider& other);

 private:
  /// A joiner may meet the toy before its creator's bear, and waits for the bear.
  void HandleNewPlayer(NetworkPlayerController& newcomer);
  /// Tells a joiner where a toy that has moved since it was made is now, and whose it is.
  void TellNewcomer(NetworkPlayerController& newcomer);

  bool _isInitialized = false;
  bool _isBeingRemoved = false;
  bool _wasRecycled = false;
};

}  // namespace Qel
