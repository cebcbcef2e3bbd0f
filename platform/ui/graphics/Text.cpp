/*
 * Stores the label's settings and estimates its size by counting characters and lines. Setters
 * that affect layout mark it dirty only when the value really changes.
 */
#include "platform/ui/graphics/Text.h"

#include <algorithm>
#include <string_view>

namespace engine::ui {
namespace {

// Length of a rich-text tag starting at `i` ("<b>", "</color>", "<size=20>"), or 0.
size_t TagLength(std::string_view s, size_t i) {
  // Needs i to be within s.
  if (s[i] != '<') return 0;
  const size_t close = s.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = s.substr(i + 1, close - i - 1);
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  // Cuts at the equals sign, so "size=20" gives "size"; without one, find returns npos and the
  // whole tag is the name.
  const std::string_view name = tag.substr(0, tag.find('='));
  if (name == "b" || name == "i" || name == "color" || name == "size") return close - i + 1;
  return 0;
}

int CodePoints(std::string_view line) {
  int n = 0;
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void Text::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  SetLayoutDirty();
}

void Text::SetFont(std::string font) {
  if (font_ == font) return;
  font_ = std::move(font);
  SetLayoutDirty();
}

void Text::SetFontSize(int size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  SetLayoutDirty();
}

void Text::SetLineSpacing(float s) {
  if (lineSpacing_ == s) return;
  lineSpacing_ = s;
  SetLayoutDirty();
}

void Text::SetSupportRichText(bool v) {
  if (supportRichText_ == v) return;
  supportRichText_ = v;
  SetLayoutDirty();
}

std::string Text::displayedText() const {
  if (!supportRichText_) return text_;
  std::string out;
  out.reserve(text_.size());
  for (size_t i = 0; i < text_.size();) {
    // Tags are removed one by one without pairing, so a lone "</b>" vanishes too, while an unknown
    // "<x>" stays as text.
    if (const size_t n = TagLength(text_, i)) {
      i += n;
      continue;
    }
    out.push_back(text_[i++]);
  }
  return out;
}

float Text::preferredWidth() const {
  const std::string shown = displayedText();
  int longest = 0;
  size_t start = 0;
  while (true) {
    const size_t end = shown.find('\n', start);
    // On the last line end is npos; the length is then huge and substr cuts it to what remains.
    longest = std::max(longest, CodePoints(std::string_view(shown).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // "ab" over "cdef" at size 14 gives 4 * 14 * 0.5 = 28.
  return longest * fontSize_ * CharacterWidthFactor;
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  // A trailing line break counts as one more, empty line.
  const int lines = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
  return lines * fontSize_ * lineSpacing_;
}

}  // namespace engine::ui
