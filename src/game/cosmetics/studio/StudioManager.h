// The outfit studio, a room of the hub where the local player dresses the bear. Walking in holds
// the bear on a pedestal under an orbiting camera, sends Zuzavired to her post and opens the studio
// screen. Every change is worn at once, owned or not; leaving takes off what is not owned and
// stores the outfit. The studio is the local player's alone: others see only the outfit.
#pragma once

#include <map>
#include <vector>

#include "engine/physics/Contacts.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/SingletonBehavior.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class BearCosmetics;
class BezierPath;
class PlayerBearController;
class QuestMarker;
class StudioUI;
class VirtualCamera;

/// One outfit of the undo history.
class RecordedOutfit {
 public:
  static RecordedOutfit CreateNewRecord(const BearCosmetics& bear);
  /// The same pairs, in any order.
  bool Equals(const RecordedOutfit& other) const;
  void RestoreOutfit(BearCosmetics& bear) const;

  Outfit _outfit;
};

class StudioManager : public SingletonBehavior<StudioManager>, public ITriggerListener {
 public:
  using Slot = CosmeticDataV2::Slot;
  using Rarity = CosmeticDataV2::Rarity;

  static constexpr float TRIGGER_COOLDOWN = 0.5f;  // seconds after leaving
  static constexpr int TAB_COUNT = 5;
  /// Coins, by rarity from Common to Legendary; rarer items cost the last.
  static constexpr std::array<int, 5> shopPricesPerRarity{100, 300, 1000, 0, 2500};
  /// What a box pays back for an item that is owned in full, by rarity from Common to Epic.
  static constexpr std::array<int, 3> LOOTBOX_REFUNDS{20, 50, 200};

  static void Describe(Type<StudioManager>& type);
  void OnStart() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnStep() override;
  void OnTriggerEnter(Collider& other) override;

  void Enter();
  void ShowStudioUI();
  void PlayHelpCutscene(bool playFirstCameraShot);
  void Exit();
  /// Leaves as the exit button does, when the studio is open.
  static void TryForceCloseStudio();

  void EnableStudioCamera(bool enable);
  void OnShopOpened(bool opened);
  Vec3 GetRotationCenter() const;
  Object& GetPlayerAnchor(const PlayerBearController* player);
  BearCosmetics* GetPlayerCosmeticsScript() const;

  // The outfit
  void OnCosmeticSelected(const CosmeticDataV2* item, int level);
  void ClearOutfit();
  void RandomizeOutfit();
  void UndoOutfit();
  void RedoOutfit();
  bool CanUndoOutfit() const { return _historyIndex > 0; }
  bool CanRedoOutfit() const { return _historyIndex < static_cast<int>(_outfitHistory.size()) - 1; }
  void RecordOutfitChange();
  /// Not recorded; items that are not owned are tried on.
  void LoadOutfitFromCode(const std::string& code);
  std::string GetCurrentOutfitCode() const;
  bool IsAnyItemLocked();
  std::vector<const CosmeticDataV2*> GetEquippedLockedItemList() const;
  /// Takes off what is not owned and puts back, in the slots freed, what was worn on entry.
  void RemoveLockedItems();
  void SaveOutfit();
  void OnPlayerEquipmentChanged(CosmeticWithLevelV2 item, bool equipped, Object* instance);

  // Buying and boxes
  void BuyItem(const CosmeticDataV2* item);
  static int GetItemBuyPrice(Rarity rarity);
  /// Unlocks or levels up a drawn item, and gives the coins it pays back instead.
  int GetLootboxReward(const CosmeticDataV2* item);

  // Saved outfits
  void DeleteSavedOutfit(int outfitIndex);
  void LoadSavedOutfit(int outfitIndex);
  void SaveNewOutfit();

  StudioUI* GetStudioUI() const { return studioUI; }
  int GetHistoryIndex() const { return _historyIndex; }
  int GetHistoryCount() const { return static_cast<int>(_outfitHistory.size()); }
  Vec2 GetCameraAngle() const { return camAngle; }

  static inline bool isRunning = false;

 private:
  Routine ZuzaviredRun(bool enter);
  void RestartZuzaviredRun(bool enter);
  void UpdateOrbitCamera();
  bool IsLocked(const CosmeticWithLevelV2& pair) const;
  CinematicQueue BuildHelpCutscene(bool playFirstCameraShot) const;
  void ReportCompleteOutfit() const;

  Ref<VirtualCamera> studioCamera;
  Ref<VirtualCamera> shopCamera;
  float cameraHeightOffset = 1;
  Vec2 camAngle{200, -12};  // yaw and pitch, degrees
  Vec2 camInertia{0, 0};    // degrees a frame
  Ref<StudioUI> studioUI;
  std::vector<Ref<Object>> playerAnchors;
  float _exitTime = -1000;
  Ref<Object> _currentLocalPlayerAnchor;
  std::vector<Cinematic> zuzaviredCinematic;
  Ref<Object> zuzavired;  // with an NPC and a collider
  Ref<BezierPath> zuzaviredPath;
  Ref<Object> zuzaviredStart;
  Ref<Object> zuzaviredEnd;
  Vec3 lastZuzaviredPos{0, 0, 0};
  float zuzaviredRunT = 0;
  RoutineHandle runRoutine;
  Ref<QuestMarker> questMarker;

  std::map<Slot, CosmeticWithLevelV2> _outfitOnEnter;
  Ref<BearCosmetics> _playerCosmeticScript;
  std::vector<RecordedOutfit> _outfitHistory;
  int _historyIndex = 0;
};

}  // namespace Qel
