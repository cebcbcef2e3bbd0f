/*
 * Holds the registered template builders and the folder of built-in files, and supplies the cache
 * behind Resources::Load. On a cache miss Load calls the asset class's LoadResource: a template
 * takes its builder from the registry, a text asset reads a file below the root. Instantiate runs
 * a template's builder inside Build, which brackets it with the World's BeginBuild and EndBuild.
 * Builders live apart from the cache, so emptying the cache keeps every registration.
 */
#include "platform/engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/async/Resumption.h"
#include "platform/engine/async/Timers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

#ifndef HOTEL_RESOURCES_DIR
#define HOTEL_RESOURCES_DIR "resources"
#endif

namespace engine {
namespace {

struct ResourceState {
  std::string root;
  std::map<std::string, Prefab::Builder> prefabs;
};

// The environment is read once, on first use; an empty HOTEL_RESOURCES counts as unset and gives
// HOTEL_RESOURCES_DIR.
ResourceState& S() {
  static ResourceState state = [] {
    ResourceState s;
    const char* env = std::getenv("HOTEL_RESOURCES");
    s.root = env && *env ? env : HOTEL_RESOURCES_DIR;
    return s;
  }();
  return state;
}

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Prefab::Prefab(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {
  SetName(LastComponent(path_));
}

std::shared_ptr<Prefab> Prefab::LoadResource(const std::string& path) {
  auto builder = Resources::FindBuilder(path);
  if (!builder) return nullptr;
  return std::make_shared<Prefab>(path, std::move(builder));
}

TextAsset::TextAsset(std::string name, std::string text) : text_(std::move(text)) { SetName(std::move(name)); }

std::shared_ptr<TextAsset> TextAsset::LoadResource(const std::string& path) {
  namespace fs = std::filesystem;
  // Two dots anywhere refuse the path, even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos) return nullptr;
  const fs::path base = fs::path(Resources::root()) / path;
  fs::path found;
  std::error_code ec;
  // An exact file name wins over the extensions below; passing `ec` makes a failed check count as
  // no file instead of throwing.
  if (fs::is_regular_file(base, ec)) {
    found = base;
  } else {
    // The order decides between files of one name: "notes" finds notes.json before notes.txt.
    for (const char* ext : {".json", ".txt", ".bytes", ".csv"}) {
      fs::path candidate = base;
      // Appends to the whole name, so "v1.2" becomes "v1.2.json"; replace_extension would give
      // "v1.json".
      candidate += ext;
      if (fs::is_regular_file(candidate, ec)) {
        found = candidate;
        break;
      }
    }
  }
  if (found.empty()) return nullptr;
  std::ifstream in(found, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::make_shared<TextAsset>(LastComponent(path), text.str());
}

const std::string& Resources::root() { return S().root; }
void Resources::SetRoot(std::string folder) {
  S().root = std::move(folder);
  // Cache keys hold the path but not the root, so entries from the old folder would otherwise
  // still be returned.
  Cache().clear();
}

std::string Resources::FilePath(const std::string& relative) {
  return (std::filesystem::path(root()) / relative).string();
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
  S().prefabs[path] = std::move(builder);
  // A cached Prefab has its own copy of the old builder; dropping it lets the next Load see the
  // new one.
  Cache().erase(Key{path, std::type_index(typeid(Prefab))});
}

bool Resources::HasPrefab(const std::string& path) { return S().prefabs.count(path) > 0; }

Prefab::Builder Resources::FindBuilder(const std::string& path) {
  auto it = S().prefabs.find(path);
  // An unknown path gives an empty function, which LoadResource tests as false.
  return it == S().prefabs.end() ? Prefab::Builder() : it->second;
}

std::map<Resources::Key, std::shared_ptr<Object>>& Resources::Cache() {
  static std::map<Key, std::shared_ptr<Object>> cache;
  return cache;
}

void Resources::ScheduleNextFrame(std::function<void()> work) { Timers::After(0, detail::Completion{std::move(work)}); }

void Resources::UnloadAll() { Cache().clear(); }

GameObject* Build(const std::function<GameObject*()>& build) {
  World::Get().BeginBuild();
  GameObject* root = nullptr;
  try {
    root = build();
  } catch (...) {
    // Ends the build on the failing path too, or the World would go on building after the
    // exception.
    World::Get().EndBuild();
    throw;
  }
  World::Get().EndBuild();
  return root;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent, bool worldPositionStays) {
  if (!prefab || !prefab->builder()) return nullptr;
  return Build([&]() -> GameObject* {
    GameObject* root = prefab->builder()();
    if (!root) return nullptr;
    root->SetName(root->name() + "(Clone)");
    // Parented while still inside Build, so the new objects already have their parent when they
    // wake.
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
    return root;
  });
}

}  // namespace engine
