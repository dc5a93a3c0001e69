// Shows the save icon during a delayed write, and writes at once when the application may be about
// to end. It lives among the objects that scene loads leave alone.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class Animator;
class Text;

class SaveIndicator : public SingletonBehavior<SaveIndicator> {
 public:
  /// The icon animator's trigger.
  static constexpr const char* SaveAnimatorParam = "save";

  static void Describe(Type<SaveIndicator>& type);

  void ShowSaveAnimation(bool show);
  /// Says what went wrong with the file, and tries a failed write again now and then.
  void OnFrame() override;

  void OnAppFocus(bool hasFocus) override { hasFocus ? OnGameCloseCancelled() : OnGameClose(); }
  void OnAppPause(bool isPaused) override { isPaused ? OnGameClose() : OnGameCloseCancelled(); }
  void OnAppQuit() override { OnGameClose(); }

 private:
  void AwakeAfterSingleton() override;
  static void OnGameClose();
  static void OnGameCloseCancelled();

  Ref<Object> saveIconTransform;
  Ref<Animator> saveAnimator;
  /// Optional: the note, and its words.
  Ref<Object> notice;
  Ref<Text> noticeLabel;
  std::string _notice;           // as shown
  float _restoredNoticeEnd = 0;  // real time
  float _nextRetry = 0;          // real time; 0 while every write works
  /// The icon itself stays active for a moment longer, while it shrinks.
  bool _isShown = false;
};

}  // namespace Qel
