/*
 * Offers a given income for a price or a video, then plays a closing scene. OnPurchase and
 * OnAdWatched each set _paid, credit the wallet at once and start CloseAnimation, which sends the
 * coins through FlyCoin and calls Close at its end. Both routes and Update read _paid, so
 * whichever payment comes first shuts out the other. FlyCoin puts no amount in its signal, as the
 * income has been credited by then.
 */
#include "hotel/windows/WelcomeBackWindow.h"

#include "economy/numbers/Extensions.h"
#include "framework/configs/Formulas.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::ArgAt;

void WelcomeBackWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                             const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  // An absent or empty argument leaves _income as it was without a message; one of another type
  // does the same but is logged, since it points to a mistaken caller.
  if (!args.empty() && args[0].has_value()) {
    if (const auto* income = ArgAt<bignum::BigInteger>(args, 0)) _income = *income;
    else engine::Log::Warning("[WelcomeBackWindow] the income argument is not a big integer; read as absent");
  }
  auto* configs = _configs.Value();
  auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr;
  _resetPrice = formulas ? formulas->coinsForWatchPrice : 0;
  if (engine::ui::Text* t = rewardText.get()) t->SetText(Extensions::ToReadableString(_income));
  if (engine::ui::Text* t = priceText.get())
    t->SetText(engine::Format(engine::LocalizationManager::GetTranslation(StartForTextKey), _resetPrice));
  if (auto* price = purchaseButton.get()) {
    price->gemsAmount = bignum::BigInteger(_resetPrice);
    price->onClick().AddListener(engine::Bind<&WelcomeBackWindow::OnPurchase>(this));
  }
  if (auto* video = adButton.get()) video->onClick().AddListener(engine::Bind<&WelcomeBackWindow::OnWatchVideo>(this));
}

void WelcomeBackWindow::Update() {
  if (engine::ui::Button* video = adButton.get()) {
    Ads::VideoAd* ads = _videoAd.Value();
    // The _paid test keeps the button off during the closing scene; without it the next update
    // could undo what CloseAnimation has set.
    video->SetInteractable(!_paid && ads && ads->IsAdLoaded());
  }
}

void WelcomeBackWindow::OnWatchVideo() {
  if (_paid) return;
  if (Ads::VideoAd* ads = _videoAd.Value()) ads->Show(engine::Bind<&WelcomeBackWindow::OnAdWatched>(this));
}

void WelcomeBackWindow::OnAdWatched() {
  // The video may end after a purchase made in the meantime, so the test in OnWatchVideo is not
  // enough.
  if (_paid) return;
  _paid = true;
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Increase(_income, Currency::CurrencyType::A);
  CloseAnimation();
}

void WelcomeBackWindow::OnPurchase() {
  if (_paid) return;
  Currency::Wallet* wallet = _wallet.Value();
  const bignum::BigInteger price(_resetPrice);
  // A missing wallet or a short balance is caught before _paid is set, so a refused purchase
  // leaves both routes open.
  if (!wallet || wallet->GetCurrency(Currency::CurrencyType::C) < price) return;
  _paid = true;
  wallet->Decrease(price, Currency::CurrencyType::C);
  wallet->Increase(_income, Currency::CurrencyType::A);
  CloseAnimation();
}

void WelcomeBackWindow::FlyCoin() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  engine::ui::Image* icon = currencyIcon.get();
  if (!bus || !icon) return;
  Signals::FlyToWalletSignal signal;
  signal.CurrencyType = Currency::CurrencyType::A;
  signal.Position = icon->transform()->position();
  // The icon's position is treated as a screen point and turned into a world point; without a main
  // camera it is sent unchanged.
  if (engine::ui::Camera* camera = engine::ui::Camera::main()) signal.Position = camera->ScreenToWorldPoint(signal.Position);
  bus->Fire(signal);
}

void WelcomeBackWindow::CloseAnimation() {
  // Update does not touch this button, so switching it off once lasts for the whole scene.
  if (auto* price = purchaseButton.get()) price->SetInteractable(false);
  if (auto* video = adButton.get()) video->SetInteractable(false);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  sequence.AppendInterval(0.5f);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    if (engine::ui::Text* t = rewardText.get()) {
      t->SetMaterial(outlineMaterial);
      t->SetColor(finalColor);
    }
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->gameObject()->SetActive(false);
    if (engine::GameObject* g = girl.get()) g->SetActive(false);
  }));
  // Each coin is followed by a 0.2 second wait: after the opening pause they leave at 0.5, 0.7,
  // 0.9, 1.1 and 1.3 seconds, and the closing step comes at 1.5.
  for (int i = 0; i < Coins; ++i) {
    sequence.AppendCallback(engine::Bind<&WelcomeBackWindow::FlyCoin>(this));
    sequence.AppendInterval(0.2f);
  }
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    if (engine::ui::Text* t = rewardText.get()) engine::ui::UITweens::Fade(t, 0, 0.5f).SetTarget(this);
    if (engine::ui::Image* icon = currencyIcon.get()) icon->gameObject()->SetActive(false);
    Close();
  }));
}

void WelcomeBackWindow::Close() {
  AnimatedWindow::Close();
  if (auto* price = purchaseButton.get()) price->onClick().RemoveAllListeners();
  if (auto* video = adButton.get()) video->onClick().RemoveAllListeners();
}

}  // namespace UI::Windows
