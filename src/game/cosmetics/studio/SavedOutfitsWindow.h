// The studio's saved outfits: a row of slots, each a small bear in one saved outfit, and after them
// a slot that stores what the bear wears now. Its share screen copies the outfit's code to the
// clipboard, and puts on the outfit of a code found there.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"
#include "game/core/ui/UIWindow.h"

namespace Qel {

class BearCosmetics;
class Button;
class StudioManager;
class Text;

/// One slot. The number of slots is the number of outfits that can be saved.
class OutfitButtonUI : public QelBehaviour {
 public:
  static void Describe(Type<OutfitButtonUI>& type);
  void OnStart() override;
  void OnDisable() override { _bearShakeRoutine.Stop(); }

  void SetStudioManager(StudioManager& manager, int outfitId);
  int GetOutfitIndex() const { return _outfitIndex; }
  void UpdateButton();
  bool DoesOutfitExist() const;
  void SetDeleteMode(bool newMode);
  void OnButtonClicked();

 private:
  Routine ShakeBear();

  Ref<BearCosmetics> bear;
  Ref<Object> addIcon;
  Ref<Object> deleteIcon;
  Ref<StudioManager> _manager;
  int _outfitIndex = 0;
  bool _isInDeleteMode = false;
  Quat _baseBearRotation = NO_ROTATION;
  bool _hasBaseRotation = false;
  RoutineHandle _bearShakeRoutine;
};

class SavedOutfitsWindow : public UIWindow {
 public:
  static void Describe(Type<SavedOutfitsWindow>& type);

  void ShowWindow(bool show) override;
  void SetupButtons(StudioManager& manager);
  void UpdateWindow();
  void ShowShareScreen(bool show);
  void ToggleOutfitDeleteMode() { SetOutfitDeleteMode(!_isInOutfitDeleteMode); }
  void SetOutfitDeleteMode(bool newMode);
  void CopyOutfitToClipboard();
  void LoadOutfitFromClipboard();

 private:
  Ref<Object> mainScreen;
  Ref<Object> shareScreen;
  Ref<Button> deleteModeButton;
  Ref<Text> copyFeedback;
  Ref<Button> shareButton;
  Ref<Button> backToMainButton;
  std::vector<Ref<OutfitButtonUI>> outfitButtons;  // in display order
  Ref<StudioManager> _manager;
  bool _isInOutfitDeleteMode = false;
};

}  // namespace Qel
