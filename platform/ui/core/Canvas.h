#pragma once
// The root of a UI tree. A root canvas drawn over the screen (overlay) or in
// front of a camera is sized to the screen: its rectangle is the screen size
// divided by the scale factor, scaled back up by it, so one canvas unit is
// one reference pixel. On an overlay canvas world coordinates are screen
// pixels. A world-space canvas is placed like any object. Children are drawn
// in hierarchy order, later ones on top.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const;
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  // Set by the canvas scaler.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The mode that decides how the canvas is drawn: a camera canvas without
  // a camera is drawn as an overlay.
  RenderMode effectiveRenderMode() const;
  // The camera its events are seen through: none for an overlay canvas, the
  // world camera (or the main camera for a world-space canvas) otherwise.
  Camera* eventCamera() const;

  // Enabled root canvases on active objects, bottom first: world-space and
  // camera canvases, then overlays by sorting order, hierarchy order breaking ties.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Root canvases sized to the screen and pending layouts rebuilt, now.
  static void ForceUpdateCanvases();
  // Sizes and places one root canvas for the present screen.
  void UpdateRootRect();
  static void UpdateRootCanvases();

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine::ui
