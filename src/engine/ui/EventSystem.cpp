/*
 * Turns pointer, wheel and navigation input into calls on the listeners of interface objects.
 * ObjectAt finds the frontmost graphic under a point, HandlerOf climbs from there to an object
 * that listens, and Tell calls its listeners. Pointers follows each press from Down to its end,
 * while EventSystem holds the one selected object that receives moves, submit and cancel. Each
 * Update first drops an inactive selection, then handles the pointers, then navigation, so a
 * selection made by a click already receives that frame's keys.
 */
#include "engine/ui/EventSystem.h"

#include <ranges>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/draw/CanvasWalk.h"

namespace Qel {
namespace {

constexpr float DRAG_THRESHOLD = 10;  // pixels
constexpr float MOVE_DEAD_ZONE = 0.5f;
constexpr float REPEAT_DELAY = 0.4f;  // seconds
constexpr float REPEAT_INTERVAL = 0.1f;

/// Calls every active and enabled listener of an object.
template <class Listener, class... Parameters, class... Arguments>
void Tell(const Object* object, void (Listener::*hook)(Parameters...),
          const Arguments&... arguments) {
  if (!object) return;
  for (Listener* listener : object->GetAll<Listener>()) {
    // Every listener must also be a Component, or this cast throws. The state is read just before
    // each call, so a listener disabled by an earlier one is passed over.
    const auto& owner = dynamic_cast<const Component&>(*listener);
    if (owner.IsActiveAndEnabled()) Guarded(owner, [&] { (listener->*hook)(arguments...); });
  }
}

/// The nearest object, from this one upward, that has an enabled listener of the kind.
template <class Listener>
Object* HandlerOf(Object* object) {
  // Only the component's own enabled state counts here, while Tell also wants it active.
  for (; object; object = object->Parent()) {
    for (Listener* listener : object->GetAll<Listener>()) {
      if (dynamic_cast<const Component&>(*listener).IsEnabled()) return object;
    }
  }
  return nullptr;
}

Object* ObjectOnCanvasAt(Canvas& canvas, Vec2 point) {
  const std::optional<Vec2> onCanvas = canvas.ScreenToLocal(canvas.GetObject(), point);
  if (!canvas.blocksPointer || !onCanvas) return nullptr;
  Object* frontmost = nullptr;
  // Later hits replace earlier ones, so the last matching object of the walk wins. The clip is
  // tested in the canvas's space and the graphic's rectangle in the object's own.
  WalkCanvas(canvas, [&](Object& object, const CanvasPlacement& placement) {
    const auto* graphic = object.Get<Graphic>();
    if (!graphic || !graphic->IsEnabled() || !graphic->blocksPointer) return;
    if (!placement.blocksPointer || (placement.clip && !placement.clip->Contains(*onCanvas)))
      return;
    const std::optional<Vec2> local = canvas.ScreenToLocal(object, point);
    if (local && graphic->GetRect().LocalRect().Contains(*local)) frontmost = &object;
  });
  return frontmost;
}

std::optional<NavDirection> HeldDirection() {
  const Vec2 push(Input::RawAxis("UIHorizontal"), Input::RawAxis("UIVertical"));
  // The dead zone applies to the length of both axes together. A push of (0.6, -0.3) is about 0.67
  // long and means Right; an exact diagonal goes to the vertical.
  if (Length(push) < MOVE_DEAD_ZONE) return std::nullopt;
  if (std::abs(push.x) > std::abs(push.y))
    return push.x < 0 ? NavDirection::Left : NavDirection::Right;
  return push.y < 0 ? NavDirection::Down : NavDirection::Up;
}

/// A direction pressed this frame, even by a tap that has already ended.
std::optional<NavDirection> PushedDirection() {
  if (Input::WasPushed("UIVertical")) return NavDirection::Up;
  if (Input::WasPushed("-UIVertical")) return NavDirection::Down;
  if (Input::WasPushed("-UIHorizontal")) return NavDirection::Left;
  if (Input::WasPushed("UIHorizontal")) return NavDirection::Right;
  return std::nullopt;
}

}  // namespace

/// What each pointer has pressed or is dragging, and what the mouse is over.
class EventSystem::Pointers {
 public:
  void Update() {
    for (const PointerEvent& event : Input::PointerEvents()) Handle(event);
    // Events are handled even while the mouse is captured, so open presses still end, but nothing
    // stays hovered.
    if (Input::IsMouseCaptured()) return Hover(nullptr);
    if (Input::Wheel() != 0) {
      Tell(HandlerOf<IWheelListener>(ObjectAt(Input::PointerPosition())), &IWheelListener::OnWheel,
           Input::Wheel());
    }
  }

 private:
  struct Press {
    Pointer pointer;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool isDragging = false;
  };

  void Handle(const PointerEvent& event) {
    // Comes before the phase is looked at, so an object is entered before it is pressed. Other
    // pointers never hover.
    if (event.pointer == PointerEvent::MOUSE)
      Hover(HandlerOf<IPointerListener>(ObjectAt(event.position)));
    if (event.phase == PointerPhase::Down) return Begin(event);

    const auto found = _presses.find(event.pointer);
    // No press is open, as when the mouse merely moves about, so there is nothing to drag or
    // release.
    if (found == _presses.end()) return;
    Press& press = found->second;
    press.pointer.position = event.position;
    press.pointer.delta = event.delta;
    if (event.phase == PointerPhase::Move) return Move(press);
    // Any phase other than Down, Move and Up also ends the press, but without a click.
    End(press, event.phase == PointerPhase::Up);
    _presses.erase(found);
  }

  void Hover(Object* object) {
    if (object == _hovered.Get()) return;
    // The new object is stored before the old one is told, so listeners that cause another Hover
    // find the current state.
    Tell(std::exchange(_hovered, object), &IPointerListener::OnPointerExit);
    Tell(object, &IPointerListener::OnPointerEnter);
  }

  void Begin(const PointerEvent& event) {
    Object* hit = ObjectAt(event.position);
    // The two handlers are sought separately and may differ: on a button in a scrolling list, the
    // button can take the press and the list the drag. The press is stored before any listener
    // hears of it.
    const Press& press =
        _presses[event.pointer] = {{event.pointer, event.position, {0, 0}, event.position},
                                   HandlerOf<IPointerListener>(hit),
                                   HandlerOf<IDragListener>(hit)};
    Tell(press.pressed, &IPointerListener::OnPointerDown, press.pointer);
  }

  static void Move(Press& press) {
    if (!press.dragged) return;
    if (!press.isDragging) {
      // A finger may wobble on a button without the list around it taking over.
      const bool takesOver = press.pressed && press.pressed != press.dragged;
      const float travel = Distance(press.pointer.position, press.pointer.pressPosition);
      // Pressed at (100, 100) and moved to (106, 108), the pointer has travelled exactly 10 pixels
      // and the drag takes over. Without a different pressed object the drag begins at the first
      // move.
      if (takesOver && travel < DRAG_THRESHOLD) return;
      if (takesOver)
        Tell(std::exchange(press.pressed, nullptr), &IPointerListener::OnPointerUp, press.pointer);
      press.isDragging = true;
      Tell(press.dragged, &IDragListener::OnBeginDrag, press.pointer);
    }
    Tell(press.dragged, &IDragListener::OnDrag, press.pointer);
  }

  static void End(const Press& press, bool mayClick) {
    // Found before OnPointerUp, whose listeners may move or hide what lies under the pointer.
    // After a drag has taken over, pressed is null and the calls to it do nothing.
    const bool isOverPressed =
        HandlerOf<IPointerListener>(ObjectAt(press.pointer.position)) == press.pressed.Get();
    Tell(press.pressed, &IPointerListener::OnPointerUp, press.pointer);
    if (mayClick && isOverPressed)
      Tell(press.pressed, &IPointerListener::OnPointerClick, press.pointer);
    if (press.isDragging) Tell(press.dragged, &IDragListener::OnEndDrag, press.pointer);
  }

  std::map<int, Press> _presses;
  Ref<Object> _hovered;
};

EventSystem::EventSystem() : _pointers(std::make_unique<Pointers>()) {}
// Defined here because the unique_ptr needs the complete Pointers type to destroy it.
EventSystem::~EventSystem() = default;

void EventSystem::Select(Object* object) {
  if (object == Selected()) return;
  // A window that opens under a key held for walking must not be run through by its repeats.
  if (!Get()._isMoving) Get()._spentDirection = HeldDirection();
  Tell(std::exchange(Get()._selected, object), &ISelectionListener::OnDeselect);
  // A listener of OnDeselect may have selected something else, and then this object must not be
  // told that it is selected.
  if (object == Selected()) Tell(object, &ISelectionListener::OnSelect);
}

Object* EventSystem::ObjectAt(Vec2 point) {
  const std::vector<Canvas*> canvases = Canvas::All();
  // The list runs from back to front, so going through it in reverse lets the foremost canvas with
  // a hit decide.
  for (Canvas* canvas : std::views::reverse(canvases)) {
    if (Object* hit = ObjectOnCanvasAt(*canvas, point)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverInterface() {
  return !Input::IsMouseCaptured() && ObjectAt(Input::PointerPosition());
}

void EventSystem::Update() {
  if (_selected && !_selected->IsActive()) Select(nullptr);
  _pointers->Update();
  UpdateNavigation();
}

void EventSystem::UpdateNavigation() {
  // Taken even when navigation is disabled, so that the held direction and repeat times stay
  // current and an old key does not look new when it is enabled again.
  const std::optional<NavDirection> move = TakeMove();
  if (!_isNavigationEnabled) return;
  if (move) {
    // Tells Select that a change made during this call comes from navigation, so it does not spend
    // the held direction.
    _isMoving = true;
    Tell(_selected, &ISelectionListener::OnMove, *move);
    _isMoving = false;
  }
  if (Input::WasPressed("UISubmit")) Tell(_selected, &ISelectionListener::OnSubmit);
  if (Input::WasPressed("UICancel")) Tell(_selected, &ISelectionListener::OnCancel);
}

std::optional<NavDirection> EventSystem::TakeMove() {
  const std::optional<NavDirection> held = HeldDirection();
  const std::optional<NavDirection> pushed = PushedDirection();
  const bool isNew = std::exchange(_heldDirection, held) != held;
  // Letting go or changing direction ends the ban. The next line asks for a held direction first,
  // because two empty values would also compare equal.
  if (held != _spentDirection) _spentDirection.reset();
  if (held && held == _spentDirection) return std::nullopt;
  // A tap that began and ended between two frames leaves nothing held, yet still counts as one
  // move.
  if (pushed && !held) {
    _nextRepeat = Time::Real() + REPEAT_DELAY;
    return pushed;
  }
  // Held from second 1.0, a direction moves at once, again at about 1.4 and then about every 0.1
  // seconds. Changing direction is new and does not wait for the repeat.
  if (!isNew && Time::Real() < _nextRepeat) return std::nullopt;
  _nextRepeat = Time::Real() + (isNew ? REPEAT_DELAY : REPEAT_INTERVAL);
  return held;
}

}  // namespace Qel
