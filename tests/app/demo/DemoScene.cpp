/*
 * Builds a demo scene in code and wires its buttons to a DemoController. Register hands Build to
 * the scene manager under the scene's name; Build then creates a main canvas with the controller
 * on it, and a second canvas that serves as the panel. The small helpers place a rectangle first
 * and add graphics to its object. The controller gets its text, bar and panel while the tree is
 * built, and from then on the button listeners drive it.
 */
#include "tests/app/demo/DemoScene.h"

#include "tests/app/demo/DemoController.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace App {
namespace {

using engine::Vector2;
namespace ui = engine::ui;

// A rectangle whose centre sits at `center`, in fractions of its parent.
ui::RectTransform* Place(const std::string& name, engine::Transform* parent, Vector2 center, Vector2 size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  // Both anchors are the same point, so the size delta is the rectangle's full size and a zero
  // anchored position puts it on that point.
  rt->SetAnchors(center, center);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

ui::Text* AddText(const std::string& name, engine::Transform* parent, Vector2 center, const std::string& text,
                  int fontSize) {
  // The box is one and a half times the font size high, so a 40 point label gets 60 units.
  auto* label = Place(name, parent, center, {900, fontSize * 1.5f})->gameObject()->AddComponent<ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  label->SetText(text);
  return label;
}

ui::Button* AddButton(const std::string& name, engine::Transform* parent, Vector2 center, const std::string& text) {
  ui::RectTransform* rt = Place(name, parent, center, {360, 90});
  auto* image = rt->gameObject()->AddComponent<ui::Image>();
  auto* button = rt->gameObject()->AddComponent<ui::Button>();
  // The image must exist before this, since the button uses it as its target graphic.
  button->SetTargetGraphic(image);
  ui::Text* label = AddText("Text", rt, {0.5f, 0.5f}, text, 36);
  // AddText makes its box 900 wide; this cuts it down to fit inside the 360 by 90 button.
  label->rectTransform()->SetSizeDelta({340, 70});
  label->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
  return button;
}

ui::Canvas* AddCanvas(const std::string& name, int sortingOrder) {
  auto* canvas = ui::RectTransform::Create<ui::Canvas>(name);
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

}  // namespace

void DemoScene::Register() { engine::SceneManager::RegisterScene(SceneName, &DemoScene::Build); }

void DemoScene::Build() {
  engine::Build([] {
    ui::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Transform* root = canvas->transform();
    // The controller sits on the main canvas and not on the panel, so hiding the panel leaves it
    // active.
    auto* controller = canvas->gameObject()->AddComponent<DemoController>();

    AddText("Title", root, {0.5f, 0.85f}, "Pellucia Hotel", 64);
    AddText("Note", root, {0.5f, 0.77f}, "A scene for the front end's tests.", 28);
    // The text starts empty; the controller's Start writes "Taps: 0" through Show.
    controller->counterText = AddText("Counter", root, {0.5f, 0.62f}, "", 40);
    AddButton("TapButton", root, {0.5f, 0.5f}, "Tap")->onClick().AddListener(
        engine::Bind<&DemoController::OnTap>(controller));

    ui::RectTransform* barFrame = Place("BarFrame", root, {0.5f, 0.38f}, {600, 40});
    barFrame->gameObject()->AddComponent<ui::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1));
    ui::RectTransform* barRect = ui::RectTransform::Create("Bar", barFrame);
    barRect->SetAnchors({0, 0}, {1, 1});
    // The anchors span the frame, so the delta is added to the frame's size: 600 by 40 becomes 592
    // by 32, which leaves a dark border around the bar.
    barRect->SetSizeDelta({-8, -8});
    auto* bar = barRect->gameObject()->AddComponent<ui::Image>();
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillMethod(ui::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar->SetRaycastTarget(false);
    controller->bar = bar;

    AddButton("OpenButton", root, {0.5f, 0.22f}, "Open panel")
        ->onClick()
        .AddListener(engine::Bind<&DemoController::OpenPanel>(controller));

    // The panel: a canvas drawn above the first, whose backdrop takes every
    // touch meant for what lies below.
    ui::Canvas* panelCanvas = AddCanvas("Panel", 10);
    engine::Transform* panel = panelCanvas->transform();
    ui::RectTransform* backdrop = ui::RectTransform::Create("Backdrop", panel);
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    backdrop->gameObject()->AddComponent<ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    AddText("Title", panel, {0.5f, 0.6f}, "A panel on top", 48);
    AddButton("CloseButton", panel, {0.5f, 0.4f}, "Close")
        ->onClick()
        .AddListener(engine::Bind<&DemoController::ClosePanel>(controller));
    controller->panel = panelCanvas->gameObject();
    // Hidden last, once its children and the controller's reference are in place; OpenPanel makes
    // it active again.
    panelCanvas->gameObject()->SetActive(false);
    return canvas->gameObject();
  });
}

}  // namespace App
