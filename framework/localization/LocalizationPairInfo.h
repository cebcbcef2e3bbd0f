#pragma once
#include <string>

namespace Localization {

// One alias and the text shown for it.
struct LocalizationPairInfo {
  std::string Alias;
  std::string Text;

  template <class V>
  void Fields(V& v) {
    v("Alias", Alias);
    v("Text", Text);
  }
};

}  // namespace Localization
