/*
 * Runs a visit to the studio from entry to exit. Enter places the player on an anchor and opens
 * the screen, on a first visit through the help cinematic's callback. While isRunning holds,
 * OnFrame orbits the camera and OnStep keeps the player in place. Outfit changes go straight to
 * the player's BearCosmetics, whose change event updates the marks on the screen, while a history
 * of whole outfits serves undo and redo. Exit takes locked items off before the outfit is stored,
 * and stores it before the file is written.
 */
#include "game/cosmetics/studio/StudioManager.h"

#include <cmath>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/content/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/scenery/BezierPath.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/creatures/npcs/NPC.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/services/GamesServiceManager.h"
#include "game/world/props/QuestMarker.h"

namespace Qel {
namespace {

using Category = CosmeticDataV2::Category;

const std::string HUD_RULE = "studio";
// The shop camera ranks one above the studio camera because both are active while the shop is
// open.
constexpr int STUDIO_CAMERA_PRIORITY = 50, SHOP_CAMERA_PRIORITY = 51;
const Vec2 START_ANGLE{200, -12};
constexpr float MIN_PITCH = -70, MAX_PITCH = 10;
constexpr float CAMERA_DISTANCE = 3;
constexpr float DRAG_THRESHOLD = 0.1f;
constexpr float STICK_SPEED = 10;   // degrees a frame at full tilt, per second of frame time
constexpr float INERTIA_DECAY = 4;  // per second
constexpr float RUN_DURATION = 3;   // seconds from the idle spot to the post
constexpr float HOP_RATE = 31, HOP_HEIGHT = 0.5f;
constexpr float SMALLEST_STEP = 1e-10f;
constexpr int HELP_RARITY_STEP = 3;
constexpr int SAVED_ITEMS_FOR_ACHIEVEMENT = 25;

/// The words of the fourth help step name the rarities, each in its colour.
struct HelpRarity {
  const char* variable;
  const char* key;
  CosmeticDataV2::Rarity rarity;
};
constexpr HelpRarity HELP_RARITIES[] = {
    {"rarity1", "rarity_common", CosmeticDataV2::Rarity::Common},
    {"rarity2", "rarity_rare", CosmeticDataV2::Rarity::Rare},
    {"rarity3", "rarity_epic", CosmeticDataV2::Rarity::Epic},
    {"rarity4", "rarity_legendary", CosmeticDataV2::Rarity::Legendary},
    {"rarity5", "char_ruzaziviv", CosmeticDataV2::Rarity::Ruzaziviv},
    {"rarity6", "ui_hive", CosmeticDataV2::Rarity::Hive},
};

SaveGame& Save() { return QelBehaviour::gameSaveData(); }

void SetCamera(VirtualCamera* camera, int priority, bool active) {
  if (!camera) return;
  camera->priority = priority;
  camera->GetObject().SetActive(active);
}

}  // namespace

// The history's records

RecordedOutfit RecordedOutfit::CreateNewRecord(const BearCosmetics& bear) {
  return {bear.GetAllEquippedItems()};
}

// Checking one direction is enough when the sizes match, provided that no outfit holds the same
// pair twice.
bool RecordedOutfit::Equals(const RecordedOutfit& other) const {
  return _outfit.size() == other._outfit.size() &&
         std::ranges::all_of(_outfit,
                             [&](const auto& pair) { return Contains(other._outfit, pair); });
}

void RecordedOutfit::RestoreOutfit(BearCosmetics& bear) const {
  // Without clearing first, items worn now but absent from the record could stay on.
  bear.ClearOutfit();
  for (const CosmeticWithLevelV2& pair : _outfit) bear.EquipCosmetic(pair.data, pair.level);
}

// The room

void StudioManager::Describe(Type<StudioManager>& type) {
  using Self = StudioManager;
  type.Field("studioCamera", &Self::studioCamera, Required)
      .Field("shopCamera", &Self::shopCamera, Required)
      .Field("cameraHeightOffset", &Self::cameraHeightOffset)
      .Field("studioUI", &Self::studioUI, Required)
      .Field("playerAnchors", &Self::playerAnchors, Required)
      .Field("zuzaviredCinematic", &Self::zuzaviredCinematic)
      .Field("zuzavired", &Self::zuzavired, Required)
      .Field("zuzaviredPath", &Self::zuzaviredPath, Required)
      .Field("zuzaviredStart", &Self::zuzaviredStart, Required)
      .Field("zuzaviredEnd", &Self::zuzaviredEnd, Required)
      .Field("questMarker", &Self::questMarker)
      .Operation("Exit", &Self::Exit);
}

void StudioManager::OnStart() {
  // The flag is static and can outlive an instance, so it is reset here and in OnDisable.
  isRunning = false;
  studioUI->GetObject().SetActive(false);
  EnableStudioCamera(false);
  StartRoutine(studioUI->BuildItemList(*this));
}

void StudioManager::OnDisable() { isRunning = false; }

void StudioManager::OnTriggerEnter(Collider& other) {
  // Bears of other players also touch the trigger, so the object is compared with the local
  // player's.
  if (!localPlayer || &other.GetObject() != &localPlayer->GetObject()) return;
  if (isRunning || CinematicManager::IsCinematicRunning() || SaveManager::isPlayingOnSpeedrunSave)
    return;
  Enter();
}

void StudioManager::Enter() {
  // After an exit at 20.0 seconds, an entry at 20.3 is ignored and one at 20.5 goes through. The
  // initial exit time of -1000 keeps the first entry from being held back.
  if (Time::Now() < _exitTime + TRIGGER_COOLDOWN || !localPlayer) return;

  _currentLocalPlayerAnchor = &GetPlayerAnchor(localPlayer);
  localPlayer->SetPositionAndRotation(_currentLocalPlayerAnchor->Position(),
                                      _currentLocalPlayerAnchor->Rotation());
  localPlayer->StopVelocity();
  localPlayer->GoToDefaultState();
  if (cameraManager) cameraManager->EnableSmoothTransition(true);
  RestartZuzaviredRun(true);

  if (Save().HasViewedCharacterCutscene(MarkerType::Studio)) {
    ShowStudioUI();
  } else {
    PlayHelpCutscene(true);
    // Marked as viewed when the cutscene starts, not when it ends, so the next visit goes directly
    // to the screen.
    Save().SetCharacterCutsceneViewed(MarkerType::Studio);
    if (questMarker) questMarker->DisableMarker();
  }

  _playerCosmeticScript = GetPlayerCosmeticsScript();
  if (_playerCosmeticScript) {
    // RemoveLockedItems falls back on this copy, so it is taken before the player can try anything
    // on.
    _outfitOnEnter = _playerCosmeticScript->GetCosmeticPerSlotCopy();
    // Unsubscribing first leaves a single subscription if Enter runs again without an Exit in
    // between.
    _playerCosmeticScript->onEquipmentChanged.Unsubscribe(this);
    _playerCosmeticScript->onEquipmentChanged.Subscribe(this,
                                                        &StudioManager::OnPlayerEquipmentChanged);
  }
  // Gives undo the entry outfit to return to. The history is kept between visits, so nothing is
  // added when its current record already matches.
  RecordOutfitChange();
}

// Spreads players over the anchors by id, wrapping round: with 4 anchors, id 5 gets anchor 1. A
// missing network controller or a negative id counts as 0, and the studio's own object stands in
// for a missing anchor.
Object& StudioManager::GetPlayerAnchor(const PlayerBearController* player) {
  int index = 0;
  if (player && player->networkPlayerController) {
    index = std::max(0, player->networkPlayerController->playerId);
  }
  if (playerAnchors.empty()) return GetObject();
  Object* anchor = playerAnchors[index % playerAnchors.size()];
  return anchor ? *anchor : GetObject();
}

BearCosmetics* StudioManager::GetPlayerCosmeticsScript() const {
  return localPlayer ? localPlayer->cosmeticsController.Get() : nullptr;
}

void StudioManager::ShowStudioUI() {
  isRunning = true;
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, true, true);
  studioUI->GetObject().SetActive(true);
  studioUI->Init(*this);
  // Angle and inertia start afresh, or the view would carry on from where the last visit left it.
  camAngle = START_ANGLE;
  camInertia = {0, 0};
  EnableStudioCamera(true);
}

void StudioManager::EnableStudioCamera(bool enable) {
  SetCamera(studioCamera, enable ? STUDIO_CAMERA_PRIORITY : 0, enable);
  // The shop is only asked about when enabling; when disabling, both cameras drop to priority 0
  // and are switched off.
  SetCamera(shopCamera, enable ? SHOP_CAMERA_PRIORITY : 0, enable && studioUI->IsShopOpened());
}

void StudioManager::OnShopOpened(bool opened) { shopCamera->GetObject().SetActive(opened); }

CinematicQueue StudioManager::BuildHelpCutscene(bool playFirstCameraShot) const {
  // A copy, so the coloured text and the dropped first shot affect this showing alone, and the
  // words are built again each time.
  std::vector<Cinematic> steps = zuzaviredCinematic;
  if (Count(steps) > HELP_RARITY_STEP) {
    std::string words = LanguageManager::GetText("studio_help_3");
    for (const HelpRarity& entry : HELP_RARITIES) {
      const std::string colored = CosmeticDataV2::GetRarityColorTextTag(entry.rarity) + "*</color>";
      LanguageManager::TryReplaceVariable(words, entry.variable, entry.key, colored);
    }
    // The step shows its text by key, and a text that is no key shows as it is.
    steps[HELP_RARITY_STEP].text = words;
  }
  // Has to come after the text is set: erasing the first step moves the fourth from index 3 to 2.
  if (!playFirstCameraShot && !steps.empty()) steps.erase(steps.begin());
  return CinematicQueue(std::move(steps));
}

void StudioManager::PlayHelpCutscene(bool playFirstCameraShot) {
  // With the flag down, the orbit camera and the hold on the player pause until ShowStudioUI
  // raises it again. Without a cinematic manager the screen opens at once.
  isRunning = false;
  if (!cinematicManager) return ShowStudioUI();
  cinematicManager->SetCallback({this, [this] { ShowStudioUI(); }});
  studioUI->GetObject().SetActive(false);
  if (cameraManager) cameraManager->EnableSmoothTransition(true);
  cinematicManager->StartCinematicQueue(BuildHelpCutscene(playFirstCameraShot));
}

void StudioManager::Exit() {
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false, true);
  if (localPlayer) localPlayer->SetActive(true);
  if (cameraManager) cameraManager->ForceMovePlayerCam();
  EnableStudioCamera(false);
  studioUI->GetObject().SetActive(false);
  // Starts the cooldown that Enter checks, because the bear may still be standing at the trigger.
  _exitTime = Time::Now();
  isRunning = false;
  RestartZuzaviredRun(false);
  SaveOutfit();
  if (navManager) navManager->ShowCursor(false);
  // Comes after SaveOutfit, so that changes made while removing locked items can still reach the
  // screen's marks.
  if (_playerCosmeticScript) _playerCosmeticScript->onEquipmentChanged.Unsubscribe(this);
  SaveManager::SaveFileToDisk();
  ReportCompleteOutfit();
}

// Reads the stored outfit rather than the worn one, so it relies on SaveOutfit having run. The
// array needs the categories below Special to have the values 0 to 3; the achievement takes at
// least one item in each of them.
void StudioManager::ReportCompleteOutfit() const {
  bool worn[4] = {};
  for (const CosmeticWithLevelV2& pair : Save().GetPlayerOutfit()) {
    if (pair.data && pair.data->category < Category::Special) {
      worn[static_cast<int>(pair.data->category)] = true;
    }
  }
  if (std::ranges::all_of(worn, std::identity()) && GamesServiceManager::instance) {
    GamesServiceManager::instance->UnlockAchievement(Settings::Text("achievements.completeOutfit"));
  }
}

void StudioManager::TryForceCloseStudio() {
  if (instance && isRunning) instance->Exit();
  // Cleared even when there is no instance to exit, since the flag is shared by the class.
  isRunning = false;
}

// The keeper

void StudioManager::RestartZuzaviredRun(bool enter) {
  runRoutine.Stop();
  runRoutine = StartRoutine(ZuzaviredRun(enter));
}

Routine StudioManager::ZuzaviredRun(bool enter) {
  NPC* npc = zuzavired->Get<NPC>();
  Collider* collider = zuzavired->Get<Collider>();
  if (npc) npc->SetEnabled(false);
  if (collider) collider->SetEnabled(false);

  // If she is already at the wanted end, the loop is skipped and she is just placed there.
  while (enter ? zuzaviredRunT < 1 : zuzaviredRunT > 0) {
    zuzaviredRunT = Clamp01(zuzaviredRunT + (enter ? 1 : -1) * Time::Delta() / RUN_DURATION);
    lastZuzaviredPos = zuzavired->Position();
    // Scales progress from 0..1 to the path's point range: with 5 points, 0.5 becomes 2, the
    // middle point.
    const float t = zuzaviredRunT * static_cast<float>(zuzaviredPath->points.size() - 1);
    // The absolute sine gives a row of hops, 31 / pi or nearly ten over the whole path, each up to
    // 0.5 high.
    const float hop = std::abs(FastMath::Sin(HOP_RATE * zuzaviredRunT)) * HOP_HEIGHT;
    zuzavired->SetPosition(zuzaviredPath->GetPositionByT(t) + VEC_UP * hop);
    const Vec3 step = zuzavired->Position() - lastZuzaviredPos;
    // Only the horizontal part counts, so hops don't tilt her. A step of almost no length has no
    // direction, and atan2 would give 0 and snap her round, so she keeps her last heading.
    if (step.x * step.x + step.z * step.z >= SMALLEST_STEP) {
      zuzavired->SetRotation(AngleAxis(std::atan2(step.x, step.z) / DEG_TO_RAD, VEC_UP));
    }
    co_await EndOfFrame();
  }

  // The last hop is cut short: at progress 1 the sine still leaves her about 0.2 above the path.
  // Placing her on the end object settles both height and facing.
  const Object& end = enter ? *zuzaviredEnd : *zuzaviredStart;
  zuzavired->SetPosition(end.Position());
  zuzavired->SetRotation(end.Rotation());
  // She can only be talked to at her idle spot.
  if (npc) npc->SetEnabled(!enter);
  if (collider) collider->SetEnabled(!enter);
}

// The camera and the pedestal

void StudioManager::OnFrame() {
  if (isRunning && localPlayer) UpdateOrbitCamera();
}

// Turns input into a velocity in degrees a frame that lives on as inertia. With the stick held at
// full tilt, each frame adds 10 * delta and loses 4 * delta of the total, so the speed levels off
// near 2.5 degrees a frame.
void StudioManager::UpdateOrbitCamera() {
  const float delta = Time::Delta();
  Vec2 velocity = camInertia;
  // A drag replaces the inertia instead of adding to it, so the view follows the finger. Below the
  // threshold the earlier motion coasts on.
  if (Length(QELInput::touchCameraDrag) >= DRAG_THRESHOLD) velocity = QELInput::touchCameraDrag;
  velocity += QELInput::cameraInput * delta * STICK_SPEED;
  camAngle.x += velocity.x;
  camAngle.y = Clamp(camAngle.y + velocity.y, MIN_PITCH, MAX_PITCH);
  // At 60 frames a second a fifteenth of the speed is lost each frame. The clamp matters for
  // frames longer than a quarter of a second, where the product passes 1 and the motion would
  // reverse.
  camInertia = velocity - velocity * Clamp01(delta * INERTIA_DECAY);

  const Vec3 center = GetRotationCenter();
  Object& camera = studioCamera->GetObject();
  camera.SetPosition(center + Euler(camAngle.y, camAngle.x, 0) * VEC_FORWARD * CAMERA_DISTANCE);
  camera.LookAt(center);
}

// Shifts the point looked at by one unit, level and at right angles to the camera's heading. The
// shift turns with the yaw, so the bear stays at the same side of the view from each angle.
Vec3 StudioManager::GetRotationCenter() const {
  const Vec3 p = localPlayer ? localPlayer->GetObject().Position() : GetObject().Position();
  const float yaw = camAngle.x * DEG_TO_RAD;
  return {p.x - FastMath::Cos(yaw), p.y + cameraHeightOffset, p.z + FastMath::Sin(yaw)};
}

// Puts the player back on the anchor at each step, undoing whatever moved it in between.
void StudioManager::OnStep() {
  if (!isRunning || !localPlayer || !_currentLocalPlayerAnchor) return;
  localPlayer->SetPositionAndRotation(_currentLocalPlayerAnchor->Position(),
                                      _currentLocalPlayerAnchor->Rotation());
}

// The outfit and its history

void StudioManager::RecordOutfitChange() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  RecordedOutfit record = RecordedOutfit::CreateNewRecord(*bear);
  // An empty history gives -1, so that resizing to 0 and the increment below end at index 0.
  _historyIndex = _outfitHistory.empty() ? -1 : std::clamp(_historyIndex, 0, GetHistoryCount() - 1);
  // An unchanged outfit returns before the cut, so equipping what is already worn keeps the redo
  // steps.
  if (!_outfitHistory.empty() && _outfitHistory[_historyIndex].Equals(record)) return;
  // A change after undoing drops what could have been redone.
  _outfitHistory.resize(_historyIndex + 1);
  _outfitHistory.push_back(std::move(record));
  ++_historyIndex;
  // On a first visit Enter records while the help plays, when the screen may not be initialised
  // yet.
  if (studioUI && studioUI->IsInit()) studioUI->UpdateUndoButtons();
}

void StudioManager::UndoOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!CanUndoOutfit() || !bear) return;
  // Only the index moves, and RestoreOutfit adds no record, so the outfits after it remain for
  // RedoOutfit.
  --_historyIndex;
  _outfitHistory[_historyIndex].RestoreOutfit(*bear);
}

void StudioManager::RedoOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!CanRedoOutfit() || !bear) return;
  ++_historyIndex;
  _outfitHistory[_historyIndex].RestoreOutfit(*bear);
}

void StudioManager::OnCosmeticSelected(const CosmeticDataV2* item, int level) {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear || !item) return;
  bear->EquipCosmetic(item, level);
  RecordOutfitChange();
}

void StudioManager::ClearOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  bear->ClearOutfit();
  RecordOutfitChange();
}

void StudioManager::RandomizeOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  bear->ClearOutfit();
  // Draws are tries, not a number of pieces: an empty result is skipped, and two draws may give
  // the same item. Items go on at level 1.
  const auto dress = [&](Category category, int draws) {
    for (int i = 0; i < draws; ++i) {
      const auto* item = CosmeticManagerV2::GetRandomUnlockedCosmeticInCategory(category);
      if (item) bear->EquipCosmetic(item, 1);
    }
  };
  dress(Category::Head, Chance().Range(1, 4));
  dress(Category::Body, Chance().Range(1, 3));
  dress(Category::Skin, 1);
  dress(Category::Zavori, 1);
  // One record for the whole set, so a single undo brings back the outfit from before.
  RecordOutfitChange();
}

void StudioManager::LoadOutfitFromCode(const std::string& code) {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  Outfit outfit = OutfitCodeGenerator::DecodeOutfitString(code);
  // Entries without data and hidden items are dropped, so a code can't put them on.
  std::erase_if(outfit, [](const CosmeticWithLevelV2& pair) {
    return !pair.data || pair.data->rarity == Rarity::Hidden;
  });
  bear->SetOutfit(outfit);
}

std::string StudioManager::GetCurrentOutfitCode() const {
  const BearCosmetics* bear = GetPlayerCosmeticsScript();
  return OutfitCodeGenerator::EncodeOutfitStringV2(bear ? bear->GetAllEquippedItems() : Outfit{});
}

void StudioManager::OnPlayerEquipmentChanged(CosmeticWithLevelV2 item, bool equipped, Object*) {
  if (studioUI && item.data) studioUI->SetItemEquipped(item.data, item.level, equipped);
}

// Items that are tried on

bool StudioManager::IsLocked(const CosmeticWithLevelV2& pair) const {
  // Ownership goes by level: an item unlocked to level 1 but worn at level 2 counts as locked. A
  // pair without data never does.
  return pair.data && Save().GetCosmeticUnlockLevel(pair.data) < pair.level;
}

bool StudioManager::IsAnyItemLocked() {
  // Fetches the script if Enter has not stored it yet. GetEquippedLockedItemList is const and
  // returns an empty list in that case.
  if (!_playerCosmeticScript) _playerCosmeticScript = GetPlayerCosmeticsScript();
  if (!_playerCosmeticScript) return false;
  return std::ranges::any_of(_playerCosmeticScript->GetAllEquippedItems(),
                             [this](const auto& pair) { return IsLocked(pair); });
}

std::vector<const CosmeticDataV2*> StudioManager::GetEquippedLockedItemList() const {
  std::vector<const CosmeticDataV2*> items;
  if (!_playerCosmeticScript) return items;
  for (const CosmeticWithLevelV2& pair : _playerCosmeticScript->GetAllEquippedItems()) {
    if (IsLocked(pair)) items.push_back(pair.data);
  }
  return items;
}

void StudioManager::RemoveLockedItems() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  std::vector<Slot> freed;
  // Walks a copy of the slots, so unequipping can't disturb the loop.
  for (const auto& [slot, pair] : bear->GetCosmeticPerSlotCopy()) {
    if (!IsLocked(pair)) continue;
    bear->ForceUnequipSlot(slot);
    for (const Slot other : CosmeticManagerV2::GetIncompatibleSlots(slot)) {
      if (!Contains(freed, other)) freed.push_back(other);
    }
  }
  // Waits until the first loop is done; a restored item could otherwise sit in a slot that the
  // loop clears later.
  for (const Slot slot : freed) {
    const auto worn = _outfitOnEnter.find(slot);
    if (worn != _outfitOnEnter.end() && worn->second.data) {
      bear->EquipCosmetic(worn->second.data, worn->second.level);
    }
  }
}

void StudioManager::SaveOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  RemoveLockedItems();
  Save().SavePlayerOutfit(bear->GetAllEquippedItems());
}

// Buying and boxes

int StudioManager::GetItemBuyPrice(Rarity rarity) {
  // Rarities past the end of the table take its last price, 2500, and a negative value would take
  // the first.
  const int index = std::min(static_cast<int>(rarity), Count(shopPricesPerRarity) - 1);
  return shopPricesPerRarity[std::max(index, 0)];
}

void StudioManager::BuyItem(const CosmeticDataV2* item) {
  if (UINavManager::PreventMultipleButtonPress() || !item) return;
  if (!studioUI->IsBuyButtonReadyToBePressed()) return;
  const bool isToken = item->rarity == Rarity::Ruzaziviv;
  // Token items carry their own price, while coin prices come from the rarity alone.
  const int price = isToken ? item->ruzazivivPrice : GetItemBuyPrice(item->rarity);
  const bool affordable =
      isToken ? Save().GetRuzazivivTokenCount() >= price : CoinsManager::CanBuy(price);
  // All checks stand before the first change to the save, so a refused purchase neither unlocks
  // nor costs anything.
  if (!affordable) return;

  Save().SetCosmeticUnlockLevel(
      item, std::clamp(Save().GetCosmeticUnlockLevel(item) + 1, 0, item->maxLevel));
  if (isToken) {
    Save().SubRuzazivivTokens(price);
  } else {
    Save().SubTotalCoinCount(price);
    if (game && game->coinUI) game->coinUI->UpdateCoinDisplay();
  }
  studioUI->OnItemBought(item);
}

// Returns the coins to pay back but doesn't add them to the save; that is left to the caller. Zero
// means that the item was unlocked or raised a level, or that there was no item.
int StudioManager::GetLootboxReward(const CosmeticDataV2* item) {
  if (!item) return 0;
  if (Save().IsCosmeticMaxLevelUnlocked(item)) {
    // The table has three entries, so rarities beyond the third also pay back 200.
    const int index = std::min(static_cast<int>(item->rarity), Count(LOOTBOX_REFUNDS) - 1);
    return LOOTBOX_REFUNDS[index];
  }
  Save().SetCosmeticUnlockLevel(item, Save().GetCosmeticUnlockLevel(item) + 1);
  if (studioUI) studioUI->UnlockItem(item);
  if (GamesServiceManager* service = GamesServiceManager::instance) {
    if (item->rarity == Rarity::Epic) {
      service->UnlockAchievement(Settings::Text("achievements.epicLootbox"));
    }
    // Counted afresh after the unlock above, so the new item is included. Each item counts once,
    // whatever its level.
    int unlocked = 0;
    for (const CosmeticDataV2* any : CosmeticManagerV2::Instance().cosmetics) {
      unlocked += Save().GetCosmeticUnlockLevel(any) > 0;
    }
    service->SetAchievementValue(Settings::Text("achievements.twentyFiveItems"), unlocked,
                                 SAVED_ITEMS_FOR_ACHIEVEMENT);
  }
  return 0;
}

// Saved outfits

void StudioManager::DeleteSavedOutfit(int outfitIndex) {
  Save().RemoveSavedOutfit(outfitIndex);
  studioUI->UpdateSavedOutfitsWindow();
}

void StudioManager::LoadSavedOutfit(int outfitIndex) {
  if (BearCosmetics* bear = GetPlayerCosmeticsScript()) {
    // Adds no history record, like LoadOutfitFromCode, so the next undo steps back from the last
    // recorded outfit and not from this one.
    bear->SetOutfit(Save().GetSavedOutfit(outfitIndex));
  }
}

void StudioManager::SaveNewOutfit() {
  BearCosmetics* bear = GetPlayerCosmeticsScript();
  if (!bear) return;
  // Stores the outfit as worn, without a check for locked items. They are tried on again when it
  // is loaded, and SaveOutfit takes them off on leaving.
  Save().AddSavedOutfit(bear->GetAllEquippedItems());
  studioUI->UpdateSavedOutfitsWindow();
}

}  // namespace Qel
