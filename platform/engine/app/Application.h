#pragma once
// The application as the game sees it: its identity, its data folder, its
// screen settings, and the pause, resume and quit notifications.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
 public:
  static constexpr int SleepTimeoutNeverSleep = -1;
  static constexpr int SleepTimeoutSystemSetting = -2;

  // The folder the game writes its files to (created on demand).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  static const std::string& productName();
  static const std::string& version();
  static const std::string& identifier();
  static const std::string& platformName();
  static bool isDebugBuild();
  static bool isEditor() { return false; }
  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();
  static const std::string& operatingSystem();
  static NetworkReachability internetReachability();

  struct Identity {
    std::string productName = "Pellucia Hotel";
    std::string version = "1.0";
    std::string identifier = "com.pellux.hotel";
    std::string platformName = "Linux";
    bool isDebugBuild = false;
    std::string deviceUniqueIdentifier;  // empty: derived from the data folder
    std::string deviceModel = "Headless";
    std::string operatingSystem = "Linux";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  };
  static void SetIdentity(const Identity& identity);
  static const Identity& identity();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static int vSyncCount();
  static void SetVSyncCount(int count);

  // Pause and resume reach every active behaviour's OnApplicationPause.
  static void SetPaused(bool paused);
  static bool isPaused();
  // Asks the application to end; the front end's loop ends after this frame.
  static void Quit();
  static bool isQuitRequested();

  // Opening a web or mail address is the platform's; here it is recorded and
  // handed to the front end's listener.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
  static void SetUrlListener(std::function<void(const std::string&)> listener);

  static void Reset();
};

}  // namespace engine
