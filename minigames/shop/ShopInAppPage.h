/*
 * Declares the state behind the daily video limit: a count, the time it was last saved and the
 * moment the countdown runs to. Initialize must run before Update does any work, and
 * OnVideoWatched is the one step that raises the count.
 */
#pragma once
// The shop's crystals page: store buttons that sell crystals for money (the
// purchase handler credits them) and three rewarded videos a calendar day,
// each paying 20 crystals.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "minigames/shop/ShopPage.h"
#include "platform/engine/time/DateTime.h"
#include "platform/services/store/Product.h"
#include "platform/services/store/PurchaseFailureReason.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace Ads {
class VideoAd;
}
namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace Managers {
class DataStorage;
}
namespace PelluxUtils {
class TimeProvider;
}

namespace UI::Windows::Shop::Pages {

class ShopInAppPage : public ShopPage {
 public:
  static constexpr int WatchTimes = 3;
  static constexpr int Reward = 20;
  // Both names are storage keys: after a rename, counts and dates already saved are no longer
  // found.
  static constexpr const char* CurrentWatchCountKey = "ShopIAP_WatchCount";
  static constexpr const char* PreviousDateKey = "ShopIAP_WatchDate";

  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<engine::ui::Text> rewardedText;

  void Initialize(ShopWindow* shopWindow) override;
  void ButtonWatchVideoClicked();
  void OnPurchaseCompleted(engine::Product* product);
  void OnProductPurchaseFailed(engine::Product* product, engine::PurchaseFailureReason reason);

  int CurrentWatchCount() const { return _currentWatchCount; }

 protected:
  void Update() override;

 private:
  void OnVideoWatched();
  // Also switches the ad button off at the limit, besides writing the text.
  void UpdateLabel();
  void Save();
  engine::DateTime Now() const;

  // Never negative after Initialize; a stored value above WatchTimes is kept and treated as the
  // limit reached.
  int _currentWatchCount = 0;
  // Saved together with the count, so that the next load can tell which day the count belongs to.
  engine::DateTime _previousDate;
  // Worked out from _previousDate at each save and not stored itself.
  engine::DateTime _resetDate;
  // Keeps Update idle until the saved count is loaded.
  bool _initialized = false;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;
};

}  // namespace UI::Windows::Shop::Pages
