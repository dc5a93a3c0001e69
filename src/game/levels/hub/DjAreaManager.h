// The DJ club of the hub. Tovin plays the loop of one of four costume bears; the bouncer lets a
// bear in once bear 5 is free, and the bear picks whose music is on. At their stands each costume
// bear has a page of its own, with its cover, its video and the box of its outfits.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CinematicTrigger;
class CutsceneAnimationController;
class Image;
class LootboxManager;
class NPC;
class Renderer;
class SpeakerAnimation;
class StudioManager;
class Text;
class UIWindow;
struct Material;
class Texture;

class DjAreaManager : public QelBehaviour {
 public:
  enum class RavoCostume { NightBear, SummerBear, RapperBear, SheriffBear };
  static constexpr int COSTUME_COUNT = 4;
  static constexpr int BOUNCER_BEAR = 5;  // freed in the first level
  static constexpr const char* CHOICE_HUD_RULE = "dj";
  static constexpr const char* PAGE_HUD_RULE = "ravo";
  static constexpr float CAMERA_GLIDE_DURATION = 0.5f;

  struct RavoBearData {
    static void Describe(Type<RavoBearData>& type);

    std::string name;
    std::shared_ptr<Texture> albumCover;
    std::shared_ptr<Material> coverMaterial;  // the label of a disc
    Ref<Object> cameraAnchor;
    Ref<Object> descriptionPageUI;
    std::string musicVideoLink;
    AudioEvent musicLoopStart, musicLoopStop;
    float musicBpm = 120;
    float musicStartOffset = 0;  // seconds
    Color lightsColor;
  };

  static void Describe(Type<DjAreaManager>& type);
  void OnStart() override;
  void OnFrame() override;

  // The bouncer's choice at the door.
  void ShowBearChoiceUI(bool show);
  void OnBearChosen(int costumeId);
  void PlayShowEntranceCutscene();
  void PlayMusic();

  // The costume bears' pages.
  void ShowBearDescriptionUI(int costumeId);
  void SelectNextBear();
  void SelectPreviousBear();
  void CloseBearDescriptionUI();
  void OpenMusicVideoLink();
  void OnLootboxButtonPressed();

  /// The costume is brought within range.
  const RavoBearData& GetBearData(RavoCostume costume) const;
  const RavoBearData& GetSelectedBearData() const { return GetBearData(_selectedCostume); }
  RavoCostume GetSelectedCostume() const { return _selectedCostume; }
  bool IsBearDescriptionOpened() const { return _isBearDescriptionOpened; }

  /// With the events that start and stop the loop.
  Event<const AudioEvent&, const AudioEvent&> OnMusicStart;
  bool hasChosenBear = false;

 private:
  void OnNewBearSelected(RavoCostume newCostume, RavoCostume previous, bool animateCamera);
  void SelectBearBy(int step);
  void SetDjTableDiscs(RavoCostume current, RavoCostume previous);
  void GlideCameraTo(const Object& anchor);
  void ShowLocalBear(bool show);
  void HideLocalBear(bool hide);

  std::vector<RavoBearData> ravoBears;  // by costume
  Ref<Object> canvas;
  Ref<UIWindow> entranceBearChoiceUI;
  Ref<UIWindow> bearDescriptionUI;
  Ref<UIWindow> lootboxUI;
  Ref<Text> bearNameText;
  Ref<Image> backgroundCover;
  Ref<LootboxManager> lootboxManager;
  Ref<StudioManager> studioManager;
  Ref<CinematicTrigger> bouncerIntroCinematic;   // the welcome, active once the door is open
  Ref<CinematicTrigger> bouncerLockedCinematic;  // the refusal, active before
  Ref<CinematicTrigger> bouncerChoiceCinematic;
  Ref<CutsceneAnimationController> showEntranceCutscene;
  Ref<NPC> djTovinNpc;
  Ref<SpeakerAnimation> speakerAnimation;
  std::shared_ptr<Material> ravoLightMaterial;
  Ref<Renderer> currentDiscRenderer;
  Ref<Renderer> previousDiscRenderer;

  RavoCostume _selectedCostume = RavoCostume::NightBear;
  bool _isBearDescriptionOpened = false;
  Ref<Object> _hiddenBear;
};

}  // namespace Qel
