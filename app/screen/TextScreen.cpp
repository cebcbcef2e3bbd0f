/*
 * Turns a captured screen into the text the player reads, and turns a number from that text back
 * into the object it stands for.
 */
#include "app/screen/TextScreen.h"

namespace App {

std::string TextScreen::Render() const {
  std::string out = "== " + header + " ==\n";
  if (blocks.empty()) out += "  (nothing on the screen)\n";
  for (const Block& block : blocks) {
    out += "-- " + block.title + " --\n";
    for (const std::string& line : block.lines) out += "  " + line + "\n";
  }
  if (!events.empty()) {
    out += "-- events --\n";
    for (const std::string& line : events) out += "  " + line + "\n";
  }
  return out;
}

const TextScreen::Numbered* TextScreen::Find(int number) const {
  // Testing the range first keeps 0 or -1 from wrapping to a huge index; with three entries, 3
  // gives numbered[2] and 4 gives null.
  if (number < 1 || number > static_cast<int>(numbered.size())) return nullptr;
  return &numbered[static_cast<size_t>(number - 1)];
}

}  // namespace App
