#pragma once
// The build's settings: server address and key, the ad, attribution and
// analytics keys, the support mailbox and the store page. Read once from the
// built-in file "Settings" (resources/Settings.json), which holds the keys; a
// missing entry keeps the default below. The keys are never logged or shown.
#include <string>

namespace GameCore {

struct GameSettings {
  std::string serverKey;
  std::string serverHost = "hotel-game.example.com";
  std::string developmentHost = "127.0.0.1";
  bool useDevelopmentHost = false;
  int developmentPort = 7350;
  std::string developmentScheme = "http";
  int serverPort = 443;
  std::string serverScheme = "https";
  std::string adsSdkKey;
  std::string rewardedAdUnitId;
  std::string attributionDevKey;
  std::string storeAppId;
  std::string analyticsAppKey;
  std::string analyticsSecretKey;
  std::string supportAddress = "support@hotel-game.example.com";
  std::string storeUrl = "https://play.google.com/store/apps/details?id={0}";
  std::string balancerUrl = "https://balancer.hotel-game.example.com";

  template <class V>
  void Fields(V& v) {
    v("serverKey", serverKey);
    v("serverHost", serverHost);
    v("developmentHost", developmentHost);
    v("useDevelopmentHost", useDevelopmentHost);
    v("developmentPort", developmentPort);
    v("developmentScheme", developmentScheme);
    v("serverPort", serverPort);
    v("serverScheme", serverScheme);
    v("adsSdkKey", adsSdkKey);
    v("rewardedAdUnitId", rewardedAdUnitId);
    v("attributionDevKey", attributionDevKey);
    v("storeAppId", storeAppId);
    v("analyticsAppKey", analyticsAppKey);
    v("analyticsSecretKey", analyticsSecretKey);
    v("supportAddress", supportAddress);
    v("storeUrl", storeUrl);
    v("balancerUrl", balancerUrl);
  }

  // The settings of this build, read on first use.
  static const GameSettings& Current();
  // Reads the file again (tests change it).
  static void Reload();
};

}  // namespace GameCore
