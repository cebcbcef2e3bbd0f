/*
 * Fans events out to the registered analytics back-ends. The send methods match each back-end's
 * name against the caller's targets, while ending a session reaches the whole list. Each of these
 * walks a copy of the list and runs every back-end call through Contained, in the order the
 * back-ends were added.
 */
#include "online/analytics/AnalyticsManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/store/Product.h"

namespace Analytics {
namespace {

bool Targeted(const AnalyticsManager::Targets& targets, AnalyticSystemName name) {
  return std::find(targets.begin(), targets.end(), name) != targets.end();
}

// Runs one call into a back-end; its failure is logged and goes no further.
template <class F>
void Contained(const AnalyticSystem& system, const char* operation, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("[AnalyticsManager] {0} failed in {1}: {2}", operation, ToString(system.name),
                                      e.what()));
  } catch (...) {
    // Reached for thrown values that do not derive from std::exception, which carry no text to
    // log.
    engine::Log::Error(engine::Format("[AnalyticsManager] {0} failed in {1}", operation, ToString(system.name)));
  }
}

}  // namespace

AnalyticsManager::AnalyticsManager(std::vector<std::shared_ptr<AnalyticSystem>> systems) {
  for (auto& system : systems) AddSystem(std::move(system));
}

void AnalyticsManager::AddSystem(std::shared_ptr<AnalyticSystem> system) {
  if (!system) return;
  // Initialize comes before the back-end joins the list, and it is where back-ends such as
  // Firebase set the name that targets are matched against. If it throws, the error is logged and
  // the back-end is still added.
  Contained(*system, "Initialize", [&] { system->Initialize(); });
  _analyticSystems.push_back(std::move(system));
}

// Matches by address. Null removes nothing, since AddSystem never stores null.
void AnalyticsManager::RemoveSystem(const AnalyticSystem* system) {
  std::erase_if(_analyticSystems, [system](const auto& s) { return s.get() == system; });
}

void AnalyticsManager::SendCustomEvent(const std::string& eventName, const EventParams& eventParams,
                                       const Targets& systems) {
  std::string line = "[AnalyticsManager] BrodCastEvent " + eventName + " in systems ";
  for (AnalyticSystemName name : systems) line += std::string(ToString(name)) + " ; ";
  engine::Log::Info(line);
  // The copy holds shared owners, so a back-end that adds or removes systems during its call
  // cannot invalidate the loop or destroy a system still to be called.
  const auto backEnds = _analyticSystems;
  for (const auto& system : backEnds) {
    if (!Targeted(systems, system->name)) continue;
    engine::Log::Info(engine::Format("[AnalyticsManager] SendCustomEvent Send event into {0}", ToString(system->name)));
    Contained(*system, "SendCustomEvent", [&] { system->CustomEvent(eventName, eventParams); });
  }
}

void AnalyticsManager::SendPurchaseEvent(const engine::Product& product, const Targets& systems) {
  const auto backEnds = _analyticSystems;
  for (const auto& system : backEnds) {
    if (!Targeted(systems, system->name)) continue;
    Contained(*system, "SendPurchaseEvent", [&] {
      system->PurchaseEvent(product.transactionID(), product.metadata().localizedPrice.ToFloat(),
                            product.definition().storeSpecificId, product.metadata().isoCurrencyCode);
    });
  }
}

void AnalyticsManager::EndSessionEvent() {
  const auto backEnds = _analyticSystems;
  for (const auto& system : backEnds) Contained(*system, "EndSessionEvent", [&] { system->EndSessionEvent(); });
}

}  // namespace Analytics
