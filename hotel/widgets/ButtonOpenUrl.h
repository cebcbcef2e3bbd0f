#pragma once
// A button that opens the web address set on its template. Only addresses
// the templates fix are opened: the address is never taken from outside.
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"

class ButtonOpenUrl : public engine::Behaviour {
 public:
  std::string url;
  engine::Ref<engine::ui::Button> button;

  void OnButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
