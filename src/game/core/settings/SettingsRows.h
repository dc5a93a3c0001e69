// The list of the settings screen. It copies its rows from templates, stacks them from the top and
// links them for a gamepad. Toggles fill two columns; every other row spans both.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class Selectable;
class Slider;
class Toggle;
class UIRect;

class SettingsRows : public QelBehaviour {
 public:
  static void Describe(Type<SettingsRows>& type);

  /// The control that stands above the first row.
  void Begin(Selectable& head);
  void AddTitle(const std::string& key);
  Slider& AddSlider(const std::string& name);
  Toggle& AddToggle(const std::string& name, const std::string& labelKey);
  Button& AddLanguageButton();
  Button& AddRemappingButton();
  Button& AddPrivacyButton();
  std::vector<Toggle*> AddVehicleControls();
  std::vector<Button*> AddGraphicPresets();
  /// Sizes the list to its rows.
  void Finish();

 private:
  Object& AddWideRow(const Object& rowTemplate, float height);
  Button& AddButton(const Object& rowTemplate, float height);
  void CloseToggleRow();
  void LinkBelowLastRow(Selectable& left, Selectable& right);

  Ref<UIRect> contentHolder;
  Ref<Object> titleTemplate;
  Ref<Object> sliderTemplate;
  Ref<Object> toggleTemplate;
  Ref<Object> languageTemplate;
  Ref<Object> gamepadTemplate;
  Ref<Object> privacyTemplate;
  Ref<Object> vehicleControls;
  Ref<Object> graphicPresets;

  Ref<Selectable> _lastLeftRowSelectable;
  Ref<Selectable> _lastRightRowSelectable;
  bool _alignLeft = true;
  float _verticalPos = -10;
};

}  // namespace Qel
