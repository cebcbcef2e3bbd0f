/*
 * Builds a paytable from bracketed text entries and looks up the payouts of an icon, kept in entry
 * order.
 */
#include "slots/model/paytable/SlotPaytable.h"

#include "platform/engine/core/Exceptions.h"
#include "slots/model/paytable/SlotCombinations.h"

namespace Tavrin::MiniGames::Slots::Data {

SlotPaytable SlotPaytable::FromEntries(const std::vector<std::string>& entries) {
  SlotPaytable table;
  for (const std::string& entry : entries) {
    if (entry.size() < 2) throw engine::FormatException("Paytable entry is too short: " + entry);
    // Drops the first and last character, whatever they are: "(3,5,0)" becomes "3,5,0" and files
    // {5, 0} under icon 3.
    const std::vector<int> numbers = SlotCombinations::ParseIntList(entry.substr(1, entry.size() - 2));
    if (numbers.size() != 3) throw engine::FormatException("Paytable entry needs three numbers: " + entry);
    table.m_items[numbers[0]].push_back(SlotPayitem{numbers[1], numbers[2]});
  }
  return table;
}

// The pointer leads into the table's own map, so it must not outlive the table.
const std::vector<SlotPayitem>* SlotPaytable::Find(int iconId) const {
  auto found = m_items.find(iconId);
  return found == m_items.end() ? nullptr : &found->second;
}

}  // namespace Tavrin::MiniGames::Slots::Data
