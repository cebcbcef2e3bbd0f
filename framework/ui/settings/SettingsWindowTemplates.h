#pragma once

namespace UI::Windows {

// Registers the templates of the settings, language, support and update
// windows, and "Prefabs/UI/IntroVideo", the intro video overlay.
void RegisterSettingsWindowTemplates();

}  // namespace UI::Windows
