/*
 * Hands materials to the renderers of the bear, its zavori, previews and coins. The bear and
 * zavori appliers also store the material in BearCosmetics, where SyncSkin picks it up for parts
 * of other items, and call OnSkinUpdated last, once fields and renderers agree. Taking such a skin
 * off means applying the default from CosmeticManagerV2 in the same way.
 */
#include "game/cosmetics/items/Skins.h"

#include "engine/model/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/progression/CoinsManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/items/LevelVariants.h"

namespace Qel {
namespace {

constexpr int ZAVORI_PAINTED_PARTS = 7;  // its sling and what it holds come after them
constexpr int FRAMES_UNTIL_COINS_EXIST = 2;

void Paint(const Object& part, const std::shared_ptr<Material>& material) {
  if (auto* renderer = part.Get<Renderer>()) renderer->SetMaterial(material);
}

void ReplaceEyesMaterial(Object* eyes, const std::shared_ptr<Material>& material) {
  if (!eyes) return;
  for (const Object* part : eyes->Subtree()) Paint(*part, material);
}

}  // namespace

void BearSkinApplier::Describe(Type<BearSkinApplier>& type) {
  type.Field("skinToApply", &BearSkinApplier::skinToApply);
}

void BearSkinApplier::OnCosmeticEquiped(CosmeticEventData eventData) {
  ApplySkin(eventData.bear, GetSkin(eventData));
}

void BearSkinApplier::OnCosmeticUnequiped(CosmeticEventData eventData) {
  ApplySkin(eventData.bear, *CosmeticManagerV2::Instance().defaultSkin);
}

void BearSkinApplier::ApplySkin(BearCosmetics* bear, const Material& material) {
  if (!bear) return;
  // One copy serves all the parts, so a change to bear->skinMaterial shows on each of them and
  // leaves the source material alone.
  const auto skin = std::make_shared<Material>(material);
  for (const Object* part : bear->GetObject().Child(0).Children()) Paint(*part, skin);
  bear->skinMaterial = skin;
  ReplaceEyesMaterial(bear->GetCurrentEyes(), skin);
  // The bear may be wearing other eyes. Painting the originals as well keeps them in the current
  // skin for when they return.
  ReplaceEyesMaterial(bear->originalEyes, skin);
  bear->OnSkinUpdated();
}

void BearSkinLevelApplier::Describe(Type<BearSkinLevelApplier>& type) {
  type.Field("materialPerLevel", &BearSkinLevelApplier::materialPerLevel, Required);
}

const Material& BearSkinLevelApplier::GetSkin(CosmeticEventData eventData) const {
  return *AtLevel(materialPerLevel, eventData.itemLevel);
}

void ZavoriSkinApplier::Describe(Type<ZavoriSkinApplier>& type) {
  type.Field("skinToApply", &ZavoriSkinApplier::skinToApply, Required)
      .Field("removeZavoriEyes", &ZavoriSkinApplier::removeZavoriEyes);
}

void ZavoriSkinApplier::OnCosmeticEquiped(CosmeticEventData eventData) {
  ApplySkin(eventData.bear, skinToApply, removeZavoriEyes);
}

void ZavoriSkinApplier::OnCosmeticUnequiped(CosmeticEventData eventData) {
  ApplySkin(eventData.bear, CosmeticManagerV2::Instance().defaultZavori, false);
}

void ZavoriSkinApplier::ApplySkin(BearCosmetics* bear, const std::shared_ptr<Material>& material,
                                  bool removeEyes) {
  if (!bear || !bear->zavori) return;
  const Object& zavori = *bear->zavori;
  // A zavori with 5 children has all 5 painted, one with 9 only the first 7.
  for (int i = 0; i < std::min(zavori.ChildCount(), ZAVORI_PAINTED_PARTS); ++i) {
    Paint(zavori.Child(i), material);
  }
  // This is the shared material itself, not a copy as for the bear, so a change to it shows
  // wherever it is used.
  bear->zavoriMaterial = material;
  if (Object* eyes = zavori.Find("head/eyes")) {
    // Set both ways, since taking the skin off passes false and has to bring hidden eyes back.
    eyes->SetActive(!removeEyes);
    auto* renderer = eyes->GetInChildren<Renderer>(Inactive::Include);
    if (renderer && !removeEyes) renderer->SetMaterial(material);
  }
  bear->OnSkinUpdated();
}

void SkinLevelPreview::Describe(Type<SkinLevelPreview>& type) {
  type.Field("materialPerLevel", &SkinLevelPreview::materialPerLevel, Required)
      .Field("renderers", &SkinLevelPreview::renderers);
}

void SkinLevelPreview::OnCosmeticEquiped(CosmeticEventData eventData) {
  for (Renderer* renderer : Living(renderers)) {
    renderer->SetMaterial(AtLevel(materialPerLevel, eventData.itemLevel));
  }
}

void SyncSkin::Describe(Type<SyncSkin>& type) {
  type.Field("meshRenderers", &SyncSkin::meshRenderers)
      .Field("isZavoriSkin", &SyncSkin::isZavoriSkin);
}

void SyncSkin::SyncMaterial(const BearCosmetics* bear) {
  // Runs before the bear is tested and only while the list is empty, so later calls add no second
  // entry.
  if (meshRenderers.empty()) meshRenderers.emplace_back(Get<Renderer>());
  if (!bear) return;
  for (Renderer* renderer : Living(meshRenderers)) {
    renderer->SetMaterial(isZavoriSkin ? bear->zavoriMaterial : bear->skinMaterial);
  }
}

void CoinsSkinReplacer::Describe(Type<CoinsSkinReplacer>& type) {
  type.Field("newCoinModel", &CoinsSkinReplacer::newCoinModel, Required)
      .Field("newMaterial", &CoinsSkinReplacer::newMaterial, Required);
}

void CoinsSkinReplacer::OnCosmeticEquiped(CosmeticEventData) {
  // ReplaceCoins goes through the coins once, so a coin that is added after these frames keeps its
  // look.
  QELUtils::InvokeAfterFrames(*this, FRAMES_UNTIL_COINS_EXIST, [this] { ReplaceCoins(); });
}

void CoinsSkinReplacer::ReplaceCoins() const {
  if (!CoinsManager::instance) return;
  for (const Object* coin : CoinsManager::instance->GetObject().Children()) {
    // Inactive renderers count too, or a coin hidden at that moment would be missed.
    if (auto* renderer = coin->GetInChildren<Renderer>(Inactive::Include)) {
      renderer->SetMesh(newCoinModel);
      renderer->SetMaterial(newMaterial);
    }
  }
}

}  // namespace Qel
