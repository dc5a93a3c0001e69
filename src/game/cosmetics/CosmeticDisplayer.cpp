/*
 * Fills a tile with the look of one item and manages the life of its preview model. Setting an
 * item first gives up the preview of the old one, then refreshes the rarity look, the texts and
 * the equipped marks, but loads no model. The frame step does that while the tile is near the
 * screen, and gives the model up again when the tile leaves. A load may end after it was given up,
 * so a counter tells which request still counts, and a late result is unloaded at once.
 */
#include "game/cosmetics/CosmeticDisplayer.h"

#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/text/TranslateUI.h"
#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

namespace Qel {
namespace {

constexpr float NAME_DROP_WITHOUT_LEVEL = 5.5f;
constexpr Vec3 PREVIEW_ANGLES{10, -160, 2};
constexpr float PREVIEW_SWAY = 10;  // degrees
constexpr float POP_IN_SCALE = 0.1f;
constexpr float POP_IN_TIME = 0.1f;

// Takes null, since a tile may lack the part.
void Show(Object* part, bool show) {
  if (part) part->SetActive(show);
}

}  // namespace

void CosmeticButtonRaritySettings::Describe(Type<CosmeticButtonRaritySettings>& type) {
  type.Field("backgroundColor", &CosmeticButtonRaritySettings::backgroundColor)
      .Field("gradientColor", &CosmeticButtonRaritySettings::gradientColor)
      .Field("shineColor", &CosmeticButtonRaritySettings::shineColor)
      .Field("backgroundTexture", &CosmeticButtonRaritySettings::backgroundTexture)
      .Field("backgroundTextureTiling", &CosmeticButtonRaritySettings::backgroundTextureTiling);
}

void CosmeticButtonDisplaySettings::Describe(Type<CosmeticButtonDisplaySettings>& type) {
  type.Field("raritySettings", &CosmeticButtonDisplaySettings::raritySettings);
}

void CosmeticDisplayer::Describe(Type<CosmeticDisplayer>& type) {
  type.Field("emptyIcon", &CosmeticDisplayer::emptyIcon)
      .Field("lockIcon", &CosmeticDisplayer::lockIcon)
      .Field("nameDisplay", &CosmeticDisplayer::nameDisplay)
      .Field("levelDisplay", &CosmeticDisplayer::levelDisplay)
      .Field("cosmeticPreviewHolder", &CosmeticDisplayer::cosmeticPreviewHolder)
      .Field("equippedIndicator", &CosmeticDisplayer::equippedIndicator)
      .Field("equippedOutline", &CosmeticDisplayer::equippedOutline)
      .Field("background", &CosmeticDisplayer::background)
      .Field("gradient", &CosmeticDisplayer::gradient)
      .Field("shine", &CosmeticDisplayer::shine)
      .Field("backgroundTexture", &CosmeticDisplayer::backgroundTexture)
      .Field("displaySettings", &CosmeticDisplayer::displaySettings)
      .Field("showItemName", &CosmeticDisplayer::showItemName);
}

// A null item leaves the tile showing what it had. The old preview has to go before the item
// changes, because unloading looks up the template through the current item.
void CosmeticDisplayer::SetItemDisplay(const CosmeticDataV2* item, int level) {
  if (!item) return Log::Warning("Trying to display a null cosmetic!");
  UnloadPreviewTemplate();
  _currentCosmetic = item;
  _currentItemLevel = level;

  DisplayEmpty(false);
  if (cosmeticPreviewHolder) cosmeticPreviewHolder->Child(0).SetActive(false);
  ApplyRarityBackground(item->rarity);
  ShowTexts();
  SetEquipped(false);
}

// An unknown number leaves the tile as it was, without the warning that a null item would give.
void CosmeticDisplayer::SetItemDisplay(LegacyCosmeticsManager::CosmeticName legacyName, int level) {
  const auto* item = CosmeticManagerV2::TryGetCosmeticByLegacyId(static_cast<int>(legacyName));
  if (item) SetItemDisplay(item, level);
}

// Needs a current item. An item whose highest level is 1 hides its level, and its name moves down
// to y = -5.5; with more levels the name stays at y = 0.
void CosmeticDisplayer::ShowTexts() {
  const bool hasLevels = _currentCosmetic->maxLevel > 1;
  if (nameDisplay && showItemName) {
    nameDisplay->UpdateKey(_currentCosmetic->displayNameKey);
    UIRect::Of(nameDisplay->GetObject())
        .SetAnchoredPosition({0, hasLevels ? 0 : -NAME_DROP_WITHOUT_LEVEL});
  } else if (nameDisplay) {
    nameDisplay->GetObject().SetActive(false);
  }
  if (levelDisplay) {
    levelDisplay->GetObject().SetActive(hasLevels);
    levelDisplay->UpdateConstText(std::to_string(_currentItemLevel));
  }
}

// Swaps the icon with the tile's first child, which holds the content. Without an icon neither
// changes.
void CosmeticDisplayer::DisplayEmpty(bool isEmpty) {
  if (!emptyIcon) return;
  emptyIcon->SetActive(isEmpty);
  GetObject().Child(0).SetActive(!isEmpty);
}

void CosmeticDisplayer::ApplyRarityBackground(Rarity rarity) {
  const auto& styles = displaySettings.raritySettings;
  if (!background || styles.empty()) return;
  // The rarity's number is the index, so content must list a style for each one in order; at()
  // throws when the list is too short.
  const CosmeticButtonRaritySettings& style = styles.at(static_cast<size_t>(rarity));
  background->SetColor(style.backgroundColor);
  if (shine) shine->SetColor(style.shineColor);
  if (gradient) gradient->SetColor(style.gradientColor);
  if (!backgroundTexture) return;
  // The parent is switched, not just the image, so that whatever else it holds goes too when the
  // rarity has no texture.
  backgroundTexture->GetObject().Parent()->SetActive(style.backgroundTexture != nullptr);
  backgroundTexture->SetTexture(style.backgroundTexture);
  backgroundTexture->uvRect = {{0, 0}, style.backgroundTextureTiling};
}

void CosmeticDisplayer::SetEquipped(bool isEquipped) {
  Show(equippedIndicator, isEquipped);
  Show(equippedOutline, isEquipped);
}

// Setting an item does not touch the lock, so a tile that is used again keeps its old one until
// this is called.
void CosmeticDisplayer::SetLocked(bool isLocked) { Show(lockIcon, isLocked); }

Button* CosmeticDisplayer::GetButton() const { return Get<Button>(); }

void CosmeticDisplayer::OnFrame() {
  if (!game || !_currentCosmetic || !cosmeticPreviewHolder) return;
  // Runs on each frame spent out of view. After the first it merely raises the counter, as nothing
  // is loaded any more.
  if (!IsOnScreen()) return UnloadPreviewTemplate();

  if (_previewLoadingState == PreviewState::NotLoaded) LoadPreviewTemplate();
  // The cosine swings between -1 and 1, so the turn about the vertical goes from -170 to -150
  // degrees.
  const float sway = PREVIEW_SWAY * FastMath::Cos(Time::Now());
  cosmeticPreviewHolder->SetLocalRotation(Euler(PREVIEW_ANGLES + VEC_UP * sway));
}

// Tests the tile's position, not its whole area. Without a canvas, or a camera for one in the
// world, it counts as out of view.
bool CosmeticDisplayer::IsOnScreen() const {
  const auto* canvas = GetObject().GetInParents<Canvas>();
  if (!canvas) return false;
  const Vec3 position = GetObject().Position();
  if (canvas->Mode() == CanvasMode::World) {
    const Camera* viewer = canvas->GetCamera() ? canvas->GetCamera() : Camera::Main();
    return viewer && FastMath::IsInCameraView(*viewer, position, LOADING_VIEW_RECT);
  }
  // Dividing by the window's size gives viewport units. In a window 1000 high, a tile at y = -400
  // gives -0.4 and is in view; at -600 it gives -0.6 and is not.
  return LOADING_VIEW_RECT.Contains(canvas->WorldToScreen(position) / Vec2(Window::Size()));
}

void CosmeticDisplayer::LoadPreviewTemplate() {
  // Set before the call, because a callback that runs inside Load sets Loaded, which must not be
  // overwritten.
  _previewLoadingState = PreviewState::Loading;
  LoadableTemplate& source = _currentCosmetic->GetPreviewLoadableTemplate();
  // The callback keeps its own source, as the tile may be gone or show another item by then. If
  // request 3 is given up, the counter becomes 4, so the result for 3 is unloaded and one for 4 is
  // shown.
  source.Load([self = Ref(this), request = _previewRequest, &source](Object& previewTemplate) {
    if (self && self->_previewRequest == request) {
      self->ShowPreview(previewTemplate);
    } else {
      source.Unload();
    }
  });
}

void CosmeticDisplayer::ShowPreview(const Object& previewTemplate) {
  _previewLoadingState = PreviewState::Loaded;
  _preview = Instantiate(previewTemplate, cosmeticPreviewHolder);
  _preview->SetName("Preview");
  QELUtils::SetLayerRecursive(*_preview, GetObject().Layer());
  // A picture of the preview grows rather than the preview itself, which is then drawn once.
  if (auto* picture = cosmeticPreviewHolder->GetInParents<ModelPicture>()) {
    // The picture outlives the preview, so a tween from the last one may still be running on it.
    Tweens::Kill(*picture);
    Tweens::Field(*picture, picture->scale, 1, POP_IN_TIME)
        .From(POP_IN_SCALE)
        .SetEase(Ease::OutCubic)
        .InRealTime();
  } else {
    Tweens::Scale(*_preview, VEC_ONE, POP_IN_TIME)
        .From(Vec3(POP_IN_SCALE))
        .SetEase(Ease::OutCubic)
        .InRealTime();
  }
  // Comes once the model hangs in place, so that its listeners can set it up for the level. There
  // is no bear, which they have to allow for.
  if (auto* handler = _preview->Get<CosmeticEventHandler>()) {
    handler->OnCosmeticEquipped({nullptr, _currentCosmetic, _currentItemLevel});
  }
}

void CosmeticDisplayer::UnloadPreviewTemplate() {
  // Raised in every state, so that a load still under way finds itself outdated and unloads its
  // own result.
  ++_previewRequest;
  // The state is reset in any case, which lets the next frame in view load again. Just a finished
  // load has a model and a template to give back here.
  if (std::exchange(_previewLoadingState, PreviewState::NotLoaded) != PreviewState::Loaded) return;
  if (_preview) Destroy(*_preview);
  _currentCosmetic->GetPreviewLoadableTemplate().Unload();
}

void ManualCosmeticButtonSetter::Describe(Type<ManualCosmeticButtonSetter>& type) {
  type.Field("cosmetic", &ManualCosmeticButtonSetter::cosmetic, Required);
}

// If content names no item, this logs the warning and the tile stays as it was.
void ManualCosmeticButtonSetter::OnStart() {
  Require<CosmeticDisplayer>().SetItemDisplay(cosmetic.data, cosmetic.level);
}

}  // namespace Qel
