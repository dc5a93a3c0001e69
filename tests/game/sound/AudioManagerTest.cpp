/*
 * Checks the game's sound service through the audio manager loaded from its own definition. Sounds
 * are requested from the manager or its helpers for materials and environment, and the results are
 * read back from the audio engine as switches, states and parameters. One-shot sounds live on
 * objects of their own, which must vanish when the sound is over.
 */
#include "engine/audio/AudioListener.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using MaterialType = MaterialTypeManager::MaterialType;

class SoundService : public GameTest {
 protected:
  SoundService() {
    Load("- use: sound/audio_manager");
    Frames();
  }

  static AudioManager& Manager() { return *QelBehaviour::audioManager; }
  static std::vector<SoundSourceInstance*> OneShots() { return FindAll<SoundSourceInstance>(); }
};

// The references turn false once their objects are destroyed. The click is gone by 0.5 seconds,
// while the chime outlasts that and is gone by 1.1, so each follows its own length. An unknown
// name still gets an object, which is removed as well, but an empty name gets none.
TEST_F(SoundService, EachOneShotGoesAwayWithItsOwnSound) {
  const Ref<SoundSourceInstance> click = Manager().Create2DSoundEvent("UI_Button");
  const Ref<SoundSourceInstance> chime = Manager().CreateSoundEvent("Chime", {1, 2, 3});
  const Ref<SoundSourceInstance> unknown = Manager().Create2DSoundEvent("NoSuchSound");
  EXPECT_EQ(Manager().Create2DSoundEvent({}), nullptr);
  EXPECT_TRUE(click->Get<NonPositional>());
  EXPECT_FALSE(chime->Get<NonPositional>());

  Wait(0.5f);
  EXPECT_FALSE(click || unknown);
  EXPECT_TRUE(chime);
  Wait(0.6f);
  EXPECT_FALSE(chime);
}

TEST_F(SoundService, EverySurfaceHasItsOwnSwitchAndValuesAreClamped) {
  MaterialAudioManager& surfaces = Manager().GetMaterialManager();
  Object& foot = Object::Create("Foot");
  for (const EnumEntry& material : EnumEntries<MaterialType>()) {
    surfaces.PlayFootstepSound(&foot, static_cast<MaterialType>(material.value), 1, 1);
    EXPECT_TRUE(Audio::HasSwitch("Surface." + std::string(material.name), foot));
  }
  // Ties the number 13 to CerealBox, so a new material inserted ahead of it would be noticed here.
  surfaces.SetMaterialType(static_cast<MaterialType>(13), foot);
  EXPECT_TRUE(Audio::HasSwitch("Surface.CerealBox", foot));

  // The speed loses its sign and is limited to 35, and the splash strength of 1.7 is limited to 1.
  surfaces.UpdateFrictionSpeed(foot, -50);
  EXPECT_EQ(Audio::Param("Friction_Speed", foot), 35);
  Manager().GetEnvironmentManager().PostWaterSplash(VEC_ZERO, 1.7f);
  EXPECT_EQ(Audio::Param("Splash_Intensity", OneShots().at(0)->GetObject()), 1);
}

TEST_F(SoundService, TheMixFollowsThePauseMenu) {
  EXPECT_TRUE(Audio::HasState("Game.Running"));
  PauseMenuManager::OnTogglePauseMenu.Raise(true);
  EXPECT_TRUE(Audio::HasState("Game.Paused"));
  PauseMenuManager::OnTogglePauseMenu.Raise(false);
  EXPECT_TRUE(Audio::HasState("Game.Running"));
}

}  // namespace
}  // namespace Qel
