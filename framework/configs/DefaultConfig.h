#pragma once
// The built-in configuration asset: the address of a configuration server
// (kept, not used), the manifest text, and one text per configuration, named
// after it. Its file (resources/<path>.json) lists the text assets by path:
//   {"remoteConfigAddress": "", "manifest": "DefaultConfigs/manifest",
//    "defaultConfigs": ["DefaultConfigs/Formulas", ...]}
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"

namespace Managers::Configs {

class DefaultConfig : public engine::Object {
 public:
  std::string remoteConfigAddress;
  const engine::TextAsset* manifest = nullptr;
  std::vector<const engine::TextAsset*> defaultConfigs;

  // Null when the asset or one of its texts is missing or malformed.
  static std::shared_ptr<DefaultConfig> LoadResource(const std::string& path);
};

// The manifest: every configuration with its version. Nothing reads it back.
struct Manifest {
  struct ConfigInfo {
    std::string name;
    int version = 0;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("version", version);
    }
  };
  std::vector<ConfigInfo> configs;
  template <class V>
  void Fields(V& v) {
    v("configs", configs);
  }
};

}  // namespace Managers::Configs
