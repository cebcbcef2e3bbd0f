#pragma once
// Receives typed text while its object is selected (an input field).
#include <string_view>

#include "platform/ui/events/EventSystemHandlers.h"

namespace engine::ui {

class ITextInputHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnTextInput(std::string_view text) = 0;
  virtual void OnBackspace() = 0;
};

}  // namespace engine::ui
