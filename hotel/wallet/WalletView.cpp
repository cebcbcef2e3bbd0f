/*
 * Keeps the wallet cells up to date and animates coins towards them. A FlyToWalletSignal goes
 * through FlyToWallet, which picks the cell, takes a slot and loads the coin template if needed;
 * CoinFlySequence then moves the copy along the points from GeneratePath. _flyImagesCount is
 * shared by both stages: it rises before the load and falls when the animation completes or no
 * coin could be made.
 */
#include "hotel/wallet/WalletView.h"

#include <cmath>

#include "framework/audio/AudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/resources/ResourceLoadTask.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/tween/UITweens.h"

namespace UI {

void WalletView::Awake() {
  GameCore::ManagersHolder::TryGetManager(_signalSystem, GameCore::GetManagerFilter::AnyAssignable);
  if (_signalSystem) {
    _signalSystem->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&WalletView::UpdateValues>(this));
    _signalSystem->Subscribe<Signals::FlyToWalletSignal>(engine::Bind<&WalletView::OnFlyToWallet>(this));
  }
  _uiPositionConverter =
      std::make_unique<GameCore::UI::WorldPositionToCanvasConverter>(canvasRect.get(), canvasScaler.get());
  Refresh();
}

void WalletView::OnDestroy() {
  if (_signalSystem) {
    GameCore::ISignalSystem* current = nullptr;
    GameCore::ManagersHolder::TryGetManager(current, GameCore::GetManagerFilter::AnyAssignable);
    // Unsubscribes only from a signal system that is still registered, because the raw pointer may
    // have outlived its object.
    if (current == _signalSystem) {
      _signalSystem->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&WalletView::UpdateValues>(this));
      _signalSystem->Unsubscribe<Signals::FlyToWalletSignal>(engine::Bind<&WalletView::OnFlyToWallet>(this));
    }
  }
  _signalSystem = nullptr;
}

void WalletView::Refresh() {
  for (const auto& item : walletViewItems)
    if (WalletViewItem* cell = item.get()) cell->UpdateView();
}

void WalletView::UpdateValues(const Signals::WalletUpdatedSignal&) { Refresh(); }

void WalletView::OnFlyToWallet(const Signals::FlyToWalletSignal& signal) { FlyToWallet(signal); }

engine::Task<> WalletView::FlyToWallet(const Signals::FlyToWalletSignal& signal) {
  WalletViewItem* target = nullptr;
  for (const auto& item : walletViewItems)
    if (WalletViewItem* cell = item.get(); cell && cell->GetCurrencyType() == signal.CurrencyType) {
      target = cell;
      break;
    }
  if (!target) co_return;
  // The test comes before the increment: with a limit of 5, counts 0 to 5 pass and a count of 6
  // drops the coin.
  if (_flyImagesCount > maxFlyImagesCount) co_return;
  // The slot is taken before the wait below, so signals that arrive during the load are counted
  // against the limit.
  ++_flyImagesCount;
  // Copied before the wait, since the signal is a reference and may be gone when the task resumes.
  const engine::Vector3 from = signal.Position;
  // The cell may be destroyed during the load; the reference then reads as null, where the raw
  // pointer would dangle.
  engine::Ref<WalletViewItem> cell(target);
  if (!_flyImage) {
    engine::Prefab* prefab = co_await GamesCore::ResourceLoadTask<engine::Prefab>(FlyCoinPath).LoadAsync();
    // Several flights can wait for the first load together, so one that resumes later keeps the
    // template already stored.
    if (!_flyImage) _flyImage = prefab;
  }
  engine::Prefab* prefab = _flyImage.get();
  engine::GameObject* copy = prefab && cell ? engine::Instantiate(prefab, transform()) : nullptr;
  engine::ui::Image* coin = copy ? copy->GetComponent<engine::ui::Image>() : nullptr;
  if (!coin) {
    if (copy) engine::Object::Destroy(copy);
    // Gives the slot back, as no animation will run to do it; otherwise failed coins would use up
    // the limit.
    --_flyImagesCount;
    co_return;
  }
  CoinFlySequence(coin, cell.get(), from);
}

void WalletView::CoinFlySequence(engine::ui::Image* flyImage, WalletViewItem* target, engine::Vector3 from) {
  // The signal's point is in the world the camera sees; the bar lies on the screen.
  if (engine::ui::Camera* camera = engine::ui::Camera::main()) from = camera->WorldToScreenPoint(from);
  engine::ui::Image* icon = target->GetIcon();
  // Aims at the icon, or at the cell itself when it has none.
  const engine::Vector3 to = icon ? icon->transform()->position() : target->transform()->position();
  std::vector<engine::Vector3> path = GeneratePath({from.x, from.y}, {to.x, to.y});
  engine::Transform* coin = flyImage->transform();
  // Placed at the start before it is activated, so the coin does not show at the template's
  // position.
  coin->SetPosition(path[0]);
  flyImage->gameObject()->SetActive(true);
  engine::Ref<WalletViewItem> cell(target);
  engine::Ref<engine::ui::Image> image(flyImage);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  sequence.Append(engine::TransformTweens::Path(coin, path, DurationFlying, 10)
                      .SetEase(engine::Ease::InOutSine)
                      .OnComplete([cell] {
                        if (WalletViewItem* c = cell.get()) c->BumpIcon();
                      }));
  // The fade follows the flight and the shrink joins the fade, so a coin lasts 0.9 + 0.25 = 1.15
  // seconds.
  sequence.Append(engine::ui::UITweens::Fade(flyImage, 0, DurationDisappear));
  sequence.Join(engine::TransformTweens::Scale(coin, HidePrestigeScale, DurationDisappear));
  sequence.OnComplete(engine::Action<>::Owned(this, [this, image] {
    --_flyImagesCount;
    GameCore::Audio::AudioManager* audio = nullptr;
    if (onEndFlyAudioClip && GameCore::ManagersHolder::TryGetManager(audio, GameCore::GetManagerFilter::AnyAssignable))
      audio->PlayOneShot(onEndFlyAudioClip, GameCore::Audio::ClipType::Fx);
    if (engine::ui::Image* i = image.get()) engine::Object::Destroy(i->gameObject());
  }));
}

std::vector<engine::Vector3> WalletView::GeneratePath(engine::Vector2 a, engine::Vector2 b) const {
  const engine::Vector2 delta = b - a;
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // When both points coincide there is no direction; a zero vector avoids dividing by zero and
  // leaves the path without a bend.
  const engine::Vector2 dir = length > 0.00001f ? delta / length : engine::Vector2{0, 0};
  // The sign cancels the turn of the normal, so flights in both directions bend to the same side.
  // From (0,0) to (100,0) the normal is (0,-1) and r = 20 gives c = (50,-20); the reverse flight
  // has normal (0,1) and r = -20, which gives the same c.
  const float s = a.x > b.x ? -1.0f : 1.0f;
  const engine::Vector2 m = GetCenterPoint(a, b);
  const engine::Vector2 n = RotateTo90Degres(dir);
  float r = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude) * s;
  engine::Vector2 c = m + n * r;
  // If the bend point is out of bounds in x, a new magnitude is drawn for the opposite side.
  if (_uiPositionConverter && !_uiPositionConverter->AxisXInBound(c.x)) {
    r = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude) * -s;
    c = m + n * r;
  }
  // The point c is not on the returned path. With a = (0,0), b = (100,0) and c = (50,-20), the
  // inner points are (25,-10) and (75,-10), half as far off the line as c.
  const engine::Vector2 p1 = (a + c) / 2.0f;
  const engine::Vector2 p2 = (c + b) / 2.0f;
  return {{a.x, a.y, 0}, {p1.x, p1.y, 0}, {p2.x, p2.y, 0}, {b.x, b.y, 0}};
}

}  // namespace UI
