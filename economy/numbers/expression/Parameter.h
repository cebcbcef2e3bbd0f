#pragma once
#include <string>

#include "economy/numbers/expression/Number.h"

namespace ExpressionEngine {

// A named value of a formula, 0 until set.
class Parameter : public Number {
 public:
  explicit Parameter(std::string name) : Number(0), Name(std::move(name)) {}

  std::string ToString() const override { return Name + "[" + m_Value.ToString() + "]"; }

  std::string Name;
};

}  // namespace ExpressionEngine
