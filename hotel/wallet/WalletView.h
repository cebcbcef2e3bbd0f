#pragma once
// The wallet bar of the hotel screen: one cell per currency, refreshed on
// every WalletUpdatedSignal, and a coin that flies into the matching cell for
// every FlyToWalletSignal along a path bent 10 to 50 units off the straight
// line (at most maxFlyImagesCount + 1 coins at once; more are dropped).
// Coins are decoration only: the wallet is credited elsewhere.
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "framework/ui/layout/WorldPositionToCanvasConverter.h"
#include "hotel/wallet/WalletViewItem.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace Signals {
struct WalletUpdatedSignal;
struct FlyToWalletSignal;
}  // namespace Signals

namespace UI {

class WalletView : public engine::Behaviour {
 public:
  static constexpr const char* FlyCoinPath = "Prefabs/UI/FlyIcon";
  static constexpr float DurationFlying = 0.9f;
  static constexpr float DurationDisappear = 0.25f;
  static constexpr float VectorMinMagnitude = 10;
  static constexpr float VectorMaxMagnitude = 50;
  static constexpr float HidePrestigeScale = 0.3f;
  static constexpr int MaxPathSize = 4;

  std::vector<engine::Ref<WalletViewItem>> walletViewItems;
  engine::Ref<engine::ui::RectTransform> canvasRect;
  engine::Ref<engine::ui::CanvasScaler> canvasScaler;
  const engine::AudioClip* onEndFlyAudioClip = nullptr;
  int maxFlyImagesCount = 5;

  void UpdateValues(const Signals::WalletUpdatedSignal& signal);
  engine::Task<> FlyToWallet(const Signals::FlyToWalletSignal& signal);
  void CoinFlySequence(engine::ui::Image* flyImage, WalletViewItem* target, engine::Vector3 from);
  std::vector<engine::Vector3> GeneratePath(engine::Vector2 a, engine::Vector2 b) const;
  static engine::Vector2 GetCenterPoint(engine::Vector2 a, engine::Vector2 b) { return (a + b) / 2.0f; }
  static engine::Vector2 RotateTo90Degres(engine::Vector2 v) { return {v.y, -v.x}; }

  int flyImagesCount() const { return _flyImagesCount; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnFlyToWallet(const Signals::FlyToWalletSignal& signal);

  GameCore::ISignalSystem* _signalSystem = nullptr;
  std::unique_ptr<GameCore::UI::WorldPositionToCanvasConverter> _uiPositionConverter;
  // The loaded coin template, kept for later flights.
  engine::Ref<engine::Prefab> _flyImage;
  int _flyImagesCount = 0;
};

}  // namespace UI
