#include "app/screen/ScreenWalker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <sstream>

#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowBack.h"
#include "hotel/tutorial/components/TutorialHint.h"
#include "platform/anim/video/VideoPlayer.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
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

// The unit of a crystal price shown without its icon (a crystal gate's label).
constexpr const char* CrystalsTerm = "Labels/CRYSTALS";
// What the symbols of buttons mean ("Symbols/X": close), by symbol.
constexpr const char* SymbolTerms = "Symbols/";
// What the player is in, by scene ("Scenes/Main": the hotel).
constexpr const char* SceneTerms = "Scenes/";
// A button or area that shows nothing to read.
constexpr const char* BlankTerm = "Labels/BLANK";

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

std::string Trimmed(std::string text, const char* chars = " ") {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// A term's translation with its arguments; the term itself when it has none.
std::string Words(const std::string& term, const std::vector<std::string>& arguments = {}) {
  std::string format;
  if (!engine::LocalizationManager::TryGetTranslation(term, format)) format = term;
  std::vector<engine::FormatArg> args(arguments.begin(), arguments.end());
  try {
    return engine::FormatComposite(format, args);
  } catch (const std::exception&) {
    return format;
  }
}

// A picture's meaning beside an amount: "600" with "{0} coins" is "600 coins";
// a meaning without a place for the amount follows it.
std::string WithAmount(const std::string& term, const std::string& amount) {
  std::string format;
  if (!engine::LocalizationManager::TryGetTranslation(term, format)) format = term;
  if (format.find("{0}") == std::string::npos) return amount + " " + format;
  return Words(term, {amount});
}

// A picture's meaning on its own: "{0} coins" is "coins".
std::string Alone(const std::string& term) { return Trimmed(Words(term, {""}), " :"); }

// Whether a text is an amount that a picture beside it qualifies: "600",
// "1,8 K", "+1%", "X1.1", "$40", "30 min", "00:29:57"; a number with at most
// one short word after it (a scale or a unit), not a sentence that starts
// with one.
bool IsAmount(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-' || text[i] == '$' || text[i] == 'X' || text[i] == 'x')) ++i;
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  while (i < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',' || text[i] == '.' || text[i] == ':'))
    ++i;
  if (i < text.size() && text[i] == '%') ++i;
  if (i < text.size() && text[i] == ' ') ++i;
  // The word of letters in any script ("min", "мин"), in glyphs.
  size_t glyphs = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(c) && c < 0x80) return false;
    if ((c & 0xC0) != 0x80) ++glyphs;
  }
  return glyphs <= 3;
}

// Where the amount at the end of a text begins ("You won: 900", "Spin for
// 1,8 K"), or npos when the text does not end with one.
size_t AmountAtEnd(const std::string& text) {
  for (size_t start = 0; start < text.size(); start = text.find(' ', start) + 1) {
    if (IsAmount(text.substr(start))) return start;
    if (text.find(' ', start) == std::string::npos) break;
  }
  return std::string::npos;
}

// Whether `go` is hidden as a whole: inactive, under a disabled canvas, of
// zero scale or faded out. A group fading out under half its opacity counts
// as gone already, so that of a card turning from one side to the other only
// the side it turns to shows.
bool Hidden(const GameObject* go) {
  if (!ui::UIInspector::IsVisible(go)) return true;
  if (auto* group = go->GetComponent<ui::CanvasGroup>())
    if (group->alpha() < 0.5f && engine::Tweens::IsTweening(group)) return true;
  return false;
}

const ui::AccessibleLabel* LabelOf(const GameObject* go) { return go->GetComponent<ui::AccessibleLabel>(); }

// Whether an object has a label that says something (an emptied one does not).
bool HasLabel(const GameObject* go) {
  const ui::AccessibleLabel* label = LabelOf(go);
  return label && !label->term.empty();
}

// The term of what a shown image means: its own label, else its sprite's.
std::string MeaningOf(const GameObject* go) {
  auto* image = Enabled<ui::Image>(go);
  if (!image || !Shows(image)) return {};
  if (const ui::AccessibleLabel* label = LabelOf(go); label && !label->term.empty()) return label->term;
  return image->sprite() ? image->sprite()->label() : std::string();
}

// What a button or area that shows nothing readable is called: its name is
// for the code, not for the player.
std::string Blank() { return Words(BlankTerm); }

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

engine::Vector2 CentreOf(const GameObject* go) {
  const engine::Vector3 p = go->transform()->position();
  return {p.x, p.y};
}

// A text with the unit of its amount: "You won: 900" with "{0} coins" is
// "You won: 900 coins"; a text that ends with no amount stays as it is.
std::string WithUnit(const std::string& term, const std::string& text) {
  const size_t start = AmountAtEnd(text);
  if (start == std::string::npos) return text;
  return text.substr(0, start) + WithAmount(term, text.substr(start));
}

// Whether a label names the unit of the amount its text shows: a term with
// a place for the amount and no amount of its own.
bool IsUnitLabel(const ui::AccessibleLabel* label) {
  std::string format;
  if (!label->arguments.empty() || !engine::LocalizationManager::TryGetTranslation(label->term, format)) return false;
  return format.find("{0") != std::string::npos;
}

// What a shown text says on one line: its label (or its amount with the
// label's unit), else its text.
std::string TextLine(const GameObject* go, const ui::Text* text) {
  if (const ui::AccessibleLabel* label = LabelOf(go); label && !label->term.empty()) {
    if (IsUnitLabel(label)) return WithUnit(label->term, OneLine(text->displayedText()));
    return Words(label->term, label->arguments);
  }
  return OneLine(text->displayedText());
}

// The visible texts at and below a control, not those of controls inside it.
void CollectTexts(const GameObject* go, const GameObject* control, std::vector<std::string>& out) {
  if (Hidden(go)) return;
  if (go != control && (go->GetComponent<ui::Selectable>() || go->GetComponent<ui::Canvas>())) return;
  if (auto* text = Enabled<ui::Text>(go); text && Shows(text))
    if (std::string line = TextLine(go, text); !line.empty()) out.push_back(std::move(line));
  for (Transform* child : go->transform()->children()) CollectTexts(child->gameObject(), control, out);
}

// The title a window shows on its bar, when it shows one.
const ui::Text* ShownTitle(const GameObject* layer) {
  auto* window = layer->GetComponent<GameCore::UI::WindowSystem::UIWindow>();
  const auto* bar = window ? window->back.get() : nullptr;
  const ui::Text* title = bar ? bar->tittleLbl.get() : nullptr;
  if (!title || !title->isActiveAndEnabled() || !Shows(title) || Hidden(title->gameObject())) return nullptr;
  return TextLine(title->gameObject(), title).empty() ? nullptr : title;
}

// The meanings of the pictures shown below a control (not its own background).
void CollectPictures(const GameObject* go, const GameObject* control, std::vector<std::string>& meanings) {
  if (Hidden(go)) return;
  if (go != control && (go->GetComponent<ui::Selectable>() || go->GetComponent<ui::Canvas>())) return;
  if (go != control)
    if (std::string meaning = MeaningOf(go); !meaning.empty()) meanings.push_back(std::move(meaning));
  for (Transform* child : go->transform()->children()) CollectPictures(child->gameObject(), control, meanings);
}

// Whether a button's text is a symbol rather than a word: no letter or
// digit, one glyph ("?", "<", "\u25B2").
bool IsSymbol(const std::string& text) {
  if (text.empty() || text.size() > 4) return false;
  return std::none_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A button shown by a symbol with what the symbol means: "X (close)".
std::string WithMeaningOfSymbol(const std::string& label) {
  std::string meaning;
  if (!engine::LocalizationManager::TryGetTranslation(SymbolTerms + label, meaning)) return label;
  return label + " (" + meaning + ")";
}

std::string ControlLabel(const GameObject* go) {
  std::vector<std::string> texts, meanings;
  CollectTexts(go, go, texts);
  if (const ui::AccessibleLabel* label = LabelOf(go); label && !label->term.empty()) {
    // The label names the control, what it shows follows ("Bottle 3 | $10");
    // a symbol keeps its place before what the label says it does ("< (previous picture)").
    const std::string name = Words(label->term, label->arguments);
    if (texts.size() == 1 && IsSymbol(texts.front())) return texts.front() + " (" + name + ")";
    texts.insert(texts.begin(), name);
    return Join(texts, " | ");
  }
  CollectPictures(go, go, meanings);
  // A crystal gate's price is in crystals, with or without the picture.
  if (meanings.empty())
    if (auto* gate = go->GetComponent<GameCore::UI::IAPRequestButton>(); gate && gate->gemsAmount > 0)
      meanings.push_back(CrystalsTerm);
  if (!texts.empty()) {
    std::string label = Join(texts, " | ");
    // The amount at the end of the label takes the one picture's unit: "Spin for 20 crystals".
    if (meanings.size() == 1) label = WithUnit(meanings.front(), label);
    return WithMeaningOfSymbol(label);
  }
  std::vector<std::string> words;
  for (const std::string& meaning : meanings) words.push_back(Alone(meaning));
  if (!words.empty()) return Join(words, ", ");
  return Blank();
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

// A video playing on `go`: "video playing, 12 s left".
std::string VideoLine(const GameObject* go) {
  auto* player = Enabled<engine::VideoPlayer>(go);
  if (!player || !player->isPlaying()) return {};
  const engine::VideoClip* clip = player->clip();
  if (!clip || player->isLooping() || player->playbackSpeed() <= 0) return "video playing";
  return "video playing, " +
         ScreenWalker::SecondsLeft((clip->length() - player->time()) / player->playbackSpeed()) + " left";
}

class Walker {
 public:
  explicit Walker(TextScreen& screen) : screen_(screen) {
    // Hints point at what they belong to (the control or touchable area they
    // are on, or lie in): they are printed beside it.
    for (GameObject* root : engine::World::Get().AllRoots())
      for (const Tutorial::TutorialHint* hint : root->GetComponentsInChildren<Tutorial::TutorialHint>(true)) {
        GameObject* shown = hint->hint.get();
        const GameObject* owner = hint->gameObject();
        while (owner && !owner->GetComponent<ui::Selectable>() && !TouchOf(owner).pointer)
          owner = owner->transform()->parent() ? owner->transform()->parent()->gameObject() : nullptr;
        if (!shown || !owner || shown == owner) continue;
        hints_[owner].push_back(shown);
        hintObjects_.insert(shown);
      }
  }

  // The layers that cover the whole screen, above every canvas: the store's
  // payment window and a rewarded video.
  void WalkCovers() {
    if (const engine::Product* pending = engine::Store::pendingProduct()) {
      TextScreen::Block block;
      block.title = "Store";
      const auto& meta = pending->metadata();
      std::string what = ScreenWalker::ProductName(*pending);
      if (!meta.localizedPriceString.empty()) what += " for " + meta.localizedPriceString;
      block.lines.push_back("Payment of " + what + " is waiting: type 'store approve' to pay, 'store fail' to cancel");
      screen_.blocks.push_back(std::move(block));
      covered_ = true;
    }
    if (engine::AdMediation::IsShowing()) {
      TextScreen::Block block;
      block.title = "Rewarded video";
      const double left = engine::AdMediation::showingSecondsLeft();
      block.lines.push_back(left >= 0 ? "video playing, " + ScreenWalker::SecondsLeft(left) + " left"
                                      : "video playing");
      screen_.blocks.push_back(std::move(block));
      covered_ = true;
    }
  }

  void WalkCanvas(const ui::Canvas* canvas) {
    TextScreen::Block block;
    block.layer = canvas->gameObject();
    block.title = ScreenWalker::TitleOf(canvas->gameObject());
    // A window's title heads its block: not printed again below it.
    if (const ui::Text* title = ShownTitle(canvas->gameObject())) named_.insert(title->gameObject());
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

  // The shown hints that point at `go`: "  <- Tap here".
  std::string HintsOf(const GameObject* go) const {
    auto it = hints_.find(go);
    if (it == hints_.end()) return {};
    std::vector<std::string> texts;
    for (const GameObject* hint : it->second)
      if (!Hidden(hint)) CollectTexts(hint, hint, texts);
    return texts.empty() ? std::string() : "  <- " + Join(texts, " | ");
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
      if (covered_ || (coverable && !ui::PointerInput::IsReachable(go))) marks.push_back("covered");
    }
    std::string line = "[" + std::to_string(Number(go, label)) + "] " + label;
    if (!marks.empty()) line += " (" + Join(marks, ", ") + ")";
    return line + HintsOf(go);
  }

  // The first text shown below a touchable area (outside nested controls),
  // when it names something: a word and not an amount, or a number whose
  // label says what it is ("Room 3" for the "3" on a room's card), not an
  // amount of a unit.
  static const GameObject* NameText(const GameObject* area) {
    bool seen = false;
    const GameObject* found = FirstText(area, area, seen);
    if (!found) return nullptr;
    if (const ui::AccessibleLabel* label = LabelOf(found); label && !label->term.empty())
      return IsUnitLabel(label) ? nullptr : found;
    return IsAmount(OneLine(Enabled<ui::Text>(found)->displayedText())) ? nullptr : found;
  }
  static const GameObject* FirstText(const GameObject* go, const GameObject* area, bool& seen) {
    if (seen || Hidden(go)) return nullptr;
    if (go != area && (go->GetComponent<ui::Selectable>() || go->GetComponent<ui::Canvas>())) return nullptr;
    if (auto* text = Enabled<ui::Text>(go); text && Shows(text) && !OneLine(text->displayedText()).empty()) {
      seen = true;
      return go;
    }
    for (Transform* child : go->transform()->children())
      if (const GameObject* found = FirstText(child->gameObject(), area, seen)) return found;
    return nullptr;
  }

  // The amounts among `go`'s children that a picture beside them qualifies:
  // each amount takes the meaning of the picture nearest to it.
  void PairAmounts(const GameObject* go) {
    std::vector<const GameObject*> amounts;
    std::vector<std::pair<const GameObject*, std::string>> pictures;
    for (Transform* child : go->transform()->children()) {
      const GameObject* c = child->gameObject();
      if (Hidden(c) || c->GetComponent<ui::Selectable>() || hintObjects_.count(c)) continue;
      if (auto* text = Enabled<ui::Text>(c); text && Shows(text) && !HasLabel(c) &&
                                             IsAmount(OneLine(text->displayedText())))
        amounts.push_back(c);
      else if (std::string meaning = MeaningOf(c); !meaning.empty() && !TouchOf(c).pointer)
        pictures.emplace_back(c, std::move(meaning));
    }
    for (const GameObject* amount : amounts) {
      const std::string* nearest = nullptr;
      float best = 0;
      for (const auto& [picture, meaning] : pictures) {
        const float d = (CentreOf(amount) - CentreOf(picture)).magnitude();
        if (!nearest || d < best) nearest = &meaning, best = d;
      }
      if (nearest) units_[amount] = *nearest;
    }
  }

  // `inControl`: the texts here are already a control's label.
  void Visit(GameObject* go, const GameObject* blockRoot, int indent, bool inControl) {
    if (go != blockRoot && go->GetComponent<ui::Canvas>()) return;  // its own block, or not drawn
    if (Hidden(go) || hintObjects_.count(go) || named_.count(go)) return;
    const bool area = HasArea(go);
    if (std::string video = VideoLine(go); !video.empty()) Line(indent, std::move(video));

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
        // Named by its label; a field without one shows only its text or hint.
        const ui::AccessibleLabel* name = LabelOf(go);
        if (!name || name->term.empty()) {
          Line(indent, Numbered(go, shown, marks));
        } else {
          Line(indent, Numbered(go, Words(name->term, name->arguments), marks) + ": " + shown);
        }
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
      // Named by its label, else by the first text it shows (a name, not an
      // amount), else by its object's name; what else it shows lies below.
      if (const ui::AccessibleLabel* label = LabelOf(go); label && !label->term.empty()) {
        Line(indent, Numbered(go, "<" + Words(label->term, label->arguments) + ">", {}));
        VisitChildren(go, blockRoot, indent + 1, inControl);
      } else if (const GameObject* name = NameText(go)) {
        named_.insert(name);
        Line(indent, Numbered(go, "<" + TextLine(name, Enabled<ui::Text>(name)) + ">", {}));
        VisitChildren(go, blockRoot, indent + 1, inControl);
      } else {
        Line(indent, Numbered(go, "<" + Blank() + ">", {}));
        VisitChildren(go, blockRoot, indent + 1, inControl);
      }
      return;
    }

    if (!inControl)
      if (auto* text = Enabled<ui::Text>(go); text && Shows(text)) {
        if (const ui::AccessibleLabel* label = LabelOf(go); label && !label->term.empty()) {
          if (std::string line = TextLine(go, text); !line.empty()) Line(indent, std::move(line));
        } else if (auto unit = units_.find(go); unit != units_.end()) {
          Line(indent, WithAmount(unit->second, OneLine(text->displayedText())));
        } else {
          for (std::string& line : Lines(text->displayedText())) Line(indent, std::move(line));
        }
      }
    if (auto* image = Enabled<ui::Image>(go); image && image->type() == ui::Image::Type::Filled && Shows(image))
      Line(indent, ScreenWalker::Bar(image->fillAmount()));
    VisitChildren(go, blockRoot, indent, inControl);
  }

  void VisitChildren(GameObject* go, const GameObject* blockRoot, int indent, bool inControl) {
    if (!inControl) PairAmounts(go);
    // A copy: nothing changes while the screen is read, but stay safe.
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) Visit(child->gameObject(), blockRoot, indent, inControl);
  }

  void VisitWorld(GameObject* go) {
    if (!go->activeInHierarchy() || go->GetComponent<ui::Canvas>()) return;
    const Touch touch = TouchOf(go);
    if (Enabled<ui::Collider2D>(go) && (touch.mouse || touch.pointer) && !Hidden(go)) {
      if (auto p = ui::PointerInput::ScreenPointOf(go);
          p && p->x >= 0 && p->y >= 0 && p->x <= ui::Screen::width() && p->y <= ui::Screen::height()) {
        const ui::AccessibleLabel* label = LabelOf(go);
        const std::string name = label && !label->term.empty() ? Words(label->term, label->arguments) : Blank();
        Line(0, Numbered(go, "<" + name + ">", {}, !touch.mouse));
      }
    }
    const std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) VisitWorld(child->gameObject());
  }

  TextScreen& screen_;
  std::vector<std::string>* lines_ = nullptr;
  // The numbered items of the block being walked: in view, and how many are not.
  std::vector<std::string> inView_;
  int offScreen_ = 0;
  // A layer covers the whole screen: every touch lands on it.
  bool covered_ = false;
  std::map<const GameObject*, std::vector<const GameObject*>> hints_;
  std::set<const GameObject*> hintObjects_;
  // Texts that name the touchable area they lie in: not printed again.
  std::set<const GameObject*> named_;
  // Amounts and the meaning of the picture beside them.
  std::map<const GameObject*, std::string> units_;
};

}  // namespace

std::string ScreenWalker::TitleOf(const GameObject* layer) {
  if (const ui::Text* title = ShownTitle(layer)) return TextLine(title->gameObject(), title);
  if (const ui::AccessibleLabel* label = LabelOf(layer); label && !label->term.empty())
    return Words(label->term, label->arguments);
  return CleanName(layer->name());
}

std::string ScreenWalker::SceneTitle(const std::string& scene) {
  if (scene.empty()) return "(no scene)";
  std::string title;
  return engine::LocalizationManager::TryGetTranslation(SceneTerms + scene, title) ? title : scene;
}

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

std::string ScreenWalker::ProductName(const engine::Product& product) {
  const std::string& title = product.metadata().localizedTitle;
  return title.empty() ? product.definition().id : title;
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
  screen.header = SceneTitle(engine::SceneManager::GetActiveScene().name()) + " | " + DayName(now.DayOfWeek()) + " " +
                  now.ToString();

  // Canvases bottom first, each root followed by the canvases nested in it.
  std::vector<ui::Canvas*> layers;
  for (ui::Canvas* root : ui::Canvas::RootCanvasesInDrawOrder()) {
    layers.push_back(root);
    CollectNestedCanvases(root->gameObject(), true, layers);
  }
  Walker walker(screen);
  walker.WalkCovers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) walker.WalkCanvas(*it);
  walker.WalkWorld();
  return screen;
}

}  // namespace App
