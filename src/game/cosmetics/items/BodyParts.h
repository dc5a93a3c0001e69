// Items that hide, swap, cover or shrink parts of the bear. Without a bear they do nothing.
#pragma once

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

class RemoveBody : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
};

class RemoveEyes : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
};

/// A bear that stands on the head in question moves to the item's first child meanwhile.
class RemoveHead : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
};

/// For a head with eyes of its own, which then take the skin and give way to eye items. It comes
/// after RemoveHead.
class SetBearEyesTransform : public CosmeticEventListener {
 public:
  static void Describe(Type<SetBearEyesTransform>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> newEyes;
};

class SetTongue : public CosmeticEventListener {
 public:
  static void Describe(Type<SetTongue>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> newTongue;
};

/// Moves two pieces onto the paws or the feet.
class EquipGloves : public CosmeticEventListener {
 public:
  static void Describe(Type<EquipGloves>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  void EquipGlove(Object* glove, Object* targetHand) const;
  void ShowHands(BearCosmetics& bear, bool show) const;

  Ref<Object> leftHandGlove;
  Ref<Object> rightHandGlove;
  bool isFeetItem = false;
  bool smoothEquipAnimation = false;
  bool disableHands = false;

  Ref<Object> _bearLeftHand;
  Ref<Object> _bearRightHand;
};

/// A tiny bear, with a tiny voice.
class BearScaler : public CosmeticEventListener {
 public:
  static void Describe(Type<BearScaler>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnLateFrame() override;

 private:
  void SetPlayerTiny(bool isTiny) const;

  float scaleFactor = 0.5f;

  Vec3 _startScale = VEC_ONE;
  Ref<PlayerBearController> _myPlayer;
};

}  // namespace Qel
