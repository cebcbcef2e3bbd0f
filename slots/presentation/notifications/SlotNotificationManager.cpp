/*
 * Turns a request signal into one running notice and reports its end with another signal.
 * OnCreateNotification looks up the view, hooks its completion event and activates it;
 * OnNotificationCompleted unhooks it and fires the completed signal. The view kept in
 * m_currentNotification links these two steps. Create builds the manager's whole object tree in
 * code and fills the list that the lookup searches.
 */
#include "slots/presentation/notifications/SlotNotificationManager.h"

#include "framework/localization/LocalizedText.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/presentation/notifications/SlotBonusGameCompletedNotification.h"
#include "slots/presentation/notifications/SlotBonusGameNotification.h"
#include "slots/presentation/notifications/SlotFreeSpinCompletedNotification.h"
#include "slots/presentation/notifications/SlotFreeSpinNotification.h"
#include "slots/presentation/notifications/SlotRateWinNotification.h"

namespace Tavrin::MiniGames::Slots {

using Notifications::SlotBaseNotification;

// Calling this again after success does nothing, so the handler is never added twice. When no
// signal system is found the flag stays false, and a later call can try again.
void SlotNotificationManager::Initialize() {
  if (_subscribed) return;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<SlotCreateNotificationSignal>(engine::Bind<&SlotNotificationManager::OnCreateNotification>(this));
    _subscribed = true;
  }
}

void SlotNotificationManager::Dispose() {
  if (!_subscribed) return;
  // Cleared before the bus is looked up, so the manager counts as unsubscribed even if the signal
  // system is already gone, and Initialize can subscribe again.
  _subscribed = false;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<SlotCreateNotificationSignal>(engine::Bind<&SlotNotificationManager::OnCreateNotification>(this));
}

SlotBaseNotification* SlotNotificationManager::FindNotificationByType(Data::SlotNotificationType type) const {
  // List order decides when two views share a type: the first one wins. Empty references are
  // skipped.
  for (const auto& view : m_notification)
    if (SlotBaseNotification* notice = view.get(); notice && notice->Type() == type) return notice;
  return nullptr;
}

void SlotNotificationManager::OnCreateNotification(const SlotCreateNotificationSignal& signal) {
  SlotBaseNotification* view = FindNotificationByType(signal.type);
  if (!view) {
    // A request without a view still gets its completed signal; otherwise a listener waiting for
    // the end of the notice would wait on.
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(SlotNotificationCompletedSignal{});
    return;
  }
  // Set before activation: if the view finishes inside ActivateNotification,
  // OnNotificationCompleted needs this reference to unhook itself.
  m_currentNotification = view;
  // Added for each showing and removed at its end. The views are reused, so a handler left behind
  // would report the next showing twice.
  view->NotificationCompletedEvent += engine::Bind<&SlotNotificationManager::OnNotificationCompleted>(this);
  // ActivateNotification takes a reference, so a signal without a bundle is given this shared
  // empty one.
  static const Data::SlotNotificationBundle empty;
  view->ActivateNotification(signal.bundle ? *signal.bundle : empty);
}

void SlotNotificationManager::OnNotificationCompleted() {
  if (SlotBaseNotification* view = m_currentNotification.get())
    view->NotificationCompletedEvent -= engine::Bind<&SlotNotificationManager::OnNotificationCompleted>(this);
  // Cleared before the signal is fired. A listener may ask for the next notice from inside the
  // signal, and clearing afterwards would wipe out the view just stored.
  m_currentNotification = nullptr;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(SlotNotificationCompletedSignal{});
}

namespace {

engine::GameObject* Ui(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
}
// The cast holds only for objects made by Ui, which creates them with a RectTransform.
engine::ui::RectTransform* Rect(engine::GameObject* object) {
  return static_cast<engine::ui::RectTransform*>(object->transform());
}
engine::ParticleSystem* Particles(const std::string& name, engine::Transform* parent) {
  return Ui(name, parent)->AddComponent<engine::ParticleSystem>();
}
// A text of the notice: translated when `alias` is a term, else empty.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& alias) {
  auto* label = Ui(name, parent)->AddComponent<Localization::LocalizedText>();
  if (!alias.empty()) label->SetAlias(alias);
  return label;
}
Notifications::ChipParticlesController* Chips(engine::Transform* parent) {
  engine::GameObject* object = Ui("ChipParticles", parent);
  auto* chips = object->AddComponent<Notifications::ChipParticlesController>();
  for (int i = 0; i < 2; ++i) chips->m_chipParticles.emplace_back(Particles("Chips" + std::to_string(i), object->transform()));
  return chips;
}
// View must have an m_canvasGroup member. The group sits on the view's own object, above
// everything the caller adds under it, so the notice can be faded as a whole.
template <class View>
View* MakeView(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = Ui(name, parent);
  auto* view = object->AddComponent<View>();
  view->m_canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
  return view;
}

}  // namespace

// The subscription is not made here; it comes from Awake through Initialize.
SlotNotificationManager* SlotNotificationManager::Create(engine::Transform* parent) {
  engine::GameObject* root = Ui("SlotNotifications", parent);
  auto* manager = root->AddComponent<SlotNotificationManager>();
  engine::Transform* at = root->transform();

  auto* rate = MakeView<Notifications::SlotRateWinNotification>("RateWinNotification", at);
  engine::Transform* rt = rate->transform();
  // The word image gets a container of its own because two scales work together: the container
  // grows slowly through the count, while the image inside it shrinks to zero and pops at each
  // change of word.
  engine::GameObject* container = Ui("Words", rt);
  rate->m_rateContainerTr = Rect(container);
  rate->m_rateImage = Ui("Word", container->transform())->AddComponent<engine::ui::Image>();
  // The order is the rate: index 0 is BigWin and index 4 is LegendaryWin. A notice with rate 2
  // starts at BigWin, passes HugeWin and ends on MegaWin.
  for (const char* word : {"BigWin", "HugeWin", "MegaWin", "EpicWin", "LegendaryWin"})
    rate->m_rateSprites.emplace_back(engine::Sprite::Create(std::string("Slots/Notifications/") + word, {900, 300}));
  rate->m_particlesTransform = Rect(Ui("Particles", rt));
  rate->m_numberLabel = Notifications::NotificationNumberLabel::Create(rt, "Number");
  rate->m_chipParticles = Chips(rt);
  rate->m_numberParticle = Particles("NumberParticle", rt);
  for (int i = 0; i < 2; ++i) rate->m_underWordParticles.emplace_back(Particles("UnderWord" + std::to_string(i), rt));

  auto* spins = MakeView<Notifications::SlotFreeSpinNotification>("FreeSpinNotification", at);
  engine::Transform* st = spins->transform();
  spins->m_amountSpinsLabel = Notifications::NotificationNumberLabel::Create(st, "Spins");
  engine::GameObject* emblem = Ui("Emblem", st);
  emblem->AddComponent<engine::ui::Image>();
  spins->m_freeSpinTransform = Rect(emblem);
  spins->m_freeSpinParticle = Particles("FreeSpinParticle", st);
  spins->m_backParticles = Particles("BackParticles", st);
  spins->m_backStarParticles = Particles("BackStars", st);

  auto* spinsEnd = MakeView<Notifications::SlotFreeSpinCompletedNotification>("FreeSpinCompletedNotification", at);
  engine::Transform* et = spinsEnd->transform();
  spinsEnd->m_titleLabel = Label("Title", et, "SlotNotifications/FREE_SPINS");
  // An empty alias sets no term here, unlike the info text of the bonus-game end notice below.
  spinsEnd->m_infoLabel = Label("Info", et, "");
  spinsEnd->m_winLabel = Notifications::NotificationNumberLabel::Create(et, "Win");
  spinsEnd->m_particles.emplace_back(Particles("Stars", et));
  spinsEnd->m_chipParticles = Chips(et);

  auto* bonus = MakeView<Notifications::SlotBonusGameNotification>("BonusGameNotification", at);
  engine::Transform* bt = bonus->transform();
  bonus->m_titleLabel = Label("Title", bt, "SlotNotifications/BONUS_GAME");
  engine::GameObject* icon = Ui("Icon", bt);
  bonus->m_bonusGameIcon = icon->AddComponent<engine::ui::Image>();
  bonus->m_bonusIconRectTr = Rect(icon);
  bonus->m_backSmallStar = Particles("SmallStars", bt);
  bonus->m_backFirework = Particles("Firework", bt);

  auto* bonusEnd = MakeView<Notifications::SlotBonusGameCompletedNotification>("BonusGameCompletedNotification", at);
  engine::Transform* ct = bonusEnd->transform();
  bonusEnd->m_titleLabel = Label("Title", ct, "SlotNotifications/BONUS_GAME");
  bonusEnd->m_infoLabel = Label("Info", ct, "SlotNotifications/YOU_WON");
  bonusEnd->m_winLabel = Notifications::NotificationNumberLabel::Create(ct, "Win");
  bonusEnd->m_particles.emplace_back(Particles("Stars", ct));
  bonusEnd->m_chipParticles = Chips(ct);

  // Only views listed here can be found by FindNotificationByType, so a new view has to be added
  // to this list as well as created above.
  for (SlotBaseNotification* view :
       std::initializer_list<SlotBaseNotification*>{rate, spins, spinsEnd, bonus, bonusEnd})
    manager->m_notification.emplace_back(view);
  return manager;
}

}  // namespace Tavrin::MiniGames::Slots
