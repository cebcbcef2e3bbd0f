#pragma once
// List helpers kept beside the registry.
#include <utility>
#include <vector>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Random.h"

namespace GamesCore::Utils {

struct ListExtensions {
  // The element at a uniform random index; an empty list is an index error.
  template <class T>
  static T& Random(std::vector<T>& list) {
    if (list.empty()) throw engine::ArgumentOutOfRangeException("Index was out of range. (Parameter 'index')");
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
  }
  // In place, from the back: for n = count down to 2, swap n - 1 with a draw in [0, n).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) Swap(list, n - 1, engine::Random::Range(0, n));
  }
  template <class T>
  static void Swap(std::vector<T>& list, int indexA, int indexB) {
    using std::swap;
    swap(list.at(indexA), list.at(indexB));
  }
};

}  // namespace GamesCore::Utils
