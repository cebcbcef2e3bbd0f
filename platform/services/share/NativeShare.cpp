/*
 * Each share goes through one shared state: the text is recorded, logged, then passed to the
 * listener within the same call, so the listener already finds it in sharedTexts.
 */
#include "platform/services/share/NativeShare.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct ShareState {
  std::vector<std::string> texts;
  std::function<void(const std::string&)> listener;
};

// A reset drops the listener along with the texts, so it must be set again afterwards.
ShareState& S() {
  static ShareState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = ShareState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

void NativeShare::Share(const std::string& text) {
  S().texts.push_back(text);
  Log::Info("[Share] " + text);
  if (S().listener) S().listener(text);
}

const std::vector<std::string>& NativeShare::sharedTexts() { return S().texts; }

void NativeShare::SetListener(std::function<void(const std::string&)> listener) { S().listener = std::move(listener); }

}  // namespace engine
