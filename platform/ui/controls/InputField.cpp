/*
 * Funnels typing, backspace, limit changes and direct sets through SetTextInternal, which filters
 * the text, refreshes the label and raises the change event. An edit runs from ActivateInputField,
 * which saves the text, to DeactivateInputField, which restores it after a cancel and raises
 * onEndEdit. Selection, clicks, submit, cancel and disabling all lead into that pair, and focused_
 * keeps repeated calls from starting or ending an edit twice.
 */
#include "platform/ui/controls/InputField.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Text.h"

namespace engine::ui {
namespace {

// The prefix of at most `limit` code points, never cutting one in two.
std::string Truncate(std::string_view s, int limit) {
  if (limit <= 0) return std::string(s);
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes of UTF-8 don't count. With limit 2, "aéb" is cut before the b, keeping
    // three bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count == limit) return std::string(s.substr(0, i));
    ++count;
  }
  return std::string(s);
}

// One line: no line breaks, tabs or NULs.
std::string Clean(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\n' && c != '\r' && c != '\t' && c != '\0') out.push_back(c);
  return out;
}

}  // namespace

void InputField::SetTextInternal(std::string_view text, bool notify) {
  // Cleaned before it is cut, so removed characters don't use up the limit. The result is a new
  // string, which matters because callers pass views of text_ itself.
  std::string value = Truncate(Clean(text), characterLimit_);
  if (value == text_) return;
  text_ = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Shortens the current text at once if it exceeds the new limit.
  SetTextInternal(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::ActivateInputField() {
  // A click on a field already focused by selection stops here, so originalText_ keeps the text
  // from the start of the edit.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  wasCanceled_ = false;
  originalText_ = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any event is raised, so a listener that deactivates the field again doesn't
  // raise a second onEndEdit.
  focused_ = false;
  if (wasCanceled_) SetTextInternal(originalText_, true);
  wasCanceled_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) {
    ActivateInputField();
    return;
  }
  // Submit listeners run while the field is still focused; onEndEdit follows.
  onSubmit_.Invoke(text_);
  DeactivateInputField();
}

void InputField::OnCancel(BaseEventData&) {
  if (!focused_) return;
  wasCanceled_ = true;
  DeactivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || readOnly_) return;
  // One change per character, as each key press is.
  size_t i = 0;
  while (i < typed.size()) {
    size_t n = 1;
    while (i + n < typed.size() && (static_cast<unsigned char>(typed[i + n]) & 0xC0) == 0x80) ++n;
    // At the limit the added character is cut off again, the text is unchanged and no event is
    // raised.
    SetTextInternal(text_ + std::string(typed.substr(i, n)), true);
    i += n;
  }
}

void InputField::OnBackspace() {
  if (!focused_ || readOnly_ || text_.empty()) return;
  // Steps back to the lead byte of the last character: for "aé" from index 2 to 1, leaving "a".
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  SetTextInternal(std::string_view(text_).substr(0, end), true);
}

}  // namespace engine::ui
