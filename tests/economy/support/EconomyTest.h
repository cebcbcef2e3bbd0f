#pragma once
// The economy's test fixture: a fresh engine, the saved classes registered
// and a signal bus in the registry, as the start-up leaves them.
#include <memory>

#include "economy/EconomyTypes.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/signals/SignalSystem.h"
#include "tests/support/EngineTest.h"

namespace economy_test {

class EconomyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
};

}  // namespace economy_test
