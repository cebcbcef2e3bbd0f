/*
 * Reads a spin answer from JSON, validates it and converts its flat data into the forms the game
 * uses. FromJson throws if the document is not an object, but collects unreadable members in
 * unread, which Check later turns into a refusal. The getters build their results afresh from the
 * stored members on each call. They tolerate short or odd data themselves, by filling, clamping or
 * skipping.
 */
#include "slots/protocol/AnswerSlotSpin.h"

#include <algorithm>

#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonValue.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace Gameplay::Slots::Server {
namespace {

using Tavrin::MiniGames::Slots::Data::BonusGameResult;
using Tavrin::MiniGames::Slots::Data::BonusStageResult;

// Split at every comma; empty parts are kept, nothing is trimmed.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // The rest after the last comma is always added, so "3,,5" gives "3", "" and "5", and an empty
    // text gives one empty part, not an empty list.
    if (comma == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

const std::string* Find(const AnswerSlotSpin::Stages& stages, const std::string& key) { return stages.Find(key); }

}  // namespace

AnswerSlotSpin AnswerSlotSpin::FromJson(std::string_view json) {
  const serial::JsonValue document = serial::JsonValue::Parse(json);
  if (!document.IsObject()) throw serial::SerializationException("The answer is not a JSON object.");
  serial::ReadReport unread;
  AnswerSlotSpin answer = serial::ReflectiveJson::FromValue<AnswerSlotSpin>(document, &unread);
  // The stages are read by hand, so that each bad entry is reported under its own key while the
  // good ones are kept. An absent or null member is not an error here.
  if (const serial::JsonValue* stages = document.Find("bonusGameStages"); stages && !stages->IsNull()) {
    if (!stages->IsObject()) {
      unread.fields.push_back({"bonusGameStages", "wrong type"});
    } else {
      Stages read;
      for (const auto& [key, value] : stages->members()) {
        if (value.IsString())
          read[key] = value.AsString();
        else
          unread.fields.push_back({"bonusGameStages." + key, value.IsNull() ? "null" : "wrong type"});
      }
      answer.bonusGameStages = std::move(read);
    }
  }
  // Stored last, once the stage entries have been added to the report; otherwise Check would not
  // see them.
  answer.unread = std::move(unread);
  return answer;
}

// Weaker than Check: it sets no upper limit on the ids and changes nothing.
bool AnswerSlotSpin::HasFullField() const {
  return combination.size() == static_cast<size_t>(FieldSize) &&
         std::none_of(combination.begin(), combination.end(), [](int id) { return id < 0; });
}

// Two kinds of trouble are treated differently. Unreadable members or a bad field refuse the
// answer and fill why; a win class or free-spin count out of range is only logged and corrected in
// place. The corrections come last, so a refused answer keeps its values.
bool AnswerSlotSpin::Check(int iconCount, std::string& why) {
  if (!unread.Empty()) {
    why = "members that could not be read: " + unread.ToString();
    return false;
  }
  if (combination.size() != static_cast<size_t>(FieldSize)) {
    why = engine::Format("the field has {0} icons, not {1}", combination.size(), FieldSize);
    return false;
  }
  for (int id : combination)
    if (id < 0 || id >= iconCount) {
      why = engine::Format("the icon id {0} is not one of the theme's {1}", id, iconCount);
      return false;
    }
  if (winRate < 0 || winRate > MaxWinRate) {
    engine::Log::Warning(engine::Format("[AnswerSlotSpin] The win class {0} clamped", winRate));
    // A win class of -2 becomes 0, and one above MaxWinRate becomes MaxWinRate.
    winRate = std::clamp(winRate, 0, MaxWinRate);
  }
  if (freeSpinsCount < 0) {
    engine::Log::Warning(engine::Format("[AnswerSlotSpin] The free-spin count {0} clamped", freeSpinsCount));
    freeSpinsCount = 0;
  }
  return true;
}

std::string AnswerSlotSpin::CombinationText() const {
  std::string text = "[";
  for (size_t i = 0; i < combination.size(); ++i) text += (i ? ", " : "") + std::to_string(combination[i]);
  return text + "]";
}

// Each win is written as its count, an x and its amount, so 3 icons paying 50 on a line named A
// give {A: [3x50]}.
std::string AnswerSlotSpin::WonText() const {
  std::string text = "{";
  bool first = true;
  for (const auto& [name, wins] : won) {
    text += (first ? "" : ", ") + name + ": [";
    first = false;
    for (size_t i = 0; i < wins.size(); ++i)
      text += (i ? ", " : "") + std::to_string(wins[i].num) + "x" + std::to_string(wins[i].winAmount);
    text += "]";
  }
  return text + "}";
}

AnswerSlotSpin::Field AnswerSlotSpin::GetField() const {
  Field grid{};
  for (int row = 0; row < Rows; ++row)
    for (int reel = 0; reel < Reels; ++reel) {
      // The list runs reel by reel, while the grid is addressed by row first. With three rows to a
      // reel, row 1 of reel 2 comes from index 7. Cells past the end of a short list become -1,
      // which HasFullField and Check count as no icon.
      const size_t index = static_cast<size_t>(reel * Rows + row);
      grid[row][reel] = index < combination.size() ? combination[index] : -1;
    }
  return grid;
}

std::vector<WonLine> AnswerSlotSpin::GetWonLines() const {
  std::vector<WonLine> lines;
  if (won.empty()) return lines;
  Managers::Configs::ConfigManager* configs = nullptr;
  // If the manager or its config is not found, no line can be matched: each entry is logged and
  // skipped, and the result is empty.
  GameCore::ManagersHolder::TryGetManager(configs, GameCore::GetManagerFilter::AnyAssignable);
  std::shared_ptr<SlotsConfig> config = configs ? configs->TryGetConfig<SlotsConfig>(SlotsConfig::ConfigName) : nullptr;
  for (const auto& entry : won) {
    const auto& name = entry.first;  // not a structured binding: lambdas capture it (clang)
    const auto& wins = entry.second;
    const LineConfig* line = nullptr;
    if (config) {
      auto found = std::find_if(config->lineConfigs.begin(), config->lineConfigs.end(),
                                [&](const LineConfig& l) { return l.name == name; });
      if (found != config->lineConfigs.end()) line = &*found;
    }
    if (!line) {
      engine::Log::Warning("[AnswerSlotSpin] No configured line " + name);
      continue;
    }
    if (!line->IsValid()) {
      engine::Log::Warning("[AnswerSlotSpin] The configured line " + name + " is not five cells of the field");
      continue;
    }
    for (const WonObj& win : wins) {
      // The count is held within the line's cells, so 7 on a line of five becomes 5. Each win
      // gives its own WonLine, so a line with two wins appears twice.
      const int num = std::clamp(win.num, 0, static_cast<int>(line->items.size()));
      lines.push_back(WonLine{line->name, win.winAmount, num, line->items});
    }
  }
  return lines;
}

AnswerSlotSpin::WinField AnswerSlotSpin::GetWinItemsField() const {
  WinField field{};
  for (const WonLine& line : GetWonLines()) {
    // Only the first num cells of a line are marked: a count of 3 on five cells leaves the last
    // two alone. A cell shared by several lines is simply set again.
    const int count = std::min(std::max(line.num, 0), static_cast<int>(line.items.size()));
    for (int i = 0; i < count; ++i) {
      const ReelItem& cell = line.items[i];
      // Guards the array write: item is the row and reel the column, and a cell outside the field
      // is left out.
      if (cell.item >= 0 && cell.item < Rows && cell.reel >= 0 && cell.reel < Reels) field[cell.item][cell.reel] = true;
    }
  }
  return field;
}

std::shared_ptr<BonusGameResult> AnswerSlotSpin::GetBonusGameResult() const {
  if (!bonusGameStages) return nullptr;
  const std::string* bonusWin = Find(*bonusGameStages, BonusWin);
  // Without the overall win entry there is no bonus game, even if stage entries exist.
  if (!bonusWin) return nullptr;
  auto result = std::make_shared<BonusGameResult>();
  result->isActiveGame = true;
  result->result = *bonusWin;
  // Stages are numbered from 1 and end at the first number without a win entry. With wins for 1, 2
  // and 4, only the first two are returned.
  for (int stage = 1;; ++stage) {
    const std::string* win = Find(*bonusGameStages, engine::Format(BonusStageWin, stage));
    if (!win) break;
    BonusStageResult stageResult;
    // Only the win is required of a stage. Missing arguments leave args empty, and the multiplier
    // and prize keys are added to additionArgs only when their entries exist.
    if (const std::string* args = Find(*bonusGameStages, engine::Format(BonusStage, stage)))
      stageResult.args = SplitCommas(*args);
    stageResult.result = *win;
    if (const std::string* mul = Find(*bonusGameStages, engine::Format(BonusStageKey, stage, BonusMulKey)))
      stageResult.additionArgs[BonusMulKey] = SplitCommas(*mul);
    if (const std::string* prize = Find(*bonusGameStages, engine::Format(BonusStageKey, stage, BonusPrizeKey)))
      stageResult.additionArgs[BonusPrizeKey] = SplitCommas(*prize);
    result->stages.push_back(std::move(stageResult));
  }
  return result;
}

}  // namespace Gameplay::Slots::Server
