// Tells the opening story: four scenes, each with a few lines that any input moves on.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/Component.h"

namespace Qel {

class Image;
class Text;

/// The lines of one scene, as text keys.
class IntroScene {
 public:
  static void Describe(Type<IntroScene>& type);

  int GetSubtitlesCount() const { return static_cast<int>(subtitles.size()); }
  bool IsSceneFinished() const { return _nextSubtitle >= GetSubtitlesCount(); }
  /// Of the line that was taken last.
  bool IsFirstSubtitle() const { return _nextSubtitle == 1; }
  /// Takes the next line, translated.
  std::optional<std::string> NextSubtitle();

 private:
  std::vector<std::string> subtitles;
  int _nextSubtitle = 0;
};

/// Has the animator beside it show each scene in turn, and then hands over to the hub.
class IntroSceneScroller : public Component {
 public:
  /// The animator's number of the scene on show, from 1.
  static constexpr const char* AnimatorParamScene = "scene";

  void GoToNextScene();
  void ExitIntroAnimation();

 private:
  static Routine LoadHub();

  int _currentScene = 1;
};

class IntroManager : public Component {
 public:
  enum class IntroSequence { InitialPeace, PurpleHoney, BearsIncarceration, BearHero, End };

  static void Describe(Type<IntroManager>& type);
  void OnStart() override;
  void OnFrame() override;

  /// Offered only to speed runs.
  void SkipIntro();

  Event<IntroSequence> OnDisplayIntroScene;

 private:
  void ShowNextDialogue();
  Routine TextAnimation(std::string text, float startDelay);
  void SkipTextAnimation();
  Routine FadeToWhite();

  std::vector<IntroScene> scenes;
  Ref<Text> textDisplay;
  Ref<IntroSceneScroller> scroller;
  int charsPerSecond = 30;
  Ref<Object> skipButton;
  Ref<Image> whiteFadeImage;

  int _currentScene = 0;
  bool _animationRunning = false;
  bool _ignoreInput = false;
};

}  // namespace Qel
