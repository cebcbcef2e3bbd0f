/*
 * Gives UI tests a base where positions can be stated in plain pixel numbers. The resolution is
 * set after the engine fixture's own setup, so each test begins with a screen of 1000 by 500. A
 * test usually makes a canvas, hangs rectangles or images under its transform, and compares the
 * results with ExpectVec.
 */
#pragma once
// A clean engine with a screen of known size and helpers to build UI trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1000, 500);
  }

  // An overlay canvas covering the screen (1 canvas unit = 1 pixel).
  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* canvas = RectTransform::Create<Canvas>(name);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  // A rectangle of `size` whose centre sits at `center` of its parent's
  // lower-left corner.
  static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // With both anchors on the parent's lower-left corner, the size delta is the full size and the
    // anchored position is an offset from that corner. A rectangle of {100, 50} at {200, 100}
    // covers x 150 to 250 and y 75 to 125.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
  }

  static Image* ImageAt(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    return Rect(name, parent, center, size)->gameObject()->AddComponent<Image>();
  }

  static Camera* MakeMainCamera(Vector3 position = {0, 0, -10}, float size = 5) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }

  // Each component may be off by 0.001, because float layout arithmetic rarely gives exact values.
  static void ExpectVec(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  }
  static void ExpectVec(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
  }
};

}  // namespace ui_test
