/*
 * Holds the options page and the enabled, shown and locked flags that tell a front end what to
 * present. SetOptions sorts the page once as it is stored, so readers get it in display order.
 * ShowPanel works only while enabled, and a locked panel is also a shown one, since HidePanel
 * clears both flags.
 */
#include "platform/services/debug/DebugConsole.h"

#include <algorithm>

#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct ConsoleState {
  bool enabled = false;
  DebugConsole::Page page;
  std::string entryCode;
  bool shown = false;
  bool locked = false;
};

ConsoleState& S() {
  static ConsoleState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = ConsoleState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

// Categories compare byte by byte, so "Zoo" sorts before "ads". Within a category, priorities 5,
// 1, 5 become 1, 5, 5, and the stable sort keeps the two 5s in the order given.
template <class T>
void SortByCategory(std::vector<T>& items) {
  std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) {
    if (a.category != b.category) return a.category < b.category;
    return a.sortPriority < b.sortPriority;
  });
}

}  // namespace

void DebugConsole::SetEnabled(bool enabled) {
  S().enabled = enabled;
  if (!enabled) HidePanel();
}
bool DebugConsole::IsEnabled() { return S().enabled; }

void DebugConsole::SetOptions(Page page) {
  SortByCategory(page.properties);
  SortByCategory(page.buttons);
  S().page = std::move(page);
}
const DebugConsole::Page& DebugConsole::Options() { return S().page; }

void DebugConsole::SetEntryCode(std::string code) { S().entryCode = std::move(code); }

void DebugConsole::ShowPanel(bool askCode) {
  ConsoleState& s = S();
  if (!s.enabled) return;
  s.shown = true;
  // Decided anew at each call, so showing an unlocked panel again with askCode locks it again if a
  // code is set.
  s.locked = askCode && !s.entryCode.empty();
}

bool DebugConsole::Unlock(const std::string& code) {
  ConsoleState& s = S();
  if (!s.shown) return false;
  if (s.locked && code != s.entryCode) return false;
  s.locked = false;
  return true;
}

void DebugConsole::HidePanel() {
  S().shown = false;
  S().locked = false;
}
bool DebugConsole::IsPanelShown() { return S().shown; }
bool DebugConsole::IsLocked() { return S().locked; }

}  // namespace engine
