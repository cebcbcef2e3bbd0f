/*
 * Holds two replaceable functions in one static object and calls them on each request, so a clip
 * is looked up afresh and not cached here.
 */
#include "framework/ui/window/DefaultClips.h"

#include "framework/resources/DefaultResources.h"
#include "platform/engine/loop/Engine.h"

namespace GameCore::UI::WindowSystem {
namespace {

struct Sources {
  // The lookup waits until the clip is asked for, and absent resources give null.
  DefaultClips::Source openWindow = [] {
    const DefaultResources* resources = DefaultResources::Instance();
    return resources ? resources->openWindowAudioClip.get() : nullptr;
  };
  DefaultClips::Source defaultTrigger = [] {
    const DefaultResources* resources = DefaultResources::Instance();
    return resources ? resources->defaultTriggerData.GetClip() : nullptr;
  };
};

Sources& S() {
  // The hook is added once, during the first call. It calls S() itself, so it must not run until
  // this initialisation has ended.
  static Sources sources = [] {
    engine::Engine::AddResetHook([] { S() = Sources(); });
    return Sources();
  }();
  return sources;
}

}  // namespace

// A setter accepts an empty source; the test turns it into null, where calling it would throw.
const engine::AudioClip* DefaultClips::OpenWindow() { return S().openWindow ? S().openWindow() : nullptr; }
const engine::AudioClip* DefaultClips::DefaultTrigger() {
  return S().defaultTrigger ? S().defaultTrigger() : nullptr;
}

void DefaultClips::SetOpenWindowSource(Source source) { S().openWindow = std::move(source); }
void DefaultClips::SetDefaultTriggerSource(Source source) { S().defaultTrigger = std::move(source); }

}  // namespace GameCore::UI::WindowSystem
