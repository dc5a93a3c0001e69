/*
 * Takes photo mode from entry through flying, filters and taking a picture to saving and leaving,
 * with the game paused throughout. Each test enters through the pause menu as a player would, then
 * works the screen by buttons and clicks and reads the result from the camera, the combined post
 * effects, the texts on screen and the files in the storage folder. Leaving by Cancel returns to
 * the pause, while ending the pause closes photo mode with it.
 */
#include <filesystem>

#include "CameraTest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/camera/PhotoModeManager.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/photo/PhotoModeUI.h"

namespace Qel {
namespace {

class PhotoMode : public CameraTest {
 protected:
  static PhotoModeManager& Photos() { return *Cameras().photoMode; }
  static PhotoModeUI& Screen() { return *QelBehaviour::game->photoModeUI; }
  static std::string TextAt(std::string_view path) {
    return Screen().GetObject().Child(path).Require<Text>().GetText();
  }

  // The game is paused first and the menu then hidden, so photo mode starts from a paused game
  // with nothing drawn over it.
  void Enter() {
    QelBehaviour::game->Pause();
    QelBehaviour::game->pauseMenu->EnablePauseMenu(false);
    Photos().EnterPhotoMode();
    driver.Wait(1);
  }
};

TEST_F(PhotoMode, TheCameraFliesWhilePausedButNotThroughWallsOrOutOfReach) {
  Load("- {name: Wall, at: [0, 80, 2], Solid: {box: [400, 200, 0.2]}}");
  constexpr float STOP = 1.9f - 0.15f;  // the wall's face, less the camera's reach
  Enter();
  driver.Stick({0, -1});
  driver.Wait(1);
  EXPECT_NEAR(Eye().Position().z, STOP, 0.05f);
  // With the wall still holding it at the same depth, the camera slides along until it is 40 m
  // from the bear's place, the limit of its reach. The wall is too large to get round within that.
  driver.Wait(40);
  EXPECT_NEAR(Eye().Position().z, STOP, 0.05f);
  EXPECT_NEAR(Distance(Eye().Position(), FLOOR), 40, 0.1f);
}

// The first place is found with a ball of 0.15 m along a line up and to the right, in front.
TEST_F(PhotoMode, StartsAgainstAWallInFrontOfTheBear) {
  const PlayerBearController& bear = *QelBehaviour::localPlayer;
  const Vec3 line = bear.GetObject().TransformDirection(Normalized(Vec3(1, 1, 3)));
  const Vec3 head = bear.GetHeadPosition();
  const Vec3 ahead = Horizontal(bear.GetObject().Forward());
  constexpr float WALL_DISTANCE = 1.5f;
  // The wall is 0.1 m thick, so moving its middle 0.05 m further away puts its near face exactly
  // 1.5 m ahead of the head.
  Load(fmt::format("- {{at: [{}, {}, {}], turn: {}, Solid: {{box: [40, 40, 0.1]}}}}",
                   head.x + ahead.x * (WALL_DISTANCE + 0.05f), head.y,
                   head.z + ahead.z * (WALL_DISTANCE + 0.05f), YawOf(ahead)));
  Enter();
  const float reach = Dot(Eye().Position() - head, ahead);
  // The ball's middle stops its radius short of the face, 1.5 - 0.15 = 1.35 m ahead. Along the
  // slanted line that is longer: for a level bear the line's share ahead is 3 / √11, about 0.905,
  // giving some 1.49 m.
  EXPECT_NEAR(reach, WALL_DISTANCE - 0.15f, 0.03f);
  EXPECT_NEAR(Length(Eye().Position() - head), (WALL_DISTANCE - 0.15f) / Dot(line, ahead), 0.05f);
}

TEST_F(PhotoMode, SavesEachPhotoOnceAndOwnsUpToAFailure) {
  Enter();
  // A plain file with the album folder's name keeps the folder from being made, so the save has to
  // fail.
  ASSERT_TRUE(Files::Replace(Storage::PathOf("Quelmoor"), "in the album's way"));
  ExpectError("Could not write");
  driver.Press("UISubmit");
  driver.Wait(1);
  driver.Click("Save photo");
  EXPECT_EQ(TextAt("Result/Message"), "Failed to save photo");

  std::filesystem::remove(Storage::PathOf("Quelmoor"));
  // The second click must not write the same photo again: the index ends at 3, one past the 2 in
  // the file's name.
  Play("click Save photo\nclick Save photo");
  const std::string path = Storage::PathOf("Quelmoor/QEL Photo 2.png");
  EXPECT_TRUE(TextAt("Result/Message").ends_with(path));
  EXPECT_EQ(Bitmap::Decode(Files::ReadAll(path).value()).value().size, IVec2(1920, 1080));
  EXPECT_EQ(Preferences::GetInt("photoIndex"), 3);
}

TEST_F(PhotoMode, AGamepadWorksEveryStageAndCancelBacksOutOfThemInTurn) {
  Enter();
  // Once UIAltAction has been pressed, UISubmit no longer takes a photo as it does in the plain
  // view.
  Play("press UIAltAction\npress UISubmit\nwait 0.5\nclick Previous filter");
  EXPECT_FALSE(Screen().IsPhotoResultScreenOpen());
  // Going back from no filter wraps round to the last one, and going on from there returns to
  // none, with no colour grading left.
  EXPECT_EQ(PostVolume::Combined().colorGrading.value().lookUp, Photos().filters.back());
  Play("click Next filter\nhold PhotoModeZoom\nwait 1\nrelease PhotoModeZoom");
  EXPECT_FALSE(PostVolume::Combined().colorGrading);
  EXPECT_EQ(TextAt("Photo settings/Zoom/Value"), "20°");

  const Object& frame = Screen().GetObject().Child("Result/Print/Frame");
  // Cancel returns to the plain view, the first submit takes the photo and the second enlarges the
  // print to 1.8. The next cancel must shrink the print and not yet close the result.
  Play("press UICancel\npress UISubmit\nwait 1\npress UISubmit\nwait 0.5");
  EXPECT_NEAR(frame.LocalScale().x, 1.8f, 0.01f);
  Play("press UICancel\nwait 0.5");
  EXPECT_EQ(frame.LocalScale().x, 1);
  Play("click Delete photo\nwait 1.1");
  EXPECT_FALSE(Screen().IsPhotoResultScreenOpen());
  driver.Press("UICancel");
  EXPECT_FALSE(Photos().IsActive());
  EXPECT_TRUE(GameManager::isGamePaused);
}

TEST_F(PhotoMode, EndsWithThePause) {
  Enter();
  // The pause is ended from outside, without a cancel in photo mode, and the camera, HUD and
  // effects must still all be handed back.
  QelBehaviour::game->ExitPauseMenu();
  driver.Frames();
  EXPECT_EQ(LiveCamera(), "Player camera");
  EXPECT_TRUE(IsHudShown());
  EXPECT_TRUE(PostVolume::Combined().IsEmpty());
}

}  // namespace
}  // namespace Qel
