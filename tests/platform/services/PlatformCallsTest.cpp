/*
 * Checks URL escaping, a plain function from text to text, and sharing, which passes each text to
 * a listener and also keeps it in a list until Engine::Reset empties that list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/share/NativeShare.h"
#include "platform/services/web/WebUtility.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::WebUtility;

class PlatformCallsTest : public testing_support::EngineTest {};

TEST_F(PlatformCallsTest, EscapeIsFormStyle) {
  EXPECT_EQ(WebUtility::EscapeURL("SUPPORT/PELLUCIA"), "SUPPORT%2FPELLUCIA");
  // A space turns into a plus, so a real plus has to become %2B to stay distinct.
  EXPECT_EQ(WebUtility::EscapeURL("a b+c"), "a+b%2Bc");
  EXPECT_EQ(WebUtility::EscapeURL("line\nnext"), "line%0Anext");
  EXPECT_EQ(WebUtility::EscapeURL("safe-_.*~"), "safe-_.*%7E");
  // Escaping works on UTF-8 bytes: six Cyrillic letters of two bytes each give twelve escapes.
  EXPECT_EQ(WebUtility::EscapeURL("Привет"), "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82");
  EXPECT_EQ(WebUtility::EscapeURL(""), "");
}

TEST_F(PlatformCallsTest, SharedTextsAreRecorded) {
  std::string heard;
  engine::NativeShare::SetListener([&](const std::string& text) { heard = text; });
  engine::NativeShare::Share("Enter my code ABC");
  EXPECT_EQ(heard, "Enter my code ABC");
  ASSERT_EQ(engine::NativeShare::sharedTexts().size(), 1u);
  engine::Engine::Reset();
  EXPECT_TRUE(engine::NativeShare::sharedTexts().empty());
}

}  // namespace
