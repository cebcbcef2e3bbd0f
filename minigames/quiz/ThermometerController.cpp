/*
 * Turns a number of quiz steps into a bar that fills in equal shares. SetDivisions sets the share
 * that both temperature calls pass to Fill, one with a minus sign, so until it has run they move
 * the bar by 0.
 */
#include "minigames/quiz/ThermometerController.h"

#include "minigames/common/UiParts.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows::QuizGame {

// A count of 4 makes 3 marks and a step of 0.25.
void ThermometerController::SetDivisions(int count) {
  if (count <= 0) {
    _thermometerScale = 0;
    return;
  }
  if (engine::Transform* parent = divisions.get())
    for (int i = 0; i < count - 1; ++i) Minigames::UiParts::Create(division.get(), parent);
  _thermometerScale = 1.0f / static_cast<float>(count);
}

void ThermometerController::IncreaseTemperature(engine::Action<> callback) { Fill(_thermometerScale, std::move(callback)); }

void ThermometerController::DecreaseTemperature(engine::Action<> callback) { Fill(-_thermometerScale, std::move(callback)); }

void ThermometerController::Fill(float delta, engine::Action<> callback) {
  engine::ui::Image* bar = progress.get();
  // Without a bar the callback still runs, at once, so a caller waiting for it can go on.
  if (!bar) {
    if (callback) callback();
    return;
  }
  engine::Tween tween = engine::ui::UITweens::FillAmount(bar, bar->fillAmount() + delta, fillDuration);
  if (callback) tween.OnComplete(std::move(callback));
}

}  // namespace UI::Windows::QuizGame
