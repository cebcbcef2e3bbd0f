/*
 * Assembles the bar, panel, labels and buttons of a window, parenting each piece as it is created.
 * The bar and backdrop are stretched over their parents, while the other pieces go through Centred
 * and keep a fixed size. The term versions build on the plain ones: the text starts as the current
 * translation, and a Localize component then holds the term. CreateButton relies on
 * CreateButtonWithText naming its child "Label".
 */
#include "framework/ui/windows/WindowTemplate.h"

#include "framework/ui/window/WindowBack.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/localization/Localize.h"

namespace GameCore::UI::WindowSystem {
namespace {

engine::ui::RectTransform* Centred(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                   engine::Vector2 size) {
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(name, parent);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

}  // namespace

void WindowTemplate::Stretch(engine::ui::RectTransform* rect) {
  // Anchors in opposite corners make the size delta an addition to the parent's size, so zero
  // means exactly the parent's size, also after it is resized.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}

WindowBack* WindowTemplate::CreateBar(UIWindow* window, engine::Color backdrop) {
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Create("Back", window->transform());
  Stretch(rect);
  auto* bar = rect->gameObject()->AddComponent<WindowBack>();
  // Created before any content, so it is the bar's first child and is drawn behind the panel and
  // labels added later.
  engine::ui::RectTransform* fader = engine::ui::RectTransform::Create("Backdrop", rect);
  Stretch(fader);
  fader->gameObject()->AddComponent<engine::ui::Image>()->SetColor(backdrop);
  // Code that works from the window finds the bar here; WarningPopUp::Init, for one, reaches its
  // title label this way.
  window->back = bar;
  return bar;
}

engine::ui::Image* WindowTemplate::CreatePanel(engine::Transform* parent, engine::Vector2 size, engine::Color color) {
  auto* panel = Centred("Panel", parent, {0, 0}, size)->gameObject()->AddComponent<engine::ui::Image>();
  panel->SetColor(color);
  return panel;
}

engine::ui::Text* WindowTemplate::CreateLabel(const std::string& name, engine::Transform* parent,
                                              const std::string& text, engine::Vector2 position, engine::Vector2 size,
                                              int fontSize) {
  auto* label = Centred(name, parent, position, size)->gameObject()->AddComponent<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetColor(TextColor);
  // Labels let touches through, so a press on a button's text reaches the button's image beneath
  // it.
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

engine::ui::Text* WindowTemplate::CreateTermLabel(const std::string& name, engine::Transform* parent,
                                                  const std::string& term, engine::Vector2 position,
                                                  engine::Vector2 size, int fontSize) {
  engine::ui::Text* label =
      CreateLabel(name, parent, engine::LocalizationManager::GetTranslation(term), position, size, fontSize);
  // The translation passed above is fixed text; this component keeps the term, so the label can be
  // translated again when the language changes.
  label->gameObject()->AddComponent<engine::Localize>()->SetTerm(term);
  return label;
}

engine::ui::Button* WindowTemplate::CreateButtonWithText(const std::string& name, engine::Transform* parent,
                                                         const std::string& text, engine::Vector2 position,
                                                         engine::Vector2 size, engine::Action<> onClick) {
  engine::ui::RectTransform* rect = Centred(name, parent, position, size);
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor(ButtonColor);
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  // The image just added becomes the graphic the button tints to show its state.
  button->SetTargetGraphic(image);
  if (onClick) button->onClick().AddListener(std::move(onClick));
  // The label covers the whole button, and its font is 40% of the height, cut to a whole number: a
  // height of 100 gives 40.
  engine::ui::Text* label = CreateLabel("Label", rect, text, {0, 0}, size, static_cast<int>(size.y * 0.4f));
  label->SetColor(TextColor);
  return button;
}

engine::ui::Button* WindowTemplate::CreateButton(const std::string& name, engine::Transform* parent,
                                                 const std::string& term, engine::Vector2 position,
                                                 engine::Vector2 size, engine::Action<> onClick) {
  engine::ui::Button* button = CreateButtonWithText(name, parent, engine::LocalizationManager::GetTranslation(term),
                                                    position, size, std::move(onClick));
  // The text was created as a fixed string, so the term is attached afterwards to the child found
  // by name; if the names differed, the button would keep its first language.
  if (auto* label = button->transform()->Find("Label"))
    label->gameObject()->AddComponent<engine::Localize>()->SetTerm(term);
  return button;
}

}  // namespace GameCore::UI::WindowSystem
