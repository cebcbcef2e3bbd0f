/*
 * Keeps a list of marked layout roots and a list of enabled controllers, and rebuilds the roots on
 * demand. A mark climbs from a rectangle through its enclosing groups and is stored once at the
 * top. RebuildDirty first compares each controller's signature with the stored one to find
 * unreported changes, then rebuilds the marked roots from the shallowest down. Each rebuild
 * calculates and places the horizontal axis before the vertical one, and a shared counter tells
 * callers that a rebuild is running.
 */
#include "platform/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {
namespace {

struct Controller {
  Ref<Behaviour> behaviour;
  // Stays 0 until RebuildDirty first compares it, so a new controller normally counts as changed.
  size_t signature = 0;
};

struct State {
  std::vector<Ref<RectTransform>> dirty;
  std::vector<Controller> controllers;
  // A count rather than a flag, because a forced rebuild can start inside a running one.
  int rebuilding = 0;
};

State& S() {
  static State state;
  return state;
}

template <class T>
bool HasActive(const RectTransform* rect) {
  if (!rect) return false;
  for (const auto& c : rect->gameObject()->components()) {
    if (!dynamic_cast<T*>(c.get()) || c->IsBeingDestroyed()) continue;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    // A component that is not a Behaviour cannot be disabled and so counts as active.
    if (!b || b->isActiveAndEnabled()) return true;
  }
  return false;
}

// Collects the references before any layout call runs, so that components added or removed by such
// a call do not disturb the loop. Callers test each reference again before use.
template <class T>
std::vector<Ref<Component>> ActiveComponents(const RectTransform* rect) {
  std::vector<Ref<Component>> out;
  for (const auto& c : rect->gameObject()->components()) {
    if (!dynamic_cast<T*>(c.get()) || c->IsBeingDestroyed()) continue;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && !b->isActiveAndEnabled()) continue;
    out.emplace_back(c.get());
  }
  return out;
}

void Calculate(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto elements = ActiveComponents<ILayoutElement>(rect);
  // A sub-tree without elements or groups has nothing to calculate; deeper
  // groups are layout roots of their own.
  if (elements.empty() && !HasActive<ILayoutGroup>(rect)) return;
  // Children come first because a group adds up sizes its children must already have calculated.
  // The list is copied since a calculation may change the hierarchy.
  for (Transform* child : std::vector<Transform*>(rect->children()))
    Calculate(dynamic_cast<RectTransform*>(child), horizontal);
  for (auto& ref : elements)
    if (auto* e = dynamic_cast<ILayoutElement*>(ref.get())) {
      if (horizontal) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
}

void Control(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto controllers = ActiveComponents<ILayoutController>(rect);
  // The descent ends at an object without controllers, matching the climb in MarkLayoutForRebuild,
  // which stops at a parent without a group.
  if (controllers.empty()) return;
  auto run = [&](bool selfControllers) {
    for (auto& ref : controllers) {
      auto* c = dynamic_cast<ILayoutController*>(ref.get());
      if (!c || (dynamic_cast<ILayoutSelfController*>(c) != nullptr) != selfControllers) continue;
      if (horizontal) c->SetLayoutHorizontal();
      else c->SetLayoutVertical();
    }
  };
  // Self controllers go first so that groups on the same object divide its final size; the
  // children follow because their own placement depends on the size given here.
  run(true);
  run(false);
  for (Transform* child : std::vector<Transform*>(rect->children()))
    Control(dynamic_cast<RectTransform*>(child), horizontal);
}

int Depth(const Transform* t) {
  int depth = 0;
  for (; t; t = t->parent()) ++depth;
  return depth;
}

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// Condenses what a controller's layout depends on into one number: its size, and the identity,
// order and active state of its children. Mix depends on order, so swapping two children changes
// the result. Without a RectTransform it returns 0, the initial signature, and such a controller
// is not marked.
size_t SignatureOf(const Behaviour* controller) {
  auto* rect = dynamic_cast<const RectTransform*>(controller->transform());
  if (!rect) return 0;
  const Rect r = rect->rect();
  size_t h = Mix(std::bit_cast<uint32_t>(r.width), std::bit_cast<uint32_t>(r.height));
  for (const Transform* child : rect->children()) {
    h = Mix(h, reinterpret_cast<size_t>(child));
    h = Mix(h, child->gameObject()->activeInHierarchy() ? 1 : 2);
  }
  return h;
}

struct RebuildScope {
  RebuildScope() { ++S().rebuilding; }
  ~RebuildScope() { --S().rebuilding; }
};

void Rebuild(RectTransform* root) {
  RebuildScope scope;
  Calculate(root, true);
  Control(root, true);
  // Heights are calculated only after widths are placed, since a height may depend on the final
  // width, as with wrapped text.
  Calculate(root, false);
  Control(root, false);
}

}  // namespace

bool LayoutRebuilder::IsRebuilding() { return S().rebuilding > 0; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->IsAlive()) return;
  UISystem::Install();
  RectTransform* root = rect;
  // Climbs only while each parent has an active group; the first parent without one ends the
  // chain, even if another group sits higher up.
  while (auto* parent = dynamic_cast<RectTransform*>(root->parent())) {
    if (!HasActive<ILayoutGroup>(parent)) break;
    root = parent;
  }
  // A root above rect has a group by the climb; rect itself has to be checked for something to
  // run.
  if (root == rect && !HasActive<ILayoutController>(root)) return;
  for (auto& d : S().dirty)
    if (d.get() == root) return;
  S().dirty.emplace_back(root);
}

void LayoutRebuilder::OnRectDimensionsChanged(RectTransform* rect) {
  // Sizes set by a running rebuild would otherwise mark their own layout again. RebuildDirty still
  // notices a resized controller by its signature in the next pass.
  if (IsRebuilding()) return;
  MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->IsAlive()) return;
  // Starts at rect itself, not at the layout root above it, and leaves existing marks for
  // RebuildDirty.
  Rebuild(rect);
}

void LayoutRebuilder::RegisterController(Behaviour* controller) {
  UISystem::Install();
  for (auto& c : S().controllers)
    if (c.behaviour.get() == controller) return;
  S().controllers.push_back({Ref<Behaviour>(controller), 0});
  MarkLayoutForRebuild(dynamic_cast<RectTransform*>(controller->transform()));
}

void LayoutRebuilder::UnregisterController(Behaviour* controller) {
  auto& list = S().controllers;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Controller& c) { return !c.behaviour || c.behaviour.get() == controller; }),
             list.end());
  // The layout it belonged to changes without it.
  if (auto* rect = dynamic_cast<RectTransform*>(controller->transform())) {
    if (auto* parent = dynamic_cast<RectTransform*>(rect->parent())) MarkLayoutForRebuild(parent);
  }
}

void LayoutRebuilder::RebuildDirty() {
  State& s = S();
  if (s.rebuilding) return;
  std::erase_if(s.controllers, [](const Controller& c) { return !c.behaviour; });
  // A rebuild may change what other layouts see; a few passes settle it.
  for (int pass = 0; pass < 4; ++pass) {
    // Structural changes that no setter reports: children added, removed,
    // switched on or off, reordered, or the controller's own size.
    for (auto& c : s.controllers) {
      Behaviour* b = c.behaviour.get();
      if (!b) continue;
      const size_t sig = SignatureOf(b);
      if (sig == c.signature) continue;
      c.signature = sig;
      MarkLayoutForRebuild(dynamic_cast<RectTransform*>(b->transform()));
    }
    if (s.dirty.empty()) break;
    // Emptying the list before rebuilding lets marks made meanwhile gather for the next pass.
    auto dirty = std::move(s.dirty);
    s.dirty.clear();
    std::vector<RectTransform*> roots;
    for (auto& d : dirty)
      if (RectTransform* r = d.get(); r && !r->IsBeingDestroyed()) roots.push_back(r);
    // A parent's rebuild can resize a nested root, so shallower roots go first; equal depths keep
    // the order in which they were marked.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    // Held by reference again because one rebuild may destroy a root that is still waiting.
    std::vector<Ref<RectTransform>> alive(roots.begin(), roots.end());
    for (auto& r : alive)
      if (RectTransform* root = r.get()) Rebuild(root);
  }
  s.dirty.clear();
}

void LayoutRebuilder::Reset() {
  S().dirty.clear();
  S().controllers.clear();
  S().rebuilding = 0;
}

}  // namespace engine::ui
