#pragma once
// A texture (a named value) drawn on a canvas, with the part of it shown.
#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
