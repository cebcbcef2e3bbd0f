#pragma once
// The slot machine's test fixture: a fresh engine with a signal bus in the
// registry and the scene's routine host, plus helpers shared by the tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/tasks/ATask.h"
#include "slots/tasks/GlobalMonoObject.h"
#include "tests/support/EngineTest.h"

namespace slots_test {

// Records every signal of one type fired on a bus while it lives.
template <class T>
class SignalRecorder {
 public:
  explicit SignalRecorder(GameCore::ISignalSystem& bus) : bus_(bus) { bus_.Subscribe<T>(handler_); }
  ~SignalRecorder() { bus_.Unsubscribe<T>(handler_); }
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  std::vector<T> fired;
  size_t count() const { return fired.size(); }

 private:
  GameCore::ISignalSystem& bus_;
  engine::Action<const T&> handler_ = [this](const T& signal) { fired.push_back(signal); };
};

// A task finished by the test: Finish() completes it; it can complete within
// its activation; it counts its activations.
class ManualTask : public Tavrin::Common::Controllers::Data::ATask {
 public:
  explicit ManualTask(std::string name = "", bool completeOnActivate = false)
      : name(std::move(name)), completeOnActivate(completeOnActivate) {}

  void Activate() override {
    ++activations;
    if (onActivate) onActivate();
    if (completeOnActivate) Completed();
  }
  void Finish() { Completed(); }
  size_t CompletedHandlers() { return TaskCompletedEvent().Count(); }

  std::string name;
  bool completeOnActivate;
  int activations = 0;
  std::function<void()> onActivate;
};

class SlotTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
    host = engine::GameObject::Create("GlobalMonoObject")->AddComponent<Gameplay::Slots::GlobalMonoObject>();
  }

  // Twelve icons and their blurred copies, named "icon<id>" and "blur<id>".
  static std::vector<engine::Sprite*> Sprites(const std::string& prefix, int count = 12) {
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) sprites.push_back(engine::Sprite::Create(prefix + std::to_string(i), {200, 200}));
    return sprites;
  }
  // The icon id a sprite of Sprites("icon") shows, -1 for none.
  static int IdOf(const engine::Sprite* sprite) {
    if (!sprite) return -1;
    return std::stoi(sprite->name().substr(4));
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  Gameplay::Slots::GlobalMonoObject* host = nullptr;
};

}  // namespace slots_test
