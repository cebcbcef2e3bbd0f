/*
 * Puts the field, the bet and the won lines of a slot machine into three text labels. LateUpdate
 * calls Refresh, which reads the machine anew and compares the result with what it wrote last: a
 * key string for the field, a packed number for the bet, a shared pointer for the answer. Each of
 * the three is checked on its own, so one label can change while the others stay. The field passes
 * from VisibleIcons as ids through NameOf into padded columns.
 */
#include "slots/scene/SlotGridView.h"

#include <algorithm>

#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"
#include "slots/reels/ReelCellView.h"

namespace Gameplay::Slots {

using Tavrin::MiniGames::Slots::Slot5x3Controller;
using Tavrin::MiniGames::Slots::ReelController;
using State = Tavrin::MiniGames::Slots::Data::Slot5x3State;
using ReelState = Tavrin::MiniGames::Slots::Data::ReelState;

namespace {

// "Bet $1 x 40 lines": the bet per line and the lines; "Line 10: 4 x Cat $75":
// a won line, its icons in a row and its win.
constexpr const char* BetTerm = "Slots/BET_LINES";
constexpr const char* WonLineTerm = "Slots/WON_LINE";

}  // namespace

std::string SlotGridView::IconName(int id) {
  switch (id) {
    case 9: return "WILD";
    case 10: return "BONUS";
    case 11: return "FREE";
    default: return id >= 0 && id < 9 ? "I" + std::to_string(id) : "?";
  }
}

// An icon's id is the position of its sprite in the reel's own library, so a cell showing library
// entry 4 is reported as 4. Cells start at -1 and keep it when the machine, reel, cell or sprite
// is missing or the sprite is not in the library.
std::array<std::array<int, SlotGridView::Reels>, SlotGridView::Rows> SlotGridView::VisibleIcons() const {
  std::array<std::array<int, Reels>, Rows> field{};
  for (auto& row : field) row.fill(-1);
  const Slot5x3Controller* slot = machine.get();
  if (!slot) return field;
  const auto& reels = slot->GetReels();
  for (int reel = 0; reel < Reels && reel < static_cast<int>(reels.size()); ++reel) {
    const ReelController* controller = reels[static_cast<size_t>(reel)];
    if (!controller) continue;
    const auto& cells = controller->GetCells();
    const auto& library = controller->IconsLibrary();
    for (int row = 0; row < Rows; ++row) {
      // Cell 0 of a reel is passed over: rows 0 to 2 read cells 1 to 3, so a full column needs at
      // least four cells.
      const size_t cell = static_cast<size_t>(row) + 1;
      if (cell >= cells.size() || !cells[cell]) continue;
      const engine::Sprite* sprite = cells[cell]->MainIcon();
      if (!sprite) continue;
      auto found = std::find(library.begin(), library.end(), sprite);
      if (found != library.end()) field[static_cast<size_t>(row)][static_cast<size_t>(reel)] =
          static_cast<int>(found - library.begin());
    }
  }
  return field;
}

// Names come from the first reel's library alone, which gives the right name on other reels only
// if their libraries have the same order. The sprite's label serves as the translation key.
std::string SlotGridView::NameOf(int id) const {
  const Slot5x3Controller* slot = machine.get();
  if (!slot || id < 0 || id > 8 || slot->GetReels().empty() || !slot->GetReels().front()) return IconName(id);
  const auto& library = slot->GetReels().front()->IconsLibrary();
  const engine::Sprite* sprite = static_cast<size_t>(id) < library.size() ? library[static_cast<size_t>(id)] : nullptr;
  if (!sprite || sprite->label().empty()) return IconName(id);
  return engine::LocalizationManager::GetTranslation(sprite->label());
}

namespace {

// Counts UTF-8 characters instead of bytes by skipping continuation bytes (binary 10xxxxxx). "é"
// takes two bytes but adds 1; counting bytes would pad such names too little.
size_t Width(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void SlotGridView::LateUpdate() { Refresh(); }

void SlotGridView::Refresh() {
  const Slot5x3Controller* slot = machine.get();
  if (!slot) return;
  const auto field = VisibleIcons();
  std::string key;
  std::array<bool, Reels> spinning{};
  const auto& reels = slot->GetReels();
  for (int reel = 0; reel < Reels && reel < static_cast<int>(reels.size()); ++reel) {
    const ReelController* controller = reels[static_cast<size_t>(reel)];
    spinning[static_cast<size_t>(reel)] = controller && controller->GetReelState() != ReelState::Idle;
  }
  // A still icon 3 followed by a turning icon 10 adds "3,10~" to the key, so a reel that starts or
  // stops forces a redraw even if its icons stay the same.
  for (int row = 0; row < Rows; ++row)
    for (int reel = 0; reel < Reels; ++reel) {
      key += std::to_string(field[static_cast<size_t>(row)][static_cast<size_t>(reel)]);
      key += spinning[static_cast<size_t>(reel)] ? '~' : ',';
    }
  if (key != _lastKey) {
    _lastKey = key;
    // Every cell as wide as the longest name (and "~" of a turning reel).
    size_t width = 6;
    // All twelve ids are measured, not just the visible ones, so the columns keep their width
    // while the icons change.
    for (int id = 0; id < 12; ++id) width = std::max(width, Width(NameOf(id)) + 1);
    std::string text;
    for (int row = 0; row < Rows; ++row) {
      text += "|";
      for (int reel = 0; reel < Reels; ++reel) {
        std::string cell = NameOf(field[static_cast<size_t>(row)][static_cast<size_t>(reel)]);
        if (spinning[static_cast<size_t>(reel)]) cell = "~" + cell;
        // The min keeps the unsigned subtraction from wrapping round if a cell is ever wider than
        // the column. With width 8, "~WILD" gets three spaces.
        cell += std::string(width - std::min(width, Width(cell)), ' ');
        text += " " + cell;
      }
      text += " |";
      if (row + 1 < Rows) text += "\n";
    }
    if (engine::ui::Text* label = gridText.get()) label->SetText(text);
  }

  // Bet and lines share one number: 2 on 40 lines gives 2040. Different pairs stay distinct as
  // long as there are fewer than 1000 lines.
  const long long bet = static_cast<long long>(slot->CurrentBet()) * 1000 + slot->Lines();
  if (bet != _lastBet) {
    _lastBet = bet;
    if (engine::ui::Text* label = betText.get())
      label->SetText(engine::Format(engine::LocalizationManager::GetTranslation(BetTerm), slot->CurrentBet(), slot->Lines()));
  }
  // The won lines of the last answer stay until the next spin starts.
  const State state = slot->State();
  const bool turning = state == State::Starting || state == State::Spinning;
  const auto& result = slot->Result();
  // A turning machine clears the lines, and a resting one without a result keeps those on show.
  // Answers are compared by address; since _displayed holds its answer alive, a new one cannot
  // reappear at the same address and be missed.
  const auto wanted = turning ? nullptr : (result ? result : _displayed);
  if (wanted == _displayed) return;
  _displayed = wanted;
  std::string lines;
  if (wanted) {
    for (const auto& [name, wins] : wanted->won)
      for (const auto& win : wins) {
        if (!lines.empty()) lines += "\n";
        lines += engine::Format(engine::LocalizationManager::GetTranslation(WonLineTerm), name, win.num, NameOf(win.id),
                                win.winAmount);
      }
  }
  if (engine::ui::Text* label = linesText.get()) label->SetText(lines);
}

}  // namespace Gameplay::Slots
