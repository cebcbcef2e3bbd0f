/*
 * Exercises language choice and term lookup through the static LocalizationManager, whose current
 * language is state shared by all its calls. The tests start from English, switch to Russian and
 * compare what the same keys return, and they use Engine::Reset to stand for a new run that can
 * only know what was remembered. The last test walks through the whole term list in both
 * languages, using Placeholders to check that a translation takes the same arguments as its
 * English text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LocalizationManager;

// Adds nothing to EngineTest; it only gives the suite its name.
class LocalizationTest : public testing_support::EngineTest {};

// The placeholders of a text ("{0}", "{1}"); the words of a plural, which
// each language has its own of, count as one kind ("{0:coin|coins}" as "{0:|}").
std::set<std::string> Placeholders(const std::string& text) {
  // A set, so order and repetition do not count: "{1} of {0}, {0}" and "{0} of {1}" give the same
  // result, which leaves a translation free to reorder its words.
  std::set<std::string> found;
  // The class [^}]* stops at the first closing brace, so "{0}{1}" gives two matches and not one. A
  // digit must follow the opening brace, so "{name}" is not matched.
  static const std::regex placeholder("\\{[0-9]+[^}]*\\}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    const std::string item = it->str();
    // For "{0:coin|coins}" the colon is at index 2, so "{0" is kept and ":|}" is added. An item
    // without a bar stays whole, so a number format such as "{0:0.00}" has to be identical in both
    // languages.
    found.insert(item.find('|') == std::string::npos ? item : item.substr(0, item.find(':')) + ":|}");
  }
  return found;
}

TEST_F(LocalizationTest, DefaultsToTheFirstLanguage) {
  // Vectors compare in order, so this fixes the order of the languages too, and the first one is
  // the default.
  EXPECT_EQ(LocalizationManager::GetAllLanguages(), (std::vector<std::string>{"English", "Russian"}));
  EXPECT_EQ(LocalizationManager::GetAllLanguagesCode(), (std::vector<std::string>{"en", "ru"}));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  EXPECT_EQ(LocalizationManager::GetTranslation("Buttons/LOADING"), "Loading");
  EXPECT_EQ(engine::Format(LocalizationManager::GetTranslation("Buttons/START_F"), 25), "For 25 crystals");
}

TEST_F(LocalizationTest, MissingTermsReadAsTheirKey) {
  EXPECT_EQ(LocalizationManager::GetTranslation("UIMetaHeads/NO_SUCH_TERM"), "UIMetaHeads/NO_SUCH_TERM");
  // A starting value that no term returns, to show that a failed lookup leaves the output argument
  // alone.
  std::string text = "unchanged";
  EXPECT_FALSE(LocalizationManager::TryGetTranslation("UIMetaHeads/NO_SUCH_TERM", text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(LocalizationManager::TryGetTranslation("UIMetaHeads/WARNING", text));
  EXPECT_EQ(text, "Warning");
}

TEST_F(LocalizationTest, SwitchingRaisesTheEventAndIsRemembered) {
  int changes = 0;
  LocalizationManager::OnLocalizeEvent() += [&] { ++changes; };
  const std::string name = LocalizationManager::GetLanguageFromCode("ru");
  ASSERT_EQ(name, "Russian");
  LocalizationManager::SetLanguageAndCode(name, "ru");
  // The choice has to be in the saved preferences before the reset further down, which looks for
  // it there.
  engine::PlayerPrefs::Save();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "ru");
  EXPECT_EQ(LocalizationManager::GetTranslation("Buttons/LOADING"), "Загрузка");

  LocalizationManager::SetLanguageAndCode("Russian", "ru");  // no change, no event
  EXPECT_EQ(changes, 1);
  // The fourth argument raises the event even though the language stays the same, taking the count
  // from 1 to 2.
  LocalizationManager::SetLanguageAndCode("Russian", "ru", true, true);
  EXPECT_EQ(changes, 2);
  // An unknown language is ignored: no event is raised and Russian stays current.
  LocalizationManager::SetLanguageAndCode("Klingon", "tlh");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");

  // A new run reads the remembered choice.
  engine::Engine::Reset();
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
  // With false as the third argument the switch is not remembered, so the next reset brings
  // Russian back. SetCurrentLanguage below does remember its choice.
  LocalizationManager::SetLanguageAndCode("English", "en", false);
  engine::Engine::Reset();
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
  LocalizationManager::SetCurrentLanguage("English");
  engine::PlayerPrefs::Save();
  engine::Engine::Reset();
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, CodesMatchExactlyOrByLanguage) {
  // The match is exact by default and a miss gives an empty string. Passing false also accepts the
  // language part alone, so "ru-RU" finds "ru", while "de" still finds nothing.
  EXPECT_EQ(LocalizationManager::GetLanguageFromCode("ru-RU"), "");
  EXPECT_EQ(LocalizationManager::GetLanguageFromCode("ru-RU", false), "Russian");
  EXPECT_EQ(LocalizationManager::GetLanguageFromCode("de", false), "");
  EXPECT_EQ(LocalizationManager::GetLanguageCode("Russian"), "ru");
  EXPECT_TRUE(LocalizationManager::HasLanguage("English"));
  EXPECT_FALSE(LocalizationManager::HasLanguage("english"));
}

TEST_F(LocalizationTest, EveryLanguageHasTheGamesTermsWithTheSamePlaceholders) {
  // Keys are matched character by character, including the space before the slash in "push
  // messages /PUSH_1", so they have to be spelled just as the term data spells them.
  const std::vector<std::string> gameTerms = {
      "Buttons/LOADING", "Buttons/SPIN", "Buttons/START_F", "Buttons/STOP", "UIMetaHeads/WARNING",
      "UIMetaHeads/ERROR", "UIMetaHeads/INFO", "UIMetaHeads/LOCKED", "UIMetaHeads/INSPECT",
      "UIMetaHeads/INSPECT_COMP", "UIMetaHeads/SLOT_GAME", "UIMetaHeads/TAKE_AND_EXIT", "UIMetaHeads/LOST_ALL",
      "UIMetaHeads/BAD_REQUEST", "UIMetaHeads/ACC_DENIED", "UIMetaHeads/INV_REQU_PAR", "UIMetaHeads/ALRED_INVI",
      "UIMetaHeads/SLOT_ERR_COD", "UIMetaHeads/LOW_BAL", "UIMetaHeads/LONG_IDELE_TIME", "UIMetaHeads/OH_NO!",
      "UIMetaHeads/OH_NO!_2", "UIMetaHeads/OH_NO!_3", "UIMetaHeads/AWESOME", "UIMetaHeads/AWESOME_2",
      "UIMetaHeads/AWESOME_3", "UIMetaTexts/UNABLE_TO_CONNECT", "UIMetaTexts/NO_SERVER_CONNECTION",
      "UIMetaTexts/INCORRECT_CODE", "UIMetaTexts/YOUR_BALANCE", "UIMetaTexts/BUY_CHIPS_CFG", "UIMetaTexts/WILL_OPEN",
      "UIMetaTexts/IN_PROD", "UIMetaTexts/HINT_1", "UIMetaTexts/HINT_2", "UIMetaTexts/FOR_ROOMS",
      "UIMetaTexts/BULLET", "UIMetaTexts/YOU_FAIL", "UIMetaTexts/FAIL_AGAIN", "UIMetaTexts/WHILE_YOU_WERE",
      "UIMetaTexts/TXT_INVITE_IN", "UIMetaTexts/TXT_REF_CODE", "UIMetaTexts/UP_9", "UIMetaTexts/UP_10",
      "UIMetaTexts/UP_11", "Upgrade description/UP_DES_11", "Upgrade description/UP_DES_12",
      "Upgrade description/UP_DES_13", "UIMetaTexts/TO_START_MARIAM", "UIMetaTexts/TO_START_DIXIE",
      "UIMetaTexts/TO_START_CAMILLA", "UIMetaTexts/TO_START_JULIA", "UIMetaTexts/TO_START_TEX",
      "UIMetaTexts/TO_START_LESLIE", "UIMetaTexts/TO_START_IBBY", "UIMetaTexts/TO_START_ALICE",
      "UIMetaTexts/TO_START_T_BOS_CO", "push messages /PUSH_TITLE", "push messages /PUSH_1",
      "push messages /PUSH_2", "push messages /PUSH_3", "push messages /PUSH_4", "UIMetaTexts/PLAY_A_GAME"};
  std::vector<std::string> required = gameTerms;
  // These families are numbered, so they are generated: TUTORIAL runs from 1 to 12, while
  // PLAY_A_GAME and WELL_DONE have a first term without a number and count on from 2.
  for (int i = 1; i <= 12; ++i) required.push_back("UIMetaHeads/TUTORIAL_" + std::to_string(i));
  for (int i = 2; i <= 12; ++i) required.push_back("UIMetaTexts/PLAY_A_GAME_" + std::to_string(i));
  required.push_back("UIMetaHeads/WELL_DONE");
  for (int i = 2; i <= 6; ++i) required.push_back("UIMetaHeads/WELL_DONE_" + std::to_string(i));

  // The English terms and their placeholders must be collected before the switch below, because
  // GetTranslation answers in the current language.
  const std::vector<std::string> english = LocalizationManager::GetTermsList();
  std::map<std::string, std::set<std::string>> placeholders;
  for (const std::string& term : english) placeholders[term] = Placeholders(LocalizationManager::GetTranslation(term));
  // Only English is checked against the required list. The equality of the two term lists below
  // carries the result over to Russian.
  for (const std::string& term : required)
    EXPECT_TRUE(placeholders.count(term)) << "English lacks " << term;

  LocalizationManager::SetCurrentLanguage("Russian");
  EXPECT_EQ(LocalizationManager::GetTermsList(), english);
  for (const std::string& term : english) {
    const std::string text = LocalizationManager::GetTranslation(term);
    EXPECT_FALSE(text.empty()) << term;
    EXPECT_EQ(Placeholders(text), placeholders[term]) << term;
    // Every text is a valid composite format for its placeholders.
    EXPECT_NO_THROW(engine::Format(text, "a", "b", "c", "d")) << term;
  }
  // The argument is a ready-made string, so its commas pass through as text.
  EXPECT_EQ(engine::Format(LocalizationManager::GetTranslation("UIMetaTexts/FOR_ROOMS"), "3, 12, 21"),
            "для комнат 3, 12, 21");
}

}  // namespace
