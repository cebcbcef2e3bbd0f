#pragma once
// The UI toolkit's per-frame work, installed in the frame loop on first use:
// before the behaviours' updates, root canvases follow the screen, marked
// layouts are rebuilt and queued pointer and key input is handled; at the end
// of the frame canvases and layouts are brought up to date again, so the
// state read between frames is settled. Engine::Reset clears the toolkit's
// statics.
namespace engine::ui {

class UISystem {
 public:
  static void Install();
  // Root canvases sized to the screen and marked layouts rebuilt, now.
  static void Refresh();
};

}  // namespace engine::ui
