#pragma once
// The untyped argument array a window is opened with, and its checked reads:
// a position is used only when the array is long enough and the element holds
// the expected type. Texts are passed as std::string and actions as
// engine::Action<> (or engine::Action<bool> and the like where a window
// says so); a string literal or a bare lambda is not read as either.
#include <any>
#include <vector>

namespace GameCore::UI::WindowSystem {

using WindowArgs = std::vector<std::any>;

// The element at `index` when it is a T; null otherwise.
template <class T>
const T* ArgAt(const WindowArgs& args, size_t index) {
  if (index >= args.size()) return nullptr;
  return std::any_cast<T>(&args[index]);
}

}  // namespace GameCore::UI::WindowSystem
