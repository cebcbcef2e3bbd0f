/*
 * Drives three button widgets with simulated pointer input and checks which callbacks run. Repeat
 * buttons are held over simulated time, a DisableButton switches a plain button off and on, and
 * the purchase button weighs a price against a wallet before letting a click through. ButtonsTest
 * builds the button and steps one frame so that it has started. IAPRequestButtonTest adds the
 * wallet, configuration and signal bus that the purchase button depends on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/shared/IWallet.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/buttons/DisableButton.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/buttons/RepeatButton.h"
#include "platform/services/store/Store.h"
#include "platform/ui/controls/EventTrigger.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/Text.h"
#include "tests/framework/widgets/WidgetTest.h"

namespace widget_test {
namespace {

using engine::ui::PointerInput;

class ButtonsTest : public WidgetTest {
 protected:
  // A 200 x 100 button with an image at the screen centre, built and started.
  template <class T>
  T* MakeButton(engine::Transform* parent = nullptr) {
    T* button = nullptr;
    engine::Build([&] {
      engine::ui::Canvas* canvas = parent ? nullptr : MakeCanvas();
      auto* rect = Rect("Button", parent ? parent : canvas->transform(), {500, 250}, {200, 100});
      // Gives the pointer a graphic to hit.
      rect->gameObject()->AddComponent<engine::ui::Image>();
      button = rect->gameObject()->AddComponent<T>();
      // The root of what was built goes back to Build: the new canvas, or the button itself when
      // the caller supplied a parent.
      return canvas ? canvas->gameObject() : rect->gameObject();
    });
    engine::Engine::Step();
    return button;
  }
};

TEST_F(ButtonsTest, ARepeatButtonHeldForThreeQuartersOfASecondRepeatsThreeTimesAndClicksOnce) {
  auto* button = MakeButton<GameCore::UI::RepeatButton>();
  std::vector<double> holds;
  int clicks = 0;
  button->OnHoldClick().AddListener([&] { holds.push_back(engine::Time::timeAsDouble()); });
  button->onClick().AddListener([&] { ++clicks; });
  PointerInput::Press(*PointerInput::ScreenPointOf(button->gameObject()));
  const double pressed = engine::Time::timeAsDouble();
  engine::Engine::RunFor(0.75);
  PointerInput::Release();
  // Has to be an ASSERT, because the loop below reads holds[0] to holds[2].
  ASSERT_EQ(holds.size(), 3u);
  // Each due time, reached on the first frame at or after it.
  const double frame = engine::Engine::DefaultFrameSeconds;
  for (int i = 0; i < 3; ++i) {
    const double due = 0.5 + 0.1 * i;
    EXPECT_GE(holds[i] - pressed, due - 1e-9) << i;
    // A repeat can only fire on a frame, so it may be up to one frame late. The 1e-9 absorbs
    // rounding in the times.
    EXPECT_LE(holds[i] - pressed, due + frame + 1e-9) << i;
  }
  EXPECT_EQ(clicks, 1) << "the ordinary click on release";
  EXPECT_FALSE(button->repeatingStart());
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(holds.size(), 3u) << "nothing after the release";
}

TEST_F(ButtonsTest, ReleasingAndPressingAgainRestartsTheDelay) {
  auto* button = MakeButton<GameCore::UI::RepeatButton>();
  int holds = 0;
  button->OnHoldClick().AddListener([&] { ++holds; });
  const engine::Vector2 at = *PointerInput::ScreenPointOf(button->gameObject());
  PointerInput::Press(at);
  engine::Engine::RunFor(0.4);
  PointerInput::Release();
  PointerInput::Press(at);
  engine::Engine::RunFor(0.4);
  EXPECT_EQ(holds, 0) << "0.8 s pressed in all, but never 0.5 s at a stretch";
  // The second press has now lasted 0.4 + 0.15 = 0.55 s, past the first repeat at 0.5 but short of
  // the next at 0.6.
  engine::Engine::RunFor(0.15);
  EXPECT_EQ(holds, 1);
  PointerInput::Release();
}

TEST_F(ButtonsTest, AnyOtherStateStopsTheRepeating) {
  auto* button = MakeButton<GameCore::UI::RepeatButton>();
  int holds = 0;
  button->OnHoldClick().AddListener([&] { ++holds; });
  PointerInput::Press(*PointerInput::ScreenPointOf(button->gameObject()));
  // Long enough for the first repeat at 0.5 s but not for the second at 0.6 s.
  engine::Engine::RunFor(0.55);
  EXPECT_EQ(holds, 1);
  EXPECT_TRUE(button->repeatingStart());
  button->SetInteractable(false);  // disabled
  EXPECT_FALSE(button->repeatingStart());
  // The pointer is still down, so repeating would have gone on during this half second if the
  // state change had not stopped it.
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(holds, 1);
  PointerInput::Release();
}

TEST_F(ButtonsTest, ARepeatButtonTakesTheDragsThatBeginOnIt) {
  auto* canvas = MakeCanvas();
  auto* parent = Rect("Panel", canvas->transform(), {500, 250}, {1000, 500});
  parent->gameObject()->AddComponent<engine::ui::Image>();
  int parentDrags = 0;
  parent->gameObject()->AddComponent<engine::ui::EventTrigger>()->AddTrigger(
      engine::ui::EventTriggerType::Drag, [&](engine::ui::BaseEventData&) { ++parentDrags; });
  // The button is a child of the panel, so a drag it did not take could reach the panel's trigger.
  auto* button = MakeButton<GameCore::UI::RepeatButton>(parent);
  PointerInput::Drag(button->gameObject(), {300, 0}, 0.2f);
  EXPECT_EQ(parentDrags, 0);
  // The control case: (50, 50) is on the panel but outside the button, which covers x 400 to 600
  // and y 200 to 300.
  PointerInput::Drag(engine::Vector2(50, 50), {300, 0}, 0.2f);
  EXPECT_GT(parentDrags, 0) << "the panel itself takes drags";
}

TEST_F(ButtonsTest, DisablingAButtonGreysItsImagesAndStopsItsLabelsAndIconsCatchingTouches) {
  auto* button = MakeButton<engine::ui::Button>();
  auto* label = engine::ui::RectTransform::Create<engine::ui::Text>("Label", button->transform());
  label->SetText("Buy");
  auto* icon = engine::ui::RectTransform::Create<engine::ui::Image>("Icon", button->transform());
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  auto* disable = button->gameObject()->AddComponent<GameCore::UI::DisableButton>();
  disable->button = button;
  disable->normalMaterial = "UI/Normal";
  disable->grayScaleMaterial = "UI/GrayScale";
  // The label is not listed here, yet its raycastTarget is expected to change, so that switch
  // reaches further than the greying does.
  disable->grayScaleItems = {button->GetComponent<engine::ui::Image>(), icon};

  disable->SetActive(false);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(icon->material(), "UI/GrayScale");
  EXPECT_EQ(button->GetComponent<engine::ui::Image>()->material(), "UI/GrayScale");
  EXPECT_FALSE(label->raycastTarget());
  EXPECT_FALSE(icon->raycastTarget());
  EXPECT_FALSE(button->GetComponent<engine::ui::Image>()->raycastTarget());
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(clicks, 0);

  // Switching back on has to undo each change: the material, the raycast targets and the
  // interactable state.
  disable->SetActive(true);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(icon->material(), "UI/Normal");
  EXPECT_TRUE(label->raycastTarget());
  EXPECT_TRUE(PointerInput::Tap(button->gameObject()));
  EXPECT_EQ(clicks, 1);
}

// Holds a single balance. Reading any type but one gives a default BigInteger, while the writing
// methods ignore the type and change `crystals` whichever currency is named. Decrease has no lower
// limit.
class FakeWallet : public Currency::IWallet {
 public:
  bignum::BigInteger crystals;
  bignum::BigInteger GetCurrency(Currency::CurrencyType type) const override {
    return type == Currency::CurrencyType::C ? crystals : bignum::BigInteger();
  }
  void Increase(const bignum::BigInteger& value, Currency::CurrencyType) override { crystals = crystals + value; }
  void Decrease(const bignum::BigInteger& value, Currency::CurrencyType) override { crystals = crystals - value; }
  void SetCurrency(const bignum::BigInteger& value, Currency::CurrencyType) override { crystals = value; }
};

class IAPRequestButtonTest : public ButtonsTest {
 protected:
  void SetUp() override {
    ButtonsTest::SetUp();
    // The wallet, configuration and bus are registered before the button is built, so they are
    // there whenever it looks them up.
    wallet = std::make_shared<FakeWallet>();
    GameCore::ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Names the product that the button falls back on, and the id expected in the pending
    // purchase.
    configs->SetLocalConfig("Formulas", R"({"iapDefaultPurchase": "crystals_120"})");
    GameCore::ManagersHolder::AddManager(configs);
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
    bus->Subscribe<Signals::IapStartedSignal>([this] { ++iapStarted; });
    button = MakeButton<GameCore::UI::IAPRequestButton>();
    // Set after MakeButton has already started the button, so the price has to be read when the
    // click comes.
    button->gemsAmount = bignum::BigInteger(10);
    button->onClick().AddListener([this] { ++clicks; });
  }

  std::shared_ptr<FakeWallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<GameCore::SignalSystem> bus;
  GameCore::UI::IAPRequestButton* button = nullptr;
  int clicks = 0;
  int iapStarted = 0;
};

TEST_F(IAPRequestButtonTest, ExactlyEnoughCrystalsPassTheClickOn) {
  // Balance and price are both 10, the boundary case: the comparison has to be "at least", not
  // "more than".
  wallet->crystals = bignum::BigInteger(10);
  ASSERT_TRUE(PointerInput::Tap(button->gameObject()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(iapStarted, 0);
  EXPECT_EQ(engine::Store::pendingProduct(), nullptr);
}

TEST_F(IAPRequestButtonTest, TooFewCrystalsStartTheDefaultPurchaseInsteadOfTheClick) {
  // One short of the price of 10. The click listeners are skipped and the purchase takes their
  // place.
  wallet->crystals = bignum::BigInteger(9);
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(iapStarted, 1);
  // Has to be an ASSERT, because the next line dereferences the product.
  ASSERT_NE(engine::Store::pendingProduct(), nullptr);
  EXPECT_EQ(engine::Store::pendingProduct()->definition().id, "crystals_120");
}

TEST_F(IAPRequestButtonTest, TooFewCrystalsAndNoStoreDoNothingAndFireNothing) {
  engine::Store::Configure({.available = false});
  wallet->crystals = bignum::BigInteger(0);
  PointerInput::Tap(button->gameObject());
  // Gives a late purchase or signal two frames to appear before the checks that nothing happened.
  engine::Engine::RunFrames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(iapStarted, 0);
  EXPECT_EQ(engine::Store::pendingProduct(), nullptr);
  EXPECT_FALSE(log.ContainsFragment("[Store] Purchase")) << "no purchase was attempted";
}

TEST_F(IAPRequestButtonTest, WithTheCheckOffAnyBalancePassesAndANonInteractableButtonDoesNothing) {
  // The wallet keeps its default balance, so it is the switched-off check that lets this click
  // through.
  button->enableCheck = false;
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(iapStarted, 0);

  button->enableCheck = true;
  // With the check on again, a tap that got as far as the balance could start a purchase. Both
  // counts staying put shows the button stopped before that.
  button->SetInteractable(false);
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(iapStarted, 0);
}

}  // namespace
}  // namespace widget_test
