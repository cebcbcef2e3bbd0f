/*
 * Writes the wallet's current balance into the cell's label and plays a short scale animation on
 * its icon.
 */
#include "hotel/wallet/WalletViewItem.h"

#include "economy/numbers/Extensions.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI {

void WalletViewItem::UpdateView() {
  engine::ui::Text* label = textField.get();
  if (!label) return;
  Currency::Wallet* wallet = _wallet.Value();
  // Without a wallet the label is cleared, not left with an old balance.
  label->SetText(wallet ? Extensions::ToReadableString(wallet->GetCurrency(currencyType)) : std::string());
}

void WalletViewItem::BumpIcon() {
  engine::ui::Image* image = icon.get();
  if (!image) return;
  engine::Transform* t = image->transform();
  // The scale goes to 0.8, then 1.2, then back to 1, taking 0.2 + 0.2 + 0.1 = 0.5 seconds.
  engine::Tweens::NewSequence()
      .SetTarget(t)
      .Append(engine::TransformTweens::Scale(t, IconMinScale, IconScaleTime))
      .Append(engine::TransformTweens::Scale(t, IconMaxScale, IconScaleTime))
      .Append(engine::TransformTweens::Scale(t, 1.0f, IconScaleBackTime));
}

}  // namespace UI
