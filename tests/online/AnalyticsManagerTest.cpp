/*
 * Checks how analytics events travel from the manager to the back-ends, and what a back-end then
 * hands to its SDK or to the game server. Recording systems are used where the manager's own work
 * matters: the choice of targets, the order and the handling of failures. The real back-ends run
 * against the engine's analytics services, whose lists of events and payments the tests read.
 * Sending counts on Initialize having run, through the manager or directly, and a server has to be
 * registered before the server metrics are initialised.
 */
#include <gtest/gtest.h>

#include "online/analytics/AnalyticsManager.h"
#include "online/analytics/AppsFlyerAnalyticSystem.h"
#include "online/analytics/ButtonClickAnalytics.h"
#include "online/analytics/DevToDevAnalyticSystem.h"
#include "online/analytics/FacebookAnalyticSystem.h"
#include "online/analytics/FirebaseAnalyticSystem.h"
#include "online/analytics/MetricData.h"
#include "online/analytics/NakamaAnalyticsSystem.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/serial/json/JsonValue.h"
#include "platform/services/analytics/AppsFlyer.h"
#include "platform/services/analytics/DevToDev.h"
#include "platform/services/analytics/Firebase.h"
#include "platform/services/store/Store.h"
#include "platform/ui/controls/Button.h"
#include "tests/online/support/OnlineTest.h"
#include "tests/support/ServerDouble.h"

namespace {

using namespace Analytics;
using online_test::RecordingSystem;

class AnalyticsManagerTest : public online_test::OnlineTest {
 protected:
  // The systems made here write to one shared journal, which shows the order across several of
  // them; their own event lists cannot.
  std::shared_ptr<RecordingSystem> Recorder(AnalyticSystemName name) {
    return std::make_shared<RecordingSystem>(name, &journal);
  }
  // A connected game server whose commands are recorded.
  std::shared_ptr<testing_support::ServerDouble> RegisterServer() {
    // Registered as IServer, the type the server metrics look up, but returned as the double so
    // that a test can read what was sent.
    auto server = std::make_shared<testing_support::ServerDouble>();
    GameCore::ManagersHolder::AddManager(std::static_pointer_cast<GameServer::IServer>(server));
    return server;
  }
  static serial::JsonValue Body(const std::string& json) { return serial::JsonValue::Parse(json); }

  std::vector<std::string> journal;
};

TEST_F(AnalyticsManagerTest, EventsReachTheTargetedBackEndsInTheOrderTheyWereAdded) {
  AnalyticsManager manager;
  for (auto name : {AnalyticSystemName::Facebook, AnalyticSystemName::AppsFlyer, AnalyticSystemName::Firebase,
                    AnalyticSystemName::DevToDev, AnalyticSystemName::Custom})
    manager.AddSystem(Recorder(name));

  // The targets are named in the opposite order to the one in which the systems were added.
  // Delivery follows the order of adding, while the first log line follows the list of targets.
  manager.SendCustomEvent("roomOpen_7", {{"resetCount", 2}}, {AnalyticSystemName::DevToDev, AnalyticSystemName::AppsFlyer});

  EXPECT_EQ(journal, (std::vector<std::string>{"AppsFlyer:roomOpen_7", "DevToDev:roomOpen_7"}));
  EXPECT_TRUE(log.Contains("[AnalyticsManager] BrodCastEvent roomOpen_7 in systems DevToDev ; AppsFlyer ; "));
  EXPECT_TRUE(log.Contains("[AnalyticsManager] SendCustomEvent Send event into AppsFlyer"));
  EXPECT_TRUE(log.Contains("[AnalyticsManager] SendCustomEvent Send event into DevToDev"));
  EXPECT_FALSE(log.ContainsFragment("Send event into Facebook"));
  EXPECT_FALSE(log.ContainsFragment("Send event into Custom"));
}

TEST_F(AnalyticsManagerTest, BackEndsAreInitialisedOnceWhenAddedAndAMissingMapIsEmpty) {
  auto first = Recorder(AnalyticSystemName::Custom);
  auto second = Recorder(AnalyticSystemName::Firebase);
  // The constructor adds and initialises the systems by itself, so no AddSystem follows.
  AnalyticsManager manager({first, second});
  EXPECT_EQ(first->initializations, 1);
  EXPECT_EQ(second->initializations, 1);
  ASSERT_EQ(manager.systems().size(), 2u);

  manager.SendCustomEvent("sessionStarted", {}, {AnalyticSystemName::Custom});
  ASSERT_EQ(first->events.size(), 1u);
  EXPECT_TRUE(first->events[0].params.empty());
  EXPECT_TRUE(log.Contains("[AnalyticsManager] BrodCastEvent sessionStarted in systems Custom ; "));

  // Removal goes by address. The test's own pointer keeps the system alive, so its counters can
  // still be read afterwards.
  manager.RemoveSystem(first.get());
  manager.SendCustomEvent("again", {}, {AnalyticSystemName::Custom});
  EXPECT_EQ(first->events.size(), 1u);
  manager.EndSessionEvent();
  EXPECT_EQ(first->endSessions, 0);
  EXPECT_EQ(second->endSessions, 1);
}

TEST_F(AnalyticsManagerTest, AFailingBackEndIsLoggedAndTheOthersStillReceiveTheEvent) {
  AnalyticsManager manager;
  auto broken = Recorder(AnalyticSystemName::AppsFlyer);
  auto healthy = Recorder(AnalyticSystemName::DevToDev);
  manager.AddSystem(broken);
  manager.AddSystem(healthy);
  // Set after AddSystem, so that initialisation succeeds and the later calls fail. The broken
  // system was added first: the healthy one gets the event just if the manager carries on after
  // the failure.
  broken->fail = true;

  const AnalyticsManager::Targets both{AnalyticSystemName::AppsFlyer, AnalyticSystemName::DevToDev};
  EXPECT_NO_THROW(manager.SendCustomEvent("buyShopItem", {}, both));
  EXPECT_EQ(healthy->events.size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("back-end down"));

  engine::Store::InitiatePurchase("crystals_120");
  ASSERT_TRUE(engine::Store::CompletePendingPurchase());
  EXPECT_NO_THROW(manager.SendPurchaseEvent(*engine::Store::GetProduct("crystals_120"), both));
  EXPECT_EQ(healthy->purchases.size(), 1u);
  EXPECT_NO_THROW(manager.EndSessionEvent());
  EXPECT_EQ(healthy->endSessions, 1);

  struct BrokenAtStart : RecordingSystem {
    BrokenAtStart() : RecordingSystem(AnalyticSystemName::Firebase) {}
    void Initialize() override { throw std::runtime_error("no SDK"); }
  };
  // A system that throws while it starts is still kept in the list: two before it, three after.
  EXPECT_NO_THROW(manager.AddSystem(std::make_shared<BrokenAtStart>()));
  EXPECT_EQ(manager.systems().size(), 3u);
  EXPECT_TRUE(log.ContainsFragment("no SDK"));
}

TEST_F(AnalyticsManagerTest, APurchaseCarriesTheProductsTransactionPriceIdAndCurrency) {
  AnalyticsManager manager;
  auto devToDev = Recorder(AnalyticSystemName::DevToDev);
  auto custom = Recorder(AnalyticSystemName::Custom);
  manager.AddSystem(devToDev);
  manager.AddSystem(custom);
  // The purchase is carried through before the product is read, because the event needs the
  // transaction id of a completed purchase.
  engine::Store::InitiatePurchase("crystals_120");
  ASSERT_TRUE(engine::Store::CompletePendingPurchase());
  const engine::Product& product = *engine::Store::GetProduct("crystals_120");

  manager.SendPurchaseEvent(product, {AnalyticSystemName::DevToDev});

  ASSERT_EQ(devToDev->purchases.size(), 1u);
  EXPECT_EQ(devToDev->purchases[0].transactionId, product.transactionID());
  EXPECT_FALSE(product.transactionID().empty());
  EXPECT_FLOAT_EQ(devToDev->purchases[0].price, 0.99f);
  EXPECT_EQ(devToDev->purchases[0].inAppName, "com.pellux.hotel.crystals_120");
  EXPECT_EQ(devToDev->purchases[0].iso, "USD");
  EXPECT_TRUE(custom->purchases.empty());
}

// One event with a parameter of every kind, through the real back-ends.
TEST_F(AnalyticsManagerTest, EachBackEndConvertsTheParametersItsOwnWay) {
  auto server = RegisterServer();
  AnalyticsManager manager;
  manager.AddSystem(std::make_shared<AppsFlyerAnalyticSystem>("dev-key", "5820194736"));
  manager.AddSystem(std::make_shared<FacebookAnalyticSystem>());
  manager.AddSystem(std::make_shared<FirebaseAnalyticSystem>());
  manager.AddSystem(std::make_shared<DevToDevAnalyticSystem>("app-key", "secret", "", "", std::nullopt));
  manager.AddSystem(std::make_shared<NakamaAnalyticsSystem>());
  engine::Engine::RunFrames(1);  // the Firebase dependency check

  EventParams params;
  params.Add("int", int32_t{3});
  // Too large for a signed 32-bit integer, which ends at 2147483647, so a back-end that narrowed
  // the value would be caught.
  params.Add("long", int64_t{5000000000});
  params.Add("double", 2.5);
  params.Add("text", "abc");
  params.Add("float", 1.5f);
  manager.SendCustomEvent("mixed", params,
                          {AnalyticSystemName::AppsFlyer, AnalyticSystemName::Firebase, AnalyticSystemName::DevToDev,
                           AnalyticSystemName::Custom, AnalyticSystemName::Facebook});

  ASSERT_EQ(engine::AppsFlyer::events().size(), 1u);
  EXPECT_EQ(engine::AppsFlyer::events()[0].name, "mixed");
  // This back-end turns all five values into text, the float included. The extra parentheses keep
  // the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(engine::AppsFlyer::events()[0].values,
            (engine::AppsFlyer::Values{{"int", "3"}, {"long", "5000000000"}, {"double", "2.5"}, {"text", "abc"},
                                       {"float", "1.5"}}));
  EXPECT_TRUE(log.Contains("[AppsFlyerAnalyticSystem] CustomEvent eventName : mixed ;"));

  ASSERT_EQ(engine::DevToDev::events().size(), 1u);
  const auto& d2d = engine::DevToDev::events()[0].params.params();
  // Five parameters less the float. The integer keeps its 32-bit type here, while Firebase below
  // gets it widened to 64 bits.
  ASSERT_EQ(d2d.size(), 4u);
  EXPECT_EQ(d2d[0].first, "int");
  EXPECT_EQ(std::get<int32_t>(d2d[0].second), 3);
  EXPECT_EQ(std::get<int64_t>(d2d[1].second), 5000000000);
  EXPECT_EQ(std::get<double>(d2d[2].second), 2.5);
  EXPECT_EQ(std::get<std::string>(d2d[3].second), "abc");

  ASSERT_EQ(engine::Firebase::events().size(), 1u);
  const auto& fb = engine::Firebase::events()[0].parameters;
  ASSERT_EQ(fb.size(), 4u);
  EXPECT_EQ(std::get<int64_t>(fb[0].value), 3);
  EXPECT_EQ(std::get<int64_t>(fb[1].value), 5000000000);
  EXPECT_EQ(std::get<double>(fb[2].value), 2.5);
  EXPECT_EQ(std::get<std::string>(fb[3].value), "abc");
  // The float, left out by devtodev and Firebase, once each.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Wrong parameter value type! Must be int, long, string or double"), 2);

  ASSERT_EQ(server->sent.size(), 1u);
  EXPECT_EQ(server->sent[0].first, "saveMetrics");
  const serial::JsonValue body = Body(server->sent[0].second);
  EXPECT_EQ(body["eventName"].AsString(), "mixed");
  // The server gets a JSON string inside the JSON body. All values are text, in the order they
  // were added, and the platform is appended last.
  EXPECT_EQ(body["jsonData"].AsString(),
            R"({"int":"3","long":"5000000000","double":"2.5","text":"abc","float":"1.5","platform":"linux"})");
}

TEST_F(AnalyticsManagerTest, ServerMetricsNameTheRunningPlatform) {
  struct Case {
    const char* platform;
    const char* sent;
  };
  for (const Case& c : {Case{"Android", "android"}, Case{"IPhonePlayer", "ios"}, Case{"WindowsEditor", "editor"},
                        Case{"LinuxEditor", "editor"}, Case{"OSXEditor", "editor"}, Case{"Linux", "linux"}}) {
    SCOPED_TRACE(c.platform);
    // Takes the current identity and changes one field, so the rest stays as it was. It is set
    // before the back-end is created and initialised.
    engine::Application::Identity identity = engine::Application::identity();
    identity.platformName = c.platform;
    engine::Application::SetIdentity(identity);
    // A new server for each pass: it has to take the place of the last one for its list to hold
    // exactly one event.
    auto server = RegisterServer();
    NakamaAnalyticsSystem metrics;
    metrics.Initialize();
    metrics.CustomEvent("buttonClickEvent", {{"name", "Upgrades"}});
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(Body(server->sent[0].second)["jsonData"].AsString(),
              std::string(R"({"name":"Upgrades","platform":")") + c.sent + R"("})");
  }
}

TEST_F(AnalyticsManagerTest, ServerMetricsWithoutAServerSendNothingAndLaterServersAreNotPickedUp) {
  NakamaAnalyticsSystem metrics;
  metrics.Initialize();
  EXPECT_TRUE(log.Contains("[NakamaAnalyticsSystem] Initialize!"));
  EXPECT_TRUE(log.Contains("[NakamaAnalyticsSystem] Unable to get IServer"));
  EXPECT_EQ(metrics.name, AnalyticSystemName::Custom);

  // The server was looked up during Initialize and not found. The one registered now is not used,
  // and the events are dropped without an exception.
  auto server = RegisterServer();
  EXPECT_NO_THROW(metrics.CustomEvent("late", {}));
  EXPECT_NO_THROW(metrics.PurchaseEvent("t", 1.0f, "p", "USD"));
  EXPECT_TRUE(server->sent.empty());
  metrics.EndSessionEvent();
  EXPECT_TRUE(log.Contains("[NakamaAnalyticsSystem] EndSessionEvent!"));
}

TEST_F(AnalyticsManagerTest, ServerMetricsOfAPurchase) {
  auto server = RegisterServer();
  NakamaAnalyticsSystem metrics;
  metrics.Initialize();
  // A purchase goes out as an ordinary metric under the event name purchaseEvent, with its price
  // as text: 4.99f becomes 4.99.
  metrics.PurchaseEvent("HS.00000001", 4.99f, "com.pellux.hotel.crystals_650", "EUR");
  ASSERT_EQ(server->sent.size(), 1u);
  const serial::JsonValue body = Body(server->sent[0].second);
  EXPECT_EQ(body["eventName"].AsString(), "purchaseEvent");
  EXPECT_EQ(body["jsonData"].AsString(),
            R"({"transactionId":"HS.00000001","inAppName":"com.pellux.hotel.crystals_650","inAppPrice":"4.99",)"
            R"("inAppCurrencyISOCode":"EUR","platform":"linux"})");

  MetricData data;
  data.eventName = "e";
  data.jsonData = "{}";
  EXPECT_EQ(data.ToString(), "MetricData ( eventName : e , jsonData : {} );");
  EXPECT_EQ(GameServer::ToJson(data), R"({"eventName":"e","jsonData":"{}"})");
}

TEST_F(AnalyticsManagerTest, AttributionBackEnd) {
  AppsFlyerAnalyticSystem appsFlyer("Rb4TuVm9XcLq2WsEoN7hKa", "5820194736");
  // An event before Initialize is refused with a log line and not kept for later: after the
  // purchase below, the list holds that one entry alone.
  appsFlyer.CustomEvent("early", {});
  EXPECT_TRUE(log.Contains("[AppsFlyerAnalyticSystem] not Initialized !!! return! ;"));
  EXPECT_TRUE(engine::AppsFlyer::events().empty());

  appsFlyer.Initialize();
  EXPECT_TRUE(log.Contains("AppsFlyer: INIT-1"));
  EXPECT_TRUE(log.Contains("AppsFlyer: INIT-2"));
  EXPECT_EQ(appsFlyer.name, AnalyticSystemName::AppsFlyer);
  EXPECT_TRUE(engine::AppsFlyer::isStarted());
  EXPECT_EQ(engine::AppsFlyer::devKey(), "Rb4TuVm9XcLq2WsEoN7hKa");
  // The id is checked against the application's own identifier, not against the second argument of
  // the constructor.
  EXPECT_EQ(engine::AppsFlyer::appId(), engine::Application::identifier());
  // The start-up messages must not give away the key.
  EXPECT_FALSE(log.ContainsFragment("Rb4TuVm9XcLq2WsEoN7hKa"));

  appsFlyer.PurchaseEvent("HS.7", 1.99f, "crystals", "EUR");
  ASSERT_EQ(engine::AppsFlyer::events().size(), 1u);
  // The event and its fields go under the af_ names: the transaction id becomes the content id and
  // the product name the content type.
  EXPECT_EQ(engine::AppsFlyer::events()[0].name, "af_purchase");
  EXPECT_EQ(engine::AppsFlyer::events()[0].values,
            (engine::AppsFlyer::Values{{"af_content_id", "HS.7"},
                                       {"af_content_type", "crystals"},
                                       {"af_revenue", "1.99"},
                                       {"af_currency", "EUR"}}));
}

TEST_F(AnalyticsManagerTest, DevToDevStartsASessionAndSwitchesItsLogOnInDebugBuilds) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    // Both passes expect exactly one payment and one ended session, so each starts from a reset
    // engine. The debug flag is set after the reset and before the back-end starts.
    engine::Engine::Reset();
    engine::Application::Identity identity = engine::Application::identity();
    identity.isDebugBuild = debug;
    engine::Application::SetIdentity(identity);
    DevToDevAnalyticSystem devToDev("5b9f1c7a-42e8-4d3b-9c06-8a1e7f2d4b59", "secret", "", "", std::nullopt);
    devToDev.CustomEvent("early", {{"a", "b"}});
    EXPECT_TRUE(engine::DevToDev::events().empty());
    devToDev.Initialize();
    EXPECT_EQ(devToDev.name, AnalyticSystemName::DevToDev);
    EXPECT_EQ(engine::DevToDev::appKey(), "5b9f1c7a-42e8-4d3b-9c06-8a1e7f2d4b59");
    EXPECT_TRUE(engine::DevToDev::isSessionActive());
    EXPECT_EQ(engine::DevToDev::isLogEnabled(), debug);
    devToDev.PurchaseEvent("HS.1", 0.99f, "crystals_120", "USD");
    ASSERT_EQ(engine::DevToDev::payments().size(), 1u);
    EXPECT_EQ(engine::DevToDev::payments()[0].productId, "crystals_120");
    devToDev.EndSessionEvent();
    EXPECT_EQ(engine::DevToDev::sessionsEnded(), 1);
  }
}

TEST_F(AnalyticsManagerTest, FirebaseWaitsForItsDependenciesAndSendsOnlyEventsWithParameters) {
  FirebaseAnalyticSystem firebase;
  firebase.Initialize();
  EXPECT_EQ(firebase.name, AnalyticSystemName::Firebase);
  // Initialize just begins the dependency check, which completes in a later frame. An event sent
  // in between is dropped, not queued: the list further down holds one event, and it is another.
  firebase.CustomEvent("beforeCheck", {{"a", "b"}});
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(firebase.isInitialized());
  firebase.CustomEvent("noParameters", {});
  // The float is left out, so this event ends up without parameters and is dropped like the one
  // before it.
  firebase.CustomEvent("onlyAFloat", {{"f", 1.5f}});
  firebase.CustomEvent("sent", {{"a", "b"}});
  ASSERT_EQ(engine::Firebase::events().size(), 1u);
  EXPECT_EQ(engine::Firebase::events()[0].name, "sent");

  engine::Firebase::Configure({engine::Firebase::DependencyStatus::UnavailableMissing});
  FirebaseAnalyticSystem missing;
  missing.Initialize();
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(missing.isInitialized());
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  missing.CustomEvent("dropped", {{"a", "b"}});
  EXPECT_EQ(engine::Firebase::events().size(), 1u);

  // A back-end gone before its check completes is not touched.
  engine::Firebase::Configure({});
  { FirebaseAnalyticSystem gone; gone.Initialize(); }
  // The check begun by the destroyed object would complete in this frame. It has to notice that
  // its owner is gone instead of using it.
  EXPECT_NO_THROW(engine::Engine::RunFrames(1));
}

TEST_F(AnalyticsManagerTest, ButtonClickReportsTheButtonsNameToTheServerMetricsOnly) {
  auto manager = std::make_shared<AnalyticsManager>();
  auto custom = Recorder(AnalyticSystemName::Custom);
  auto devToDev = Recorder(AnalyticSystemName::DevToDev);
  manager->AddSystem(custom);
  manager->AddSystem(devToDev);
  GameCore::ManagersHolder::AddManager(manager);

  engine::GameObject* object = engine::GameObject::Create("ShopButton");
  auto* button = object->AddComponent<engine::ui::Button>();
  // The name differs from that of the object, ShopButton, so the test shows that btnName is what
  // gets reported.
  object->AddComponent<ButtonClickAnalytics>()->btnName = "Shop";
  // Gives the new component a frame before the click, in which it can attach itself to the button.
  engine::Engine::RunFrames(1);
  button->onClick().Invoke();

  ASSERT_EQ(custom->events.size(), 1u);
  EXPECT_EQ(custom->events[0].name, "buttonClickEvent");
  EXPECT_EQ(EventParams::Text(*custom->events[0].params.Find("name")), "Shop");
  // No platform among the parameters: the server metrics add that themselves when they send.
  EXPECT_EQ(custom->events[0].params.size(), 1u);
  EXPECT_TRUE(devToDev->events.empty());
}

TEST(EventParamsTest, KeepsKeysInOrderAndWritesValuesAsTheRuntimeDoes) {
  EventParams params{{"b", "text"}, {"a", int32_t{-3}}};
  params.Add("c", true);
  // Adding b again replaces its value, a text by a number, and leaves it in first place, so the
  // size stays 3.
  params.Add("b", 0.1);
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params.entries()[0].first, "b");
  EXPECT_EQ(EventParams::Text(params.entries()[0].second), "0.1");
  EXPECT_EQ(EventParams::Text(params.entries()[1].second), "-3");
  EXPECT_EQ(EventParams::Text(params.entries()[2].second), "True");
  // A string literal could also convert to bool, so the type held is checked and not just the
  // text.
  EXPECT_TRUE(std::holds_alternative<std::string>(EventParams{{"s", "x"}}.entries()[0].second));
  // Written with the digits a float needs; widened to double first, it would come out as about
  // 0.9900000095.
  EXPECT_EQ(EventParams::Text(EventParams::Value(0.99f)), "0.99");
}

}  // namespace
