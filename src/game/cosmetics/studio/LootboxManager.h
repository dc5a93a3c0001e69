// Opens the boxes that trade coins for random items: the normal box, the box of ten, the gold box
// and, at the DJ club, the Ravo box. The price and every item are settled before the opening plays,
// so that leaving halfway loses nothing; any button hurries the opening along.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class AnimationPlayer;
class CosmeticDisplayer;
class StudioManager;
class Text;
class UIWindow;

struct LootboxAnimationData {
  static void Describe(Type<LootboxAnimationData>& type);

  Ref<Object> lootboxUI;
  std::vector<Ref<AnimationPlayer>> openAnimations;  // in order
  std::vector<Ref<CosmeticDisplayer>> lootboxContentDisplayers;
  bool useMultipleItemsWinWindow = false;
};

class LootboxManager : public QelBehaviour {
 public:
  using LootboxType = Qel::LootboxType;

  static constexpr int LOOTBOX_PRICE_NORMAL = 50, LOOTBOX_PRICE_X10 = 450;
  static constexpr int LOOTBOX_PRICE_GOLD = 200, LOOTBOX_PRICE_RAVO = 150;
  // Percent; a roll of 0..100 at or above 100 minus the rate gives the rarity.
  static constexpr int NORMAL_RARE_RATE = 25, NORMAL_EPIC_RATE = 5;
  static constexpr int GOLD_RARE_RATE = 45, GOLD_EPIC_RATE = 20;
  static constexpr float FAST_OPENING = 3;  // times as fast while a button is pressed

  static void Describe(Type<LootboxManager>& type);
  void OnFrame() override;

  /// Takes the price and opens the box; false, taking nothing, when the coins do not cover it or
  /// a Ravo box has nothing left to give.
  bool TryOpenLootbox(StudioManager& studio, LootboxType type, const CinematicEvent& callback);
  static int GetLootboxPrice(LootboxType type);
  void Init();
  void CloseWinWindow();

  const Outfit& GetLastResult() const { return _result; }
  bool IsOpening() const { return _canAccelerateCaseOpening; }

 private:
  void OpenLootbox(LootboxType type, const CinematicEvent& callback);
  LootboxAnimationData& GetLootboxAnimationData(LootboxType type);
  static void ResetLootboxAnimation(LootboxAnimationData& set);
  Routine PlayOpening(LootboxType type, int refunds);
  void ShowResult(const LootboxAnimationData& set, int refunds);

  LootboxAnimationData normalLootboxAnimationData;
  LootboxAnimationData x10LootboxAnimationData;
  LootboxAnimationData goldLootboxAnimationData;
  LootboxAnimationData ravoLootboxAnimationData;
  Ref<UIWindow> singleLootboxResultWindow;
  Ref<Text> singleLootboxResultText;
  Ref<CosmeticDisplayer> singleLootboxResultItemDisplay;
  Ref<UIWindow> manyLootboxResultWindow;
  Ref<Text> manyLootboxResultText;
  std::vector<Ref<CosmeticDisplayer>> manyLootboxResultItemDisplay;
  AudioEvent lootboxSoundEvent;

  Ref<StudioManager> _manager;
  bool _isInit = false;
  bool _canAccelerateCaseOpening = false;
  float _caseOpeningSpeed = 1;
  CinematicEvent _closeResultWindowCallback;
  Outfit _result;
};

}  // namespace Qel
