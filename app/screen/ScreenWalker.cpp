#include "app/screen/ScreenWalker.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/objects/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Clock.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/UIInspector.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/physics/Collider2D.h"
#include "platform/ui/physics/IMouseHandler.h"

namespace App {
namespace {

using engine::GameObject;
using engine::Transform;
namespace ui = engine::ui;

const char* DayName(engine::DayOfWeek day) {
  static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return names[static_cast<int>(day)];
}

// A rectangle with no width or height shows nothing; other transforms have no size.
bool HasArea(const GameObject* go) {
  auto* rt = dynamic_cast<const ui::RectTransform*>(go->transform());
  if (!rt) return true;
  const engine::Rect r = rt->rect();
  return r.width > 0 && r.height > 0;
}

bool Shows(const ui::Graphic* g) { return g && g->IsDrawn() && g->effectiveAlpha() > 0 && HasArea(g->gameObject()); }

template <class T>
T* Enabled(const GameObject* go) {
  for (T* c : go->GetComponents<T>()) {
    auto* b = dynamic_cast<engine::Behaviour*>(c);
    if (!b || b->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

// How an object takes touches: pointer handlers (clicks, presses, drags,
// as controls, drag areas and scroll views have), which whatever lies on
// top stops, or mouse-style handlers of world objects, which the interface
// on top does not stop.
struct Touch {
  bool pointer = false;
  bool mouse = false;
};

Touch TouchOf(const GameObject* go) {
  Touch touch;
  for (const auto& c : go->components()) {
    auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
    if (!b || !b->IsAlive() || b->IsBeingDestroyed() || !b->isActiveAndEnabled()) continue;
    touch.pointer = touch.pointer || dynamic_cast<const ui::IPointerClickHandler*>(b) ||
                    dynamic_cast<const ui::IPointerDownHandler*>(b) || dynamic_cast<const ui::IBeginDragHandler*>(b) ||
                    dynamic_cast<const ui::IDragHandler*>(b);
    touch.mouse = touch.mouse || dynamic_cast<const ui::IMouseHandler*>(b);
  }
  return touch;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (const std::string& line : Lines(text)) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

// Whether `go` is hidden as a whole: inactive, under a disabled canvas, of
// zero scale or faded out.
bool Hidden(const GameObject* go) { return !ui::UIInspector::IsVisible(go); }

// The visible texts at and below a control, not those of controls inside it.
void CollectTexts(const GameObject* go, const GameObject* control, std::vector<std::string>& out) {
  if (Hidden(go)) return;
  if (go != control && (go->GetComponent<ui::Selectable>() || go->GetComponent<ui::Canvas>())) return;
  if (auto* text = Enabled<ui::Text>(go); text && Shows(text))
    if (std::string line = OneLine(text->displayedText()); !line.empty()) out.push_back(std::move(line));
  for (Transform* child : go->transform()->children()) CollectTexts(child->gameObject(), control, out);
}

// The pictures shown below a control (not its own background), for a label.
void CollectSprites(const GameObject* go, const GameObject* control, std::vector<std::string>& out) {
  if (Hidden(go)) return;
  if (go != control && (go->GetComponent<ui::Selectable>() || go->GetComponent<ui::Canvas>())) return;
  if (go != control)
    if (auto* image = Enabled<ui::Image>(go); image && Shows(image) && image->sprite())
      out.push_back(image->sprite()->name());
  for (Transform* child : go->transform()->children()) CollectSprites(child->gameObject(), control, out);
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

std::string ControlLabel(const GameObject* go) {
  std::vector<std::string> texts;
  CollectTexts(go, go, texts);
  if (!texts.empty()) return Join(texts, " | ");
  std::string label = ScreenWalker::CleanName(go->name());
  std::vector<std::string> sprites;
  CollectSprites(go, go, sprites);
  if (!sprites.empty()) label += " (" + Join(sprites, ", ") + ")";
  return label;
}

// Nested canvases below `go` (not inside another nested one), in hierarchy order.
void CollectNestedCanvases(const GameObject* go, bool isRoot, std::vector<ui::Canvas*>& out) {
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* canvas = go->GetComponent<ui::Canvas>()) {
      if (!canvas->enabled()) return;
      out.push_back(canvas);
      CollectNestedCanvases(go, true, out);
      return;
    }
  for (Transform* child : go->transform()->children()) CollectNestedCanvases(child->gameObject(), false, out);
}

class Walker {
 public:
  explicit Walker(TextScreen& screen) : screen_(screen) {}

  void WalkCanvas(const ui::Canvas* canvas) {
    TextScreen::Block block;
    block.title = ScreenWalker::CleanName(canvas->gameObject()->name());
    lines_ = &block.lines;
    inView_.clear();
    offScreen_ = 0;
    Visit(canvas->gameObject(), canvas->gameObject(), 0, false);
    // A scene seen through a camera (the hotel, zoomed) says what is in view.
    if (canvas->effectiveRenderMode() == ui::RenderMode::WorldSpace && offScreen_ > 0)
      block.title += inView_.empty() ? " (nothing in view)" : " (in view: " + Join(inView_, ", ") + ")";
    if (!block.lines.empty()) screen_.blocks.push_back(std::move(block));
  }

  void WalkWorld() {
    TextScreen::Block block;
    block.title = "World";
    lines_ = &block.lines;
    for (GameObject* root : engine::World::Get().AllRoots()) VisitWorld(root);
    if (!block.lines.empty()) screen_.blocks.push_back(std::move(block));
  }

 private:
  void Line(int indent, std::string text) { lines_->push_back(std::string(static_cast<size_t>(indent) * 2, ' ') + text); }

  int Number(GameObject* go, const std::string& label) {
    screen_.numbered.push_back({go, label});
    return static_cast<int>(screen_.numbered.size());
  }

  // `coverable`: a touch on top of it lands on what covers it.
  std::string Numbered(GameObject* go, const std::string& label, std::vector<std::string> marks,
                       bool coverable = true) {
    const auto point = ui::PointerInput::ScreenPointOf(go);
    if (!point || point->x < 0 || point->y < 0 || point->x > ui::Screen::width() || point->y > ui::Screen::height()) {
      marks.push_back("off screen");
      ++offScreen_;
    } else {
      std::string shown = label;
      if (shown.size() > 2 && shown.front() == '<' && shown.back() == '>') shown = shown.substr(1, shown.size() - 2);
      inView_.push_back(std::move(shown));
      if (coverable && !ui::PointerInput::IsReachable(go)) marks.push_back("covered");
    }
    std::string line = "[" + std::to_string(Number(go, label)) + "] " + label;
    if (!marks.empty()) line += " (" + Join(marks, ", ") + ")";
    return line;
  }

  // `inControl`: the texts here are already a control's label.
  void Visit(GameObject* go, const GameObject* blockRoot, int indent, bool inControl) {
    if (go != blockRoot && go->GetComponent<ui::Canvas>()) return;  // its own block, or not drawn
    if (Hidden(go)) return;
    const bool area = HasArea(go);

    if (auto* selectable = go->GetComponent<ui::Selectable>(); selectable && area) {
      std::vector<std::string> marks;
      if (!selectable->isActiveAndEnabled() || !selectable->IsInteractable()) marks.push_back("disabled");
      if (auto* field = dynamic_cast<ui::InputField*>(selectable)) {
        std::string shown = OneLine(field->text());
        if (shown.empty()) {
          auto* placeholder = dynamic_cast<ui::Text*>(field->placeholder());
          const std::string hint = placeholder ? OneLine(placeholder->displayedText()) : "";
          shown = "(" + (hint.empty() ? std::string("empty") : hint) + ")";
        }
        if (field->isFocused()) shown += "_";
        const std::string label = ScreenWalker::CleanName(go->name());
        Line(indent, Numbered(go, label, marks) + ": " + shown);
        return;
      }
      std::string label = ControlLabel(go);
      if (auto* toggle = dynamic_cast<ui::Toggle*>(selectable)) {
        std::string line = Numbered(go, label, marks);
        const size_t afterNumber = line.find(']') + 2;
        line.insert(afterNumber, toggle->isOn() ? "[x] " : "[ ] ");
        Line(indent, std::move(line));
      } else {
        Line(indent, Numbered(go, label, marks));
      }
      VisitChildren(go, blockRoot, indent + 1, true);
      return;
    }

    if (TouchOf(go).pointer && area) {
      Line(indent, Numbered(go, "<" + ScreenWalker::CleanName(go->name()) + ">", {}));
      VisitChildren(go, blockRoot, indent + 1, inControl);
      return;
    }

    if (!inControl)
      if (auto* text = Enabled<ui::Text>(go); text && Shows(text))
        for (std::string& line : Lines(text->displayedText())) Line(indent, std::move(line));
    if (auto* image = Enabled<ui::Image>(go); image && image->type() == ui::Image::Type::Filled && Shows(image))
      Line(indent, ScreenWalker::Bar(image->fillAmount()));
    VisitChildren(go, blockRoot, indent, inControl);
  }

  void VisitChildren(GameObject* go, const GameObject* blockRoot, int indent, bool inControl) {
    // A copy: nothing changes while the screen is read, but stay safe.
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) Visit(child->gameObject(), blockRoot, indent, inControl);
  }

  void VisitWorld(GameObject* go) {
    if (!go->activeInHierarchy() || go->GetComponent<ui::Canvas>()) return;
    const Touch touch = TouchOf(go);
    if (Enabled<ui::Collider2D>(go) && (touch.mouse || touch.pointer) && !Hidden(go)) {
      if (auto p = ui::PointerInput::ScreenPointOf(go);
          p && p->x >= 0 && p->y >= 0 && p->x <= ui::Screen::width() && p->y <= ui::Screen::height())
        Line(0, Numbered(go, "<" + ScreenWalker::CleanName(go->name()) + ">", {}, !touch.mouse));
    }
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) VisitWorld(child->gameObject());
  }

  TextScreen& screen_;
  std::vector<std::string>* lines_ = nullptr;
  // The numbered items of the block being walked: in view, and how many are not.
  std::vector<std::string> inView_;
  int offScreen_ = 0;
};

}  // namespace

std::string ScreenWalker::CleanName(const std::string& name) {
  static const std::string clone = "(Clone)";
  std::string out = name;
  while (out.size() >= clone.size() && out.compare(out.size() - clone.size(), clone.size(), clone) == 0)
    out.resize(out.size() - clone.size());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? name : out;
}

std::string ScreenWalker::SecondsLeft(double seconds) {
  const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::ceil(seconds - 1e-6)) : 0;
  const long long h = total / 3600, m = total / 60 % 60, sec = total % 60;
  if (h > 0) return std::to_string(h) + " h" + (m > 0 ? " " + std::to_string(m) + " min" : "");
  if (m > 0) return std::to_string(m) + " min" + (sec > 0 ? " " + std::to_string(sec) + " s" : "");
  return std::to_string(sec) + " s";
}

std::string ScreenWalker::Bar(float fill) {
  constexpr int cells = 10;
  fill = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
  const int full = static_cast<int>(std::lround(fill * cells));
  const int percent = static_cast<int>(std::lround(fill * 100));
  return "[" + std::string(static_cast<size_t>(full), '#') + std::string(static_cast<size_t>(cells - full), '-') +
         "] " + std::to_string(percent) + "%";
}

TextScreen ScreenWalker::Capture() {
  ui::UISystem::Refresh();
  TextScreen screen;
  const engine::DateTime now = engine::Clock::Now();
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  screen.header = (scene.empty() ? std::string("(no scene)") : scene) + " | " + DayName(now.DayOfWeek()) + " " +
                  now.ToString();

  // Canvases bottom first, each root followed by the canvases nested in it.
  std::vector<ui::Canvas*> layers;
  for (ui::Canvas* root : ui::Canvas::RootCanvasesInDrawOrder()) {
    layers.push_back(root);
    CollectNestedCanvases(root->gameObject(), true, layers);
  }
  Walker walker(screen);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) walker.WalkCanvas(*it);
  walker.WalkWorld();
  return screen;
}

}  // namespace App
