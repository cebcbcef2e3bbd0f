/*
 * Checks the two components that turn a press into a signal on the bus: ButtonSignalTrigger, which
 * holds a ready signal object, and OnMouseDownFireSignal, which builds one from a class name and a
 * list of constructor arguments. The fixture listens twice, once for the base class and once for
 * one concrete class, to show under which class a signal arrives. Taps go through PointerInput, so
 * the hit test is part of what is tested. A frame has to run after a component is added and before
 * the first tap.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/ButtonSignalTrigger.h"
#include "framework/signals/OnMouseDownFireSignal.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/SignalTypeRegistry.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/physics/BoxCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace GameCore;
using engine::ui::PointerInput;

class SignalComponentsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::Screen::SetResolution(1000, 500);
    bus = std::make_shared<SignalSystem>();
    ManagersHolder::AddManager(bus);
    SignalTypeRegistry::RegisterCatalogue();
    // Hears what is fired as SignalBase and records the real class of each signal, found by
    // dynamic_cast.
    bus->Subscribe<SignalBase>(engine::Action<const SignalBase&>([this](const SignalBase& s) {
      if (auto* mute = dynamic_cast<const Audio::MuteFxMusicSignal*>(&s)) base.push_back(mute->value ? "mute" : "unmute");
      else if (dynamic_cast<const Signals::IapEndedSignal*>(&s)) base.push_back("iapEnded");
      else base.push_back("other");
    }));
    // Counts deliveries to the concrete class. It stays 0 in these tests, because the components
    // fire under the base class.
    bus->Subscribe<Signals::IapEndedSignal>(engine::Action<>([this] { ++own; }));
  }

  engine::ui::Button* MakeButton() {
    auto* canvas = engine::ui::RectTransform::Create<engine::ui::Canvas>("Canvas");
    auto* rect = engine::ui::RectTransform::Create("Button", canvas->transform());
    rect->SetSizeDelta({200, 100});
    rect->gameObject()->AddComponent<engine::ui::Image>();
    return rect->gameObject()->AddComponent<engine::ui::Button>();
  }

  // With an orthographic size of 5 the view is 10 units high, so 500 pixels give 50 pixels to a
  // unit and the box of 2 units is 100 pixels wide, in the middle of the screen.
  OnMouseDownFireSignal* MakeClickable() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::ui::Camera>()->SetOrthographicSize(5);
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->AddComponent<engine::ui::BoxCollider2D>()->SetSize({2, 2});
    return box->AddComponent<OnMouseDownFireSignal>();
  }

  std::shared_ptr<SignalSystem> bus;
  std::vector<std::string> base;
  int own = 0;
};

TEST_F(SignalComponentsTest, AButtonFiresItsSignalAsTheBaseClass) {
  engine::ui::Button* button = MakeButton();
  auto* trigger = button->gameObject()->AddComponent<ButtonSignalTrigger>();
  trigger->signal = std::make_shared<Audio::MuteFxMusicSignal>(true);
  // Lets the trigger start and find the bus; a tap before this would have nothing to fire on.
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(PointerInput::Tap(button->gameObject()));
  EXPECT_EQ(base, (std::vector<std::string>{"mute"}));

  // The signal is read at each tap, so a new one takes effect without a restart.
  trigger->signal = std::make_shared<Signals::IapEndedSignal>();
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(base, (std::vector<std::string>{"mute", "iapEnded"}));
  EXPECT_EQ(own, 0) << "handlers of the signal's own class hear nothing";

  // A tap with no signal set is ignored: the count stays at 2.
  trigger->signal = nullptr;
  PointerInput::Tap(button->gameObject());
  EXPECT_EQ(base.size(), 2u);
}

TEST_F(SignalComponentsTest, AButtonWithoutABusAtStartFiresNothing) {
  // The fixture's own pointer keeps the bus alive, with its subscriptions, so it can be added back
  // below.
  ManagersHolder::RemoveManager(bus.get());
  engine::ui::Button* button = MakeButton();
  button->gameObject()->AddComponent<ButtonSignalTrigger>()->signal = std::make_shared<Signals::IapEndedSignal>();
  engine::Engine::RunFrames(1);
  ManagersHolder::AddManager(bus);
  PointerInput::Tap(button->gameObject());
  EXPECT_TRUE(base.empty()) << "the bus is looked up once, when it starts";
}

TEST_F(SignalComponentsTest, AClickedObjectFiresTheSignalNamedOnItsTemplate) {
  OnMouseDownFireSignal* fire = MakeClickable();
  fire->typeName = "GameCore.Audio.MuteFxMusicSignal";
  // Passed to the signal's constructor: false becomes its value, which the handler records as
  // "unmute".
  fire->signalParams = {false};
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(PointerInput::Tap(fire->gameObject()));
  EXPECT_EQ(base, (std::vector<std::string>{"unmute"}));

  // Pressed here, released elsewhere: no click.
  const engine::Vector2 at = *PointerInput::ScreenPointOf(fire->gameObject());
  PointerInput::Press(at);
  // 400 pixels are 8 units, far outside the box, which reaches 1 unit from its centre.
  PointerInput::Move(at + engine::Vector2(400, 0));
  PointerInput::Release();
  EXPECT_EQ(base.size(), 1u);

  fire->typeName = "Signals.IapEndedSignal";
  // This signal is built without arguments, so the list is emptied along with the change of name.
  fire->signalParams = {};
  PointerInput::Tap(fire->gameObject());
  EXPECT_EQ(base, (std::vector<std::string>{"unmute", "iapEnded"}));
  EXPECT_EQ(own, 0);
}

TEST_F(SignalComponentsTest, ANameThatIsNoSignalIsLogged) {
  OnMouseDownFireSignal* fire = MakeClickable();
  // The name of a real class that is not a signal: the tap logs it and fires nothing.
  fire->typeName = "Managers.DataStorage";
  engine::Engine::RunFrames(1);
  PointerInput::Tap(fire->gameObject());
  EXPECT_TRUE(log.Contains("Type name Managers.DataStorage is not child type of Signal."));
  EXPECT_TRUE(base.empty());

  // A signal with the wrong constructor arguments fails like a missing constructor.
  fire->typeName = "GameCore.Audio.MuteFxMusicSignal";
  fire->signalParams = {std::string("yes")};
  PointerInput::Tap(fire->gameObject());
  EXPECT_TRUE(log.ContainsFragment("not found"));
  EXPECT_TRUE(base.empty());
}

}  // namespace
