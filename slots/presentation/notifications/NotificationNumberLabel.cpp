/*
 * Shows an integer as a row of pooled images and animates that row. SetValue does the central
 * work: it hands the former items back to the pool, formats the number and pops an item for each
 * character. MakeAnimationIncrease calls it on every step of a 0 to 1 tween, and
 * MakeAnimIncreaseWithScale joins that count with a scale in one sequence. Alpha, scale and offset
 * belong to the canvas group and label transform, not to the items, so they survive each rebuild.
 */
#include "slots/presentation/notifications/NotificationNumberLabel.h"

#include <cmath>

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/core/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"
#include "slots/model/MoneyFormatter.h"

namespace Tavrin::MiniGames::Slots::Notifications {
namespace {

// The characters of a UTF-8 text, each as its code point.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length and each following byte adds six bits. For C2 A0, C2
    // >> 5 is 6, so the length is 2 and cp starts at 2; then (2 << 6) | 0x20 gives U+00A0, a
    // no-break space. A sequence cut off by the end of the text stops early in the inner loop.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009'; }

}  // namespace

void NotificationNumberLabel::SetValue(int value, bool isMoney) {
  GameCore::Pool::ScenePoolManager* pool = _poolManager.Value();
  // The list is moved out and cleared first, so m_spawnedItems holds no item that is already back
  // in the pool.
  const std::vector<NotificationNumberItem*> items = std::move(m_spawnedItems);
  m_spawnedItems.clear();
  for (NotificationNumberItem* item : items)
    if (item && pool) pool->Push(item->Group(), item);
  if (engine::GameObject* dollar = m_dollarItem.get()) dollar->SetActive(value >= 0 && isMoney);
  if (value < 0) return;
  if (!pool) {
    engine::Log::Warning("[NotificationNumberLabel] No scene pool: the number is not shown");
    return;
  }
  auto sprite = [this](size_t index) -> engine::Sprite* {
    return index < m_spriteNumbers.size() ? m_spriteNumbers[index].get() : nullptr;
  };
  // A text of "1", a blank and "250" would take 231 + 98 + 3 * 231 = 1022 units of width. Other
  // characters still get an item, but with width 0 and no image.
  for (char32_t c : CodePoints(UI::Utils::MoneyFormatter::ConvertValueToN1Format(value))) {
    float width = 0;
    engine::Sprite* image = nullptr;
    if (c >= U'0' && c <= U'9') {
      width = NUMBER_WIDHT;
      image = sprite(static_cast<size_t>(c - U'0'));
    } else if (IsBlank(c)) {
      width = COMMA_WIDTH;
      image = sprite(COMMA_INDEX);
    }
    auto* item = pool->PopOrCreate<NotificationNumberItem>(NotificationNumberItem::GroupName);
    if (!item) continue;
    // The parent comes before Initialize, which moves the item to the end of its siblings; this
    // keeps the characters in reading order.
    item->transform()->SetParent(m_labelTransform ? static_cast<engine::Transform*>(m_labelTransform.get()) : transform());
    item->Initialize(width, image);
    m_spawnedItems.push_back(item);
  }
}

engine::Tween NotificationNumberLabel::MakeAnimationIncrease(int value, bool isMoney, float duration) {
  // The callbacks hold a Ref instead of a bare pointer, so they can find the label gone and do
  // nothing.
  engine::Ref<NotificationNumberLabel> self(this);
  engine::Tween count = engine::Tweens::Float(0, 1, duration, [self, value, isMoney](float progress) {
    // Truncation keeps the count from running ahead: 15 at progress 0.5 shows 7, not 8.
    if (NotificationNumberLabel* label = self.get())
      label->SetValue(static_cast<int>(std::trunc(static_cast<double>(value) * progress)), isMoney);
  });
  count.SetEase(engine::Ease::Linear);
  count.SetTarget(this);
  // Writes the exact target at the end, whatever the last progress step produced.
  count.OnComplete(engine::Action<>([self, value, isMoney] {
    if (NotificationNumberLabel* label = self.get()) label->SetValue(value, isMoney);
  }));
  return count;
}

engine::Tween NotificationNumberLabel::MakeAnimIncreaseWithScale(int value, float startScale, float endScale,
                                                                 float duration, bool isMoney) {
  engine::Ref<engine::ui::RectTransform> rect = m_labelTransform;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  // The start scale is set at time 0 and the tweens begin just after it, so the scale tween starts
  // from startScale and not from the transform's earlier scale.
  sequence.InsertCallback(0, engine::Action<>([rect, startScale] {
    if (engine::ui::RectTransform* r = rect.get()) r->SetLocalScale(engine::Vector3::one() * startScale);
  }));
  sequence.Insert(0.0001f, MakeAnimationIncrease(value, isMoney, duration));
  if (engine::ui::RectTransform* r = rect.get())
    sequence.Insert(0.0001f, engine::TransformTweens::Scale(r, endScale, duration));
  return sequence;
}

engine::Tween NotificationNumberLabel::MakeFadeAnimation(float target, float duration) {
  if (engine::ui::CanvasGroup* group = m_canvasGroup.get()) return engine::ui::UITweens::Fade(group, target, duration);
  // An empty interval of the same length keeps the timing of a sequence that contains this fade.
  return engine::Tweens::NewSequence().AppendInterval(duration);
}

engine::Tween NotificationNumberLabel::MakeFadeAnimation(float start, float target, float duration) {
  // The start alpha applies at once, when the tween is made, and not when a surrounding sequence
  // reaches it.
  SetAlpha(start);
  return MakeFadeAnimation(target, duration);
}

void NotificationNumberLabel::SetAlpha(float alpha) {
  if (engine::ui::CanvasGroup* group = m_canvasGroup.get()) group->SetAlpha(alpha);
}

float NotificationNumberLabel::Alpha() const {
  engine::ui::CanvasGroup* group = m_canvasGroup.get();
  // Without a canvas group nothing dims the label, so it counts as fully visible.
  return group ? group->alpha() : 1.0f;
}

void NotificationNumberLabel::ResetScale() {
  if (engine::ui::RectTransform* r = m_labelTransform.get()) r->SetLocalScale(engine::Vector3::one());
}

void NotificationNumberLabel::SetAxisYOffset(float offset) {
  if (engine::ui::RectTransform* r = m_labelTransform.get()) {
    engine::Vector2 position = r->anchoredPosition();
    position.y = offset;
    r->SetAnchoredPosition(position);
  }
}

bool NotificationNumberLabel::DollarShown() const {
  engine::GameObject* dollar = m_dollarItem.get();
  return dollar && dollar->activeSelf();
}

int NotificationNumberLabel::ShownValue() const {
  if (m_spawnedItems.empty()) return -1;
  long long value = 0;
  for (NotificationNumberItem* item : m_spawnedItems) {
    engine::Sprite* icon = item ? item->Icon() : nullptr;
    // Only the ten digit images are compared, so separators and items without an image add
    // nothing. Icons 1, separator, 2, 5, 0 build up 1, 12, 125, 1250.
    for (int d = 0; d < 10 && icon; ++d)
      if (d < static_cast<int>(m_spriteNumbers.size()) && m_spriteNumbers[d].get() == icon) value = value * 10 + d;
  }
  return static_cast<int>(value);
}

NotificationNumberLabel* NotificationNumberLabel::Create(engine::Transform* parent, const std::string& name) {
  engine::GameObject* object = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
  auto* label = object->AddComponent<NotificationNumberLabel>();
  label->m_labelTransform = static_cast<engine::ui::RectTransform*>(object->transform());
  label->m_canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
  // The dollar sign is made before any digit item, and since items move to the end of the
  // siblings, it stays first in the row.
  engine::GameObject* dollar = engine::GameObject::CreateWith<engine::ui::RectTransform>("Dollar", object->transform());
  dollar->AddComponent<engine::ui::Image>();
  dollar->SetActive(false);
  label->m_dollarItem = dollar;
  for (int i = 0; i <= COMMA_INDEX; ++i)
    label->m_spriteNumbers.emplace_back(
        engine::Sprite::Create(i < COMMA_INDEX ? "NotificationDigit" + std::to_string(i) : "NotificationSeparator",
                               {i < COMMA_INDEX ? NUMBER_WIDHT : COMMA_WIDTH, 300}));
  return label;
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
