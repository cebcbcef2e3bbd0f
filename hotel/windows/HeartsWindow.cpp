/*
 * Fills the two labels once, when the window opens, from the wallet's multiplier and its count of
 * B currency. Without a wallet it falls back to the default multiplier and zero hearts.
 */
#include "hotel/windows/HeartsWindow.h"

#include <cfenv>
#include <cmath>

#include "economy/numbers/Extensions.h"
#include "platform/engine/core/StringFormat.h"

namespace UI::Windows {

int HeartsWindow::Percent(float multiplier) {
  // In float, as the stored factor is: 0.025 makes 2.5 and rounds to 2.
  const float percent = multiplier * 100.0f;
  // Under the default rounding mode ties go to the even number. Rounding before the cast also
  // keeps a product such as 1.9999 from being cut to 1.
  return static_cast<int>(std::nearbyint(static_cast<double>(percent)));
}

void HeartsWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                        const GameCore::UI::WindowSystem::WindowArgs&) {
  _wManager = winManager;
  Currency::Wallet* wallet = _wallet.Value();
  const int percent = Percent(wallet ? wallet->BCurrencyMultiplier() : Currency::Wallet::DefaultBCurrencyMultiplier);
  if (engine::ui::Text* t = currentPercent.get()) t->SetText(engine::Format(_currentPercentFormat, percent));
  // The total uses the rounded percent shown above: 150 hearts at 2 percent give 300.
  const bignum::BigInteger hearts = wallet ? wallet->GetCurrency(Currency::CurrencyType::B) : bignum::BigInteger(0);
  if (engine::ui::Text* t = totalPercent.get())
    t->SetText(Extensions::ToReadableString(hearts * bignum::BigInteger(percent)) + "%");
}

}  // namespace UI::Windows
