/*
 * Shows the state of a control as a tint and passes the selection from one control to the next.
 * Pointer hooks set flags, and ShowState, run each late frame, turns these, the selection and the
 * interactable switch into a tint. EventSystem holds what is selected, so there is no flag here to
 * keep in step with it. A move goes from OnMove to Neighbour, which prefers a link and in
 * Automatic mode falls back on Nearest, a search that compares screen rectangles by CostOfMove.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr Color HOVERED_TINT{1.06f, 1.06f, 1.12f};
constexpr Color PRESSED_TINT{0.86f, 0.82f, 0.78f};
constexpr Color DISABLED_TINT{0.85f, 0.85f, 0.85f};
constexpr float DISABLED_OPACITY = 0.35f;
constexpr float TINT_RATE = 20;      // of the way left, each second
constexpr float FLASH_TIME = 0.12f;  // seconds

/// How much more a sideways gap counts against a neighbour than one in the direction of the move.
constexpr float SIDEWAYS_COST = 3;
constexpr float OFF_CENTRE_COST = 0.1f;

/// The innermost thing that automatic links do not lead out of, or null.
const Object* ScopeOf(const Object& object) {
  for (const Object* above = &object; above; above = above->Parent()) {
    const auto* group = above->Get<CanvasGroup>();
    if (group && group->keepsSelection) return above;
  }
  return nullptr;
}

/// Empty when it is not on an enabled canvas.
std::optional<Rect> ScreenRect(const UIElement& control) {
  auto* canvas = control.GetObject().GetInParents<Canvas>();
  if (!canvas || !canvas->IsEnabled()) return std::nullopt;
  const auto corners = control.GetRect().WorldCorners();
  // Corners 0 and 2 are taken as opposite ones. The min and abs below give a proper rectangle
  // whichever of them comes out lower on the screen.
  const Vec2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
  return Rect{glm::min(a, b), glm::abs(b - a)};
}

/// A list is entered only where it shows, though one can move on to its hidden parts from inside.
bool IsScrolledAway(const Selectable& control, const Rect& place, const Object& from) {
  const auto* clipper = control.GetObject().GetInParents<ClipRect>();
  // From inside the list nothing counts as scrolled away, so a move can reach the rows beyond its
  // edge.
  if (!clipper || from.IsWithin(clipper->GetObject())) return false;
  return !ScreenRect(*clipper).value_or(place).Contains(place.Center());
}

/// Infinite for a rectangle that does not lie that way.
float CostOfMove(const Rect& from, const Rect& to, Vec2 way) {
  // Going down from a 100x20 control, one straight below with a gap of 40 costs 40. One with a gap
  // of 10 that lies 120 to the side has a sideways gap of 20 and costs 10 + 3 * 20 + 0.1 * 120 =
  // 82, so the straight one wins.
  const int along = way.x != 0 ? 0 : 1, across = 1 - along;
  const Vec2 offset = to.Center() - from.Center();
  const Vec2 gap = glm::abs(offset) - (from.size + to.size) / 2.0f;
  // Neighbours may overlap a little along the move: heights of 20 and 40 by up to 10. Beyond that
  // they count as side by side.
  const float allowedOverlap = std::min(from.size[along], to.size[along]) / 2;
  if (Dot(offset, way) <= 0 || gap[along] < -allowedOverlap) return INFINITE;
  return std::max(gap[along], 0.0f) + SIDEWAYS_COST * std::max(gap[across], 0.0f) +
         OFF_CENTRE_COST * std::abs(offset[across]);
}

}  // namespace

void Selectable::Describe(Type<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable)
      .Field("navigation", &Selectable::navigation)
      .Field("target", &Selectable::target)
      .Field("focus", &Selectable::focus)
      .Field("left", &Selectable::left)
      .Field("right", &Selectable::right)
      .Field("up", &Selectable::up)
      .Field("down", &Selectable::down)
      .Operation("SetInteractable", &Selectable::SetInteractable)
      .Operation("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsUse(GetObject());
}

float Selectable::Opacity() const { return interactable ? 1 : DISABLED_OPACITY; }
bool Selectable::IsSelected() const { return EventSystem::Selected() == &GetObject(); }
void Selectable::Select() { EventSystem::Select(&GetObject()); }

Ref<Selectable> Selectable::*Selectable::LinkField(NavDirection direction) {
  // The order must match the numeric values of NavDirection, which index this table.
  constexpr Ref<Selectable> Selectable::*FIELDS[] = {&Selectable::left, &Selectable::right,
                                                     &Selectable::up, &Selectable::down};
  return FIELDS[static_cast<int>(direction)];
}

Selectable* Selectable::Link(NavDirection direction) const { return this->*LinkField(direction); }

void Selectable::SetLink(NavDirection direction, Selectable* neighbour) {
  this->*LinkField(direction) = neighbour;
}

Selectable* Selectable::Neighbour(NavDirection direction) const {
  if (navigation == NavigationMode::None) return nullptr;
  Selectable* linked = Link(direction);
  // A link is followed even to a control that is not interactable, unlike in Nearest. A link to an
  // inactive or disabled one counts as no link.
  if (linked && linked->IsActiveAndEnabled()) return linked;
  return navigation == NavigationMode::Automatic ? Nearest(direction) : nullptr;
}

Selectable* Selectable::Nearest(NavDirection direction) const {
  const std::optional<Rect> own = ScreenRect(*this);
  if (!own) return nullptr;
  const Object* scope = ScopeOf(GetObject());
  Selectable* nearest = nullptr;
  float lowestCost = INFINITE;
  // Within a group that keeps the selection, only that group's controls are candidates.
  for (Selectable* other : scope ? scope->GetAllInChildren<Selectable>() : FindAll<Selectable>()) {
    if (other == this || other->navigation == NavigationMode::None || !other->IsUsable()) continue;
    const std::optional<Rect> rect = ScreenRect(*other);
    const float cost = rect ? CostOfMove(*own, *rect, VectorOf(direction)) : INFINITE;
    // The cost must be tested first: a control without a rectangle costs INFINITE, which is never
    // below lowestCost, so the empty rect is not read. On a tie the earlier control stays.
    if (cost >= lowestCost || IsScrolledAway(*other, *rect, GetObject())) continue;
    lowestCost = cost;
    nearest = other;
  }
  return nearest;
}

void Selectable::OnEnable() {
  if (!target) target = Get<Graphic>();
  // A blend of 1 jumps to the right tint, so that a control does not fade in from an old state.
  ShowState(1);
}

// Otherwise a control that is switched off in mid-press would still look pressed when it returns.
void Selectable::OnDisable() { _isHovered = _isPressed = false; }
// At 60 frames a second this covers a third of the remaining way each frame. The clamp keeps
// frames longer than 0.05 s from overshooting.
void Selectable::OnLateFrame() { ShowState(Clamp01(TINT_RATE * Time::RealDelta())); }

void Selectable::OnPointerDown(const Pointer&) {
  if (!IsUsable()) return;
  _isPressed = true;
  if (navigation != NavigationMode::None) Select();
}

void Selectable::OnMove(NavDirection direction) {
  // Only the groups are asked, not the control's own switch, so the selection can still leave a
  // control that was switched off while selected.
  if (!CanvasGroup::AllowsUse(GetObject())) return;
  if (Selectable* next = Neighbour(direction)) next->Select();
}

void Selectable::Flash() { _flashEnd = Time::Real() + FLASH_TIME; }

// The first state that applies wins: disabled, pressed or flashing, hovered or selected, plain.
void Selectable::ShowState(float blend) {
  // A group that forbids use does not show: windows do that for a moment whenever they open.
  const Color wanted = !interactable                            ? DISABLED_TINT
                       : _isPressed || Time::Real() < _flashEnd ? PRESSED_TINT
                       : _isHovered || IsSelected()             ? HOVERED_TINT
                                                                : COLOR_WHITE;
  _tint = Lerp(_tint, wanted, blend);
  if (target) target->SetTint(_tint);
  if (focus) focus->SetActive(IsSelected());
}

}  // namespace Qel
