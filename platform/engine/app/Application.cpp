/*
 * Keeps the settings and status of the running application in one process-wide AppState, built
 * with its defaults on first use and reached through S(). Setters store a value for others to ask
 * for later; SetPaused also broadcasts through World, and OpenURL also calls the registered
 * listener. The string getters return references into that state, so a caller that keeps one sees
 * later changes. Nothing here takes a lock.
 */
#include "platform/engine/app/Application.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/engine/objects/World.h"

namespace engine {
namespace {

struct AppState {
  std::string dataPath = (std::filesystem::temp_directory_path() / "hotel-data").string();
  Application::Identity identity;
  // Cache for deviceUniqueIdentifier, where empty means not computed yet. It is derived from
  // dataPath, so a new path has to clear it.
  std::string derivedDeviceId;
  int targetFrameRate = -1;
  int sleepTimeout = Application::SleepTimeoutSystemSetting;
  bool multiTouch = true;
  int vSync = 1;
  bool paused = false;
  bool quitRequested = false;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> urlListener;
};

AppState& S() {
  static AppState state;
  return state;
}

}  // namespace

// Creates the folder on each call, so one deleted meanwhile comes back. A failure stays in ec and
// the path is returned all the same.
const std::string& Application::persistentDataPath() {
  std::error_code ec;
  std::filesystem::create_directories(S().dataPath, ec);
  return S().dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  S().dataPath = std::move(path);
  S().derivedDeviceId.clear();
}

const std::string& Application::productName() { return S().identity.productName; }
const std::string& Application::version() { return S().identity.version; }
const std::string& Application::identifier() { return S().identity.identifier; }
const std::string& Application::platformName() { return S().identity.platformName; }
bool Application::isDebugBuild() { return S().identity.isDebugBuild; }
const std::string& Application::deviceModel() { return S().identity.deviceModel; }
const std::string& Application::operatingSystem() { return S().identity.operatingSystem; }
NetworkReachability Application::internetReachability() { return S().identity.reachability; }

// An identifier set in the identity wins; otherwise the hash is computed once and kept.
const std::string& Application::deviceUniqueIdentifier() {
  auto& s = S();
  if (!s.identity.deviceUniqueIdentifier.empty()) return s.identity.deviceUniqueIdentifier;
  if (s.derivedDeviceId.empty()) {
    // Stable per data folder: a hash of its absolute path, as 32 hex digits.
    const std::string path = std::filesystem::absolute(s.dataPath).string();
    // Two running values mix the same bytes in different ways. Unsigned arithmetic wraps at 64
    // bits, and unsigned char keeps bytes above 127 from turning negative.
    uint64_t a = 1469598103934665603ULL, b = 1099511628211ULL;
    for (unsigned char c : path) {
      a = (a ^ c) * 1099511628211ULL;
      b = (b + c) * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    // Two zero-padded groups of 16 digits plus the terminator make 33.
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    s.derivedDeviceId = buffer;
  }
  return s.derivedDeviceId;
}

void Application::SetIdentity(const Identity& identity) {
  S().identity = identity;
  S().derivedDeviceId.clear();
}
const Application::Identity& Application::identity() { return S().identity; }

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::sleepTimeout() { return S().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
bool Application::multiTouchEnabled() { return S().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
int Application::vSyncCount() { return S().vSync; }
void Application::SetVSyncCount(int count) { S().vSync = count; }

void Application::SetPaused(bool paused) {
  // Repeating the current state sends no second broadcast. The flag is stored before the
  // broadcast, so a behaviour that asks isPaused sees the new value.
  if (S().paused == paused) return;
  S().paused = paused;
  World::Get().BroadcastPause(paused);
}

bool Application::isPaused() { return S().paused; }
void Application::Quit() { S().quitRequested = true; }
bool Application::isQuitRequested() { return S().quitRequested; }

void Application::OpenURL(const std::string& url) {
  S().urls.push_back(url);
  if (S().urlListener) S().urlListener(url);
}
const std::vector<std::string>& Application::openedUrls() { return S().urls; }
void Application::SetUrlListener(std::function<void(const std::string&)> listener) {
  S().urlListener = std::move(listener);
}

void Application::Reset() {
  auto& s = S();
  // Path and identity are copied out first because the assignment below overwrites them.
  // Everything else returns to its default, the listener and recorded addresses included, and no
  // resume is broadcast.
  const std::string path = s.dataPath;
  const Identity identity = s.identity;
  s = AppState{};
  s.dataPath = path;
  s.identity = identity;
}

}  // namespace engine
