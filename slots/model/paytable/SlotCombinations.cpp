/*
 * Parses pay lines from comma lists of cell numbers and groups those that have the same shape at
 * different heights. The integer parser also serves the paytable.
 */
#include "slots/model/paytable/SlotCombinations.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/core/Exceptions.h"

namespace Tavrin::MiniGames::Slots::Data {

std::vector<int> SlotCombinations::ParseIntList(std::string_view text) {
  std::vector<int> numbers;
  size_t start = 0;
  // The bound includes text.size(), so an empty text or a trailing comma still yields an empty
  // part, which is rejected below.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    std::string_view digits = part;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int value = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole part must be one int: "4x", "1 2" and overflowing numbers throw.
    if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
      throw engine::FormatException("Not a list of integers: " + std::string(text));
    numbers.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return numbers;
}

SlotCombinations SlotCombinations::FromLines(const std::vector<std::string>& lines) {
  SlotCombinations combinations;
  for (size_t index = 0; index < lines.size(); ++index) {
    std::vector<int> rows;
    // The remainder drops the reel: cells 1,4,7,10,13 all give row 1, hence shape 0,0,0,0,0 with
    // offset 1.
    for (int cell : ParseIntList(lines[index])) rows.push_back(cell % 3);
    if (rows.empty()) continue;
    const int lowest = *std::min_element(rows.begin(), rows.end());
    for (int& row : rows) row -= lowest;
    auto group = std::find_if(combinations.m_groups.begin(), combinations.m_groups.end(),
                              [&](const CombinationsGroup& g) { return g.shape == rows; });
    if (group == combinations.m_groups.end()) {
      combinations.m_groups.push_back(CombinationsGroup{rows, {}, {}});
      // Fetched again, because push_back may have moved the groups.
      group = std::prev(combinations.m_groups.end());
    }
    group->offsets.push_back(lowest);
    group->lineIndex.push_back(static_cast<int>(index));
  }
  return combinations;
}

}  // namespace Tavrin::MiniGames::Slots::Data
