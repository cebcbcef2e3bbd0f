/*
 * Turns room, bonus and upgrade signals into toasts. Each handler picks a text key and a template
 * and calls CreateNotification, which places and shows the copy and makes it `_current`. The two
 * room handlers then pass the toast to UpdateIcon, which fills in the picture once it has been
 * fetched.
 */
#include "hotel/widgets/NotificationController.h"

#include "economy/rooms/GiftIconsProvider.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Notification {

void NotificationController::Start() {
  GameCore::SignalSystem* bus = _signals.Value();
  _subscriptions.Subscribe<Signals::RoomSpeedUpdatedSignal>(
      bus, engine::Bind<&NotificationController::ShowSpeedNotification>(this));
  _subscriptions.Subscribe<Signals::RoomIncomeUpdatedSignal>(
      bus, engine::Bind<&NotificationController::ShowIncomeNotification>(this));
  // The plain Action wrapper lets a handler without parameters serve a signal whose contents it
  // does not need.
  _subscriptions.Subscribe<Signals::BonusReceivedSignal>(
      bus, engine::Action<>(engine::Bind<&NotificationController::BonusReceived>(this)));
  _subscriptions.Subscribe<Signals::UpgradeSignal>(
      bus, engine::Action<>(engine::Bind<&NotificationController::UpgradeSignal>(this)));
}

void NotificationController::OnDestroy() {
  _subscriptions.Clear();
}

void NotificationController::ShowSpeedNotification(const Signals::RoomSpeedUpdatedSignal& signal) {
  if (NotificationItem* toast = CreateNotification(twoTimesLocalization, speedUpdated.get()))
    UpdateIcon(toast, signal.IconId);
}

void NotificationController::ShowIncomeNotification(const Signals::RoomIncomeUpdatedSignal& signal) {
  if (NotificationItem* toast = CreateNotification(threeTimesLocalization, speedUpdated.get()))
    UpdateIcon(toast, signal.IconId);
}

void NotificationController::BonusReceived() { CreateNotification(receivedBonusLocalization, itemWithoutImage.get()); }

void NotificationController::UpgradeSignal() { CreateNotification(improvedLocalization, itemWithoutImage.get()); }

// Returns the new toast, or null when there is no template or the copy carries no
// NotificationItem; callers must check before using it.
NotificationItem* NotificationController::CreateNotification(const std::string& localization,
                                                             const engine::Prefab* notificationTemplate) {
  if (!notificationTemplate) return nullptr;
  engine::GameObject* copy = engine::Instantiate(notificationTemplate, transform());
  NotificationItem* toast = copy ? copy->GetComponent<NotificationItem>() : nullptr;
  if (!toast) {
    // A copy without the component could never time out or hide itself, so it is removed at once.
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  const engine::Vector3 p = transform()->position();
  // The end point swaps the two offsets: with offset (300, 40) the toast starts 300 right and 40
  // up, and leaves towards 40 right and 300 up.
  toast->SetStartPosition(p + engine::Vector3{offset.x, offset.y, 0}, p + engine::Vector3{offset.y, offset.x, 0});
  toast->Show(engine::LocalizationManager::GetTranslation(localization), p);
  // Hide ignores repeated calls, so a toast already sliding out is not disturbed.
  if (NotificationItem* previous = _current.get()) previous->Hide();
  _current = toast;
  // The icon stays hidden until UpdateIcon has a sprite, so the template's own picture is never
  // shown as the gift.
  if (engine::ui::Image* icon = toast->icon.get()) icon->gameObject()->SetActive(false);
  return toast;
}

engine::Task<> NotificationController::UpdateIcon(engine::Ref<NotificationItem> instance, int iconId) {
  engine::Sprite* sprite = co_await Gameplay::Locations::Rooms::GiftIconsProvider::GetIcon(iconId);
  // The toast may have timed out and destroyed itself during the await, so it is looked up again
  // before use.
  NotificationItem* toast = instance.get();
  if (!toast) co_return;
  if (engine::ui::Image* icon = toast->icon.get()) {
    icon->SetSprite(sprite);
    icon->gameObject()->SetActive(true);
  }
}

}  // namespace UI::Notification
