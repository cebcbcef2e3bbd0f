/*
 * Simulates a finger by queueing pointer events and stepping the engine after each one. Gestures
 * are built from the press, move and release primitives, and the object forms first turn an object
 * into a screen point and check what is on top there. During a running frame nothing is stepped,
 * so a whole gesture lands in the queue at once.
 */
#include "platform/ui/events/PointerInput.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/PointerInputModule.h"
#include "platform/ui/physics/Collider2D.h"

namespace engine::ui {
namespace {

using Kind = PointerInputModule::Kind;

void Send(PointerInputModule::Event e) {
  UISystem::Install();
  PointerInputModule::Queue(std::move(e));
  if (!Engine::InFrame()) Engine::Step();
}

const GameObject* Resolve(std::string_view path) {
  const GameObject* go = GameObject::Find(path);
  if (!go) Log::Warning("PointerInput: no active object at '" + std::string(path) + "'");
  return go;
}

// Gives no point for a null object without a second warning, since Resolve has already logged a
// failed path.
std::optional<Vector2> PointOrWarn(const GameObject* object) {
  if (!object) return std::nullopt;
  auto p = PointerInput::ScreenPointOf(object);
  if (!p) Log::Warning("PointerInput: '" + object->name() + "' has no place on the screen");
  return p;
}

}  // namespace

void PointerInput::Press(Vector2 screen) { Send({Kind::Press, screen, {}, {}}); }
void PointerInput::Move(Vector2 screen) { Send({Kind::Move, screen, {}, {}}); }
void PointerInput::Release() { Send({Kind::Release, {}, {}, {}}); }
void PointerInput::Scroll(Vector2 screen, Vector2 delta) { Send({Kind::Scroll, screen, delta, {}}); }

void PointerInput::Tap(Vector2 screen) {
  Press(screen);
  Release();
}

void PointerInput::Hold(Vector2 screen, float seconds) {
  Press(screen);
  // During a frame the wait is skipped, and press and release are queued back to back.
  if (!Engine::InFrame()) Engine::RunFor(seconds);
  Release();
}

void PointerInput::Drag(Vector2 from, Vector2 delta, float seconds) {
  Press(from);
  // Rounds up to whole frames, with 1e-6 taken off so that a quotient a hair above 10 doesn't
  // become 11. Zero seconds still gives one move.
  const int moves = std::max(1, static_cast<int>(std::ceil(seconds / Engine::DefaultFrameSeconds - 1e-6)));
  // Each point is computed from the start, so rounding doesn't build up and the last move lands on
  // the full delta: four moves over 100 pixels go to 25, 50, 75 and 100.
  for (int i = 1; i <= moves; ++i) Move(from + delta * (static_cast<float>(i) / moves));
  Release();
}

bool PointerInput::Tap(std::string_view path) { return Tap(Resolve(path)); }
bool PointerInput::Hold(std::string_view path, float seconds) { return Hold(Resolve(path), seconds); }
bool PointerInput::Drag(std::string_view path, Vector2 delta, float seconds) {
  return Drag(Resolve(path), delta, seconds);
}

bool PointerInput::Tap(const GameObject* object) {
  auto p = PointOrWarn(object);
  if (!p) return false;
  // Asked before the tap, because its handlers may hide, move or destroy the object.
  const bool reachable = IsReachable(object);
  Tap(*p);
  return reachable;
}

bool PointerInput::Hold(const GameObject* object, float seconds) {
  auto p = PointOrWarn(object);
  if (!p) return false;
  const bool reachable = IsReachable(object);
  Hold(*p, seconds);
  return reachable;
}

bool PointerInput::Drag(const GameObject* object, Vector2 delta, float seconds) {
  auto p = PointOrWarn(object);
  if (!p) return false;
  const bool reachable = IsReachable(object);
  Drag(*p, delta, seconds);
  return reachable;
}

std::optional<Vector2> PointerInput::ScreenPointOf(const GameObject* object) {
  if (!object || !object->IsAlive()) return std::nullopt;
  // Settles canvas sizes and marked layouts first; otherwise the centre could come from an
  // outdated rectangle.
  UISystem::Refresh();
  if (auto* rt = dynamic_cast<const RectTransform*>(object->transform())) {
    const Canvas* canvas = nullptr;
    // Takes the nearest enabled canvas, starting at the object itself. If there is none, the
    // object is placed through the main camera like a world object.
    for (const Transform* t = rt; t && !canvas; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    if (canvas) {
      const Vector3 world = rt->TransformPoint(Vector3(rt->rect().center()));
      // In an overlay canvas world units are already screen pixels.
      if (canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return Vector2(world.x, world.y);
      if (const Camera* cam = canvas->eventCamera()) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
      }
      return std::nullopt;
    }
  }
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 world = object->transform()->position();
  // A collider's centre may lie away from the object's position, and it is the collider that the
  // hit test finds.
  if (auto* collider = object->GetComponent<Collider2D>()) world = collider->worldCenter();
  const Vector3 s = cam->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

bool PointerInput::IsReachable(const GameObject* object) {
  auto p = ScreenPointOf(object);
  if (!p) return false;
  const GameObject* top = EventSystem::ObjectAt(*p);
  // A hit on a descendant counts, such as a label drawn over its button; a hit on a parent does
  // not.
  return top && top->transform()->IsChildOf(object->transform());
}

bool PointerInput::isPressed() { return PointerInputModule::pointer() != nullptr; }
Vector2 PointerInput::position() { return PointerInputModule::lastPosition(); }

}  // namespace engine::ui
