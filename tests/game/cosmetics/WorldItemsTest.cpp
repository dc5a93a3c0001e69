/*
 * Dresses the player's bear in a running test level and checks what the worn items do to things
 * outside the bear: the sky, the screen filter, the music, a vehicle, and objects left in the
 * world. Most tests follow one path: put items on through Wear, let frames or seconds pass so the
 * items can act, look up their components or drawn objects, then undress and look again. The sky,
 * filter and music player are global, so an item that fails to let go of them would show after it
 * is gone. The last test runs the same checks with two players, where only the wearer's own screen
 * may change.
 */
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "game/camera/CameraManager.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/core/scenery/Removers.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/items/MusicCosmetic.h"
#include "game/cosmetics/items/SkyCosmetic.h"
#include "game/cosmetics/items/WorldEffects.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/sound/music/MusicPlayer.h"
#include "game/world/vehicles/VehicleBase.h"
#include "game/world/vehicles/VehicleReplacer.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

PlayerBearController& Bear() { return Driver::Bear(); }

// Replaces the whole outfit, so an empty list undresses the bear. The outfit goes both to the live
// bear and to the save data, which keeps the two in agreement when a test loads the level again.
void Wear(std::initializer_list<const char*> names) {
  Outfit outfit;
  for (const char* name : names) {
    outfit.emplace_back(CosmeticManagerV2::TryGetCosmeticByName(name), 1);
  }
  Bear().cosmeticsController->SetOutfit(outfit);
  QelBehaviour::gameSaveData().SavePlayerOutfit(outfit);
}

bool IsFilterOn() { return QelBehaviour::postProcessingManager->IsSpecialFilterVolumeEnabled(); }
/// Of the things drawn that show.
int CountOf(const char* name) {
  int count = 0;
  for (const Drawable* drawn : FindAll<Drawable>()) {
    count += drawn->GetObject().Name() == name;
  }
  return count;
}

struct WorldItems : PlayTest {
  WorldItems() {
    driver.StartIn("test_level");
    driver.Wait(1);
  }
};

// Heights are measured from the bear, not the ground, so they can be compared though the test
// moves the bear between land and water. The first reading is kept to show that the board returns
// to the same place after the swim.
TEST_F(WorldItems, TheSurfboardSlidesUnderTheSwimmingBearAndBack) {
  Wear({"Surfboard"});
  driver.Wait(0.5f);
  const Object& board = *FindFirst<Surfboard>()->board;
  const auto height = [&] { return board.Position().y - Bear().GetPosition().y; };
  const float onTheBack = height();
  EXPECT_NEAR(onTheBack, 0.85f, 0.05f);
  driver.Place({87, 5.5f, 2});
  driver.WaitUntil("a swim", [] { return Bear().IsInState(PlayerStateType::SwimSurface); });
  driver.Wait(0.25f);
  EXPECT_NEAR(height(), 0.82f, 0.02f);
  EXPECT_NEAR(Dot(board.Up(), VEC_UP), 1, 0.01f);  // lying flat
  driver.Place({60, 0.5f, 2});
  driver.Wait(0.5f);
  EXPECT_NEAR(height(), onTheBack, 0.05f);
  Wear({});
  // The board object may be gone by now, so the check reads the flag on the bear's animator
  // instead.
  EXPECT_FALSE(Bear().animController->isUsingSurfboard);
}

// The first half ends the items by undressing, the second by destroying the bear, because the two
// ways out need not run the same code.
TEST_F(WorldItems, AScreenFilterAndATuneLastWhileWornAndEndWithTheBear) {
  Wear({"NoireVision", "MusicNightBear"});
  EXPECT_TRUE(IsFilterOn());
  ASSERT_TRUE(MusicPlayer::instance);
  EXPECT_TRUE(MusicPlayer::instance->isLocked);
  Wear({});
  EXPECT_FALSE(IsFilterOn());
  EXPECT_FALSE(MusicPlayer::instance->isLocked);

  // A bear that goes takes nothing off, and still must leave the screen and the music free.
  Wear({"NoireVision", "MusicNightBear"});
  Destroy(Bear().GetObject());
  // The bear is destroyed without being undressed, and these frames give the items' own ending
  // time to run before the globals are read.
  driver.Frames(2);
  EXPECT_FALSE(IsFilterOn());
  EXPECT_FALSE(MusicPlayer::instance->isLocked);
}

// Follows the sky through putting on, a level load and taking off. The reference to the first item
// is not used after the load; the item is looked up anew, since loading builds the level again.
TEST_F(WorldItems, TheNightSkyHangsRoundTheCameraAndGivesTheSkyBack) {
  const std::shared_ptr<Material> daySky = Environment::Current().sky;
  Wear({"NightBearSky"});
  const CustomSkyboxEffects& night = *FindFirst<CustomSkyboxEffects>();
  EXPECT_EQ(Environment::Current().sky, night.newSkybox);
  const Camera& eye = *QelBehaviour::cameraManager->mainCamera;
  driver.Frames(1);
  // The sky's elements scale with the camera's far plane and stay just inside it, so they are not
  // clipped: a far clip of 1000 would give a scale of 990.
  EXPECT_FLOAT_EQ(night.skyboxElements->LocalScale().x, 0.99f * eye.farClip);
  EXPECT_LT(Distance(night.skyboxElements->Position(), eye.GetObject().Position()), 0.01f);
  EXPECT_EQ(night.FilterCount(), 1);
  EXPECT_EQ(CountOf("Filter"), 1);

  LevelLoader::LoadLevel("test_level", 0, false, false);
  driver.WaitForScene("test_level");
  driver.Wait(1);
  EXPECT_EQ(CountOf("Filter"), 1);
  EXPECT_EQ(Environment::Current().sky, FindFirst<CustomSkyboxEffects>()->newSkybox);
  Wear({});
  driver.Frames(1);
  EXPECT_EQ(CountOf("Filter"), 0);
  EXPECT_FALSE(FindObject("Sky"));
  // The level has been loaded again since daySky was stored, so the test compares a colour and not
  // the pointer, which may belong to another copy of the material.
  EXPECT_EQ(Environment::Current().sky->secondColor, daySky->secondColor);
}

// Takes the item off and puts it on with no frame between. Whatever the first item leaves for a
// later frame must not put the day sky back over the second one's night.
TEST_F(WorldItems, TheNightSkyPutOnAgainStaysNight) {
  Wear({"NightBearSky"});
  const std::shared_ptr<Material> night = FindFirst<CustomSkyboxEffects>()->newSkybox;
  Bear().cosmeticsController->SetOutfit({});
  Wear({"NightBearSky"});
  driver.Frames(2);
  EXPECT_EQ(Environment::Current().sky, night);
  Outfit same = Bear().cosmeticsController->GetAllEquippedItems();
  // The same outfit now arrives encoded, by the route used for network players. Dressing again in
  // what is already worn must keep the night sky too.
  Bear().networkPlayerController->UpdateOutfit(OutfitCodeGenerator::EncodeOutfitStringV2(same));
  driver.Frames(2);
  EXPECT_EQ(Environment::Current().sky, night);
}

TEST_F(WorldItems, AMoleLevelKeepsItsOwnSkyWhenTheNightSkyComesOff) {
  Wear({"NightBearSky"});
  CustomSkyboxEffects& night = *FindFirst<CustomSkyboxEffects>();
  // As a mole level arrives: a sky of its own, which the item leaves alone.
  const auto moleSky = std::make_shared<Material>(*Environment::Current().sky);
  Environment::Current().sky = moleSky;
  // The level type and the new sky are set before OnLevelLoaded is called by hand, so the item
  // meets the state it would find on arriving in such a level. The copied material has a pointer
  // of its own, which lets the checks tell it from the sky it was copied from.
  QelBehaviour::game->levelType = GameManager::LevelType::Mole;
  night.OnLevelLoaded("mole");
  EXPECT_EQ(Environment::Current().sky, moleSky);
  EXPECT_FALSE(night.skyboxElements->IsActive());
  Wear({});
  EXPECT_EQ(Environment::Current().sky, moleSky);
}

// Changing the outfit must rebuild the outlines: with the hat added the count has to exceed the
// count without it. The component is looked up again after the change rather than reusing the
// earlier reference.
TEST_F(WorldItems, TheOutlineFollowsTheOutfitAndSkipsWhatCannotHaveOne) {
  Wear({"OutlineSkin"});
  driver.Frames(2);
  const OutlineCosmetic& outline = *FindFirst<OutlineCosmetic>();
  const int bare = outline.OutlineCount();
  EXPECT_GT(bare, 5);
  Wear({"OutlineSkin", "Fez"});
  driver.Frames(2);
  const OutlineCosmetic& again = *FindFirst<OutlineCosmetic>();
  EXPECT_GT(again.OutlineCount(), bare);
  for (const Renderer* part : Bear().GetObject().GetAllInChildren<Renderer>()) {
    if (part->GetObject().HasTag("Outline")) {
      EXPECT_TRUE(part->GetObject().Name().ends_with(" outline")) << part->GetObject().Name();
    }
  }
  Wear({});
  driver.Frames(1);
  int left = 0;
  // Searches the whole world, not just the bear's children, so an outline left behind elsewhere
  // would be counted as well.
  for (const Renderer* part : FindAll<Renderer>()) left += part->GetObject().HasTag("Outline");
  EXPECT_EQ(left, 0);
}

TEST_F(WorldItems, TumbleweedsRollOnTheWindAndComeRoundAheadWhenLeftBehind) {
  Wear({"Tumbleweeds"});
  const TumbleweedSpawner& spawner = *FindFirst<TumbleweedSpawner>();
  ASSERT_TRUE(spawner.tumbleweedHolder);
  // The weeds must not hang under the bear, or they would be carried along with it instead of
  // rolling on their own.
  EXPECT_FALSE(spawner.tumbleweedHolder->IsWithin(Bear().GetObject()));
  driver.Wait(1.5f);
  Object& weed = spawner.tumbleweedHolder->Child(0);
  EXPECT_EQ(weed.Layer(), 19);
  // Puts one weed about 45 units away, well beyond the 25 checked below. The same object is read
  // again afterwards, so the spawner has to move it and not replace it.
  weed.SetPosition(Bear().GetPosition() + Vec3(0, 1, -45));
  driver.Wait(1.2f);
  EXPECT_LT(Distance(weed.Position(), Bear().GetPosition()), 25);
  EXPECT_FALSE(spawner.IsRespawning(0));
  Wear({});
  driver.Frames(1);
  EXPECT_EQ(CountOf("Tumbleweed 1"), 0);
}

// Covers three items at once, as each leaves something different behind: prints on the ground,
// ribbons on the bear and dust from a particle system.
TEST_F(WorldItems, FootprintsRibbonsAndDustComeAndGoWithTheItems) {
  const int before = static_cast<int>(FindAll<FootstepsDispawner>().size());
  Wear({"MagicalFootsteps", "RainbowTrails", "Dust"});
  EXPECT_EQ(CountOf("Magical footprint"), 2);
  const std::vector<TrailRenderer*> ribbons = FindAll<TrailRenderer>();
  ASSERT_EQ(CountOf("Left ribbon") + CountOf("Right ribbon"), 2);
  for (const char* name : {"Left ribbon", "Right ribbon"}) {
    EXPECT_EQ(FindObject(name)->Parent(), &Bear().cosmeticsController->GetObject()) << name;
  }
  // Offline the ribbons keep their rainbow.
  EXPECT_EQ(FindObject("Left ribbon")->Require<TrailRenderer>().color.keys.size(), 6u);
  const ParticleSystem& dust = *FindFirst<GroundParticlesSpawner>()->Get<ParticleSystem>();
  EXPECT_FLOAT_EQ(dust.rateOverDistance, 3);
  driver.Press("Jump");
  // Long enough to be off the ground but not yet back on it; dust is given out by distance
  // travelled, and in the air that rate must be 0.
  driver.Wait(0.3f);
  EXPECT_FLOAT_EQ(dust.rateOverDistance, 0);

  driver.Walk(4, 6);
  EXPECT_GT(CountOf("Magical footprint"), 2);
  Wear({});
  driver.Wait(2);
  // Walking on after the wait shows both that the old prints have faded and that new steps leave
  // none.
  driver.Walk(0, 0);
  EXPECT_EQ(CountOf("Magical footprint"), 0);
  EXPECT_EQ(CountOf("Left ribbon"), 0);
  EXPECT_GE(static_cast<int>(FindAll<FootstepsDispawner>().size()), before);
}

TEST_F(WorldItems, TheMuscleCarTakesThePlaceOfTheWearersBuggy) {
  // Held as a Ref so that the buggy can still be named after the car has taken its place at index
  // 0 of the vehicle list. It is switched off, not destroyed.
  const Ref<VehicleBase> buggy = QelBehaviour::game->vehicleList.at(0);
  ASSERT_EQ(buggy->GetVehicleType(), VehicleBase::VehicleType::Car);
  Wear({"MuscleCar"});
  driver.Frames(4);
  ASSERT_EQ(FindAll<VehicleReplacer>().size(), 1u);
  EXPECT_NE(QelBehaviour::game->vehicleList.at(0), buggy);
  EXPECT_FALSE(buggy->GetObject().IsActive());
  // It stays after the item comes off, until the next load, and the item put on again finds it.
  Wear({});
  Wear({"MuscleCar"});
  driver.Frames(4);
  // Inactive replacers are counted too, so a second one made by wearing the item again would be
  // found even if it were hidden.
  EXPECT_EQ(FindAll<VehicleReplacer>(Inactive::Include).size(), 1u);
}

// Loads a hat on its own and calls its equip method directly. Nothing wears it, so it moves only
// when the test moves it and the distances are exact.
TEST_F(WorldItems, AHatDropsABallEveryFewStepsAndKeepsTwentyAtMost) {
  Load(R"(
- name: Ball hat
  at: [0, 20, 0]
  SpawnerHat: {spawnedObject: {use: cosmetics/tumbleweed}, ballHolder: Balls}
  children: [{name: Balls}]
)");
  SpawnerHat& hat = FindObject("Ball hat")->Require<SpawnerHat>();
  hat.OnCosmeticEquiped({.bear = Bear().cosmeticsController.Get()});
  EXPECT_EQ(hat.BallCount(), 1);
  Object& item = hat.GetObject();
  // The distance is compared squared with 20: 4.4 is not far enough, 4.5 is.
  for (const auto& [step, count] : {std::pair{4.4f, 1}, {0.1f, 2}, {4.5f, 3}}) {
    // Distance adds up since the last ball: 4.4 squared is 19.36, so none falls; 0.1 more makes
    // 4.5, squared 20.25, and the second falls. Measuring then starts afresh, and the next 4.5
    // drops the third.
    item.Move({step, 0, 0});
    driver.Frames(1);
    EXPECT_EQ(hat.BallCount(), count) << step;
  }
  // Each step of 5 gives 25, above 20, so each drops a ball. With the 3 already there that would
  // make 28, and the limit holds the count at 20.
  for (int i = 0; i < 25; ++i) {
    item.Move({5, 0, 0});
    driver.Frames(1);
  }
  EXPECT_EQ(hat.BallCount(), 20);
  // Taken before the hat is unequipped; the Ref turns false once the holder, and the balls under
  // it, are destroyed.
  const Ref<Object> holder = hat.ballHolder;
  hat.OnCosmeticUnequiped({});
  driver.Frames(1);
  EXPECT_FALSE(holder);
}

// Both players run this same body, and Index tells them apart: player 1 is the guest who dresses
// up, the other only watches. Meet and Settle keep the two in step, so both must reach them in the
// same order.
TEST(OnlineWorldItems, AnotherPlayersItemsLeaveTheScreenAloneAndGoWithThem) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const std::shared_ptr<Material> daySky = Environment::Current().sky;
    me.Meet();
    if (me.Index() == 1) Wear({"NoireVision", "NightBearSky", "RainbowTrails"});
    me.Settle();
    me.Wait(1);
    // One line serves both sides: true is expected for the wearer and false for the watcher.
    EXPECT_EQ(IsFilterOn(), me.Index() == 1);
    EXPECT_EQ(Environment::Current().sky != daySky, me.Index() == 1);
    // What is seen in the world is seen by both; online the ribbons take the wearer's colour.
    ASSERT_EQ(CountOf("Left ribbon"), 1);
    const Gradient& ribbon = FindObject("Left ribbon")->Require<TrailRenderer>().color;
    ASSERT_EQ(ribbon.keys.size(), 2u);
    for (const float end : {0.0f, 1.0f}) {
      // Alpha is set to 1 on both sides so that only the colour is compared, at both ends of the
      // ribbon.
      EXPECT_EQ(ribbon.Evaluate(end).WithAlpha(1),
                QELMultiplayerManager::GetPlayerColor(1).WithAlpha(1));
    }

    me.Meet();
    // The new outfit leaves out the filter and the sky but keeps the ribbons, so the wearer's
    // screen must go back to normal while the items in the world remain visible to both.
    if (me.Index() == 1) Wear({"Tumbleweeds", "RainbowTrails"});
    me.Settle();
    me.Wait(1);
    EXPECT_EQ(CountOf("Tumbleweed 1"), 1);
    EXPECT_EQ(Environment::Current().sky, daySky);
    EXPECT_FALSE(IsFilterOn());

    me.Meet();
    // The guest leaves the room and stops here; the remaining checks run only for the player who
    // stays.
    if (me.Index() == 1) return Net::LeaveRoom(Seat::GiveUp);
    me.WaitUntil("the guest's bear to go", [&] { return !me.FindBearOf(1); });
    me.Wait(0.5f);
    EXPECT_EQ(CountOf("Left ribbon"), 0);
    EXPECT_EQ(CountOf("Tumbleweed 1"), 0);
  });
}

}  // namespace
}  // namespace Qel
