#pragma once
// Runs the layout passes. A change that affects layout (a child added,
// removed, switched on or off or reordered, a size or a layout property
// changed) marks the layout root above it; marked roots are rebuilt once per
// frame, before pointer input is handled and again at the end of the frame,
// parents before children. A rebuild can also be forced at once.
#include <cstddef>

#include "platform/ui/core/RectTransform.h"

namespace engine {
class Behaviour;
}

namespace engine::ui {

class LayoutRebuilder {
 public:
  // Marks the layout root of `rect` (the topmost enclosing layout group, or
  // `rect` itself when it has a layout controller) for a rebuild.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Runs every layout pass below `rect` now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Rebuilds every marked root now (also notices structural changes).
  static void RebuildDirty();
  static bool IsRebuilding();

  // Controllers (layout groups, fitters) register while enabled, so changes
  // of their children's list are noticed.
  static void RegisterController(Behaviour* controller);
  static void UnregisterController(Behaviour* controller);

  // Called by RectTransform when its size changed.
  static void OnRectDimensionsChanged(RectTransform* rect);

  static void Reset();
};

}  // namespace engine::ui
