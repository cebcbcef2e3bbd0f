#pragma once
// One girl's card in the collection: her name and value lines, the lines of
// her description, and her sprite.
#include <string>

#include "platform/serial/core/Array.h"

namespace Boosters {

struct GirlRecord {
  std::string name;  // localisation term
  std::string height;
  std::string complexion;
  std::string bodyType;
  std::string weight;
  serial::Array<std::string> description;  // localisation terms, one per line
  std::string sprite;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("height", height);
    v("complexion", complexion);
    v("bodyType", bodyType);
    v("weight", weight);
    v("description", description);
    v("sprite", sprite);
  }
};

}  // namespace Boosters
