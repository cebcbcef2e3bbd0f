#pragma once
// Joins the text forms of formula nodes.
#include <string>
#include <string_view>
#include <vector>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

inline std::string JoinTexts(const std::vector<IValuePtr>& values, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    text += values[i]->ToString();
  }
  return text;
}

}  // namespace ExpressionEngine
