#pragma once
#include <string_view>

namespace GameCore {

enum class GetManagerFilter : int {
  SpecificType = 0,  // exactly the type asked for
  AnyAssignable = 1,  // the first registered service assignable to it
};

std::string_view ToString(GetManagerFilter filter);

}  // namespace GameCore
