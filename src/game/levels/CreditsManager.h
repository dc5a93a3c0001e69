// The credits: their text scrolls up the screen as a column of lines that the bear can walk and
// jump on while they pass. After the final boss they end in the village's ending; from the title
// screen they can be skipped, and end back there. A finished speed run also shows its time.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class Text;

class CreditsManager : public QelBehaviour {
 public:
  static inline Ref<CreditsManager> instance;
  /// Set when a speed run ends; read and cleared when the credits next start.
  static inline bool displaySpeedrunTime = false;

  /// A line that begins with it shows the game's logo instead of words.
  static constexpr std::string_view AUDIO_LOGO_TAG = "<logo>";
  static constexpr char BIGGER_TEXT_PREFIX = '*';
  static constexpr char SMALLER_TEXT_PREFIX = '_';

  static void Describe(Type<CreditsManager>& type);

  /// Lays out the lines of the credits text of the current language.
  void LoadCreditsText();
  /// Builds the lines of a text; each line of it is one credits line.
  void BuildLines(const std::string& text);
  void EndCredits();

  float GetStopHeight() const { return stopHeight; }
  bool IsScrolling() const { return isScrolling; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  static constexpr float BLANK_LINES = 4;  // line heights that an empty line leaves
  static constexpr float END_MARGIN = 7;
  static constexpr float SCROLL_START = -5;
  static constexpr float SCROLL_SPEED = 1.6f;  // units a second
  static constexpr float END_PAUSE = 4;
  static constexpr float SKIP_DELAY = 3;
  // The window that the bear stays inside, wrapping round at its edges.
  static constexpr float WRAP_TOP = 14;
  static constexpr float WRAP_HALF_WIDTH = 10;

  Routine Scroll();
  Routine ShowSkipButton();
  Routine SwitchCameraOn();
  void PlaceLine(const std::string& words, float fontSize, float heightFactor, float& cursor);
  void WrapPlayer();

  Ref<Text> speedrunTimer;
  Ref<Button> skipButton;
  Ref<Object> creditsLineTemplate;
  float textStartPosition = 2;
  float lineHeight = 0.5f;
  Ref<Object> textHolder;
  Ref<Object> audioLogo;
  float audioLogoTopMargin = 1;
  float audioLogoBottomMargin = 1;
  float stopHeight = 0;
  Ref<Object> bottomCollider;
  bool isScrolling = false;
};

}  // namespace Qel
