#pragma once
// Typing into the selected object (an input field): each call queues its
// keys and runs one frame, like PointerInput.
#include <string_view>

namespace engine::ui {

class KeyboardInput {
 public:
  static void Type(std::string_view text);
  static void Backspace();
  // Return: ends the edit of an input field.
  static void Submit();
  // Escape: an input field goes back to the text it had when the edit began.
  static void Cancel();
  // The phone's Back button: Input::GetBackButtonDown is true for the frame.
  static void Back();
};

}  // namespace engine::ui
