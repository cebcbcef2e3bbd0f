/*
 * Redraws the wallet cells on waking and again on wallet signals, and hands out anchor transforms
 * by index.
 */
#include "hotel/wallet/ShopWalletView.h"

#include <string>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"

namespace UI {

void ShopWalletView::Awake() {
  GameCore::ManagersHolder::TryGetManager(_signalSystem, GameCore::GetManagerFilter::AnyAssignable);
  if (_signalSystem) _signalSystem->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&ShopWalletView::UpdateValues>(this));
  Refresh();
}

void ShopWalletView::OnDestroy() {
  GameCore::ISignalSystem* current = nullptr;
  // The stored pointer is raw, so it is used only if the registry still returns the same signal
  // system; one that was replaced or removed is not touched.
  if (_signalSystem && GameCore::ManagersHolder::TryGetManager(current, GameCore::GetManagerFilter::AnyAssignable) &&
      current == _signalSystem)
    _signalSystem->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&ShopWalletView::UpdateValues>(this));
  _signalSystem = nullptr;
}

void ShopWalletView::Refresh() {
  for (const auto& item : walletViewItems)
    if (WalletViewItem* cell = item.get()) cell->UpdateView();
}

// The signal's content is ignored: the cells read their own balances again.
void ShopWalletView::UpdateValues(const Signals::WalletUpdatedSignal&) { Refresh(); }

engine::Transform* ShopWalletView::GetAnchor(int index) const {
  // The range is tested before the element is read. With two anchors, 0 and 1 pass this test,
  // while -1 and 2 are logged and give null.
  if (index < 0 || index >= static_cast<int>(walletAnchors.size()) || !walletAnchors[static_cast<size_t>(index)]) {
    engine::Log::Warning("[ShopWalletView] no wallet anchor " + std::to_string(index));
    return nullptr;
  }
  return walletAnchors[static_cast<size_t>(index)].get();
}

}  // namespace UI
