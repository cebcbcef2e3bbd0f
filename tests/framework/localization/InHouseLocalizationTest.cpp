/*
 * Checks the alias tables behind localized texts, using real files in the test's own folder. The
 * fixture points the resource root at that folder, so a table written there is loaded like a
 * built-in resource. LocalizationManager loads the current language when it is first used, and
 * creating a LocalizedText already counts as use. A test that needs a table therefore writes it
 * before touching either of them. Texts then follow the manager through its language switch event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/core/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using Localization::LocalizationAliases;
using Localization::LocalizationManager;
using Localization::LocalizedText;

// Built-in resources in the test's own folder.
class InHouseLocalizationTest : public testing_support::EngineTest {
 protected:
  // The resource root is static state shared with other tests, so the old value is kept here and
  // put back in TearDown.
  void SetUp() override {
    EngineTest::SetUp();
    savedRoot_ = engine::Resources::root();
    engine::Resources::SetRoot(DataDir().string());
  }
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot_);
    EngineTest::TearDown();
  }

  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // return. The name gets ".txt" here, while the manager's own resource path carries no extension.
  void WriteTable(const std::string& language, const std::string& json) {
    std::filesystem::create_directories(DataDir() / "Localization");
    std::ofstream(DataDir() / "Localization" / (language + ".txt")) << json;
  }

  // Creating a text makes the manager load its table and adds one subscriber to OnLanguageSwitch.
  LocalizedText* MakeText(const std::string& name = "Label") {
    return engine::ui::RectTransform::Create<LocalizedText>(name);
  }

 private:
  std::string savedRoot_;
};

// The alias "hello" occurs twice on purpose: the table keeps three pairs, yet a lookup gives the
// first text.
const char* Table = R"({"_pairs":[{"Alias":"hello","Text":"Привет"},{"Alias":"bye","Text":"Пока"},)"
                    R"({"Alias":"hello","Text":"Second"}]})";

TEST_F(InHouseLocalizationTest, WithoutATableEveryAliasReadsAsAnError) {
  LocalizedText* text = MakeText();
  EXPECT_TRUE(log.Contains("File Localization/Russian not exist ! Create new if in editor."));
  text->SetAlias("hello");
  // An alias that is not found reads as "error_" followed by the alias, so an empty alias gives
  // just "error_".
  EXPECT_EQ(text->text(), "error_hello");
  EXPECT_EQ(LocalizationManager::Instance().GetText(""), "error_");
  std::string found = "x";
  EXPECT_FALSE(LocalizationManager::Instance().TryGetText("hello", found));
  // A failed lookup also clears the output argument; the earlier "x" does not survive.
  EXPECT_EQ(found, "");
  MakeText("Other");
  EXPECT_EQ(log.Count("File Localization/Russian not exist ! Create new if in editor."), 1) << "loaded once";
}

TEST_F(InHouseLocalizationTest, TheTableIsReadOnceAndTheFirstPairOfAnAliasWins) {
  WriteTable("Russian", Table);
  LocalizationManager& manager = LocalizationManager::Instance();
  EXPECT_EQ(manager.PathToLocaleFile(), "Localization/Russian");
  EXPECT_TRUE(log.Contains("Import Locale from path Localization/Russian OK!"));
  EXPECT_EQ(manager.Aliases.Count(), 3u);
  EXPECT_EQ(manager.GetText("hello"), "Привет");
  LocalizedText* text = MakeText();
  text->SetAlias("bye");
  EXPECT_EQ(text->text(), "Пока");
  EXPECT_EQ(text->Alias(), "bye");
  // SetAlias marks the text as Localized and SetText marks it as Simple. The mark decides whether
  // a language switch rewrites the text.
  EXPECT_EQ(text->TxtType, LocalizedText::TextType::Localized);
  text->SetText("plain");
  EXPECT_EQ(text->text(), "plain");
  EXPECT_EQ(text->TxtType, LocalizedText::TextType::Simple);
}

TEST_F(InHouseLocalizationTest, AMalformedTableIsLoggedAndLeftEmpty) {
  WriteTable("Russian", "{\"_pairs\": [");
  // The array is cut off, so parsing fails. The manager stays usable with no pairs instead of
  // throwing.
  EXPECT_EQ(LocalizationManager::Instance().Aliases.Count(), 0u);
  EXPECT_TRUE(log.ContainsFragment("JSON parse error"));
}

TEST_F(InHouseLocalizationTest, AddingNeedsANewAliasAndANewText) {
  LocalizationManager& m = LocalizationManager::Instance();
  EXPECT_TRUE(m.TryAddAlias("a", "x"));
  struct Case {
    const char* alias;
    const char* text;
    bool added;
  };
  // The rows run in order against one manager and depend on each other. The last row can add "c"
  // with "z" only because the rejected rows before it stored neither of them. With "a" from above,
  // two pairs remain.
  const Case cases[] = {
      {"a", "y", false},  // alias present
      {"b", "x", false},  // text present under another alias
      {"", "z", false},   {"c", "", false}, {"c", "z", true},
  };
  for (const Case& c : cases) EXPECT_EQ(m.TryAddAlias(c.alias, c.text), c.added) << c.alias << "/" << c.text;
  EXPECT_EQ(m.GetText("c"), "z");
  EXPECT_EQ(m.Aliases.Count(), 2u);
}

TEST_F(InHouseLocalizationTest, EditRenamesOrRewritesAPair) {
  LocalizationManager& m = LocalizationManager::Instance();
  m.Aliases.Add("a", "1");
  m.Aliases.Add("b", "2");
  // When both aliases are equal, Edit rewrites the text of an existing pair, or adds the pair if
  // the alias is unknown.
  m.Edit("a", "a", "one");
  EXPECT_EQ(m.GetText("a"), "one");
  m.Edit("new", "new", "added");
  EXPECT_EQ(m.GetText("new"), "added");
  // A rename drops the old pair and puts the new one at the end, so "c=three" follows "new=added"
  // and does not take the former place of "a".
  m.Edit("a", "c", "three");
  EXPECT_FALSE(m.Aliases.ContainsKey("a"));
  std::vector<std::string> order;
  for (const auto& pair : m.Aliases) order.push_back(pair.Alias + "=" + pair.Text);
  EXPECT_EQ(order, (std::vector<std::string>{"b=2", "new=added", "c=three"}));
}

TEST_F(InHouseLocalizationTest, TheAliasTableLooksUpTheFirstPairExactly) {
  LocalizationAliases aliases;
  aliases.Add("k", "first");
  // Add does not reject a duplicate here; the second pair stays hidden behind the first.
  aliases.Add("k", "second");
  EXPECT_EQ(aliases["k"], "first");
  EXPECT_EQ(aliases["K"], std::nullopt) << "case-sensitive";
  aliases.Set("k", "changed");
  EXPECT_EQ(aliases["k"], "changed");
  aliases.Set("other", "v");
  EXPECT_TRUE(aliases.ContainsValue("v"));
  EXPECT_FALSE(aliases.ContainsValue("V"));
  // Remove takes out the first match only, which brings "second" to light. It also shows that Set
  // changed just the first pair. Three pairs less one leaves two, and removing an absent alias
  // changes nothing.
  aliases.Remove("k");
  EXPECT_EQ(aliases["k"], "second");
  aliases.Remove("absent");
  EXPECT_EQ(aliases.Count(), 2u);
}

TEST_F(InHouseLocalizationTest, SwitchingTheLanguageLoadsItsTableAndRefreshesLocalizedTexts) {
  // The Russian table has to exist before the first MakeText, which loads it. The English one is
  // read at the switch.
  WriteTable("Russian", Table);
  WriteTable("English", R"({"_pairs":[{"Alias":"hello","Text":"Hello"}]})");
  LocalizedText* localized = MakeText("Localized");
  LocalizedText* plain = MakeText("Plain");
  localized->SetAlias("hello");
  plain->SetText("as is");
  LocalizationManager& m = LocalizationManager::Instance();
  m.SetLanguage(engine::SystemLanguage::English);
  EXPECT_TRUE(log.Contains("Language switch to English"));
  EXPECT_EQ(m.PathToLocaleFile(), "Localization/English");
  EXPECT_EQ(localized->text(), "Hello");
  EXPECT_EQ(plain->text(), "as is");
  // The log is emptied so that a second switch message, if there were one, could not be mistaken
  // for the first.
  log.Clear();
  m.SetLanguage(engine::SystemLanguage::English);
  EXPECT_FALSE(log.ContainsFragment("Language switch")) << "the same language changes nothing";
}

TEST_F(InHouseLocalizationTest, ADestroyedTextLeavesTheSwitchEvent) {
  LocalizationManager& m = LocalizationManager::Instance();
  const size_t before = m.OnLanguageSwitch.Count();
  LocalizedText* text = MakeText();
  EXPECT_EQ(m.OnLanguageSwitch.Count(), before + 1);
  engine::Object::Destroy(text->gameObject());
  // Destroy is given a frame to take effect before the subscribers are counted again.
  engine::Engine::RunFrames(1);
  EXPECT_EQ(m.OnLanguageSwitch.Count(), before);
}

TEST_F(InHouseLocalizationTest, CreatingTheLocaleFileWritesAnEmptyTable) {
  LocalizationManager& m = LocalizationManager::Instance();
  EXPECT_EQ(std::filesystem::path(m.FullPath()), DataDir() / "Localization" / "Russian.txt");
  m.CreateLocaleFile();
  std::ifstream in(m.FullPath());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty table is a bare object without "_pairs". Importing it counts as success with zero
  // aliases, unlike the malformed table, which logs a parse error.
  EXPECT_EQ(text, "{}");
  m.ImportLocale();
  EXPECT_TRUE(log.Contains("Import Locale from path Localization/Russian OK!"));
  EXPECT_EQ(m.Aliases.Count(), 0u);
}

}  // namespace
