// The real game, standing in one of its menus.
#pragma once

#include "engine/content/Scenes.h"
#include "engine/platform/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/game/GameTest.h"

namespace Qel {

class MenuTest : public PlayTest {
 protected:
  // The question of consent to advertising was answered on an earlier run.
  MenuTest() { Preferences::SetText("IABTCF_VendorConsents", "11"); }

  /// Slot A holds a game, and the others are empty.
  void OpenSaveMenu() {
    Preferences::SetInt("started", 1);
    driver.StartIn("save_select");
    LeaveTheLogo();
  }
  void LeaveTheLogo() {
    driver.Wait(3.5f);
    Press("UISubmit");
  }
  void OpenPauseMenu() {
    driver.StartIn("test_level");
    Press("Pause");
  }

  // Both let the windows come to rest.
  void Press(const std::string& action) {
    driver.Press(action);
    driver.Wait(1);
  }
  void Click(const std::string& name) {
    driver.Click(name);
    driver.Wait(1);
  }

  static bool IsShown(const std::string& path) { return FindObject(path) != nullptr; }
  static std::string Selected() {
    return EventSystem::Selected() ? EventSystem::Selected()->Name() : "nothing";
  }
  static std::string TextOf(const std::string& path) {
    const Object* object = FindObject(path);
    return object ? object->Require<Text>().GetText() : "not shown";
  }
};

}  // namespace Qel
