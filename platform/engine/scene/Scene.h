#pragma once
// A loaded scene, as a small handle: its name and a number unique to this load.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool IsValid() const { return handle_ != 0; }
  bool isLoaded() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  std::string name_;
  int handle_ = 0;
};

}  // namespace engine
