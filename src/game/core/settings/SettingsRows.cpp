/*
 * Builds the list with a cursor, _verticalPos, that starts at -10 and moves down as rows are
 * added. Begin must come first, because each new control is linked to the last one of its column.
 * Rows then appear in the order in which they are added. Finish comes last, as it turns the final
 * cursor position into the height of the list.
 */
#include "game/core/settings/SettingsRows.h"

#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/core/text/TranslateUI.h"

namespace Qel {
namespace {

// How far each kind of row moves the cursor. The copies are not resized to these, so a template
// that changes height needs its number changed too.
constexpr float TITLE_HEIGHT = 70;
constexpr float SLIDER_HEIGHT = 60;
constexpr float TOGGLE_HEIGHT = 60;
constexpr float LANGUAGE_HEIGHT = 150;
constexpr float PRESETS_HEIGHT = 70;
constexpr float BUTTON_HEIGHT = 90;
constexpr float BOTTOM_MARGIN = 20;

// Depends on the order of children in the toggle template.
constexpr int TOGGLE_LABEL_CHILD = 1;

// A later link in the same direction replaces the earlier one, so the order of calls decides where
// a shared control leads.
void LinkVertically(Selectable& above, Selectable& below) {
  above.SetLink(NavDirection::Down, &below);
  below.SetLink(NavDirection::Up, &above);
}

}  // namespace

void SettingsRows::Describe(Type<SettingsRows>& type) {
  type.Field("contentHolder", &SettingsRows::contentHolder, Required)
      .Field("titleTemplate", &SettingsRows::titleTemplate, Required)
      .Field("sliderTemplate", &SettingsRows::sliderTemplate, Required)
      .Field("toggleTemplate", &SettingsRows::toggleTemplate, Required)
      .Field("languageTemplate", &SettingsRows::languageTemplate, Required)
      .Field("gamepadTemplate", &SettingsRows::gamepadTemplate, Required)
      .Field("privacyTemplate", &SettingsRows::privacyTemplate, Required)
      .Field("vehicleControls", &SettingsRows::vehicleControls, Required)
      .Field("graphicPresets", &SettingsRows::graphicPresets, Required);
}

void SettingsRows::Begin(Selectable& head) {
  // Both columns start from the same control, so the first row of either one links up to it.
  _lastLeftRowSelectable = _lastRightRowSelectable = head;
}

void SettingsRows::AddTitle(const std::string& key) {
  Object& row = AddWideRow(*titleTemplate, TITLE_HEIGHT);
  row.GetInChildren<TranslateUI>(Inactive::Include)->UpdateKey(key);
}

Slider& SettingsRows::AddSlider(const std::string& name) {
  Object& row = AddWideRow(*sliderTemplate, SLIDER_HEIGHT);
  row.SetName(name);
  Slider& slider = row.Require<Slider>();
  // True only while the last control is still the one given to Begin, which stands outside the
  // list. Right then leads from it into the first slider.
  if (!_lastLeftRowSelectable->GetObject().IsWithin(contentHolder->GetObject()))
    _lastLeftRowSelectable->SetLink(NavDirection::Right, &slider);
  LinkBelowLastRow(slider, slider);
  return slider;
}

Toggle& SettingsRows::AddToggle(const std::string& name, const std::string& labelKey) {
  Object& row = Instantiate(*toggleTemplate, &contentHolder->GetObject());
  row.SetName(name);
  row.Child(TOGGLE_LABEL_CHILD).Require<TranslateUI>().UpdateKey(labelKey);
  // The left toggle is anchored from 0 to 0.5 of the width and the right one from 0.5 to 1.
  const float left = _alignLeft ? 0 : 0.5f;
  UIRect::Of(row).SetAnchors({left, 1}, {left + 0.5f, 1});
  UIRect::Of(row).SetAnchoredPosition({0, _verticalPos});

  Toggle& toggle = row.Require<Toggle>();
  // A reference, so that the assignment below moves the chosen column on to this toggle.
  Ref<Selectable>& above = _alignLeft ? _lastLeftRowSelectable : _lastRightRowSelectable;
  LinkVertically(*above, toggle);
  above = toggle;
  // Only the right toggle completes a row. With the cursor at -10, a pair is placed at -10 and the
  // next one at -70. The left neighbour is the toggle added just before.
  if (!_alignLeft) {
    toggle.SetLink(NavDirection::Left, _lastLeftRowSelectable);
    _lastLeftRowSelectable->SetLink(NavDirection::Right, &toggle);
    _verticalPos -= TOGGLE_HEIGHT;
  }
  _alignLeft = !_alignLeft;
  return toggle;
}

Button& SettingsRows::AddLanguageButton() { return AddButton(*languageTemplate, LANGUAGE_HEIGHT); }
Button& SettingsRows::AddRemappingButton() { return AddButton(*gamepadTemplate, BUTTON_HEIGHT); }
Button& SettingsRows::AddPrivacyButton() { return AddButton(*privacyTemplate, BUTTON_HEIGHT); }

std::vector<Toggle*> SettingsRows::AddVehicleControls() {
  const std::vector<Toggle*> options =
      AddWideRow(*vehicleControls, BUTTON_HEIGHT).GetAllInChildren<Toggle>(Inactive::Include);
  // The outer two options stand for the two columns. Links between the options are not set here.
  LinkBelowLastRow(*options.at(0), *options.back());
  return options;
}

std::vector<Button*> SettingsRows::AddGraphicPresets() {
  const std::vector<Button*> presets =
      AddWideRow(*graphicPresets, PRESETS_HEIGHT).GetAllInChildren<Button>(Inactive::Include);
  // The row must hold at least two buttons, or at() throws.
  LinkBelowLastRow(*presets.at(0), *presets.at(1));
  return presets;
}

void SettingsRows::Finish() {
  CloseToggleRow();
  // The cursor is negative, so -410 gives a height of 430 with the margin. The width is kept.
  contentHolder->SetSizeDelta({contentHolder->SizeDelta().x, BOTTOM_MARGIN - _verticalPos});
}

Object& SettingsRows::AddWideRow(const Object& rowTemplate, float height) {
  // Without this, a wide row after a lone left toggle would be laid over it.
  CloseToggleRow();
  Object& row = Instantiate(rowTemplate, &contentHolder->GetObject());
  UIRect::Of(row).SetAnchoredPosition({0, _verticalPos});
  _verticalPos -= height;
  return row;
}

Button& SettingsRows::AddButton(const Object& rowTemplate, float height) {
  Button& button = *AddWideRow(rowTemplate, height).GetInChildren<Button>(Inactive::Include);
  LinkBelowLastRow(button, button);
  return button;
}

void SettingsRows::CloseToggleRow() {
  // The exchange resets the side to left and tells which side was next. If that was the right one,
  // the row is half full and its height has not yet been counted.
  if (!std::exchange(_alignLeft, true)) _verticalPos -= TOGGLE_HEIGHT;
}

// The left column is linked last, so that it wins wherever one control spans both.
void SettingsRows::LinkBelowLastRow(Selectable& left, Selectable& right) {
  // After a lone left toggle the last right control stands one row higher, and its Down link
  // passes straight to the new row.
  LinkVertically(*_lastRightRowSelectable, right);
  LinkVertically(*_lastLeftRowSelectable, left);
  _lastLeftRowSelectable = left;
  _lastRightRowSelectable = right;
}

}  // namespace Qel
