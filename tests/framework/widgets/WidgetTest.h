#pragma once
// A clean engine with a 1000 x 500 screen, and helpers to build UI objects.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/EngineTest.h"

namespace widget_test {

class WidgetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::Screen::SetResolution(1000, 500);
  }

  // An overlay canvas covering the screen (one canvas unit is one pixel).
  static engine::ui::Canvas* MakeCanvas(const std::string& name = "Canvas") {
    return engine::ui::RectTransform::Create<engine::ui::Canvas>(name);
  }

  // A rectangle of `size` centred at `center` from its parent's lower-left corner.
  static engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                                         engine::Vector2 size) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    return rect;
  }

  static engine::ui::Camera* MakeMainCamera(engine::Vector3 position = {0, 0, -10}, float size = 5) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    auto* camera = go->AddComponent<engine::ui::Camera>();
    camera->SetOrthographicSize(size);
    return camera;
  }
};

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace widget_test
