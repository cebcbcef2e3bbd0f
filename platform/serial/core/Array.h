#pragma once
// A field of a .NET array type (`int[]`, `PuzzleHolder[]`): a vector that the
// binary codec writes as an array record, where std::vector<T> stands for a
// List`1. In JSON both are arrays.
#include <vector>

namespace serial {

template <class T>
class Array : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  Array() = default;
  explicit Array(std::vector<T> items) : std::vector<T>(std::move(items)) {}
};

}  // namespace serial
