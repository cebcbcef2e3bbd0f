/*
 * Activates the panel's object before its appearance starts, and deactivates it only after the
 * disappearance has finished, in Disable's callback.
 */
#include "hotel/collection/HelpPopup.h"

#include "platform/engine/objects/GameObject.h"

namespace UI::Windows {

void HelpPopup::Enable() {
  gameObject()->SetActive(true);
  Appear();
}

void HelpPopup::Init(const std::string& text) {
  if (infoText) infoText->SetText(text);
}

void HelpPopup::Disable() {
  engine::Ref<HelpPopup> self(this);
  Disappear(false, [self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

}  // namespace UI::Windows
