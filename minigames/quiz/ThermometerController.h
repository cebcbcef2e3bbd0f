#pragma once
// The quiz's thermometer: a filled bar in n equal steps, one per chain, with
// n - 1 marks between them; a right answer raises it one step.
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Windows::QuizGame {

class ThermometerController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> progress;
  float fillDuration = 0.5f;
  engine::Ref<engine::Transform> divisions;
  engine::Ref<const engine::Prefab> division;  // a mark

  void SetDivisions(int count);
  // One step up (down) over fillDuration, then `callback`.
  void IncreaseTemperature(engine::Action<> callback);
  void DecreaseTemperature(engine::Action<> callback);

  float step() const { return _thermometerScale; }

 private:
  void Fill(float delta, engine::Action<> callback);

  float _thermometerScale = 0;
};

}  // namespace UI::Windows::QuizGame
