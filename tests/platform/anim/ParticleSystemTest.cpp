/*
 * Checks when a particle system counts as playing: by its object's activity, by its duration, and
 * by Play and Stop calls that spread to child systems. Play and Stop show at once, while the
 * duration runs out only as engine frames pass.
 */
#include <gtest/gtest.h>

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Engine;
using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {};

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsTheObjectsActivity) {
  auto* go = engine::GameObject::Create("Effect");
  auto* particles = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->playCount(), 1);
  go->SetActive(false);
  EXPECT_FALSE(particles->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
  // The count is of starts, so switching the object off and on adds one.
  EXPECT_EQ(particles->playCount(), 2);
}

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDuration) {
  auto* particles = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  // The component starts playing when it is added, so it is stopped before its settings change.
  particles->Stop();
  particles->SetLoop(false);
  particles->SetDuration(2);
  particles->Play();
  // Ends two frames short of the 2 s; the three frames that follow go past it.
  Engine::RunFor(2 - 2 * Engine::DefaultFrameSeconds);
  EXPECT_TRUE(particles->isPlaying());
  Engine::RunFrames(3);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_TRUE(particles->isStopped());

  particles->SetLoop(true);
  particles->Play();
  Engine::RunFor(5);
  EXPECT_TRUE(particles->isPlaying());
  // Looping time wraps at the duration: 5 s with a duration of 2 leaves about 1.
  EXPECT_LT(particles->time(), 2.0f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  auto* root = engine::GameObject::Create("Root");
  auto* parent = root->AddComponent<ParticleSystem>();
  // Too late for the start that AddComponent already made, which is why the play count below
  // includes it.
  parent->SetPlayOnAwake(false);
  auto* child = engine::GameObject::Create("Child", root->transform())->AddComponent<ParticleSystem>();
  child->Stop();
  parent->Stop();
  // False keeps the call from reaching the child; the plain Play() further down does reach it.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(parent->playCount(), 2);  // woke playing, then Play(false); a playing system goes on
  parent->Stop();
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());

  root->SetActive(false);
  parent->Play();
  EXPECT_FALSE(parent->isPlaying());  // inactive systems cannot play
}

}  // namespace
