/*
 * Redraws a counter text and a bar from one tap count, at start and after each tap, and shows or
 * hides a panel; unset references are skipped.
 */
#include "tests/app/demo/DemoController.h"

#include <algorithm>
#include <string>

namespace App {

void DemoController::Start() { Show(); }

void DemoController::OnTap() {
  ++_taps;
  Show();
}

void DemoController::OpenPanel() {
  if (panel) panel->SetActive(true);
}

void DemoController::ClosePanel() {
  if (panel) panel->SetActive(false);
}

void DemoController::Show() {
  if (counterText) counterText->SetText("Taps: " + std::to_string(_taps));
  // The cast keeps the division from being done in integers: 3 taps give 0.3, and from 10 taps on
  // the bar stays at 1.
  if (bar) bar->SetFillAmount(std::min(1.0f, static_cast<float>(_taps) / TapsToFill));
}

}  // namespace App
