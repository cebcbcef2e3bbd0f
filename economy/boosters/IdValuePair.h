#pragma once
// One entry of a weighted draw: the id drawn and its weight.

namespace Boosters {

struct IdValuePair {
  int id = 0;
  float weight = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("weight", weight);
  }
};

}  // namespace Boosters
