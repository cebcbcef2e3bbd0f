/*
 * Offers an inspection for a video or a price and shows its progress. Init() fills in texts, price
 * and listeners; OnWatchVideo() and OnPurchase() are the two ways into DoInspection(), which swaps
 * the offer for the countdown and starts an InspectionRun. The run then drives the window through
 * OnSecond() and OnInspectionCompleted(). _run stays set after the countdown ends, so started()
 * keeps the window from starting another.
 */
#include "hotel/windows/InspectionWindow.h"

#include <string>

#include "economy/numbers/Extensions.h"
#include "framework/configs/Formulas.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows {

namespace {
// Components are shown or hidden through their game object; the overload below takes game objects
// directly. Both skip an empty reference, so a template may leave parts out.
template <class T>
void Show(const engine::Ref<T>& component, bool visible) {
  if (T* c = component.get()) c->gameObject()->SetActive(visible);
}
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* o = object.get()) o->SetActive(visible);
}
}  // namespace

void InspectionWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                            const GameCore::UI::WindowSystem::WindowArgs&) {
  _wManager = winManager;
  auto* configs = _configs.Value();
  auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr;
  _resetPrice = formulas ? formulas->coinsForWatchPrice : 0;
  if (engine::ui::Text* t = title.get()) t->SetText(engine::LocalizationManager::GetTranslation(TitleKey));
  if (engine::ui::Text* t = purchaseText.get())
    t->SetText(engine::Format(engine::LocalizationManager::GetTranslation(StartForKey), _resetPrice));
  Show(watchButton, true);
  Show(purchaseButton, true);
  Show(okButton, false);
  if (auto* price = purchaseButton.get()) {
    price->gemsAmount = bignum::BigInteger(_resetPrice);
    price->onClick().AddListener(engine::Bind<&InspectionWindow::OnPurchase>(this));
  }
  if (auto* ok = okButton.get()) ok->onClick().AddListener(engine::Bind<&InspectionWindow::DoClose>(this));
  if (auto* video = watchButton.get()) {
    video->onClick().AddListener(engine::Bind<&InspectionWindow::OnWatchVideo>(this));
    // Stays unpressable until Update() finds a loaded ad.
    video->SetInteractable(false);
  }
}

// Ad loading is polled each frame, so the button follows the ad both when it becomes ready and
// when it no longer is.
void InspectionWindow::Update() {
  if (engine::ui::Button* video = watchButton.get()) {
    Ads::VideoAd* ads = _videoAd.Value();
    video->SetInteractable(ads && ads->IsAdLoaded());
  }
}

void InspectionWindow::OnWatchVideo() {
  if (started()) return;
  // The inspection starts from the ad's callback, not from the click, so the offer stays on screen
  // until then.
  if (Ads::VideoAd* ads = _videoAd.Value()) ads->Show(engine::Bind<&InspectionWindow::DoInspection>(this));
}

void InspectionWindow::OnPurchase() {
  if (started()) return;
  Currency::Wallet* wallet = _wallet.Value();
  const bignum::BigInteger price(_resetPrice);
  // A balance equal to the price is enough. The check comes before Decrease(), so a refused
  // purchase changes neither the wallet nor the window.
  if (!wallet || wallet->GetCurrency(Currency::CurrencyType::C) < price) return;
  wallet->Decrease(price, Currency::CurrencyType::C);
  DoInspection();
}

void InspectionWindow::DoInspection() {
  // A second start (a late video, a second tap) changes nothing.
  if (started()) return;
  Show(purchaseButton, false);
  Show(watchButton, false);
  Show(description, false);
  Show(okButton, true);
  Show(timer, true);
  Show(finalDescription, true);
  Show(background, false);
  Show(girl, false);
  if (engine::ui::Text* t = title.get()) t->SetText(engine::LocalizationManager::GetTranslation(TitleCompleteKey));
  _run = InspectionRun::Start(engine::Bind<&InspectionWindow::OnSecond>(this),
                              engine::Bind<&InspectionWindow::OnInspectionCompleted>(this));
}

void InspectionWindow::OnSecond(int step) {
  engine::ui::Text* label = timer.get();
  if (!label) return;
  label->SetText(std::to_string(Seconds - step));
  const float scale = 1 + ScaleStep * static_cast<float>(step);
  engine::Sequence pulse = engine::Tweens::NewSequence();
  // Unlike the run's own sequence, the pulse is tied to the window, whose label it scales.
  pulse.SetTarget(this);
  pulse.Append(engine::TransformTweens::Scale(label->transform(), scale + 0.15f, 0.2f));
  pulse.Append(engine::TransformTweens::Scale(label->transform(), scale, 0.1f));
}

void InspectionWindow::OnInspectionCompleted(const bignum::BigInteger& totalCollected) {
  Show(rewardObject, true);
  Show(background, true);
  Show(girl, true);
  Show(timer, false);
  // Doubled for display alone: the run credits the sum once, on top of what the rooms paid. A sum
  // of 500 shows as 1000.
  if (engine::ui::Text* t = reward.get()) t->SetText(Extensions::ToReadableString(totalCollected * bignum::BigInteger(2)));
}

// Leaves _run alone, so a countdown under way still finishes and pays.
void InspectionWindow::Close() {
  if (auto* video = watchButton.get()) video->onClick().RemoveAllListeners();
  if (auto* price = purchaseButton.get()) price->onClick().RemoveAllListeners();
  AnimatedWindow::Close();
}

}  // namespace UI::Windows
