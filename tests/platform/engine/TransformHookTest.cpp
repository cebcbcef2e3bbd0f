/*
 * Checks the hook that tells a derived transform about a new parent. The transform type is chosen
 * when the object is created, and the hook writes down the parent's name and the position mode at
 * each call.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TransformHookTest : public testing_support::EngineTest {};

// A derived transform that records when its parent changes.
struct Recording : Transform {
  std::vector<std::string> seen;
  void OnTransformParentChanged(bool worldPositionStays) override {
    // The hook runs after the link is changed, so parent() is already the new one.
    seen.push_back(std::string(parent() ? parent()->gameObject()->name() : "none") +
                   (worldPositionStays ? "/world" : "/local"));
  }
};

TEST_F(TransformHookTest, DerivedTransformsHearOfTheirParentAtCreationAndOnEveryChange) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* t = static_cast<Recording*>(GameObject::CreateWith<Recording>("Child", a->transform())->transform());
  t->SetParent(b->transform());
  t->SetParent(nullptr, false);
  auto* root = static_cast<Recording*>(GameObject::CreateWith<Recording>("Root")->transform());
  // Creation under A reports local, SetParent without a flag defaults to world.
  EXPECT_EQ(t->seen, (std::vector<std::string>{"A/local", "B/world", "none/local"}));
  // Being created without a parent is no change, so nothing is reported.
  EXPECT_TRUE(root->seen.empty());
}

}  // namespace
