#include "framework/update/ApplicationUpdatesManager.h"

#include <limits>

#include "framework/registry/ManagersHolder.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/update/VersionProvider.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/PlayerPrefs.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/NumberParsing.h"

namespace Managers {
namespace {

engine::Task<> Check(engine::Action<> callback) {
  const std::shared_ptr<PelluxUtils::AndroidSettings> settings = co_await PelluxUtils::VersionProvider::GetSettings();
  // Both sides are the same float type, so equal versions never force an update.
  const float appVersion = ApplicationUpdatesManager::AppVersion();
  bool outdated;
  if (settings) {
    outdated = settings->productionVersion > appVersion;
    if (outdated) {
      engine::PlayerPrefs::SetFloat(ApplicationUpdatesManager::ProductionVersionKey, settings->productionVersion);
      engine::PlayerPrefs::Save();
    }
  } else {
    outdated = engine::PlayerPrefs::GetFloat(ApplicationUpdatesManager::ProductionVersionKey, 0.0f) > appVersion;
  }
  if (outdated) {
    GameCore::UI::WindowSystem::IWindowManager* windows = nullptr;
    if (GameCore::ManagersHolder::TryGetManager(windows)) windows->Open("UpdateRequiredPopUp", {});
    co_return;
  }
  if (callback) callback();
}

}  // namespace

float ApplicationUpdatesManager::AppVersion() {
  try {
    return engine::ParseDecimalFloat(engine::Application::version());
  } catch (const std::exception& e) {
    // A version such as "1.0.5" is not one decimal number: rather than stop
    // the start-up, nothing counts as newer than it.
    engine::Log::Warning(std::string("Application version is not a decimal number: ") + engine::Application::version());
    return std::numeric_limits<float>::infinity();
  }
}

void ApplicationUpdatesManager::CheckForUpdate(engine::Action<> callback) { Check(std::move(callback)); }

}  // namespace Managers
