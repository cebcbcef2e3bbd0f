/*
 * Checks a single-line text field by driving it the way a user would, with simulated taps and
 * keys, and comparing its text, focus and events. The fixture builds a field with a label and a
 * placeholder on a canvas and records what its two events report, so the tests can compare whole
 * sequences of notifications. Keys reach the field only after a tap has focused it, which is why
 * most tests tap before typing. The last part follows the Back button through a component's
 * per-frame update instead.
 */
#include "platform/ui/controls/InputField.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/KeyboardInput.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/Text.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    field = ImageAt("Field", canvas->transform(), {500, 250}, {300, 60})->gameObject()->AddComponent<InputField>();
    label = RectTransform::Create<Text>("Text", field->transform());
    placeholder = RectTransform::Create<Text>("Placeholder", field->transform());
    placeholder->SetText("Enter code");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    // Each notification is appended with the text it carried, so both a missing and an extra one
    // show up as a wrong list.
    field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingGoesIntoTheFocusedFieldKeyByKey) {
  KeyboardInput::Type("ignored");
  EXPECT_EQ(field->text(), "") << "not focused yet";
  EXPECT_TRUE(placeholder->enabled());
  PointerInput::Tap("Canvas/Field");
  EXPECT_TRUE(field->isFocused());
  KeyboardInput::Type("abc");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(label->text(), "abc");
  EXPECT_FALSE(placeholder->enabled());
  // One notification per key, each with the whole text so far rather than the new character.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
  KeyboardInput::Backspace();
  EXPECT_EQ(field->text(), "ab");
  KeyboardInput::Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->SetCharacterLimit(3);
  // In UTF-8 the é takes two bytes, so a limit of three bytes would stop at "hé", while three
  // characters reach "hél".
  field->SetText("héllo");
  EXPECT_EQ(field->text(), "hél");
  PointerInput::Tap("Canvas/Field");
  // Drops what setting the text from code may have reported, leaving the list to the key typed
  // next.
  changes.clear();
  KeyboardInput::Type("x");
  EXPECT_EQ(field->text(), "hél");
  EXPECT_TRUE(changes.empty()) << "a key past the limit changes nothing";
  KeyboardInput::Backspace();
  EXPECT_EQ(field->text(), "hé");
  field->SetTextWithoutNotify("a\nb");
  EXPECT_EQ(field->text(), "ab") << "one line";
}

TEST_F(InputFieldTest, CancelRestoresAndDeselectingEndsTheEdit) {
  field->SetText("old");
  PointerInput::Tap("Canvas/Field");
  KeyboardInput::Type("er");
  KeyboardInput::Cancel();
  EXPECT_EQ(field->text(), "old");
  // Cancelling also ends the edit, and the event carries the restored text, not the typed "older".
  EXPECT_EQ(ends, (std::vector<std::string>{"old"}));
  PointerInput::Tap("Canvas/Field");
  KeyboardInput::Type("!");
  PointerInput::Tap(Vector2(10, 10));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"old", "old!"}));
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  field->SetInteractable(false);
  PointerInput::Tap("Canvas/Field");
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Notes, in its Update, whether the Back button was pressed in that frame.
struct BackListener : Behaviour {
  std::vector<int> frames;
  void Update() override {
    if (Input::GetBackButtonDown()) frames.push_back(Time::frameCount());
  }
};

TEST_F(InputFieldTest, TheBackButtonIsDownForTheFrameItIsPressedIn) {
  auto* listener = GameObject::Create("Listener")->AddComponent<BackListener>();
  // Lets the listener live through a frame without a press first; that frame must not appear in
  // its list.
  Engine::Step();
  KeyboardInput::Back();
  const int pressed = Time::frameCount();
  // The extra frames would add more entries if the button stayed down after the frame of its
  // press.
  Engine::RunFrames(3);
  EXPECT_EQ(listener->frames, std::vector<int>{pressed});
  PointerInput::Tap("Canvas/Field");
  KeyboardInput::Type("ab");
  KeyboardInput::Back();
  EXPECT_EQ(field->text(), "ab") << "Back is not a key of the field";
  EXPECT_EQ(listener->frames.size(), 2u);
}

}  // namespace
}  // namespace ui_test
