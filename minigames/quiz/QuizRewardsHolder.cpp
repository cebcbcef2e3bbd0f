/*
 * Collects the rewards won in a quiz run, shows each as an item flying into a row, and pays them
 * out together. AddReward draws an amount once and stores it in _rewards; ApplyRewards later pays
 * from that list, working out coin amounts afresh from the wallet and rooms. Awake has to run
 * before both, since it reads the flag that decides whether a chest is a real chest or coins.
 */
#include "minigames/quiz/QuizRewardsHolder.h"

#include <any>
#include <cmath>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "minigames/common/UiParts.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/RectTransform.h"

namespace UI::Windows::QuizGame {

namespace {

// Kisses pay coins: the unit of their amount, which the lips do not say.
constexpr const char* CoinsTerm = "Labels/COINS";

}  // namespace

using bignum::BigInteger;
using Currency::CurrencyType;
using engine::Vector3;

void QuizRewardsHolder::Awake() {
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->ReadData(Managers::DataStorageKeys::QuizGameWasRewardEverApplied, _wasEverApplied);
  // Without a parent canvas the converter stays empty, and FlightPath then skips its bounds check.
  if (auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>(true))
    _uiPositionConverter.emplace(dynamic_cast<engine::ui::RectTransform*>(canvas->transform()),
                                 canvas->GetComponent<engine::ui::CanvasScaler>());
}

// Equal bounds mean a fixed amount, which the range with its excluded maximum could not give: 5 to
// 5 gives 5, while 5 to 8 gives 5, 6 or 7.
int QuizRewardsHolder::Draw(const QuizReward& reward) {
  if (reward.minValue == reward.maxValue) return reward.minValue;
  return engine::Random::Range(reward.minValue, reward.maxValue);
}

// Multiplies the coins held: a value of 3 with 200 coins gives 600. An empty or absent wallet
// counts as DefaultLipsBase coins, so the reward is not zero.
BigInteger QuizRewardsHolder::LipsAmount(int value) const {
  const Currency::Wallet* wallet = _wallet.Value();
  const BigInteger coins = wallet ? wallet->GetCurrency(CurrencyType::A) : BigInteger();
  return BigInteger(value) * (coins == BigInteger() ? BigInteger(DefaultLipsBase) : coins);
}

BigInteger QuizRewardsHolder::TwentyMinutesIncome() const {
  const Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  return rooms ? rooms->IncomeForSeconds(TwentyMinutes) : BigInteger();
}

void QuizRewardsHolder::AddReward(const QuizReward& reward) {
  engine::GameObject* item = Minigames::UiParts::Create(source.get(), startTransform.get());
  QuizRewardView* view = item ? item->GetComponent<QuizRewardView>() : nullptr;
  // Added even when the view is null, so the items stay in step with _rewards.
  _rewardViewItems.emplace_back(view);

  int value = 0;
  switch (reward.type) {
    case QuizGameRewardType::Lips:
      value = Draw(reward);
      if (view) {
        view->SetIcon(lipsIcon.get());
        view->SetText(Extensions::ToReadableString(LipsAmount(value)));
        view->SetMeaning(CoinsTerm, {});
      }
      break;
    case QuizGameRewardType::Time:
      value = Draw(reward);
      if (view) {
        view->SetIcon(timeSkipIcon.get());
        view->SetText(engine::Format(_timeAlias, value));
        view->SetMeaning("Labels/INCOME_MINUTES", {std::to_string(value)});
      }
      break;
    case QuizGameRewardType::Crystals:
      value = Draw(reward);
      if (view) {
        view->SetIcon(crystalsIcon.get());
        view->SetText(std::to_string(value));
      }
      break;
    case QuizGameRewardType::Chest:
      if (!view) break;
      // Must follow the same flag as ApplyRewards, or the item would promise something other than
      // what is paid. The value stays 0 for a chest, as the payout does not read it.
      if (_wasEverApplied) {
        view->SetIcon(lipsIcon.get());
        view->SetText(Extensions::ToReadableString(TwentyMinutesIncome()));
        view->SetMeaning(CoinsTerm, {});
      } else {
        view->SetIcon(chestIcon.get());
      }
      break;
  }

  if (view && endTransform) {
    engine::Transform* itemTransform = view->transform();
    float width = 0;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(itemTransform)) {
      const auto corners = rect->GetWorldCorners();
      width = (corners[3] - corners[0]).magnitude();
    }
    // The size is read before this reward is added, so the first item lands on the end point and
    // each later one 0.8 of a width further right. Items also shrink to 0.8, so they end up edge
    // to edge.
    const Vector3 target =
        endTransform->position() + Vector3(0.8f * width * static_cast<float>(_rewards.size()), 0, 0);
    FlySequence(itemTransform, FlightPath(itemTransform->position(), target));
  }
  _rewards.push_back({reward.type, value});
}

// Bends the flight by pushing the middle of the line sideways. From (0, 0) to (10, 0) with
// magnitude 4, the control point is (5, -4) and the path runs through (2.5, -2) and (7.5, -2).
std::vector<Vector3> QuizRewardsHolder::FlightPath(Vector3 a, Vector3 b) const {
  a.z = 0;
  b.z = 0;
  const Vector3 difference = b - a;
  const float length = difference.magnitude();
  // Avoids dividing by zero when both ends coincide; the path then stays on one point.
  const Vector3 direction = length <= 0.00001f ? Vector3() : difference / length;
  const Vector3 centre = (a + b) * 0.5f;
  const Vector3 normal(direction.y, -direction.x, 0);
  float magnitude = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude);
  // The normal turns round with the direction, so the sign is flipped for leftward flights to keep
  // the bend on the same side.
  if (a.x > b.x) magnitude = -magnitude;
  Vector3 control = centre + normal * magnitude;
  // If the bend leaves the canvas sideways, a new one is drawn towards the other side; that second
  // one is not checked.
  if (_uiPositionConverter && !_uiPositionConverter->AxisXInBound(control.x)) {
    magnitude = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude);
    if (!(a.x > b.x)) magnitude = -magnitude;
    control = centre + normal * magnitude;
  }
  return {a, (a + control) * 0.5f, (control + b) * 0.5f, b};
}

void QuizRewardsHolder::FlySequence(engine::Transform* item, const std::vector<Vector3>& path) {
  // The item is placed on the first point, and the tween gets only the points after it. Both
  // tweens are joined, so it moves and shrinks at once.
  item->SetPosition(path[0]);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Join(engine::TransformTweens::Path(item, {path.begin() + 1, path.end()}, DurationFlying, 10)
                    .SetEase(engine::Ease::InOutSine));
  sequence.Join(engine::TransformTweens::Scale(item, 0.8f, DurationFlying));
  sequence.SetTarget(item);
}

// The list is not cleared, so call this once per run: a second call would pay everything again.
void QuizRewardsHolder::ApplyRewards() {
  BigInteger totalA;
  int minutes = 0;
  int crystals = 0;
  int chests = 0;
  for (const Reward& reward : _rewards) {
    switch (reward.type) {
      case QuizGameRewardType::Lips:
        totalA += LipsAmount(reward.value);
        break;
      case QuizGameRewardType::Time:
        minutes += reward.value;
        break;
      case QuizGameRewardType::Crystals:
        crystals += reward.value;
        break;
      case QuizGameRewardType::Chest:
        // The flag in memory is not changed here, so two chests in one run both count as chests,
        // just as they were shown.
        if (_wasEverApplied) {
          totalA += TwentyMinutesIncome();
        } else {
          ++chests;
          if (Managers::DataStorage* storage = _dataStorage.Value())
            storage->PutData(Managers::DataStorageKeys::QuizGameWasRewardEverApplied, serial::ObjectRef(true));
        }
        break;
    }
  }
  // Coins are added only after the loop, so all lips rewards multiply the same balance: values 2
  // and 3 with 200 coins pay 400 + 600 = 1000.
  if (Currency::Wallet* wallet = _wallet.Value()) {
    wallet->Increase(totalA, CurrencyType::A);
    wallet->Increase(BigInteger(crystals), CurrencyType::C);
  }
  if (minutes > 0)
    if (Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value()) rooms->GetIncomeForMinutes(minutes);
  // One popup is opened for all the chests, with their number passed along.
  if (chests > 0)
    if (auto* windows = _windowManager.Value())
      windows->Open(GameCore::UI::WindowSystem::WindowsList::BoosterPopup,
                    {std::any(0), std::any(chests), std::any(-1)});
}

}  // namespace UI::Windows::QuizGame
