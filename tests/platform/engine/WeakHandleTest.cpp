/*
 * Checks a handle that can tell whether the object behind it still exists. Objects with a lifetime
 * and engine objects are tracked and read as null once destroyed, while for a plain object the
 * handle simply returns the pointer it was given.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/WeakHandle.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::WeakHandle;

struct Service {
  virtual ~Service() = default;
};
struct PlainService : Service {};
struct LivingService : Service, engine::Lifetime {};
struct Probe : engine::Behaviour, Service {};

class WeakHandleTest : public testing_support::EngineTest {};

TEST_F(WeakHandleTest, APlainObjectIsTrustedWhileHeld) {
  PlainService plain;
  WeakHandle<Service> handle(&plain);
  EXPECT_FALSE(handle.Tracked());
  EXPECT_EQ(handle.Get(), &plain);
  handle.Reset();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(handle);
}

TEST_F(WeakHandleTest, ALifetimeObjectReadsAsGoneOnceDestroyed) {
  auto service = std::make_unique<LivingService>();
  Service* raw = service.get();
  // The static type here is Service, which knows nothing of lifetimes, so tracking has to be found
  // from the object's real type.
  WeakHandle<Service> handle(raw);
  EXPECT_TRUE(handle.Tracked());
  EXPECT_TRUE(handle.Holds(raw));
  service.reset();
  EXPECT_EQ(handle.Get(), nullptr);
  // Raw still gives the old address, fit for comparing but not for dereferencing.
  EXPECT_EQ(handle.Raw(), raw);
  EXPECT_FALSE(handle.Holds(raw));
}

TEST_F(WeakHandleTest, AnEngineObjectReadsAsGoneOnceDestroyed) {
  auto* go = engine::GameObject::Create("probe");
  Service* probe = go->AddComponent<Probe>();
  WeakHandle<Service> handle(probe);
  EXPECT_TRUE(handle.Tracked());
  engine::Object::Destroy(go);
  // The step lets the requested destruction take effect before the handle is read.
  engine::Engine::Step();
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(WeakHandleTest, ACopiedLifetimeLivesOnItsOwn) {
  auto first = std::make_unique<LivingService>();
  // The copy needs a lifetime of its own. If it shared the source's, destroying first would make
  // second read as gone.
  LivingService second(*first);
  WeakHandle<LivingService> handle(&second);
  first.reset();
  EXPECT_EQ(handle.Get(), &second);
}

}  // namespace
