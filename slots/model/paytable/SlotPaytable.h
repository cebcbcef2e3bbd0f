#pragma once
// A local paytable: by icon id, how many of it pay and which bonus item they
// give. Built from entries such as "(3,5,0)" (icon id, amount, bonus item
// between one opening and one closing character). The running game asks the
// server instead; nothing builds one.
#include <map>
#include <string>
#include <vector>

namespace Tavrin::MiniGames::Slots::Data {

struct SlotPayitem {
  int amountItems = 0;
  int bonusItem = 0;
};

class SlotPaytable {
 public:
  // FormatException for an entry that is not three integers.
  static SlotPaytable FromEntries(const std::vector<std::string>& entries);

  const std::vector<SlotPayitem>* Find(int iconId) const;
  const std::map<int, std::vector<SlotPayitem>>& Items() const { return m_items; }

 private:
  std::map<int, std::vector<SlotPayitem>> m_items;
};

}  // namespace Tavrin::MiniGames::Slots::Data
