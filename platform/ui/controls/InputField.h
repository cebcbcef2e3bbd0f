#pragma once
// A one-line text entry. Tapping it selects and focuses it; typed text
// (KeyboardInput) goes into it while focused, up to the character limit
// (code points; 0 is no limit), each change raising onValueChanged. The edit
// ends when it is deselected or on submit, raising onEndEdit with the text;
// cancel first puts back the text it had when the edit began. The text
// component shows the text, the placeholder is shown while it is empty.
#include <string>
#include <string_view>

#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UIEvent.h"
#include "platform/ui/events/ITextInputHandler.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ICancelHandler,
                   public ITextInputHandler {
 public:
  const std::string& text() const { return text_; }
  // Applies the limit; raises onValueChanged when the text changes.
  void SetText(std::string_view text) { SetTextInternal(text, true); }
  void SetTextWithoutNotify(std::string_view text) { SetTextInternal(text, false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
  UIEvent<const std::string&>& onSubmit() { return onSubmit_; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;
  void OnTextInput(std::string_view text) override;
  void OnBackspace() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetTextInternal(std::string_view text, bool notify);
  void UpdateLabel();

  std::string text_;
  std::string originalText_;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  bool focused_ = false;
  bool wasCanceled_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  UIEvent<const std::string&> onValueChanged_;
  UIEvent<const std::string&> onEndEdit_;
  UIEvent<const std::string&> onSubmit_;
};

}  // namespace engine::ui
