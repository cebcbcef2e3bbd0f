/*
 * Drains a queue of input events on each Process call and turns them into calls on UI handlers, on
 * Input and on the mouse handlers of world colliders. One static State holds the queue, the single
 * live pointer and what must outlast it, such as the record for double clicks. The pointer's data
 * exists from a press to its release. Each step first updates the position, then raycasts, then
 * dispatches, because the targets come from the newest raycast. Text and command keys skip the
 * raycast and go to the selected object.
 */
#include "platform/ui/events/PointerInputModule.h"

#include <deque>
#include <exception>
#include <memory>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/ITextInputHandler.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/physics/Collider2D.h"
#include "platform/ui/physics/IMouseHandler.h"
#include "platform/ui/physics/Physics2D.h"

namespace engine::ui {
namespace {

// Measured from press to press in unscaled time; each further press must fall within this gap of
// the one before.
constexpr float DoubleClickSeconds = 0.3f;

struct State {
  std::deque<PointerInputModule::Event> queue;
  // Null means no finger is down; Press creates it and Release destroys it.
  std::unique_ptr<PointerEventData> pointer;
  Vector2 lastPosition;
  // This and the two click fields outlive the pointer, so the next press can tell whether it
  // repeats the last one.
  Ref<GameObject> lastPress;
  float lastClickTime = -1;
  int lastClickCount = 0;
  // The collider object hit by the press. Drag and up calls go to it even after the finger has
  // moved off it.
  Ref<GameObject> mouseTarget;
};

State& S() {
  static State state;
  return state;
}

GameObject* Parent(GameObject* go) {
  Transform* p = go ? go->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

// Walks up from a and, at each step, up the whole chain of b, so the first match is the deepest
// shared object. The arguments themselves count: if a is a parent of b, the result is a. Null
// means separate hierarchies, and the callers' loops then run to the top.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = Parent(x))
    for (GameObject* y = b; y; y = Parent(y))
      if (x == y) return x;
  return nullptr;
}

// With no hit the result is a default one whose object is null, which the callers treat as being
// over nothing.
void Raycast(PointerEventData& data) {
  auto hits = EventSystem::RaycastAll(data.position);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
}

// Exits climb from the old object and enters climb from the new one, both stopping below their
// common root. Moving from button A to button B in the same panel sends exit to A and enter to B,
// while the panel hears nothing. A null newEnter sends exit to everything hovered.
void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  if (!newEnter || !data.pointerEnter) {
    // Iterates over a copy, since handlers receive data and may change its hovered list.
    const auto hovered = data.hovered;
    for (auto& h : hovered) ExecuteEvents::Execute(h.get(), data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnter);
  if (GameObject* old = data.pointerEnter.get()) {
    for (GameObject* go = old; go && go != commonRoot; go = Parent(go)) {
      ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.get() == go || !h; });
    }
  }
  // Set before the enter handlers run, so they already see the new object here.
  data.pointerEnter = newEnter;
  for (GameObject* go = newEnter; go && go != commonRoot; go = Parent(go)) {
    ExecuteEvents::Execute(go, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(go);
  }
}

// A press that lands on another object than the selection deselects it.
void DeselectIfSelectionChanged(GameObject* currentOver, PointerEventData& data) {
  // Compares the nearest select handler, not the object hit, so a press on a child of the selected
  // object keeps the selection. This only clears; selecting is left to handlers.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (selectHandler != EventSystem::currentSelectedGameObject()) EventSystem::SetSelectedGameObject(nullptr, data);
}

void ProcessPress(PointerEventData& data) {
  GameObject* currentOver = data.pointerCurrentRaycast.gameObject.get();
  data.eligibleForClick = true;
  data.delta = Vector2();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  DeselectIfSelectionChanged(currentOver, data);
  // A new press starts with no pointerEnter, so the enter events go out here, ahead of the down
  // event.
  if (data.pointerEnter.get() != currentOver) {
    HandlePointerExitAndEnter(data, currentOver);
    data.pointerEnter = currentOver;
  }
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(currentOver, data, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not downs still becomes the pressed one, so its click can
  // follow on release.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
  const float now = Time::unscaledTime();
  State& s = S();
  // Presses on one object at 1.0, 1.2 and 1.4 s count 1, 2 and 3; the next at 1.8 s is 0.4 s late
  // and counts 1 again.
  if (pressed && pressed == s.lastPress.get() && now - s.lastClickTime < DoubleClickSeconds)
    data.clickCount = s.lastClickCount + 1;
  else
    data.clickCount = 1;
  // Read before the shared record is overwritten below, so data keeps the previous press.
  data.lastPress = s.lastPress;
  data.pointerPress = pressed;
  data.rawPointerPress = currentOver;
  data.clickTime = now;
  s.lastPress = pressed;
  s.lastClickTime = now;
  s.lastClickCount = data.clickCount;
  // The drag target is fixed at the press; later moves go to it whatever lies under the finger.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
  if (GameObject* drag = data.pointerDrag.get())
    ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// A finger that has not moved since its press is still on the pressed object
// when that object only moved from under it inside what lies under the finger
// now, one of its own parents (a window growing as it pops in): nothing else
// came over it.
bool StillOnThePress(const PointerEventData& data, const GameObject* currentOver) {
  const GameObject* pressed = data.pointerPress.get();
  return pressed && currentOver && pressed != currentOver && data.position == data.pressPosition &&
         pressed->activeInHierarchy() && pressed->transform()->IsChildOf(currentOver->transform());
}

void ProcessRelease(PointerEventData& data) {
  GameObject* currentOver = data.pointerCurrentRaycast.gameObject.get();
  ExecuteEvents::Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
  // A drag on an object other than the pressed one has already cleared pointerPress, which leads
  // to the drop branch. When one object takes both press and drag, the press survives and a
  // release over it is a click, not a drop.
  if (data.pointerPress && (data.pointerPress.get() == upHandler || StillOnThePress(data, currentOver)) &&
      data.eligibleForClick)
    ExecuteEvents::Execute(data.pointerPress.get(), data, &IPointerClickHandler::OnPointerClick);
  else if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy(currentOver, data, &IDropHandler::OnDrop);
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // Comes after the drop, and the drag fields are cleared only afterwards, so drop handlers can
  // still read what was dragged.
  if (data.pointerDrag && data.dragging) ExecuteEvents::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  // A finger that lifts leaves everything it was over.
  HandlePointerExitAndEnter(data, nullptr);
}

void ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(EventSystem::pixelDragThreshold());
    // The distance is taken from the press position, so slow moves add up. With a threshold of 10,
    // a shift of (6, 8) gives 100 >= 100 and begins the drag. Without the threshold the first
    // movement begins it.
    if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
    }
  }
  // The move that begins a drag falls through to here and sends its first OnDrag as well.
  if (!data.dragging) return;
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    // A drag ends the press: no click follows.
    ExecuteEvents::Execute(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

template <class F>
void SendMouse(GameObject* target, F&& call) {
  if (!target || !target->IsAlive()) return;
  // The handlers are gathered before the first call, because a call may add or remove components
  // and upset a loop over the live list.
  std::vector<Ref<Component>> list;
  for (const auto& c : target->components())
    if (dynamic_cast<IMouseHandler*>(c.get())) list.emplace_back(c.get());
  for (auto& ref : list) {
    Component* c = ref.get();
    if (!c) continue;
    // Checked just before each call, so a handler can disable a later one in the same round.
    // Components that are not Behaviours have no such state and are called regardless.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    try {
      call(dynamic_cast<IMouseHandler*>(c));
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

// Independent of the UI raycast: a collider behind a canvas is found too. The ray reaches no
// further than the camera's far plane.
GameObject* MouseHit(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam || !cam->pixelRect().Contains(screen)) return nullptr;
  const auto hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0)),
                                                 cam->farClipPlane());
  return hit ? hit.collider->gameObject() : nullptr;
}

void Press(Vector2 position) {
  State& s = S();
  // A second press is dropped whole, before Input or any handler hears of it.
  if (s.pointer) return;  // one finger
  s.pointer = std::make_unique<PointerEventData>();
  PointerEventData& data = *s.pointer;
  data.position = position;
  s.lastPosition = position;
  Input::OnPress(position);
  Raycast(data);
  ProcessPress(data);
  // Looked up after the UI handlers ran, so it reflects the scene as they left it.
  s.mouseTarget = MouseHit(position);
  SendMouse(s.mouseTarget.get(), [](IMouseHandler* h) { h->OnMouseDown(); });
}

void Move(Vector2 position) {
  State& s = S();
  s.lastPosition = position;
  Input::OnMove(position);
  // Without a press there is no hover: just the last position and Input are updated.
  if (!s.pointer) return;
  PointerEventData& data = *s.pointer;
  // Needs the old position, so it precedes the assignment: from (10, 10) to (13, 14) gives (3, 4).
  data.delta = position - data.position;
  data.position = position;
  Raycast(data);
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(data);
}

// A release brings no position of its own; the one from the last press or move stands, but the
// raycast is repeated in case objects moved.
void Release() {
  State& s = S();
  if (!s.pointer) return;
  Input::OnRelease();
  PointerEventData& data = *s.pointer;
  data.delta = Vector2();
  Raycast(data);
  ProcessRelease(data);
  GameObject* target = s.mouseTarget.get();
  SendMouse(target, [](IMouseHandler* h) { h->OnMouseUp(); });
  // The up call above goes to the pressed object wherever the finger is; this one needs the finger
  // still over it.
  if (target && MouseHit(data.position) == target)
    SendMouse(target, [](IMouseHandler* h) { h->OnMouseUpAsButton(); });
  s.mouseTarget = nullptr;
  // Last, so that handlers called during the release can still read pointer().
  s.pointer.reset();
}

void Scroll(Vector2 position, Vector2 delta) {
  Input::OnScroll(delta);
  // A temporary pointer lets scrolling work with no finger down and leaves a live press untouched.
  PointerEventData data;
  data.position = position;
  data.scrollDelta = delta;
  Raycast(data);
  ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.get(), data, &IScrollHandler::OnScroll);
}

void Keys(const PointerInputModule::Event& e) {
  // Read anew for each event, so when a handler changes the selection, the next key in the same
  // frame goes to the new object.
  GameObject* selected = EventSystem::currentSelectedGameObject();
  if (!selected) return;
  BaseEventData data;
  switch (e.kind) {
    case PointerInputModule::Kind::Text: {
      std::vector<Ref<Component>> list;
      for (const auto& c : selected->components())
        if (dynamic_cast<ITextInputHandler*>(c.get())) list.emplace_back(c.get());
      for (auto& ref : list)
        if (auto* h = dynamic_cast<ITextInputHandler*>(ref.get())) {
          try {
            h->OnTextInput(e.text);
          } catch (const std::exception& ex) {
            Log::Exception(ex);
          }
        }
      break;
    }
    case PointerInputModule::Kind::Backspace:
      for (const auto& c : selected->components())
        if (auto* h = dynamic_cast<ITextInputHandler*>(c.get())) {
          try {
            h->OnBackspace();
          } catch (const std::exception& ex) {
            Log::Exception(ex);
          }
          // Only the first handler gets the backspace, even if it threw. Leaving here also means
          // the live list is not walked on after a handler may have changed it.
          break;
        }
      break;
    case PointerInputModule::Kind::Submit:
      ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
      break;
    case PointerInputModule::Kind::Cancel:
      ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
      break;
    default: break;
  }
}

}  // namespace

void PointerInputModule::Queue(Event event) { S().queue.push_back(std::move(event)); }

bool PointerInputModule::HasQueued() { return !S().queue.empty(); }

// The result is valid only until the release or Reset destroys it.
PointerEventData* PointerInputModule::pointer() { return S().pointer.get(); }

Vector2 PointerInputModule::lastPosition() { return S().lastPosition; }

void PointerInputModule::Process() {
  State& s = S();
  Input::BeginFrame();
  bool pointerEvent = false;
  // Events that handlers queue while this runs are handled in the same call.
  while (!s.queue.empty()) {
    // Taken off the queue before dispatch, so an event whose handler throws is not handled twice.
    const Event e = std::move(s.queue.front());
    s.queue.pop_front();
    switch (e.kind) {
      case Kind::Press: Press(e.position); pointerEvent = true; break;
      case Kind::Move: Move(e.position); pointerEvent = true; break;
      case Kind::Release: Release(); pointerEvent = true; break;
      case Kind::Scroll: Scroll(e.position, e.delta); break;
      case Kind::Back: Input::OnBackButton(); break;
      default: Keys(e); break;
    }
  }
  // Scrolls and keys do not set the flag, so hover is still refreshed in a frame that has only
  // those.
  if (s.pointer && !pointerEvent) {
    // A finger held still: what lies under it may have moved.
    PointerEventData& data = *s.pointer;
    // Clears what the last move left, so a still finger does not report movement.
    data.delta = Vector2();
    Raycast(data);
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
  }
  // Sent once per call while the finger is down, moving or not, from the frame of the press on. A
  // press released within the same call gets none.
  if (s.pointer) SendMouse(s.mouseTarget.get(), [](IMouseHandler* h) { h->OnMouseDrag(); });
  if (GameObject* selected = EventSystem::currentSelectedGameObject()) {
    BaseEventData data;
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

// Drops queued events and a live press without sending up, end of drag or exit, and forgets the
// click count.
void PointerInputModule::Reset() { S() = State(); }

}  // namespace engine::ui
