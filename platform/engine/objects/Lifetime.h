#pragma once
// A life token for an object the engine does not create (a plain service, a
// model): it expires when the object is destroyed, so weak holders of the
// object read it as gone. A copy has a life of its own.
#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
