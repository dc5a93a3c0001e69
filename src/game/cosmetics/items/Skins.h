// Items that repaint the bear, Zavori or the level's coins, and items that follow the bear's paint.
#pragma once

#include <memory>

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

struct Material;
struct Mesh;

class BearSkinApplier : public CosmeticEventListener {
 public:
  static void Describe(Type<BearSkinApplier>& type);
  /// Paints the bear, if there is one, with a copy.
  static void ApplySkin(BearCosmetics* bear, const Material& material);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  virtual const Material& GetSkin(CosmeticEventData) const { return *skinToApply; }

  std::shared_ptr<Material> skinToApply;
};

class BearSkinLevelApplier : public BearSkinApplier {
 public:
  static void Describe(Type<BearSkinLevelApplier>& type);

 private:
  const Material& GetSkin(CosmeticEventData eventData) const override;

  std::vector<std::shared_ptr<Material>> materialPerLevel;
};

class ZavoriSkinApplier : public CosmeticEventListener {
 public:
  static void Describe(Type<ZavoriSkinApplier>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  static void ApplySkin(BearCosmetics* bear, const std::shared_ptr<Material>& material,
                        bool removeEyes);

  std::shared_ptr<Material> skinToApply;
  bool removeZavoriEyes = false;
};

/// Paints the preview of a skin that has levels.
class SkinLevelPreview : public CosmeticEventListener {
 public:
  static void Describe(Type<SkinLevelPreview>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;

 private:
  std::vector<std::shared_ptr<Material>> materialPerLevel;
  std::vector<Ref<Renderer>> renderers;
};

/// Keeps parts of an item in the wearer's skin. It has to stand on the item's root.
class SyncSkin : public CosmeticEventListener {
 public:
  static void Describe(Type<SyncSkin>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override { SyncMaterial(eventData.bear); }
  void SyncMaterial(const BearCosmetics* bear);

 private:
  /// This object's own, unless set.
  std::vector<Ref<Renderer>> meshRenderers;
  bool isZavoriSkin = false;
};

/// Whoever wears it changes the level's coins, until the level is loaded again.
class CoinsSkinReplacer : public CosmeticEventListener {
 public:
  static void Describe(Type<CoinsSkinReplacer>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;

 private:
  void ReplaceCoins() const;

  std::shared_ptr<const Mesh> newCoinModel;
  std::shared_ptr<Material> newMaterial;
};

}  // namespace Qel
