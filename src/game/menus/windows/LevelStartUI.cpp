/*
 * Runs the hub's level card from opening to closing. Init stores the level id that later calls go
 * by, fills the displays of the level and of its mole level, and pops the card in. FlipTo then
 * only changes which of the three windows is active, halfway through a turn. StartLevel and
 * CancelStart pass the choice to the hub's last platform and close the card. Pop, flip and close
 * all tween the same object, so each has to stop or wait for the others.
 */
#include "game/menus/windows/LevelStartUI.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/content/Settings.h"
#include "engine/platform/Desktop.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/world/Type.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/LevelEntrance.h"
#include "game/menus/windows/LevelProgressionUI.h"

namespace Qel {
namespace {

constexpr int STICKERS_PER_LEVEL = 3;
constexpr Color HIDDEN_STICKER_COLOR{1, 1, 1, 0.2f};
constexpr float POP_TIME = 0.25f;  // seconds
// One half of a turn, so a whole flip takes 0.3 seconds.
constexpr float HALF_FLIP_TIME = 0.15f;

}  // namespace

void LevelStartUI::Describe(Type<LevelStartUI>& type) {
  using Self = LevelStartUI;
  type.Field("mainWindow", &Self::mainWindow, Required)
      .Field("speedrunWindow", &Self::speedrunWindow, Required)
      .Field("speedrunMoleWindow", &Self::speedrunMoleWindow, Required)
      .Field("levelNameDisplays", &Self::levelNameDisplays)
      .Field("levelPreviewDisplay", &Self::levelPreviewDisplay, Required)
      .Field("levelStickerDisplays", &Self::levelStickerDisplays)
      .Field("levelProgressionUI", &Self::levelProgressionUI, Required)
      .Field("moleLevelNameDisplay", &Self::moleLevelNameDisplay, Required)
      .Field("moleLevelPreviewDisplay", &Self::moleLevelPreviewDisplay, Required)
      .Field("moleLevelProgressionUI", &Self::moleLevelProgressionUI, Required)
      .Field("buttonMoles", &Self::buttonMoles, Required)
      .Field("levelPreview", &Self::levelPreview)
      .Field("moleLevelPreview", &Self::moleLevelPreview)
      .Field("levelWithMoleArea", &Self::levelWithMoleArea)
      .Field("stickersPreview", &Self::stickersPreview)
      .Field("hiddenSticker", &Self::hiddenSticker)
      .Field("hivePreview", &Self::hivePreview);

  type.Operation("Init", &Self::Init)
      .Operation("StartLevel", &Self::StartLevel)
      .Operation("CancelStart", &Self::CancelStart)
      .Operation("ShowBackface", &Self::ShowBackface)
      .Operation("ShowMoleBackFace", &Self::ShowMoleBackFace)
      .Operation("OpenSpeedrunWebsite", &Self::OpenSpeedrunWebsite);
}

// Can be called while the card is still closing from the last time: it clears that state and
// starts afresh.
void LevelStartUI::Init(int levelID) {
  _currentLevelId = levelID;
  if (BearsData::IsHiveBearId(levelID)) {
    ShowLevel("hive", "ui_hive", hivePreview);
    // The hive's stickers come after those of all the numbered levels.
    ShowStickers(SaveGame::LEVEL_COUNT * STICKERS_PER_LEVEL);
  } else {
    // Ids count from 1 and pictures from 0. A level without a picture in the list makes at()
    // throw.
    ShowLevel(fmt::format("level_{}", levelID), fmt::format("ui_level{}", levelID),
              levelPreview.at(levelID - 1));
    // Level 3 starts at (3 - 1) * 3 = 6 and so owns stickers 6, 7 and 8.
    ShowStickers((levelID - 1) * STICKERS_PER_LEVEL);
  }
  ShowMoleArea();

  Object& card = GetObject();
  _isClosing = false;
  // A shrink or a turn still under way would fight the pop below. The rotation is reset for the
  // same reason, as a stopped turn leaves the card at an angle.
  Tweens::Kill(card);
  ShowSide(mainWindow);
  card.SetActive(true);
  card.SetLocalRotation(NO_ROTATION);
  Tweens::Scale(card, 1, POP_TIME).From(VEC_ZERO).SetEase(Ease::OutBack).InRealTime();
}

void LevelStartUI::ShowLevel(const std::string& scene, const std::string& nameKey,
                             std::shared_ptr<Texture> preview) {
  for (TranslateUI* name : levelNameDisplays) name->UpdateKey(nameKey);
  levelPreviewDisplay->SetTexture(std::move(preview));
  levelProgressionUI->ShowScene(scene, nameKey);
}

void LevelStartUI::ShowStickers(int firstStickerId) {
  // The id runs along with the displays, so their number decides how many stickers are shown. A
  // found sticker needs a picture at its id.
  for (int id = firstStickerId; Image * sticker : levelStickerDisplays) {
    const bool isFound = gameSaveData().IsStickerCollected(id);
    sticker->SetTexture(isFound ? stickersPreview.at(id) : hiddenSticker);
    sticker->SetColor(isFound ? COLOR_WHITE : HIDDEN_STICKER_COLOR);
    ++id;
  }
}

void LevelStartUI::ShowMoleArea() {
  const int index = _currentLevelId - 1;
  // The bounds check must come first, because operator[] makes none: the hive's id of 200 gives
  // index 199. The host's save decides here, while the stickers go by gameSaveData.
  const bool isOpen = HasIndex(levelWithMoleArea, index) && levelWithMoleArea[index] &&
                      hostSaveData().AreMolesUnlocked();
  buttonMoles->SetActive(isOpen);
  if (!isOpen) return;
  const std::string nameKey = fmt::format("ui_level_mole{}", _currentLevelId);
  moleLevelProgressionUI->ShowScene(fmt::format("level_{}_underground", _currentLevelId), nameKey);
  moleLevelPreviewDisplay->SetTexture(moleLevelPreview.at(index));
  moleLevelNameDisplay->UpdateKey(nameKey);
}

void LevelStartUI::StartLevel() {
  // A second press during the shrink must not reach the platform again.
  if (_isClosing || !HubManager::lastPlatform) return;
  HubManager::lastPlatform->TryStartPlatform();
  CloseMenu();
}

void LevelStartUI::CancelStart() {
  if (_isClosing || !HubManager::lastPlatform) return;
  HubManager::lastPlatform->ForceLocalPlayerToExitPlatform();
  CloseMenu();
}

void LevelStartUI::CloseMenu() {
  // Stays set until the next Init.
  _isClosing = true;
  navManager->UnSelect();
  navManager->ShowCursor(false);
  // Ends a pop or flip in progress, so that the shrink alone moves the card.
  Tweens::Kill(GetObject());
  // The object is switched off only when the shrink is done, or it would vanish at once.
  Tweens::Scale(GetObject(), 0, POP_TIME)
      .SetEase(Ease::OutCubic)
      .InRealTime()
      .OnComplete(this, [this] { GetObject().SetActive(false); });
}

void LevelStartUI::FlipTo(Ref<UIWindow> side) {
  // Presses during a pop, a turn or the closing are dropped, not queued.
  if (Tweens::IsTweening(GetObject())) return;
  // Holds its own copy of side, since it runs after FlipTo has returned.
  const auto turnOver = [this, side] {
    ShowSide(side);
    // At 90 degrees the card is edge on and the change of window can't be seen. The second half
    // starts from -90 instead of going on to 180, so the new side doesn't come up mirrored.
    Tweens::RotateLocal(GetObject(), NO_ROTATION, HALF_FLIP_TIME)
        .From(Euler(0, -90, 2))
        .SetEase(Ease::OutCubic)
        .InRealTime();
  };
  Tweens::RotateLocal(GetObject(), Euler(0, 90, 2), HALF_FLIP_TIME)
      .SetEase(Ease::InCubic)
      .OnComplete(this, turnOver);
}

void LevelStartUI::ShowSide(const UIWindow* side) {
  // A side that is none of the three would leave the card blank.
  for (UIWindow* window : {mainWindow, speedrunWindow, speedrunMoleWindow})
    window->GetObject().SetActive(window == side);
}

void LevelStartUI::OpenSpeedrunWebsite(bool isMole) {
  const std::string site = Settings::Text("speedrun.site");
  const auto paths =
      Settings::At(isMole ? "speedrun.moleLinks" : "speedrun.links").As<std::vector<std::string>>();
  // With no paths the upper bound of the clamp below would be -1.
  if (site.empty() || paths.empty()) return;
  // Ids past the end take the last path: with 5 paths, the hive's 200 becomes index 199 and is
  // clamped to 4.
  Desktop::OpenLink(site + paths[Clamp(_currentLevelId - 1, 0, Count(paths) - 1)]);
}

}  // namespace Qel
