/*
 * Drives the emote wheel with the stick, buttons and touch, and checks its pages, its highlighted
 * sector, the emotes that get played and who receives input meanwhile. In the level the fixture
 * records what the bear plays, so a test can tell pointing at an emote from picking it. Later
 * tests use a wheel with restrictions, the lobby's pedestals and games of two players. Closing the
 * wheel and giving the stick back to the bear are separate moments, which is why many tests wait
 * 0.6 s after a close.
 */
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteButton.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/online/lobby/LobbyBearPlatform.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

/// The stick, pushed that many degrees clockwise from straight up.
Vec2 StickAt(float degrees) {
  const float radians = degrees * DEG_TO_RAD;
  // Sine goes to x and cosine to y because the angle starts at the top: 0 gives {0, 1} and 90
  // gives {1, 0}.
  return {std::sin(radians), std::cos(radians)};
}

// Listens to the bear rather than to the wheel, so an emote counts only once it is really played.
// The seed of each such emote must lie between 0 and 100.
struct EmoteWheel : PlayTest {
  EmoteWheel() {
    driver.StartIn("test_level");
    Driver::Bear().OnPlayEmote.Subscribe(&Driver::Bear(), [this](EmoteName emote, uint8_t seed) {
      played.push_back(emote);
      EXPECT_LE(seed, 100);
    });
  }

  static EmoteWheelUI& Wheel() { return *QelBehaviour::game->emoteWheel; }
  static SaveGame& Save() { return QelBehaviour::gameSaveData(); }
  static EmoteButton& ButtonAt(int index) { return *Wheel().emoteButtons.at(index); }

  void Open() {
    driver.Press("Emote");
    driver.Wait(0.3f);
    // A failed ASSERT leaves this helper only; the body of the test still runs on.
    ASSERT_TRUE(Wheel().IsActive());
  }
  /// Points the stick at a sector, and presses an action there.
  void PickWith(float degrees, const std::string& action) {
    driver.Stick(StickAt(degrees));
    // The highlight has to follow the stick before the action is pressed. The stick is centred
    // afterwards, so that the next pick starts with nothing pointed at.
    driver.Frames(2);
    driver.Press(action);
    driver.Stick({0, 0});
    driver.Frames(2);
  }
  static std::string Title() {
    return FindObject("Emote wheel/Wheel/Hub/Page")->Require<Text>().GetText();
  }

  // In the order of playing and not cleared within a test, so a comparison covers everything
  // played since the start.
  std::vector<EmoteName> played;
};

TEST_F(EmoteWheel, TheStickPicksAnEmoteWhileTheBearStandsStill) {
  const Vec3 start = Driver::Bear().GetPosition();
  Open();
  EXPECT_FALSE(QelBehaviour::game->IsPlayerUIActive());
  EXPECT_FALSE(QELInput::ListenToInput());
  // Without favourites the wheel opens on the first page of every emote.
  EXPECT_EQ(Wheel().CurrentPage(), 1);
  EXPECT_EQ(Title(), "Page 1 of 8");

  driver.Stick(StickAt(90));
  // A second with the stick held would carry the bear off if the push reached it. 90 degrees is
  // two sectors of 45 from the top, hence button 2.
  driver.Wait(1);
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), start), 0.05f);
  EXPECT_EQ(Wheel().HighlightedButton(), 2);
  // Read before the submit, because picking closes the wheel.
  const EmoteName third = Wheel().EmotesInPage()[2];

  driver.Press("UISubmit");
  EXPECT_EQ(played, std::vector{third});
  EXPECT_FALSE(Wheel().IsActive());
  EXPECT_TRUE(QelBehaviour::game->IsPlayerUIActive());
  // The stick still held does not send the bear off at once.
  EXPECT_TRUE(EmoteWheelUI::isMenuOpen);
  // The flag outlasts the wheel by up to 0.6 s. The stick stays held throughout, so the bear sets
  // off when the time is up and needs no release first.
  driver.Wait(0.6f);
  EXPECT_FALSE(EmoteWheelUI::isMenuOpen);
  driver.Wait(0.5f);
  EXPECT_GT(Distance(Driver::Bear().GetPosition(), start), 1);
}

TEST_F(EmoteWheel, SectorsAreCentredOnTheirButtonsAndTiesGoToTheEvenOne) {
  Open();
  // Eight sectors of 45 degrees, rounded to the nearest with halves going to the even number: 22.5
  // / 45 is 0.5 and gives 0, 67.5 / 45 is 1.5 and gives 2. 337.5 gives 7.5, which rounds to 8 and
  // wraps to 0; -90 is the same as 270 and gives 6.
  const std::pair<float, int> cases[] = {
      {0, 0},      {44, 1},     {46, 1},     {22.5f, 0},  {67.5f, 2}, {112.5f, 2}, {157.5f, 4},
      {202.5f, 4}, {247.5f, 6}, {292.5f, 6}, {337.5f, 0}, {350, 0},   {-90, 6}};
  for (const auto& [degrees, sector] : cases) {
    SCOPED_TRACE(degrees);
    // Centring the stick between cases clears the highlight, so an answer left from the case
    // before cannot pass for the new one.
    driver.Stick({0, 0});
    driver.Frames(2);
    EXPECT_EQ(Wheel().HighlightedButton(), -1);
    driver.Stick(StickAt(degrees));
    driver.Frames(2);
    EXPECT_EQ(Wheel().HighlightedButton(), sector);
  }
  EXPECT_TRUE(played.empty());
}

TEST_F(EmoteWheel, LockedEmotesShowButCannotBeChosen) {
  Open();
  // One step back from page 1 wraps to the last page.
  driver.Press("UIPreviousTab");
  driver.Wait(0.5f);
  ASSERT_EQ(Wheel().CurrentPage(), 8);
  // The chests' emotes come last, on a page of five.
  EXPECT_EQ(Wheel().EmotesInPage().size(), 5u);
  // Index 5 is the sixth button, the first one that a page of five leaves over.
  EXPECT_FALSE(ButtonAt(5).GetObject().IsActive());
  const int locked = 0;  // the crocodile, which a chest holds
  ASSERT_EQ(Wheel().EmotesInPage()[locked], EmoteName::CrocoTaunt);
  EmoteButton& button = ButtonAt(locked);
  // A locked emote keeps its picture under an overlay, but can be neither pressed nor made a
  // favourite.
  EXPECT_FALSE(button.GetButton().IsInteractable());
  EXPECT_FALSE(button.GetFavoriteButton()->GetObject().IsActive());
  ASSERT_TRUE(button.GetPicture());
  EXPECT_TRUE(button.GetPicture()->overlay->IsActive());

  // Button 0 lies at 0 degrees, straight up. A refused pick leaves the wheel open.
  PickWith(locked * 45, "UISubmit");
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(Wheel().IsActive());

  // The chest unlocks it while the wheel shows it.
  Save().SetEmoteUnlocked(EmoteName::CrocoTaunt, true);
  // The save is changed first and the wheel told afterwards. The button already on show must
  // change without a new page or a reopening.
  Wheel().EnableEmote(EmoteName::CrocoTaunt, true);
  EXPECT_FALSE(button.GetPicture()->overlay->IsActive());
  PickWith(locked * 45, "UISubmit");
  EXPECT_EQ(played, std::vector{EmoteName::CrocoTaunt});
}

TEST_F(EmoteWheel, PagesWrapAndTheFavouritesPageAppearsWithAFavourite) {
  Open();
  // Page 0 is out of reach while there are no favourites: back from the first is the last.
  for (const auto& [action, page] :
       std::vector<std::pair<const char*, int>>{{"UIPreviousTab", 8}, {"UINextTab", 1}}) {
    // Back from 1 gives 8, then forward from 8 gives 1, so page 0 is passed over in both
    // directions.
    driver.Press(action);
    driver.Wait(0.4f);
    EXPECT_EQ(Wheel().CurrentPage(), page) << action;
  }

  // The alternate action marks the emote under the stick as a favourite; it neither plays it nor
  // closes the wheel.
  PickWith(0, "UIAltAction");
  EXPECT_TRUE(Save().IsEmoteFavorite(Wheel().EmotesInPage()[0]));
  EXPECT_TRUE(played.empty());
  // The same step back that gave page 8 before now gives page 0.
  driver.Press("UIPreviousTab");
  driver.Wait(0.4f);
  EXPECT_EQ(Wheel().CurrentPage(), 0);
  EXPECT_EQ(Title(), "Favourites");
  EXPECT_EQ(Wheel().EmotesInPage(), std::vector{EmoteName::Wave});
  EXPECT_TRUE(FindObject("Emote wheel/Wheel/Hub/Star")->IsActive());

  // Closed with the emote input, it opens again where it was.
  driver.Press("Emote");
  EXPECT_FALSE(Wheel().IsActive());
  // Waits out the time for which the wheel still holds the input after closing.
  driver.Wait(0.6f);
  Open();
  EXPECT_EQ(Wheel().CurrentPage(), 0);
  // A single favourite fills button 0 and leaves the next one hidden.
  EXPECT_EQ(ButtonAt(1).GetObject().IsActive(), false);
}

TEST_F(EmoteWheel, EightFavouritesAreTheMost) {
  const EmoteName favourites[] = {EmoteName::Wave, EmoteName::Laugh,   EmoteName::Thumb,
                                  EmoteName::Love, EmoteName::Sad,     EmoteName::Angry,
                                  EmoteName::Idea, EmoteName::FollowMe};
  // Set straight in the save before the wheel opens. As there are favourites now, it opens on page
  // 0, and one step forward is needed to reach page 1.
  for (const EmoteName emote : favourites) Save().SetEmoteFavorite(emote, true);
  Open();
  driver.Press("UINextTab");
  driver.Wait(0.4f);
  ASSERT_EQ(Wheel().CurrentPage(), 1);
  const auto canFavour = [](int index) {
    return ButtonAt(index).GetFavoriteButton()->IsInteractable();
  };
  driver.Press("UINextTab");
  driver.Wait(0.4f);
  ASSERT_EQ(Wheel().CurrentPage(), 2);
  const EmoteName ninth = Wheel().EmotesInPage()[0];
  EXPECT_FALSE(canFavour(0));
  // With eight chosen the star is disabled, and the alternate action must respect that as well.
  PickWith(0, "UIAltAction");
  EXPECT_FALSE(Save().IsEmoteFavorite(ninth));

  // One less, and the others may be chosen again.
  driver.Press("UIPreviousTab");
  driver.Wait(0.4f);
  // Wave's own star still works at the limit, since it is a favourite already and taking it away
  // has to stay possible.
  EXPECT_TRUE(canFavour(0));
  PickWith(0, "UIAltAction");
  EXPECT_FALSE(Save().IsEmoteFavorite(EmoteName::Wave));
  driver.Press("UINextTab");
  driver.Wait(0.4f);
  // Seven are left, so the emote refused before can now become the eighth.
  EXPECT_TRUE(canFavour(0));
  PickWith(0, "UIAltAction");
  EXPECT_TRUE(Save().IsEmoteFavorite(ninth));
}

TEST_F(EmoteWheel, FingersOpenItAndPickFromIt) {
  // Shows the touch controls, which have to be on screen for the clicks below.
  QelBehaviour::game->ToggleHideInputs(false);
  driver.Click("Touch controls/Emote");
  driver.Wait(0.3f);
  ASSERT_TRUE(Wheel().IsActive());
  driver.Click("Emote wheel/Next");
  driver.Wait(0.4f);
  EXPECT_EQ(Wheel().CurrentPage(), 2);
  driver.Click("Emote wheel/Close");
  EXPECT_FALSE(Wheel().IsActive());
  driver.Wait(0.6f);

  driver.Click("Touch controls/Emote");
  driver.Wait(0.3f);
  // Closing keeps the page, with the close button as with the emote input.
  ASSERT_EQ(Wheel().CurrentPage(), 2);
  const EmoteName third = Wheel().EmotesInPage()[2];
  // The objects are numbered from 1, so "Emote 3" is the button at index 2.
  driver.Click("Emote wheel/Wheel/Emote 3");
  EXPECT_EQ(played, std::vector{third});
  EXPECT_FALSE(Wheel().IsActive());
}

TEST_F(EmoteWheel, PauseNeitherOpensItNorOutlivesIt) {
  Open();
  driver.Press("Pause");
  EXPECT_FALSE(Wheel().IsActive());
  // The press that closes the wheel is used up by it and does not also pause the game.
  EXPECT_FALSE(GameManager::isGamePaused);
  driver.Wait(0.6f);

  driver.Press("Pause");
  driver.Wait(1);
  ASSERT_TRUE(GameManager::isGamePaused);
  driver.Press("Emote");
  EXPECT_FALSE(Wheel().IsActive());
  driver.Press("UICancel");
  driver.Wait(1);
  ASSERT_FALSE(GameManager::isGamePaused);

  // Leaving the pause menu, by any way, shuts an open wheel at once.
  Open();
  // Called directly while nothing is paused. Here the input flag has to drop at once, without the
  // wait that follows an ordinary close.
  QelBehaviour::game->ExitPauseMenu();
  EXPECT_FALSE(Wheel().IsActive());
  EXPECT_FALSE(EmoteWheelUI::isMenuOpen);
  EXPECT_TRUE(QelBehaviour::game->IsPlayerUIActive());
}

TEST_F(EmoteWheel, ReopeningAtOnceKeepsTheBearStill) {
  Open();
  driver.Press("Emote");
  driver.Wait(0.2f);
  Open();
  // By now a full second has passed since the close, more than the 0.6 s after which the flag is
  // otherwise down. A delay left running from the first close would have cleared the flag of the
  // reopened wheel.
  driver.Wait(0.5f);
  EXPECT_TRUE(EmoteWheelUI::isMenuOpen);
  EXPECT_FALSE(QELInput::ListenToInput());
}

using RestrictedWheel = GameTest;

TEST_F(RestrictedWheel, MarksWhatItForbidsAndKeepsTheStickOffIt) {
  // Given before the scene is loaded, so that the wheel finds Laugh already prohibited.
  Provide("templates/emotes/Laugh.yaml", R"(
EmoteData:
  emoteName: Laugh
  networkMachineRestriction: Prohibited
  bubbleTemplate: {use: emotes/bubbles/laugh})");
  Load(R"(
- {name: Loader, QELResourceLoader: {}}
- {name: Shelf, Canvas: 1, children: [{use: hud/emote_wheel, EmoteWheelUI: {useNetworkMachineRestrictions: true}}]})");
  EmoteWheelUI& wheel = At("Shelf").Child("Emote wheel").Require<EmoteWheelUI>();
  wheel.TogglePanel();
  // Gives the wheel some frames to fill its page before the buttons are read.
  Frames(5);
  ASSERT_EQ(wheel.EmotesInPage()[1], EmoteName::Laugh);
  const auto isMarked = [&](int index) {
    const EmoteButton& button = *wheel.emoteButtons[index];
    return button.GetObject().Child("Prohibited").IsActive();
  };
  EXPECT_FALSE(wheel.emoteButtons[1]->GetButton().IsInteractable());
  EXPECT_TRUE(isMarked(1));
  EXPECT_TRUE(wheel.emoteButtons[0]->GetButton().IsInteractable());
  EXPECT_FALSE(isMarked(0));

  QELInput::SetRawMoveInput(StickAt(45));
  // Submit stays held from here on. Over the prohibited button there is no highlight, so it does
  // nothing; once the stick moves to button 0 the same held submit picks and closes.
  QELInput::uiSubmit = true;
  Frames(1);
  EXPECT_EQ(wheel.HighlightedButton(), -1);
  EXPECT_TRUE(wheel.IsActive());
  QELInput::SetRawMoveInput(StickAt(0));
  Frames(1);
  EXPECT_FALSE(wheel.IsActive());
  // The input is static and outlives this test, so a submit left on would reach the next one.
  QELInput::uiSubmit = false;
}

/// Whether the bear on a lobby pedestal shows a bubble, and plays an emote's clip.
bool IsEmotingOnPedestal(int slot) {
  const LobbyBearPlatform& pedestal = *LobbyManager::instance->GetBearPlatforms().at(slot);
  const Object& root = pedestal.GetObject();
  // Both must hold: the bubble hangs beside the bear under the pedestal, while the clip is read
  // from the bear's own animator.
  return root.Child("Emote bubble").GetInChildren<EmoteBubble>() &&
         root.Child("bear").Require<Animator>().CurrentState().starts_with("emote");
}

// Reaches the lobby as a player would, walking there from the hub and pressing attack. The extra
// second lets the lobby settle before a test reads what is selected.
struct LobbyEmotes : PlayTest {
  LobbyEmotes() : PlayTest({.relayAddress = "127.0.0.1:9"}) {
    driver.StartIn("hub");
    Play("place 8.5 0.5 98.2\nwalk 5.2 100.8\npress Attack");
    driver.WaitUntil("the lobby", LobbyManager::IsInLobby);
    driver.Wait(1);
  }
};

TEST_F(LobbyEmotes, TheWheelPlaysOnThePedestalAndLeavesTheWindowsAlone) {
  // Noted before the wheel opens, to show later that neither stick nor submit moved the window's
  // selection.
  const Object* selected = EventSystem::Selected();
  driver.Press("Emote");
  driver.Wait(0.3f);
  ASSERT_TRUE(FindObject("Emotes/Emote wheel"));
  // The stick and submit reach the wheel, not the window's buttons behind it.
  driver.Stick(StickAt(45));
  driver.Frames(2);
  driver.Press("UISubmit");
  driver.Stick({0, 0});
  driver.Wait(0.3f);
  EXPECT_EQ(EventSystem::Selected(), selected);
  // A submit that leaked through to the window could have started loading, so the main screen must
  // still be the one shown.
  EXPECT_TRUE(FindObject("Screens/Main") && !FindObject("Screens/Loading"));
  EXPECT_FALSE(FindObject("Emote wheel"));
  EXPECT_TRUE(IsEmotingOnPedestal(0));
  EXPECT_FALSE(IsEmotingOnPedestal(1));
}

TEST(EmoteWheelOnline, PicksReachTheOthers) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // The body runs in both players' games, but only the guest picks. The checks after it then
    // hold the sender's game and the receiver's to the same result.
    if (me.Index() == 1) {
      me.driver.Press("Emote");
      me.driver.Wait(0.3f);
      me.driver.Stick(StickAt(0));
      me.driver.Frames(2);
      me.driver.Press("UISubmit");
      me.driver.Stick({0, 0});
    }
    me.Settle();
    const auto bubble = [](int player) {
      return OnlineGame::BearOf(player).GetObject().GetInChildren<EmoteBubble>();
    };
    EXPECT_TRUE(bubble(1));
    EXPECT_FALSE(bubble(0));
  });
}

TEST(LobbyEmotesOnline, ShowOnTheSameMembersPedestalInEveryGame) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // Loaded on top of the level, so the players' bears stay. The lobby is switched on and its
    // bears placed by hand, since nobody walks into it here.
    Scenes::Load("lobby", LoadMode::Additive);
    me.Wait(0.1f);
    LobbyManager& lobby = *LobbyManager::instance;
    lobby.GetObject().SetActive(true);
    lobby.UpdateBearsInLobby();
    me.Settle();
    if (me.Index() == 1) {
      me.driver.Click("Emotes/Emote");
      me.driver.Wait(0.3f);
      me.driver.Click("Emote wheel/Wheel/Emote 1");
    }
    me.Settle();
    // The pedestal follows the member's number and not whose game is looking: the guest is on 1 in
    // its own game too.
    EXPECT_FALSE(IsEmotingOnPedestal(0));
    EXPECT_TRUE(IsEmotingOnPedestal(1));
  });
}

}  // namespace
}  // namespace Qel
