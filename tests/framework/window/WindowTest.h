#pragma once
// A scene with a signal bus, an overlay canvas carrying the window manager,
// a recorder of the window signals and a recording audio manager, plus small
// window templates for the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowSequence.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "tests/support/EngineTest.h"

namespace window_test {

using namespace GameCore;
using namespace GameCore::UI::WindowSystem;

// A plain window that records what it was given.
class PlainWindow : public UIWindow {
 public:
  void Init(IWindowManager* manager, const WindowArgs& args) override {
    UIWindow::Init(manager, args);
    ++inits;
    if (const int* v = ArgAt<int>(args, 0)) firstArg = *v;
  }
  int inits = 0;
  int firstArg = -1;
};

// An animated window that counts its OnAppear.
class PopWindow : public AnimatedWindow {
 public:
  int appeared = 0;

 protected:
  void OnAppear() override { ++appeared; }
};

class FakeAudio : public Audio::IAudioManager {
 public:
  void PlayLoop(const engine::AudioClip*, Audio::ClipType) override {}
  void PlayOneShot(const engine::AudioClip* clip, Audio::ClipType type) override {
    shots.push_back(clip ? clip->name() : std::string("null"));
    types.push_back(type);
  }
  void PlayBackground(const engine::AudioClip*) override {}
  std::vector<std::string> shots;
  std::vector<Audio::ClipType> types;
};

class WindowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::Screen::SetResolution(1920, 1080);
    bus = std::make_shared<SignalSystem>();
    ManagersHolder::AddManager(bus);
    bus->Subscribe<WindowOpenedSignal>(engine::Action<const WindowOpenedSignal&>(
        [this](const WindowOpenedSignal& s) { events.push_back("opened:" + s.WindowKey); }));
    bus->Subscribe<WindowClosedSignal>(engine::Action<const WindowClosedSignal&>(
        [this](const WindowClosedSignal& s) { events.push_back("closed:" + s.WindowKey); }));
    canvas = engine::ui::RectTransform::Create<engine::ui::Canvas>("Canvas");
    manager = engine::ui::RectTransform::Create<WindowsManager>("Windows", canvas->transform());
    WindowTemplate::Stretch(static_cast<engine::ui::RectTransform*>(manager->transform()));
    RegisterTestTemplates();
  }

  // "Plain": a PlainWindow with a bar; "Pop": an animated window with a bar
  // and a backdrop; "PopNoBar": an animated window without a bar;
  // "PopBareBar": an animated window whose bar holds no image.
  static void RegisterTestTemplates() {
    engine::Resources::RegisterPrefab(WindowsManager::WindowPath("Plain"), [] {
      auto* window = WindowTemplate::CreateRoot<PlainWindow>("Plain");
      WindowTemplate::CreateBar(window);
      return window->gameObject();
    });
    engine::Resources::RegisterPrefab(WindowsManager::WindowPath("Pop"), [] {
      auto* window = WindowTemplate::CreateRoot<PopWindow>("Pop");
      WindowBack* bar = WindowTemplate::CreateBar(window);
      WindowTemplate::CreatePanel(bar->transform(), {400, 300});
      return window->gameObject();
    });
    engine::Resources::RegisterPrefab(WindowsManager::WindowPath("PopNoBar"), [] {
      return WindowTemplate::CreateRoot<PopWindow>("PopNoBar")->gameObject();
    });
    engine::Resources::RegisterPrefab(WindowsManager::WindowPath("PopBareBar"), [] {
      auto* window = WindowTemplate::CreateRoot<PopWindow>("PopBareBar");
      auto* bar = engine::ui::RectTransform::Create("Back", window->transform())->gameObject()->AddComponent<WindowBack>();
      window->back = bar;
      return window->gameObject();
    });
  }

  // Frames until the key's window exists (at most a second).
  template <class T = UIWindow>
  T* OpenAndWait(const std::string& key, WindowArgs args = {}) {
    return dynamic_cast<T*>(OpenAndWaitOn(manager, key, std::move(args)));
  }

  static UIWindow* OpenAndWaitOn(WindowsManager* windows, const std::string& key, WindowArgs args = {}) {
    windows->Open(key, std::move(args));
    engine::Engine::RunUntil([&] { return windows->GetWindow(key) != nullptr; }, 1.0);
    return windows->GetWindow(key);
  }

  std::shared_ptr<FakeAudio> RegisterAudio() {
    auto audio = std::make_shared<FakeAudio>();
    ManagersHolder::AddManager(audio);
    return audio;
  }

  std::shared_ptr<SignalSystem> bus;
  engine::ui::Canvas* canvas = nullptr;
  WindowsManager* manager = nullptr;
  std::vector<std::string> events;
};

}  // namespace window_test
