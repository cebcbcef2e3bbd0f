#pragma once
// The demo scene's logic: counts taps, fills the bar a tenth per tap, opens
// and closes the panel.
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace App {

class DemoController : public engine::Behaviour {
 public:
  static constexpr int TapsToFill = 10;

  engine::Ref<engine::ui::Text> counterText;
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<engine::GameObject> panel;

  int taps() const { return _taps; }
  void OnTap();
  void OpenPanel();
  void ClosePanel();

 protected:
  void Start() override;

 private:
  void Show();

  int _taps = 0;
};

}  // namespace App
