#pragma once
// The server-side application settings: the version live in the store.
#include <string_view>

namespace PelluxUtils {

struct AndroidSettings {
  static constexpr std::string_view NetClassName = "PelluxUtils.AndroidSettings";
  float productionVersion = 0;
  template <class V>
  void Fields(V& v) {
    v("productionVersion", productionVersion);
  }
};

}  // namespace PelluxUtils
