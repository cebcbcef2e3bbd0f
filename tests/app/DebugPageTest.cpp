// The debug options page in the terminal.
#include <gtest/gtest.h>

#include <memory>

#include "app/run/DebugPage.h"
#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "minigames/SavedTypes.h"
#include "platform/services/debug/DebugConsole.h"
#include "startup/debug/DebugOptions.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::DebugOptions;

// Puts a wallet in ManagersHolder before each test and keeps a pointer to it, so a button pressed
// through the page can be checked by its effect on the balance.
class DebugPageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MiniGames::RegisterSavedTypes();
    wallet = std::make_shared<Currency::Wallet>();
    GameCore::ManagersHolder::AddManager(wallet);
  }
  static DebugOptions& options() { return DebugOptions::Current(); }
  std::shared_ptr<Currency::Wallet> wallet;
};

TEST_F(DebugPageTest, TheTerminalPageIsOnlyForAnEnabledConsole) {
  // Has to run before the console is enabled below: without that the page is refused.
  EXPECT_FALSE(App::DebugPage::Run("").ok);
  engine::DebugConsole::SetOptions(options().BuildPage());
  engine::DebugConsole::SetEnabled(true);
  const App::DebugPage::Result page = App::DebugPage::Run("");
  ASSERT_TRUE(page.ok);
  EXPECT_NE(page.message.find("Value (can be formula) = "), std::string::npos);
  EXPECT_NE(page.message.find(") Add 100"), std::string::npos);
  EXPECT_TRUE(App::DebugPage::Run("set CurrencyType C").ok);
  EXPECT_EQ(options().CurrencyType, CurrencyType::C);
  EXPECT_FALSE(App::DebugPage::Run("set CurrencyType Z").ok);
  // The property's label itself contains spaces and brackets, and the value is what follows it.
  // The formula is stored as text, so Amount is still "7*6" here and not 42.
  EXPECT_TRUE(App::DebugPage::Run("set Value (can be formula) 7*6").ok);
  EXPECT_EQ(options().Amount, "7*6");
  // Buttons by number, as printed: find "Set currency".
  const auto& buttons = engine::DebugConsole::Options().buttons;
  // The page numbers buttons from 1, so the index gets one added and 0 can mean that the button
  // was not found.
  int setCurrency = 0;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].displayName == "Set currency") setCurrency = static_cast<int>(i) + 1;
  ASSERT_GT(setCurrency, 0);
  EXPECT_TRUE(App::DebugPage::Run(std::to_string(setCurrency)).ok);
  // The button evaluates 7*6 and sets the currency chosen earlier by "set CurrencyType C".
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(42));
  EXPECT_FALSE(App::DebugPage::Run("999").ok);
  engine::DebugConsole::SetEntryCode("1234");
  // With an entry code set and the panel hidden, the page stays shut until the right code is
  // given; a wrong one leaves it closed.
  engine::DebugConsole::HidePanel();
  EXPECT_FALSE(App::DebugPage::Run("").ok);
  EXPECT_FALSE(App::DebugPage::Run("code 0000").ok);
  EXPECT_TRUE(App::DebugPage::Run("code 1234").ok);
  EXPECT_TRUE(App::DebugPage::Run("").ok);
}

}  // namespace
