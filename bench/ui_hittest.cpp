// Hit tests over a canvas of 500 rectangles: a grid of images, some under
// groups and masks, sampled at points all over the screen.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/loop/Engine.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RectMask2D.h"

namespace {

using namespace engine;
using namespace engine::ui;

void BuildGrid() {
  Screen::SetResolution(1920, 1080);
  auto* canvas = RectTransform::Create<Canvas>("Canvas");
  // 10 panels of 50 images each: 5 rows of 10 cells of 36 x 36 pixels.
  for (int p = 0; p < 10; ++p) {
    RectTransform* panel = RectTransform::Create("Panel" + std::to_string(p), canvas->transform());
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetSizeDelta({400, 200});
    // Four panels to a row: panel 5 is in column 1, row 1, at (670, 450), and the last row holds
    // only panels 8 and 9.
    panel->SetAnchoredPosition({220.0f + (p % 4) * 450, 150.0f + (p / 4) * 300});
    // Panels 0, 3, 6 and 9 get a mask.
    if (p % 3 == 0) panel->gameObject()->AddComponent<RectMask2D>();
    // Panels 1, 5 and 9 get a group; only the one on panel 5 stops blocking raycasts. Panel 9 has
    // both a mask and a group.
    if (p % 4 == 1) panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(p % 8 == 1);
    for (int i = 0; i < 50; ++i) {
      RectTransform* cell = RectTransform::Create("Cell" + std::to_string(i), panel);
      cell->SetAnchors({0, 0}, {0, 0});
      cell->SetSizeDelta({36, 36});
      // Cells are 40 apart and 36 wide, which leaves gaps of 4 where a point meets no cell.
      cell->SetAnchoredPosition({20.0f + (i % 10) * 40, 20.0f + (i / 10) * 40});
      // Cells 0, 7, 14 and so on to 49 are not raycast targets, 8 in each panel.
      cell->gameObject()->AddComponent<Image>()->SetRaycastTarget(i % 7 != 0);
    }
  }
  UISystem::Refresh();
}

void BM_UiHitTest500Rects(benchmark::State& state) {
  Engine::Reset();
  BuildGrid();
  int i = 0;
  size_t hits = 0;
  for (auto _ : state) {
    // The strides share no factor with the screen's sides, so the points repeat only after 17280
    // iterations. Iteration 20 samples (20, 1060).
    const Vector2 point{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 53) % 1080)};
    ++i;
    hits += EventSystem::RaycastAll(point).size();
  }
  benchmark::DoNotOptimize(hits);
  Engine::Reset();
}
BENCHMARK(BM_UiHitTest500Rects);

}  // namespace
