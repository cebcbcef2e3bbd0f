#pragma once
// Pieces of window templates built in code. A window is a full-screen
// rectangle under the manager's canvas, with a canvas of its own (so the
// terminal front end shows it as a layer of its own), a canvas group and the
// window component; its bar stretches over it and holds the backdrop image first
// (the animated windows fade it in) and then the panel with the window's
// labels and buttons. Buttons carry their label as a child text, so the
// terminal front end shows them with it.
//
//   auto* popup = WindowTemplate::CreateRoot<WarningPopUp>("WarningPopUp");
//   WindowBack* bar = WindowTemplate::CreateBar(popup);
//   auto* panel = WindowTemplate::CreatePanel(bar->transform(), {900, 560});
//   WindowTemplate::CreateButton("OkButton", panel->transform(), "Buttons/OK", {0, -200}, {320, 100},
//                                engine::Bind<&WarningPopUp::OnOkClick>(popup));
#include <string>

#include "framework/ui/window/UIWindow.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {

class WindowBack;

class WindowTemplate {
 public:
  static constexpr engine::Color BackdropColor{0, 0, 0, 0};
  static constexpr engine::Color PanelColor{0.16f, 0.12f, 0.22f, 1};
  static constexpr engine::Color ButtonColor{0.85f, 0.55f, 0.2f, 1};
  static constexpr engine::Color TextColor{1, 1, 1, 1};

  // The window object: a rectangle filling its parent, with a nested canvas,
  // a canvas group and the window component, whose windowKey is set.
  template <class T>
  static T* CreateRoot(const std::string& windowKey) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(windowKey);
    Stretch(rect);
    rect->gameObject()->AddComponent<engine::ui::Canvas>();
    rect->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    T* window = rect->gameObject()->AddComponent<T>();
    window->windowKey = windowKey;
    return window;
  }

  // The window's bar over the whole window, with a full-screen backdrop
  // image of `backdrop` colour as its first child; set as the window's bar.
  static WindowBack* CreateBar(UIWindow* window, engine::Color backdrop = BackdropColor);
  // A centred panel.
  static engine::ui::Image* CreatePanel(engine::Transform* parent, engine::Vector2 size,
                                        engine::Color color = PanelColor);
  // A centred label at `position` of its parent's centre showing `text`.
  static engine::ui::Text* CreateLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                                       engine::Vector2 position, engine::Vector2 size, int fontSize);
  // The same showing the translation of a term, again after each language change.
  static engine::ui::Text* CreateTermLabel(const std::string& name, engine::Transform* parent,
                                           const std::string& term, engine::Vector2 position, engine::Vector2 size,
                                           int fontSize);
  // A button with the translation of `term` as its child label "Label".
  static engine::ui::Button* CreateButton(const std::string& name, engine::Transform* parent,
                                          const std::string& term, engine::Vector2 position, engine::Vector2 size,
                                          engine::Action<> onClick);
  // The same with a fixed label (a symbol such as "X").
  static engine::ui::Button* CreateButtonWithText(const std::string& name, engine::Transform* parent,
                                                  const std::string& text, engine::Vector2 position,
                                                  engine::Vector2 size, engine::Action<> onClick);

  // Anchors a rectangle to fill its parent.
  static void Stretch(engine::ui::RectTransform* rect);
};

}  // namespace GameCore::UI::WindowSystem
