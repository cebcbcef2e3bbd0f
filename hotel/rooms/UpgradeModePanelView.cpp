/*
 * Draws the upgrade state of a room and greys itself out when the wallet cannot pay. It keeps no
 * reference to the room, so it shows the values of the last SetInfo call and its owner must call
 * again after a change. Clicks and holds both leave through onButtonClicked. SetIcon and DoFly are
 * coroutines that can finish after the call returns, as they wait for resources.
 */
#include "hotel/rooms/UpgradeModePanelView.h"

#include <algorithm>

#include "economy/numbers/Extensions.h"
#include "economy/rooms/GiftIconsProvider.h"
#include "economy/rooms/Room.h"
#include "framework/resources/ResourceLoadTask.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/tween/UITweens.h"

namespace UI {

using Gameplay::Locations::Rooms::Room;

void UpgradeModePanelView::Awake() {
  _wallet.Value();
  if (GameCore::UI::RepeatButton* b = button.get()) {
    b->onClick().AddListener(engine::Bind<&UpgradeModePanelView::RaiseClicked>(this));
    // A held button raises the same event as a click, so holding repeats the upgrade request.
    b->OnHoldClick().AddListener(engine::Bind<&UpgradeModePanelView::RaiseClicked>(this));
  }
}

void UpgradeModePanelView::OnDestroy() {
  if (GameCore::UI::RepeatButton* b = button.get()) {
    b->onClick().RemoveAllListeners();
    b->OnHoldClick().RemoveAllListeners();
  }
}

void UpgradeModePanelView::RaiseClicked() { onButtonClicked.Invoke(); }

void UpgradeModePanelView::SetInfo(const Room& room) {
  if (engine::ui::Image* bar = progressBar.get()) {
    const int current = room.CurrentKeyLevel();
    const int next = room.NextKeyLevel();
    // The bar shows the way from one key level to the next, which must be the higher one. For key
    // levels 10 and 25, level 16 gives 6 / 15 = 0.4. The clamp keeps a level outside that span at
    // an empty or full bar.
    const int level = std::clamp(room.RoomLevel(), current, next);
    bar->SetFillAmount(static_cast<float>(level - current) / static_cast<float>(next - current));
  }
  if (engine::ui::Text* price = priceText.get()) price->SetText(Extensions::ToReadableString(room.UpgradeCost()));
  if (engine::ui::Text* level = levelText.get()) level->SetText(std::to_string(room.RoomLevel()));
  Currency::Wallet* wallet = _wallet.Value();
  // A balance equal to the cost is enough; a missing wallet counts as unable to pay.
  const bool affordable = wallet && wallet->GetCurrency(Currency::CurrencyType::A) >= room.UpgradeCost();
  SetGreyscale(!affordable);
  if (BubbleButton* bubble = bubbleButtonComponent.get()) {
    bubble->SetEnabled(affordable);
    // Ends a press still held when the money runs out, since the bubble is disabled from here on.
    if (!affordable) bubble->OnPointerUp();
  }
}

void UpgradeModePanelView::SetGreyscale(bool active) {
  for (const auto& item : greyscaleItems)
    if (engine::ui::Image* image = item.get()) image->SetMaterial(active ? greyscaleMaterial : std::string());
  GameCore::UI::RepeatButton* b = button.get();
  if (!b) return;
  b->SetInteractable(!active);
  // Raycasts are switched for inactive children too. While they are off, the pointer passes
  // through the button's graphics to whatever lies behind them.
  for (engine::ui::Graphic* graphic : b->GetComponentsInChildren<engine::ui::Graphic>(true))
    graphic->SetRaycastTarget(!active);
}

engine::Task<> UpgradeModePanelView::SetIcon(int iconId) {
  engine::Sprite* sprite = co_await Gameplay::Locations::Rooms::GiftIconsProvider::GetIcon(iconId);
  // The image is looked up after the wait, because it may have gone while the icon was loading.
  if (engine::ui::Image* image = icon.get()) image->SetSprite(sprite);
}

engine::Task<> UpgradeModePanelView::DoFly() {
  // The prefab is loaded on the first flight and kept, so later flights start without a wait.
  if (!_flyIcon) _flyIcon = co_await GamesCore::ResourceLoadTask<engine::Prefab>(FlyCoinPath).LoadAsync();
  engine::Prefab* prefab = _flyIcon.get();
  if (!prefab) co_return;
  // Each call flies its own copy, so quick upgrades can have several in the air; each copy is
  // destroyed at the end of its fall.
  engine::GameObject* copy = engine::Instantiate(prefab, flyIconHolder.get());
  if (!copy) co_return;
  engine::ui::Image* image = copy->GetComponent<engine::ui::Image>();
  if (image) {
    image->SetSprite(icon ? icon->sprite() : nullptr);
    image->SetEnabled(true);
  }

  // A copy, because mirroring changes the points and the shared paths must stay as they are.
  // Points 0, 1 and 2 are used as start, turn and end, so each path needs at least three.
  std::vector<engine::Vector3> path = _randomPaths[engine::Random::Range(0, static_cast<int>(_randomPaths.size()))];
  const float t = engine::Random::Range(flyTime.x, flyTime.y);
  const float u = engine::Random::Range(fallTime.x, fallTime.y);
  // The range is 0 to 99, so 51 to 99 mirror the path: 49 cases in 100.
  const bool mirrored = engine::Random::Range(0, 100) > 50;
  if (mirrored)
    for (engine::Vector3& point : path) point.x = -point.x;

  engine::Transform* fly = copy->transform();
  fly->SetLocalPosition(path[0]);
  fly->SetLocalScale(engine::Vector3::one() * minMaxScale.y);
  // Shown only after it has been placed, so it does not appear at the prefab's own position.
  copy->SetActive(true);
  if (image) image->SetColor(engine::Color(1, 1, 1, 1));

  const float scale = minMaxScale.y;
  const engine::Vector3 end = path[2];
  // The copy moves to the turning point in t / 2, waits for inter and falls to the end in u / 2.
  // With t = 1 and u = 0.8 the two moves take 0.5 s and 0.4 s. The callbacks run after this
  // coroutine has ended, so they capture their values by copy.
  engine::Tweens::NewSequence()
      .SetTarget(fly)
      .Append(engine::TransformTweens::LocalMove(fly, path[1], t / 2))
      .AppendInterval(inter)
      .OnComplete([fly, scale, end, u] {
        engine::TransformTweens::Scale(fly, scale, u / 2).SetEase(engine::Ease::InSine);
        engine::TransformTweens::LocalMove(fly, end, u / 2)
            .SetEase(engine::Ease::Linear)
            .OnComplete([fly] { engine::Object::Destroy(fly->gameObject()); });
      });
  if (image)
    engine::Tweens::NewSequence()
        .SetTarget(image)
        .AppendInterval(t / 2 + 0.3f)
        .Append(engine::ui::UITweens::Fade(image, 0, t / 2));

  const float angle = engine::Random::Range(minMaxAngle.x, minMaxAngle.y);
  // The turn changes sign with the mirroring, so mirrored flights spin the opposite way.
  engine::TransformTweens::LocalRotate(fly, engine::Vector3(0, 0, mirrored ? angle : -angle), t)
      .SetEase(engine::Ease::Linear);
}

}  // namespace UI
