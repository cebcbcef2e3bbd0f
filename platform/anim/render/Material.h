#pragma once
// A material as a renderer uses it: a name and its colour properties
// ("_Color", "_TintColor"). Materials are values: a renderer keeps its own
// copy, so changing a renderer's material never changes another's.
#include <map>
#include <string>

#include "platform/engine/math/Color.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // An unset colour reads as white.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color color) { colors_[property] = color; }
  bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color color) { SetColor("_Color", color); }

 private:
  std::string name_ = "Default-Material";
  std::map<std::string, Color> colors_;
};

}  // namespace engine
