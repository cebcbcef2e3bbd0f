/*
 * Supplies the pay lines and bet bounds of the slot machines, either from a built-in table of 40
 * lines or from JSON text. ReadFile loads a file and hands it to Parse, which returns settings
 * only if every check passes and otherwise leaves a message in error. BuiltIn wraps the table in
 * the same SlotsSettings type, so a caller can use either source alike.
 */
#include "server/game/PayLines.h"

#include <fstream>
#include <set>
#include <sstream>

#include "server/json/JsonFields.h"

namespace DevServer {

const std::vector<PayLine>& PayLines::All() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Initialization of a local static is thread-safe.
  static const std::vector<PayLine> lines = [] {
    static constexpr int kRows[40][5] = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 0, 1, 2, 2},
        {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {1, 0, 1, 2, 1}, {1, 2, 1, 0, 1}, {0, 1, 0, 1, 0},
        {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 0, 2, 0, 0},
        {2, 2, 0, 2, 2}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 2, 2, 0},
        {2, 0, 0, 0, 2}, {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 0, 0, 1, 2},
        {2, 2, 2, 1, 0}, {0, 1, 2, 2, 2}, {2, 1, 0, 0, 0}, {0, 1, 1, 1, 2}, {2, 1, 1, 1, 0}, {1, 0, 0, 1, 2},
        {1, 2, 2, 1, 0}, {0, 2, 1, 2, 0}, {2, 0, 1, 0, 2}, {1, 1, 0, 0, 0}};
    std::vector<PayLine> out;
    for (int i = 0; i < 40; ++i) {
      // Names count from 1 while the table counts from 0: kRows[3] becomes line "4", with rows 0,
      // 1, 2, 1, 0 from the first reel to the last.
      PayLine line{std::to_string(i + 1), {}};
      for (int r = 0; r < 5; ++r) line.rows[r] = kRows[i][r];
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

// Writes the same form that Parse expects under lineConfigs, with the items in reel order.
std::string PayLines::LineConfigsJson() {
  Json lines = Json::array();
  for (const auto& line : All()) {
    Json items = Json::array();
    for (int reel = 0; reel < 5; ++reel) items.push_back({{"reel", reel}, {"item", line.rows[reel]}});
    lines.push_back({{"name", line.name}, {"items", items}});
  }
  return lines.dump();
}

std::optional<SlotsSettings> PayLines::Parse(const std::string& text, std::string& error) {
  auto json = JsonFields::Parse(text);
  if (!json || !json->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // On failure it returns nothing and sets error. The three fields are read before any is tested,
  // so with several bad ones the message names the last: a bad minBet and a bad lines report
  // lines.
  auto integer = [&](const char* name) -> std::optional<int> {
    auto value = JsonFields::StrictInt32(*json, name);
    if (!value) error = std::string(name) + " is not a whole number";
    return value;
  };
  SlotsSettings settings;
  auto minBet = integer("minBet");
  auto maxBet = integer("maxBet");
  auto lines = integer("lines");
  if (!minBet || !maxBet || !lines) return std::nullopt;
  settings.minBet = *minBet;
  settings.maxBet = *maxBet;
  settings.lines = *lines;
  if (settings.minBet < 1 || settings.maxBet < settings.minBet) {
    error = "the bets must satisfy 1 <= minBet <= maxBet";
    return std::nullopt;
  }
  const Json* configs = json->contains("lineConfigs") ? &(*json)["lineConfigs"] : nullptr;
  if (!configs || !configs->is_array() || configs->empty() || configs->size() > 40) {
    error = "lineConfigs must list 1 to 40 lines";
    return std::nullopt;
  }
  std::set<std::string> names;
  for (const Json& line : *configs) {
    if (!line.is_object() || !line.contains("name") || !line["name"].is_string() || !line.contains("items") ||
        !line["items"].is_array() || line["items"].size() != 5) {
      error = "a line needs a name and five items";
      return std::nullopt;
    }
    PayLine pay{line["name"].get<std::string>(), {}};
    // insert reports false in second when the name is already in the set.
    if (!names.insert(pay.name).second) {
      error = "the line name " + pay.name + " is used twice";
      return std::nullopt;
    }
    for (int reel = 0; reel < 5; ++reel) {
      const Json& item = line["items"][reel];
      auto r = item.is_object() ? JsonFields::StrictInt32(item, "reel") : std::nullopt;
      auto row = item.is_object() ? JsonFields::StrictInt32(item, "item") : std::nullopt;
      // The reel must equal the item's position, so the five items have to come in order: an item
      // with reel 2 in position 1 is refused even if another item holds reel 1.
      if (!r || !row || *r != reel || *row < 0 || *row > 2) {
        error = "line " + pay.name + ": item " + std::to_string(reel) + " is not {reel " + std::to_string(reel) +
                ", item 0-2}";
        return std::nullopt;
      }
      pay.rows[reel] = *row;
    }
    settings.payLines.push_back(pay);
  }
  // Checked last because it needs the finished list. With 25 lineConfigs, lines may be 1 to 25; a
  // smaller number than the list holds is accepted and the whole list is kept.
  if (settings.lines < 1 || settings.lines > static_cast<int>(settings.payLines.size())) {
    error = "lines must lie between 1 and the number of lineConfigs";
    return std::nullopt;
  }
  return settings;
}

std::optional<SlotsSettings> PayLines::ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto settings = Parse(text.str(), error);
  // Puts the path in front of Parse's message, which does not know where the text came from.
  if (!settings) error = path + ": " + error;
  return settings;
}

// Takes the bets as given, without the range check that Parse makes. The 40 has to match the
// number of lines in All().
SlotsSettings PayLines::BuiltIn(int minBet, int maxBet) {
  SlotsSettings settings;
  settings.minBet = minBet;
  settings.maxBet = maxBet;
  settings.lines = 40;
  settings.payLines = All();
  return settings;
}

}  // namespace DevServer
