/*
 * Turns a text into a column of lines and scrolls it until its end has passed. BuildLines walks
 * down the text with a cursor and derives stopHeight from where it ends; Scroll runs to that
 * height, pauses and calls EndCredits, which loads the next level. The skip button and the pause
 * input offer a way out sooner. Meanwhile OnLateFrame keeps the local player inside a window by
 * wrapping its position, and holds pausing off.
 */
#include "game/levels/CreditsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float NORMAL_FONT = 6;
constexpr float BIG_FONT = 8;
constexpr float BIG_HEIGHT = 1.35f;
constexpr float SMALL_FONT = 3;
constexpr float SMALL_HEIGHT = 0.5f;
// A font size of 6 stands about 0.5 tall in the world, a line's height.
constexpr float TEXT_UNITS_PER_FONT_SIZE = 8;
constexpr float LINE_DEPTH = 2;
constexpr size_t SHORTEST_LINE = 3;  // shorter lines, such as a lone carriage return, are blanks
constexpr const char* PAUSE_BUTTON = "Touch controls/Pause";

// Falls back to the English text if the language has no data or no file, and to an empty text if
// that is lacking too.
std::string CreditsText() {
  const auto* language = LanguageManager::GetLanguageData(LanguageManager::GetCurrentLanguage());
  if (language) {
    if (auto text = Content::Text("Credits/credits_" + language->name + ".txt")) return *text;
  }
  return Content::Text("Credits/credits_english.txt").value_or("");
}

}  // namespace

void CreditsManager::Describe(Type<CreditsManager>& type) {
  type.Field("speedrunTimer", &CreditsManager::speedrunTimer)
      .Field("skipButton", &CreditsManager::skipButton)
      .Field("creditsLineTemplate", &CreditsManager::creditsLineTemplate, Required)
      .Field("textStartPosition", &CreditsManager::textStartPosition)
      .Field("lineHeight", &CreditsManager::lineHeight)
      .Field("textHolder", &CreditsManager::textHolder, Required)
      .Field("audioLogo", &CreditsManager::audioLogo)
      .Field("audioLogoTopMargin", &CreditsManager::audioLogoTopMargin)
      .Field("audioLogoBottomMargin", &CreditsManager::audioLogoBottomMargin)
      .Field("bottomCollider", &CreditsManager::bottomCollider)
      .Operation("EndCredits", &CreditsManager::EndCredits);
}

void CreditsManager::OnCreate() { instance = this; }

void CreditsManager::OnDestroy() {
  // Another manager may have taken the place by now, and must keep it.
  if (instance == this) instance = nullptr;
}

// The lines

void CreditsManager::LoadCreditsText() { BuildLines(CreditsText()); }

void CreditsManager::BuildLines(const std::string& text) {
  // The distance below the holder's origin. It grows downward, so lines are placed at its
  // negative.
  float cursor = textStartPosition;
  size_t start = 0;
  // Split at line feeds only: a carriage return stays in its line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // A line feed at the very end doesn't count as a blank: "abc\n" gives one line, "abc\n\n" a
    // line and one blank.
    if (end == text.size() && line.empty()) break;

    // Tested first, so that front() below has a character to read. It also makes a blank of a
    // short line with a prefix, such as "*a". With the defaults a blank leaves 4 * 0.5 = 2 units.
    if (line.size() < SHORTEST_LINE) {
      cursor += BLANK_LINES * lineHeight;
    } else if (line.starts_with(AUDIO_LOGO_TAG)) {
      // The margins are left even when there is no logo to place.
      cursor += audioLogoTopMargin;
      if (audioLogo) audioLogo->SetLocalPosition({0, -cursor, 0});
      cursor += audioLogoBottomMargin;
    } else if (line.front() == BIGGER_TEXT_PREFIX) {
      PlaceLine(line.substr(1), BIG_FONT, BIG_HEIGHT, cursor);
    } else if (line.front() == SMALLER_TEXT_PREFIX) {
      PlaceLine(line.substr(1), SMALL_FONT, SMALL_HEIGHT, cursor);
    } else {
      PlaceLine(line, NORMAL_FONT, 1, cursor);
    }
  }
  // With the defaults, one normal line ends at 2 + 0.5 = 2.5, so scrolling stops at 9.5 and the
  // bottom collider lies at -8.5.
  stopHeight = cursor + END_MARGIN;
  if (bottomCollider) bottomCollider->SetLocalPosition({0, -(stopHeight - 1), 0});
}

// A line of words with a floor of its own width, to be walked on.
void CreditsManager::PlaceLine(const std::string& words, float fontSize, float heightFactor,
                               float& cursor) {
  Object& line = Instantiate(*creditsLineTemplate, textHolder.Get());
  line.SetLocalPosition({0, -cursor, 0});
  float width = 0;
  if (auto* label = line.GetInChildren<Text>(Inactive::Include)) {
    label->SetText(words);
    label->SetFontSize(fontSize * TEXT_UNITS_PER_FONT_SIZE);
    // The bounds are read just below, and have to be those of the new words and size.
    label->ForceLayout();
    const Rect bounds = label->TextBounds();
    // The farther edge, doubled, since the floor is given a width and no offset: words from -1 to
    // 3 get a floor 6 wide. The scales then turn the label's units into the line's.
    const float extent = std::max(std::abs(bounds.min.x), std::abs(bounds.Max().x));
    width = 2 * extent * label->GetObject().WorldScale().x / line.WorldScale().x;
  }
  if (auto* floor = line.Get<BoxCollider>())
    floor->SetSize({width, heightFactor * lineHeight, LINE_DEPTH});
  // The caller's cursor moves on by the height of the floor: by default 0.675 for a big line and
  // 0.25 for a small one.
  cursor += heightFactor * lineHeight;
}

// The run of the scene

void CreditsManager::OnStart() {
  // Before Scroll starts, since it reads stopHeight to know where to end.
  LoadCreditsText();
  if (game && game->statusIndicators) game->statusIndicators->GetObject().SetActive(false);
  QELUtils::TryDisableObject(PAUSE_BUTTON);

  StartRoutine(Scroll());
  if (skipButton) {
    // Hidden at first in both cases; while it is hidden, the pause input does nothing either.
    skipButton->GetObject().SetActive(false);
    if (!HubManager::shouldLoadEndingScene) StartRoutine(ShowSkipButton());
  }
  if (speedrunTimer) {
    // The text's parent is its panel.
    Object& text = speedrunTimer->GetObject();
    (text.Parent() && text.Parent() != &GetObject() ? *text.Parent() : text)
        .SetActive(displaySpeedrunTime);
    if (displaySpeedrunTime)
      speedrunTimer->SetText("SPEEDRUN TIME\n" +
                             TimerManager::SecondToTime(TimerManager::speedrunTimer, true));
  }
  // Cleared once used, so that the next credits don't show the time again.
  displaySpeedrunTime = false;
  StartRoutine(SwitchCameraOn());
}

Routine CreditsManager::ShowSkipButton() {
  co_await Seconds(SKIP_DELAY);
  if (skipButton) skipButton->GetObject().SetActive(true);
}

Routine CreditsManager::SwitchCameraOn() {
  co_await NextFrame();
  if (cameraManager) cameraManager->EnableCinematicCamera(true);
}

Routine CreditsManager::Scroll() {
  isScrolling = true;
  // The first child is what moves, so the order of the children matters.
  Object& scroller = GetObject().Child(0);
  // A stopHeight of 91 takes (91 + 5) / 1.6 = 60 seconds, plus the pause at the end.
  for (float distance = SCROLL_START; distance < stopHeight;) {
    distance += SCROLL_SPEED * Time::Delta();
    scroller.SetLocalPosition({0, distance, 0});
    co_await EndOfFrame();
  }
  co_await Seconds(END_PAUSE);
  EndCredits();
}

void CreditsManager::EndCredits() {
  // Skipping leaves Scroll in mid-run; stopped here, it can't end the credits a second time.
  StopAllRoutines();
  LevelLoader::LoadLevel(HubManager::shouldLoadEndingScene ? "hub" : "save_select", 0, true, true);
}

void CreditsManager::OnFrame() {
  // Goes through the button's own click event, so that the input and a click do the same.
  if (QELInput::pause && skipButton && skipButton->IsActiveAndEnabled() &&
      skipButton->IsInteractable())
    skipButton->onClick.Raise();
}

void CreditsManager::OnLateFrame() {
  if (isScrolling && localPlayer) WrapPlayer();
  // Set again in each late frame, which overrides a value set earlier in the frame.
  GameManager::canPause = false;
}

// A bear that walks off one side comes back on the other, and one that falls off the bottom comes
// back in at the top.
void CreditsManager::WrapPlayer() {
  const Vec3 position = localPlayer->GetPosition();
  Vec3 wrapped = position;
  if (wrapped.y > WRAP_TOP)
    wrapped.y -= WRAP_TOP;
  else if (wrapped.y < 0)
    wrapped.y += WRAP_TOP;
  // Shifted by the window's full width, which keeps the overshoot: 10.3 becomes -9.7, and likewise
  // a height of -0.2 becomes 13.8.
  if (wrapped.x > WRAP_HALF_WIDTH)
    wrapped.x -= 2 * WRAP_HALF_WIDTH;
  else if (wrapped.x < -WRAP_HALF_WIDTH)
    wrapped.x += 2 * WRAP_HALF_WIDTH;
  // The position is written only if it wrapped, so that the player's movement is otherwise left
  // alone.
  if (SqrDistance(wrapped, position) >= 1e-10f) localPlayer->SetPosition(wrapped);
}

}  // namespace Qel
