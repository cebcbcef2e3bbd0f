/*
 * Converts the two colours to bytes and writes them over a vertex colour list by index. QuadColors
 * fills four vertices with the graphic's colour, or white without a graphic, and runs them through
 * ModifyMesh, which leaves them as they are while disabled.
 */
#include "framework/ui/layout/UIGradient.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::UI {
namespace {

uint8_t ToByte(float channel) {
  // Clamping first keeps the result within a byte; 0.5 gives 127.5, which becomes 128.
  return static_cast<uint8_t>(std::nearbyint(engine::Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

UIGradient::Color32 UIGradient::ToColor32(engine::Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void UIGradient::ModifyMesh(std::vector<Color32>& vertexColors) const {
  if (!isActiveAndEnabled()) return;
  const Color32 first = ToColor32(Color1);
  const Color32 rest = ToColor32(Color2);
  // Replaces the old colour, alpha included, rather than blending with it.
  for (size_t i = 0; i < vertexColors.size(); ++i) vertexColors[i] = i < 2 ? first : rest;
}

std::array<UIGradient::Color32, 4> UIGradient::QuadColors() const {
  const engine::ui::Graphic* target = graphic();
  const Color32 base = ToColor32(target ? target->color() : engine::Color::white());
  std::vector<Color32> quad(4, base);
  ModifyMesh(quad);
  return {quad[0], quad[1], quad[2], quad[3]};
}

}  // namespace GameCore::UI
