#pragma once
// A two-colour vertex gradient on the UI graphic of its object. While it is
// enabled, vertices 0 and 1 of the graphic's mesh take Color1 and every later
// vertex Color2, as bytes (each channel clamped to 0..1, times 255, rounded
// halves to even). Graphics here build no mesh: the graphic's mesh is its one
// quad (bottom left, top left, top right, bottom right), whose vertex colours
// QuadColors reports, so the quad shades from Color1 on the left to Color2 on
// the right; ModifyMesh applies the rule to any vertex list.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/graphics/Graphic.h"

namespace GameCore::UI {

class UIGradient : public engine::Behaviour {
 public:
  struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
  };

  engine::Color Color1{1, 0, 0, 1};
  engine::Color Color2{0, 1, 0, 1};

  static Color32 ToColor32(engine::Color color);

  // Rewrites the vertex colours when the effect is enabled.
  void ModifyMesh(std::vector<Color32>& vertexColors) const;
  // The vertex colours of the graphic's quad: the graphic's colour, with the
  // gradient applied while enabled.
  std::array<Color32, 4> QuadColors() const;

  engine::ui::Graphic* graphic() const { return GetComponent<engine::ui::Graphic>(); }
};

}  // namespace GameCore::UI
