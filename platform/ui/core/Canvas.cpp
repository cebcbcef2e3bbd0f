/*
 * Sizes and places root canvases to fill the screen or a camera's view, and sorts them for
 * drawing. Enabled canvases register in a shared list that UpdateRootCanvases walks, while nested
 * ones take their mode, camera and usually their sorting order from the outermost enabled canvas.
 * UpdateRootRect does the layout and runs on enabling, on changes of mode, camera or plane
 * distance, and with each UpdateRootCanvases call.
 */
#include "platform/ui/core/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

// Holds raw pointers, so OnDisable must remove each canvas before it goes away.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Stops at the first enabled canvas on each branch, so nested canvases are left out. A disabled
// canvas doesn't stop the search.
void CollectRoots(GameObject* go, std::vector<Canvas*>& out) {
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
    out.push_back(c);
    return;
  }
  for (Transform* child : go->transform()->children()) CollectRoots(child->gameObject(), out);
}

// Coarse drawing order: world canvases first, then camera canvases, then overlays on top.
int Bucket(const Canvas* c) {
  switch (c->effectiveRenderMode()) {
    case RenderMode::WorldSpace: return 0;
    case RenderMode::ScreenSpaceCamera: return 1;
    default: return 2;
  }
}

}  // namespace

void Canvas::Awake() {
  UISystem::Install();
  if (!rectTransform()) Log::Error("Canvas '" + name() + "' needs a RectTransform");
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
  if (isRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::Reset() { Enabled().clear(); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetScaleFactor(float f) {
  // UpdateRootRect divides by the factor, so zero and negative values become 1. The new factor
  // takes effect at the next layout.
  scaleFactor_ = f > 0 ? f : 1;
}

int Canvas::sortingOrder() const {
  // A nested canvas without its own sorting follows the root.
  if (!isRootCanvas() && !overrideSorting_) return rootCanvas()->sortingOrder();
  return sortingOrder_;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // Goes all the way up instead of stopping at the first match, because the outermost enabled
  // canvas is wanted.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

RenderMode Canvas::effectiveRenderMode() const {
  const Canvas* root = rootCanvas();
  // Without a camera there is no view to fill, so the canvas falls back to the overlay.
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_) return RenderMode::ScreenSpaceOverlay;
  return root->renderMode_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (effectiveRenderMode()) {
    // Overlay canvases are laid out in screen pixels and need no camera.
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera_.get();
    case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  // Runs before scaleFactor_ is read below, so that a factor set by the scaler counts in this same
  // layout.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
  const RenderMode mode = effectiveRenderMode();
  if (mode == RenderMode::WorldSpace) return;
  const float scale = scaleFactor_;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // Size and scale cancel out: a screen 1920 wide at factor 2 gives 960 units, drawn at scale 2 to
  // cover 1920 pixels.
  rt->SetSizeDelta({w / scale, h / scale});
  if (mode == RenderMode::ScreenSpaceOverlay) {
    if (!(rt->localScale() == Vector3(scale, scale, scale))) rt->SetLocalScale({scale, scale, scale});
    if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
    const Vector3 center{w / 2, h / 2, 0};
    if (!(rt->position() == center)) rt->SetPosition(center);
    return;
  }
  // Not null here, since effectiveRenderMode reports an overlay when the camera is missing.
  Camera* cam = worldCamera_.get();
  const float distance = planeDistance_;
  // Height of the camera's view at the plane distance. With an orthographic size of 5 it is 10; at
  // factor 2 on a screen 1000 high, the canvas is 500 units tall and each unit is 0.02, which
  // again makes 10.
  const float worldHeight = cam->orthographic()
                                ? 2 * cam->orthographicSize()
                                : 2 * distance * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  // World size of one canvas unit, so the canvas fills the camera's view.
  const float unit = worldHeight * scale / h;
  if (!(rt->localScale() == Vector3(unit, unit, unit))) rt->SetLocalScale({unit, unit, unit});
  const Quaternion rotation = cam->transform()->rotation();
  if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
  const Vector3 center = cam->transform()->position() + cam->transform()->forward() * distance;
  if (!(rt->position() == center)) rt->SetPosition(center);
}

void Canvas::UpdateRootCanvases() {
  // A copy, so that canvases enabled or disabled during the layout don't upset the loop.
  const std::vector<Canvas*> list = Enabled();
  for (Canvas* c : list)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootRect();
}

void Canvas::ForceUpdateCanvases() { UISystem::Refresh(); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  for (GameObject* root : World::Get().AllRoots()) CollectRoots(root, roots);
  // Stable, so canvases that tie in every test keep the order in which the hierarchy walk found
  // them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const int ba = Bucket(a), bb = Bucket(b);
    if (ba != bb) return ba < bb;
    if (ba != 2) {
      const Camera* ca = a->eventCamera();
      const Camera* cb = b->eventCamera();
      // Cameras of lower depth draw first; a canvas without a camera counts as depth 0.
      const float da = ca ? ca->depth() : 0, db = cb ? cb->depth() : 0;
      if (da != db) return da < db;
    }
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // The farther plane comes first, so that nearer ones are drawn over it.
    if (ba == 1 && a->planeDistance() != b->planeDistance()) return a->planeDistance() > b->planeDistance();
    return false;
  });
  return roots;
}

}  // namespace engine::ui
