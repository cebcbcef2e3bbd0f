#pragma once
// A clean engine with a screen of known size and helpers to build UI trees
// for the front end's tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/EngineTest.h"

namespace app_test {

using namespace engine;
using namespace engine::ui;

class AppTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1000, 500);
  }

  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, Transform* parent = nullptr) {
    auto* canvas = RectTransform::Create<Canvas>(name, parent);
    canvas->SetSortingOrder(sortingOrder);
    if (parent) {
      canvas->rectTransform()->SetAnchors({0, 0}, {1, 1});
      canvas->rectTransform()->SetSizeDelta({0, 0});
    }
    return canvas;
  }

  // A rectangle of `size` whose centre sits at `center` from its parent's lower-left corner.
  static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 center, Vector2 size = {200, 50}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
  }

  static Text* TextAt(const std::string& name, Transform* parent, const std::string& text, Vector2 center = {500, 450},
                      Vector2 size = {400, 40}) {
    auto* t = Rect(name, parent, center, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    return t;
  }

  // A button with an image and, when `label` is not empty, a text child.
  static Button* ButtonAt(const std::string& name, Transform* parent, const std::string& label, Vector2 center,
                          Vector2 size = {200, 50}) {
    RectTransform* rt = Rect(name, parent, center, size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    if (!label.empty()) TextAt("Text", rt, label, size / 2, size);
    return button;
  }
};

}  // namespace app_test
