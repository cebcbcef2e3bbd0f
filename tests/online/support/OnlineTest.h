/*
 * Keeps whatever the tested services hand over in public vectors, so a test acts first and reads
 * them afterwards. Several back-ends can share one journal, which shows the order of events across
 * them, and a back-end can be told to throw. The fixture adds fresh managers after the engine's
 * own set-up and puts the application identity back after its tear-down.
 */
#pragma once
// The fixture of the online services' tests: a registered signal bus and
// key-value store, a back-end that records what it is sent, and a window
// manager that records what it is asked to open.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "online/analytics/AnalyticSystem.h"
#include "platform/engine/app/Application.h"
#include "tests/support/EngineTest.h"

namespace online_test {

// A back-end that records every call under the name it was made with.
class RecordingSystem : public Analytics::AnalyticSystem {
 public:
  struct Event {
    std::string name;
    Analytics::EventParams params;
  };
  struct Purchase {
    std::string transactionId;
    float price = 0;
    std::string inAppName;
    std::string iso;
  };

  // The journal is borrowed, may be null, and must outlive this object.
  explicit RecordingSystem(Analytics::AnalyticSystemName as, std::vector<std::string>* journal = nullptr)
      : as_(as), journal_(journal) {}

  // The public name is set here and not in the constructor, so journal entries carry the right
  // name only after initialization. The counter shows a repeated call.
  void Initialize() override {
    name = as_;
    _isInitialized = true;
    ++initializations;
  }
  void CustomEvent(const std::string& eventName, const Analytics::EventParams& eventParams) override {
    // Throws before anything is recorded, so a failed call leaves no event and no journal entry.
    if (fail) throw std::runtime_error("back-end down");
    events.push_back({eventName, eventParams});
    if (journal_) journal_->push_back(std::string(Analytics::ToString(name)) + ":" + eventName);
  }
  void PurchaseEvent(const std::string& transactionId, float price, const std::string& inAppName,
                     const std::string& iso) override {
    if (fail) throw std::runtime_error("back-end down");
    purchases.push_back({transactionId, price, inAppName, iso});
  }
  void EndSessionEvent() override {
    if (fail) throw std::runtime_error("back-end down");
    ++endSessions;
  }

  std::vector<Event> events;
  std::vector<Purchase> purchases;
  int initializations = 0;
  int endSessions = 0;
  bool fail = false;

 private:
  Analytics::AnalyticSystemName as_;
  std::vector<std::string>* journal_;
};

class RecordingWindows : public GameCore::UI::WindowSystem::IWindowManager {
 public:
  struct Opened {
    std::string key;
    GameCore::UI::WindowSystem::WindowArgs args;
  };
  void Open(const std::string& windowKey, GameCore::UI::WindowSystem::WindowArgs args) override {
    opened.push_back({windowKey, std::move(args)});
  }
  void Close(const std::string&) override {}
  // Close and Back do nothing, so a window once opened counts as open until the test clears the
  // vector.
  bool IsOpenAnyWindow() const override { return !opened.empty(); }
  bool IsOpen(const std::string& key) const override {
    for (const auto& o : opened)
      if (o.key == key) return true;
    return false;
  }
  void Back(const std::string&) override {}
  // Callers get a null sequence and must not use it.
  std::shared_ptr<GameCore::UI::WindowSystem::IWindowSequence> CreateSequence() override { return nullptr; }

  std::vector<Opened> opened;
};

class OnlineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Saved before the test body can change it; the identity is shared by the whole process and
    // would otherwise carry over into the next test.
    identity_ = engine::Application::identity();
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
    storage = std::make_shared<Managers::DataStorage>();
    GameCore::ManagersHolder::AddManager(storage);
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::Application::SetIdentity(identity_);  // kept by the engine's reset
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<Managers::DataStorage> storage;

 private:
  engine::Application::Identity identity_;
};

}  // namespace online_test
