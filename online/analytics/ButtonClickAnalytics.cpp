/*
 * Hooks SendEvent to the click of the button found in Start; without a button, or without a
 * manager at click time, nothing is sent.
 */
#include "online/analytics/ButtonClickAnalytics.h"

#include "platform/ui/controls/Button.h"

namespace Analytics {

void ButtonClickAnalytics::Start() {
  if (auto* button = GetComponent<engine::ui::Button>())
    button->onClick().AddListener(engine::Bind<&ButtonClickAnalytics::SendEvent>(this));
}

void ButtonClickAnalytics::SendEvent() {
  if (AnalyticsManager* analytics = _analyticsManager.Value())
    analytics->SendCustomEvent("buttonClickEvent", {{"name", btnName}}, {AnalyticSystemName::Custom});
}

}  // namespace Analytics
