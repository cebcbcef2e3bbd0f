#pragma once
// Registers the templates of the framework's own windows under
// "Prefabs/UI/Windows/" + key: "PrivacyPolicyWindow" (a Window whose button
// accepts), "WarningPopUp" and "LoadingViewWindow". Call it once at start-up
// (registering again replaces the same templates).
namespace GameCore::UI {

void RegisterFrameworkWindowTemplates();

}  // namespace GameCore::UI
