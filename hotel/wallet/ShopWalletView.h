#pragma once
// The wallet strip of popups: its cells follow every WalletUpdatedSignal;
// `walletAnchors` are where the chest popup flies its rewards to (0 coins,
// 1 crystals).
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "hotel/wallet/WalletViewItem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace Signals {
struct WalletUpdatedSignal;
}

namespace UI {

class ShopWalletView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> walletAnchors;
  std::vector<engine::Ref<WalletViewItem>> walletViewItems;

  void UpdateValues(const Signals::WalletUpdatedSignal& signal);
  // The anchor at `index`, or null (logged) when the strip has none there.
  engine::Transform* GetAnchor(int index) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();

  GameCore::ISignalSystem* _signalSystem = nullptr;
};

}  // namespace UI
