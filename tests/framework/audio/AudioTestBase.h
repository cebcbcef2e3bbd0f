/*
 * Supplies the fixture for audio tests: SetUp registers a fresh signal bus, and the Make helpers
 * then build the pool and the manager when a test asks for them. MakeAll builds the pool before
 * the manager and remembers it in pool, so tests can inspect what was returned.
 */
#pragma once
// A scene pool filled with the two sound-source templates, a signal bus and
// an audio manager, started.
#include <memory>

#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceTemplates.h"
#include "framework/pool/ScenePoolManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace audio_test {

using GameCore::Audio::AudioManager;
using GameCore::Audio::AudioSourcePoolObject;
using GameCore::Audio::AudioSourceTemplates;
using GameCore::Audio::ClipType;

class AudioTest : public testing_support::EngineTest {
 protected:
  // The log is cleared so that play counts start from zero in each test. The bus is registered
  // here, before a manager can be made, so it is already there when one starts.
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioLog::Clear();
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
  }

  GameCore::Pool::ScenePoolManager* MakePool(int fxCount = AudioSourceTemplates::FxPrePoolCount,
                                             int backgroundCount = AudioSourceTemplates::BackgroundPrePoolCount) {
    auto container = AudioSourceTemplates::BuildPrePoolContainer(fxCount, backgroundCount);
    return engine::Build([&] {
             auto* go = engine::GameObject::Create("ScenePool");
             // The container is assigned inside the Build callback, so the pool component has it
             // before Build returns.
             go->AddComponent<GameCore::Pool::ScenePoolManager>()->prePoolContainer = container;
             return go;
           })
        ->GetComponent<GameCore::Pool::ScenePoolManager>();
  }

  AudioManager* MakeAudio() {
    auto* audio = engine::Build([] {
                    auto* go = engine::GameObject::Create("AudioManager");
                    go->AddComponent<AudioManager>();
                    return go;
                  })
                      ->GetComponent<AudioManager>();
    engine::Engine::Step();  // starts it
    return audio;
  }

  // Pool and manager, the usual start-up pair.
  AudioManager* MakeAll(int fxCount = AudioSourceTemplates::FxPrePoolCount,
                        int backgroundCount = AudioSourceTemplates::BackgroundPrePoolCount) {
    pool = MakePool(fxCount, backgroundCount);
    return MakeAudio();
  }

  static const engine::AudioClip* Clip(const std::string& path) {
    const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
    // The ASSERT macros cannot be used in a function that returns a value, so a missing clip is
    // recorded as a failure with its path and the null pointer still goes back to the caller.
    EXPECT_NE(clip, nullptr) << path;
    return clip;
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  // Set by MakeAll; it stays null in a test that calls MakeAudio or MakePool directly.
  GameCore::Pool::ScenePoolManager* pool = nullptr;
};

}  // namespace audio_test
