/*
 * Drives line, trail and sprite renderers and the video player through the engine and reads their
 * state back. Lines and sprites are checked straight after their setters, since their answers
 * depend on no elapsed time. Trails and videos need frames: RunFrames steps a fixed number of
 * them, RunFor lets a stretch of seconds pass, and the expected point counts and play times follow
 * from those steps.
 */
#include <gtest/gtest.h>

#include "platform/anim/render/LineRenderer.h"
#include "platform/anim/render/SpriteRenderer.h"
#include "platform/anim/render/TrailRenderer.h"
#include "platform/anim/video/VideoPlayer.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::Vector3;

class RenderersAndVideoTest : public testing_support::EngineTest {};

TEST_F(RenderersAndVideoTest, LineKeepsItsPointsAndItsOwnMaterial) {
  auto* a = engine::GameObject::Create("LineA")->AddComponent<engine::LineRenderer>();
  auto* b = engine::GameObject::Create("LineB")->AddComponent<engine::LineRenderer>();
  engine::Material lineMaterial("WinLine");
  a->SetSharedMaterial(lineMaterial);
  b->SetSharedMaterial(lineMaterial);
  a->SetPositionCount(7);
  for (int i = 0; i < 7; ++i) a->SetPosition(i, Vector3(static_cast<float>(i), 1, 0));
  a->SetPosition(9, Vector3(5, 5, 5));  // ignored
  EXPECT_EQ(a->positionCount(), 7);
  EXPECT_EQ(a->GetPosition(6), Vector3(6, 1, 0));
  // An index past the count reads as a default vector, and the write at index 9 has not grown the
  // line.
  EXPECT_EQ(a->GetPosition(7), Vector3());
  // material() gives this renderer a copy of its own, so the tint stays on LineA. LineB was given
  // the same shared material and still reads white.
  a->material().SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(a->material().GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(b->material().GetColor("_TintColor"), Color::white());
  EXPECT_EQ(b->sharedMaterial().name(), "WinLine");
  EXPECT_TRUE(a->isVisible());
  a->SetEnabled(false);
  EXPECT_FALSE(a->isVisible());
}

TEST_F(RenderersAndVideoTest, TrailFollowsTheObjectAndFades) {
  auto* go = engine::GameObject::Create("Finger");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  Engine::RunFrames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform()->SetPosition(Vector3(0.05f, 0, 0));
  Engine::RunFrames(1);
  EXPECT_EQ(trail->positionCount(), 1);  // closer than minVertexDistance
  go->transform()->SetPosition(Vector3(1, 0, 0));
  Engine::RunFrames(1);
  EXPECT_EQ(trail->positionCount(), 2);
  // The point is added where the object is about to move. The next frame finds the object at
  // distance 0 from the newest point and adds nothing, so the count is 3 and not 4.
  trail->AddPosition(Vector3(2, 0, 0));
  go->transform()->SetPosition(Vector3(2, 0, 0));
  Engine::RunFrames(1);
  EXPECT_EQ(trail->positionCount(), 3);
  trail->SetEmitting(false);
  // 0.6 s outlasts the 0.5 s life of every point, and with emitting off no new one takes their
  // place.
  Engine::RunFor(0.6);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEmitting(true);
  // One emitting frame puts a point back, so that Clear has something to remove.
  Engine::RunFrames(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderersAndVideoTest, SpriteCoversItsSizeInUnits) {
  auto* go = engine::GameObject::Create("Icon");
  go->transform()->SetPosition(Vector3(1, 2, 0));
  go->transform()->SetLocalScale(Vector3(2, 2, 1));
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(renderer->bounds().width, 0);
  auto* sprite = engine::Sprite::Create("Seven", engine::Vector2(100, 50));
  renderer->SetSprite(sprite);
  renderer->SetColor(Color(1, 1, 1, 0.5f));
  renderer->SetSortingOrder(3);
  renderer->SetFlipX(true);
  const engine::Rect bounds = renderer->bounds();
  // 100 x 50 pixels at scale 2 cover 2 x 1 units, which means 100 pixels to a unit. The rectangle
  // is centred on the object at (1, 2) and x, y name its low corner: 1 - 2/2 = 0 and 2 - 1/2 =
  // 1.5.
  EXPECT_FLOAT_EQ(bounds.width, 2);
  EXPECT_FLOAT_EQ(bounds.height, 1);
  EXPECT_FLOAT_EQ(bounds.x, 0);
  EXPECT_FLOAT_EQ(bounds.y, 1.5f);
  EXPECT_EQ(renderer->sprite(), sprite);
  EXPECT_EQ(renderer->sortingOrder(), 3);
  EXPECT_TRUE(renderer->flipX());
}

TEST_F(RenderersAndVideoTest, VideoPlaysToItsEnd) {
  auto* intro = engine::Resources::Load<engine::VideoClip>("Video/Intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->name(), "Intro");
  EXPECT_GT(intro->length(), 0);
  EXPECT_EQ(engine::Resources::Load<engine::VideoClip>("Video/None"), nullptr);

  auto clip = std::make_shared<engine::VideoClip>("Short", 2.0);
  engine::VideoPlayer* player = nullptr;
  // Clip and target are set inside Build, before the player's first frame. It then starts by
  // itself in that frame, without a call to Play.
  engine::Build([&] {
    auto* go = engine::GameObject::Create("Video");
    player = go->AddComponent<engine::VideoPlayer>();
    player->SetClip(clip.get());
    player->SetTargetTexture("RenderTexture 1080x1920");
    return go;
  });
  int ends = 0, starts = 0;
  player->loopPointReached += [&](engine::VideoPlayer*) { ++ends; };
  player->started += [&](engine::VideoPlayer*) { ++starts; };
  EXPECT_FALSE(player->isPlaying());
  engine::Time::SetTimeScale(0);  // videos run in real time
  Engine::RunFrames(1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(starts, 1);
  Engine::RunFor(1.0);
  player->Pause();
  Engine::RunFor(3.0);
  EXPECT_EQ(ends, 0);
  // The one frame run before the second counts too; the 3 s spent paused add nothing.
  EXPECT_NEAR(player->time(), 1.0 + Engine::DefaultFrameSeconds, 1e-3);
  player->Play();
  // Play after Pause resumes, so started is not raised again.
  EXPECT_EQ(starts, 1);
  Engine::RunFor(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->targetTexture(), "RenderTexture 1080x1920");

  player->SetLooping(true);
  player->Play();
  EXPECT_DOUBLE_EQ(player->time(), 0);
  // 4.1 s pass the end of the 2 s clip twice, which takes ends from 1 to 3.
  Engine::RunFor(4.1);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(player->isPlaying());
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0);
}

}  // namespace
