// The small companion on a bear's back: it holds up the bear's keys and a hand-held cosmetic, and
// plays its part of the bear's emotes.
#pragma once

#include <memory>

#include "engine/world/Component.h"

namespace Qel {

class EmoteData;
class KeysManager;
struct KeyShapeDataList;

class ZavoriAnimController : public Component {
 public:
  static void Describe(Type<ZavoriAnimController>& type);
  void OnCreate() override;

  /// Shows whatever it has to hold now.
  void UpdateHoldItemsAnimation();
  void UpdateKeyMeshAndMaterial(Object& keyObject, int keyId) const;
  void SetCosmeticInHand(bool isHoldingCosmetic, Object* cosmeticToHold);
  void HideZavori(bool hidden) { GetObject().SetLocalScale(hidden ? VEC_ZERO : VEC_ONE); }
  void PlayEmote(const EmoteData& emoteData);

 private:
  using ObjectList = std::vector<Ref<Object>>;

  void PlaceCosmetic(int itemCount);
  void ShowKeys(const std::vector<int>& keyIds, int itemCount);

  Ref<KeysManager> keysManager;
  std::shared_ptr<const KeyShapeDataList> keyShapeDataList;
  ObjectList keyObjects;
  // These go by the number of held items, from 1.
  std::vector<ObjectList> activeKeyObjectsPerKeyCount;
  ObjectList cosmeticAnchorPerAnimation;  // the key model whose place a cosmetic takes
  std::vector<Vec3> cosmeticRotationOffsetPerAnimation;

  bool _isHoldingCosmeticInHands = false;
  Ref<Object> _heldCosmetic;
  Ref<Object> _lastKeyReplacedByCosmetic;
  RoutineHandle _emoteEndRoutine;
};

}  // namespace Qel
