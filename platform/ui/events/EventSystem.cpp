/*
 * Keeps the current selection and finds what lies under a screen point. The point becomes a ray
 * for each root canvas, whose tree is walked in drawing order while placement, clipping and
 * raycast blocking are handed down from parent to child. Each canvas's hits are then turned round
 * to put the last drawn first, and collider hits from the main camera are added behind them.
 * Selection changes send their events at once, under a flag that refuses nested changes.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/PointerInputModule.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/physics/Collider2D.h"
#include "platform/ui/physics/Physics2D.h"

namespace engine::ui {
namespace {

struct State {
  int dragThreshold = EventSystem::DefaultDragThreshold;
  Ref<GameObject> selected;
  bool selecting = false;
};

State& S() {
  static State state;
  return state;
}

// A node's placement in world space, carried down the tree so each node
// costs one step instead of a walk up to the root.
struct Frame {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  bool rotated = false;  // most UI is not turned: the quaternion steps are skipped then

  static bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

  // The parent's scale stretches the child's offset before the parent's rotation turns it: with
  // scale 2, a local position of (10, 0, 0) lands 20 units away.
  Frame Child(const Transform* t) const {
    const Vector3 offset = Vector3::Scale(scale, t->localPosition());
    const Quaternion local = t->localRotation();
    const Vector3 childScale = Vector3::Scale(scale, t->localScale());
    // The shortcut holds only while no ancestor was turned; after one rotation every descendant
    // takes the full path, even if its own rotation is identity.
    if (!rotated && IsIdentity(local)) return {position + offset, Quaternion::identity(), childScale, false};
    return {position + rotation * offset, rotation * local, childScale, true};
  }
  static Frame Of(const Transform* t) {
    const Quaternion r = t->rotation();
    return {t->position(), r, t->lossyScale(), !IsIdentity(r)};
  }
};

// Where the ray meets a rectangle's plane, if it lies inside the rectangle.
bool HitRect(const Rect& rect, const Frame& f, const Ray& ray, Vector3& point, float& distance) {
  // A flattened rectangle can't be hit, and the division below would be by zero.
  if (f.scale.x == 0 || f.scale.y == 0) return false;
  const Vector3 normal = f.rotated ? f.rotation * Vector3::forward() : Vector3::forward();
  if (!ray.IntersectPlane(f.position, normal, distance)) return false;
  point = ray.GetPoint(distance);
  // Undoes placement, rotation and scale to compare in the rectangle's own units: for an unrotated
  // frame at (100, 50) with scale 2, the point (140, 70) becomes (20, 10).
  const Vector3 d = f.rotated ? Quaternion::Inverse(f.rotation) * (point - f.position) : point - f.position;
  return rect.Contains({d.x / f.scale.x, d.y / f.scale.y});
}

// One walk over one canvas. It is filled by position, so the order of the fields matters, and it
// refers to the caller's ray, which must outlive it.
struct CanvasWalk {
  const Ray& ray;
  Vector2 screen;
  Canvas* canvas;
  Camera* camera;
  RaycastResult::Source source;
  int depth = 0;
  std::vector<RaycastResult> hits;

  // `parentRect`: the parent's rectangle, carried down like the frame.
  void Visit(GameObject* go, const Frame& frame, const Rect& parentRect, bool blocks, bool clipOk) {
    if (!go->activeInHierarchy()) return;
    Transform* const transform = go->transform();
    bool ignoreParents = false, groupBlocks = true, hasGroup = false, masks = false;
    Graphic* graphics[4];
    int graphicCount = 0;
    for (const auto& c : go->components()) {
      Component* comp = c.get();
      if (comp == transform || comp->IsBeingDestroyed()) continue;
      if (auto* g = dynamic_cast<Graphic*>(comp)) {
        if (g->enabled() && graphicCount < 4) graphics[graphicCount++] = g;
      } else if (auto* nested = dynamic_cast<Canvas*>(comp)) {
        // Leaves before anything is recorded, so a disabled nested canvas hides its own object and
        // all below it. The canvas being walked is not checked here.
        if (nested != canvas && !nested->enabled()) return;
      } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
        if (group->enabled()) {
          hasGroup = true;
          groupBlocks = groupBlocks && group->blocksRaycasts();
          ignoreParents = ignoreParents || group->ignoreParentGroups();
        }
      } else if (auto* mask = dynamic_cast<Mask*>(comp)) {
        masks = masks || mask->enabled();
      } else if (auto* rectMask = dynamic_cast<RectMask2D*>(comp)) {
        masks = masks || rectMask->enabled();
      }
    }
    // A group can stop raycasts for its subtree, but lifts a stop from above only if it ignores
    // parent groups. Without an enabled group the inherited value passes through.
    if (hasGroup) blocks = (ignoreParents || blocks) && groupBlocks;
    auto* rt = dynamic_cast<RectTransform*>(transform);
    const Rect rect = rt ? rt->RectIn(parentRect) : Rect();
    bool tested = false, inside = false;
    Vector3 point;
    float distance = 0;
    auto hitHere = [&] {
      // The ray test runs at most once per object, and only if a graphic or a mask needs it; both
      // then share the answer.
      if (!tested) {
        tested = true;
        inside = rt && HitRect(rect, frame, ray, point, distance);
      }
      return inside;
    };
    bool recorded = false;
    for (int i = 0; i < graphicCount; ++i) {
      // Counted before any rejection, so numbers follow drawing order even past graphics that
      // can't be hit. Two graphics on a parent take 0 and 1, and its first child's graphic takes
      // 2.
      const int order = depth++;
      if (recorded || !graphics[i]->raycastTarget() || !blocks || !clipOk || !hitHere()) continue;
      RaycastResult r;
      r.gameObject = go;
      r.source = source;
      r.canvas = canvas;
      r.camera = camera;
      r.distance = distance;
      r.screenPosition = screen;
      r.worldPosition = point;
      r.sortingOrder = canvas->sortingOrder();
      r.depth = order;
      hits.push_back(r);
      recorded = true;  // one result per object
    }
    // Applied after the object's own graphics, so a mask clips only its descendants. Once clipped,
    // no deeper mask can bring the point back.
    if (masks && clipOk) clipOk = hitHere();
    const auto& children = transform->children();
    for (size_t i = 0; i < children.size(); ++i) {
      Transform* child = children[i];
      Visit(child->gameObject(), frame.Child(child), rect, blocks, clipOk);
    }
  }
};

void RaycastCanvas(Canvas* canvas, Vector2 screen, std::vector<RaycastResult>& out) {
  Camera* camera = canvas->eventCamera();
  RaycastResult::Source source = RaycastResult::Source::OverlayCanvas;
  // Overlay canvases are placed in screen pixels, so the ray runs straight along z from x and y of
  // the point, starting far back to have the elements ahead of it.
  Ray ray(Vector3(screen.x, screen.y, -1e6f), Vector3(0, 0, 1));
  if (canvas->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
    // Without a camera, or with the point outside its part of the screen, the canvas gives no
    // hits.
    if (!camera || !camera->pixelRect().Contains(screen)) return;
    source = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? RaycastResult::Source::CameraCanvas
                                                                            : RaycastResult::Source::WorldCanvas;
    ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
  }
  if (!canvas->rectTransform()) return;
  CanvasWalk walk{ray, screen, canvas, camera, source, 0, {}};
  walk.Visit(canvas->gameObject(), Frame::Of(canvas->transform()), canvas->rectTransform()->parentRect(), true, true);
  // Later-drawn first.
  std::stable_sort(walk.hits.begin(), walk.hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  out.insert(out.end(), walk.hits.begin(), walk.hits.end());
}

}  // namespace

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Negative thresholds are stored as 0.
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
bool EventSystem::alreadySelecting() { return S().selecting; }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  BaseEventData data;
  SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
  State& s = S();
  // A handler that selects something else during the change is refused with a log entry, and the
  // outer change carries on.
  if (s.selecting) {
    Log::Error("Attempting to select " + (selected ? selected->name() : std::string("null")) +
               " while already selecting an object.");
    return;
  }
  // Selecting the current object again sends no events.
  if (s.selected.get() == selected) return;
  s.selecting = true;
  GameObject* previous = s.selected.get();
  // The old object is still the current selection while it handles this; the new one is already
  // current when its select event goes out. Either may be null, and Execute then does nothing.
  ExecuteEvents::Execute(previous, eventData, &IDeselectHandler::OnDeselect);
  s.selected = selected;
  ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
  s.selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastCanvases(Vector2 screen) {
  std::vector<RaycastResult> out;
  const auto canvases = Canvas::RootCanvasesInDrawOrder();
  // Walks the drawing order backwards, so hits from the canvas drawn last come first and need no
  // sorting across canvases.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) RaycastCanvas(*it, screen, out);
  return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<RaycastResult> out = RaycastCanvases(screen);
  if (Camera* cam = Camera::main(); cam && cam->pixelRect().Contains(screen)) {
    const Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    // The far clip plane limits the ray's reach. Canvas, sorting order and depth keep their
    // defaults in these results.
    for (const RaycastHit2D& hit : Physics2D::GetRayIntersectionAll(ray, cam->farClipPlane())) {
      RaycastResult r;
      r.gameObject = hit.collider->gameObject();
      r.source = RaycastResult::Source::Collider;
      r.camera = cam;
      r.distance = hit.distance;
      r.screenPosition = screen;
      r.worldPosition = hit.point;
      out.push_back(r);
    }
  }
  return out;
}

GameObject* EventSystem::ObjectAt(Vector2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::IsPointerOverGameObject() {
  PointerEventData* p = currentPointer();
  return p && p->pointerEnter.get() != nullptr;
}

PointerEventData* EventSystem::currentPointer() { return PointerInputModule::pointer(); }

// Restores the default threshold and drops the selection without a deselect event.
void EventSystem::Reset() { S() = State(); }

}  // namespace engine::ui
