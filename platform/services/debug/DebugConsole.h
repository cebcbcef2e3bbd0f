#pragma once
// The debug console, headless: the game hands it one options page (editable
// properties and buttons, grouped by category, ordered by sort priority) and
// enables it for testers; the front end shows the page and presses its
// buttons. A configured entry code keeps the panel locked until it is given.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DebugConsole {
 public:
  struct Property {
    std::string category;
    std::string displayName;
    int sortPriority = 0;
    std::function<std::string()> get;
    // False when the text is not a value of the property.
    std::function<bool(const std::string&)> set;
  };
  struct Button {
    std::string category;
    std::string displayName;
    int sortPriority = 0;
    std::function<void()> press;
  };
  struct Page {
    std::vector<Property> properties;
    std::vector<Button> buttons;
  };

  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // The page shown; properties and buttons sorted by category, then priority.
  static void SetOptions(Page page);
  static const Page& Options();

  static void SetEntryCode(std::string code);
  // Opens the panel; with an entry code configured and `askCode`, it stays
  // locked until Unlock gets the code.
  static void ShowPanel(bool askCode = true);
  static bool Unlock(const std::string& code);
  static void HidePanel();
  static bool IsPanelShown();
  static bool IsLocked();
};

}  // namespace engine
