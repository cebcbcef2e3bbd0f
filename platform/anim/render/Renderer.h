#pragma once
// Base of the world renderers (sprites, lines, trails): whether it draws,
// its place in the draw order and its material. Nothing is drawn; the state
// is what the front end and tests read.
#include <string>

#include "platform/anim/render/Material.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  // Drawn: enabled on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // The renderer's own material.
  Material& material() { return material_; }
  const Material& sharedMaterial() const { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }
  void SetSharedMaterial(Material material) { material_ = std::move(material); }

 private:
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  Material material_;
};

}  // namespace engine
