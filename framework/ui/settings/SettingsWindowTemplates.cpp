/*
 * Builds the settings windows, the language row and the intro video in code. A window builder
 * creates the root, then a bar, a panel and the controls, stores the controls in the public fields
 * of the window's component and returns the root object. The components attach most of the click
 * handlers themselves, so a field left unset here means a control that does nothing.
 * RegisterSettingsWindowTemplates gives the builders to Resources, keyed by path, and the language
 * window's builder in turn loads the row by its path.
 */
#include "framework/ui/settings/SettingsWindowTemplates.h"

#include "framework/settings/GameSettings.h"
#include "framework/ui/settings/ChooseLanguageWindow.h"
#include "framework/ui/settings/PelluxVideoPlayer.h"
#include "framework/ui/settings/SettingsWindow.h"
#include "framework/ui/settings/SupportWindow.h"
#include "framework/ui/settings/UpdateRequiredPopUp.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/anim/video/VideoClip.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace UI::Windows {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using engine::Vector2;

constexpr Vector2 PanelSize{900, 760};
// Measured from the panel's centre with y upwards, the title's upper edge is at 310 + 40 = 350,
// within the panel's half height of 380.
constexpr Vector2 TitlePosition{0, 310};
constexpr Vector2 TitleSize{860, 80};
constexpr Vector2 RowButtonSize{360, 100};
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 34;
// Serves both to register the row and to load it for the language window, so the two paths cannot
// drift apart.
constexpr const char* LanguageRowPath = "Prefabs/UI/LanguageItemView";
constexpr const char* IntroVideoPath = "Prefabs/UI/IntroVideo";

// The language list names each language in itself, whatever the current one;
// a language not listed here shows the localisation package's name.
struct OwnName {
  const char* code;
  const char* name;
};
// The codes must equal the localization manager's exactly, case included, since the lookup
// compares whole strings.
constexpr OwnName LanguageOwnNames[] = {{"en", "English"}, {"ru", "Русский"}};

// Scans the table in order and falls back on the package's name: "ru" gives "Русский", while "de"
// returns packageName unchanged.
std::string NameInItself(const std::string& code, const std::string& packageName) {
  for (const OwnName& own : LanguageOwnNames)
    if (code == own.code) return own.name;
  return packageName;
}

// A state icon: an image whose label tells the state in words.
engine::ui::Image* StateIcon(const char* name, engine::Transform* parent, const char* term, Vector2 position) {
  // The image and its label share a rectangle of 120 by 80, and the label is a child of it, so
  // deactivating the image's object hides the word too.
  auto* rect = engine::ui::RectTransform::Create(name, parent);
  rect->SetSizeDelta({120, 80});
  rect->SetAnchoredPosition(position);
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  WindowTemplate::CreateTermLabel("Label", rect, term, {0, 0}, {120, 80}, TextFontSize);
  return image;
}

engine::GameObject* BuildSettingsWindow() {
  auto* window = WindowTemplate::CreateRoot<SettingsWindow>(WindowsList::SettingsWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  // The panel hangs from the bar, and the controls below hang from the panel, so their positions
  // are relative to the panel.
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/SETTINGS", TitlePosition, TitleSize, TitleFontSize);
  // No handler is given here: SettingsWindow::Awake attaches it, as it does for the music,
  // language and support buttons.
  window->soundButton = WindowTemplate::CreateButton("SoundButton", panel, "Buttons/SOUND", {-120, 170}, RowButtonSize, {});
  // Both icons take the same place because SettingsWindow shows one of them at a time. The rows
  // step down by 130: 170, 40, -90 and -220.
  window->soundOnIcon = StateIcon("SoundOn", panel, "Buttons/ON", {200, 170});
  window->soundOffIcon = StateIcon("SoundOff", panel, "Buttons/OFF", {200, 170});
  window->musicButton = WindowTemplate::CreateButton("MusicButton", panel, "Buttons/MUSIC", {-120, 40}, RowButtonSize, {});
  window->musicOnIcon = StateIcon("MusicOn", panel, "Buttons/ON", {200, 40});
  window->musicOffIcon = StateIcon("MusicOff", panel, "Buttons/OFF", {200, 40});
  window->languageButton =
      WindowTemplate::CreateButton("LanguageButton", panel, "Buttons/LANGUAGE", {-120, -90}, RowButtonSize, {});
  auto* flag = engine::ui::RectTransform::Create("Flag", panel);
  flag->SetSizeDelta({96, 64});
  flag->SetAnchoredPosition({200, -90});
  // Left without a sprite: SettingsWindow::UpdateFlag puts in the current language's flag.
  window->languageIcon = flag->gameObject()->AddComponent<engine::ui::Image>();
  window->supportButton =
      WindowTemplate::CreateButton("SupportButton", panel, "Buttons/SUPPORT", {-120, -220}, RowButtonSize, {});
  // Closing goes to the bar's OnCloseClick, bound here because the window has no field for this
  // button.
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {390, 330}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

engine::GameObject* BuildLanguageRow() {
  auto* root = engine::ui::RectTransform::Create("LanguageItemView");
  root->SetSizeDelta({700, 100});
  auto* view = root->gameObject()->AddComponent<LanguageItemView>();
  view->button = WindowTemplate::CreateButtonWithText("Button", root, "", {-60, 0}, {480, 90}, {});
  // Takes the Text made with the button, so that Initialize can replace the empty caption with the
  // language's name.
  view->text = view->button->GetComponentInChildren<engine::ui::Text>();
  auto* flag = engine::ui::RectTransform::Create("Flag", root);
  flag->SetSizeDelta({96, 64});
  // The button ends at x = -60 + 240 = 180, the flag covers 202 to 298 and the mark starts at 300,
  // so the three do not overlap.
  flag->SetAnchoredPosition({250, 0});
  view->flagImage = flag->gameObject()->AddComponent<engine::ui::Image>();
  auto* mark = engine::ui::RectTransform::Create("Selected", root);
  mark->SetSizeDelta({60, 60});
  mark->SetAnchoredPosition({330, 0});
  view->selectedIcon = mark->gameObject()->AddComponent<engine::ui::Image>();
  engine::ui::Text* markText = WindowTemplate::CreateLabel("Mark", mark, "*", {0, 0}, {60, 60}, TextFontSize);
  // An asterisk tells little when read aloud, so a term describes it. The text is a child of the
  // Selected object and goes away with it when SetSelected hides the mark.
  engine::ui::AccessibleLabel::On(markText->gameObject(), "Labels/LANGUAGE_IN_USE");
  return root->gameObject();
}

engine::GameObject* BuildChooseLanguageWindow() {
  auto* window = WindowTemplate::CreateRoot<ChooseLanguageWindow>(WindowsList::ChooseLanguageWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/LANGUAGE", TitlePosition, TitleSize, TitleFontSize);
  auto* content = engine::ui::RectTransform::Create("Content", panel);
  content->SetSizeDelta({760, 480});
  content->SetAnchoredPosition({0, -40});
  auto* layout = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  // With rows 100 high, four of them take 4 * 100 + 3 * 20 = 460 of the content's 480.
  layout->SetSpacing(20);
  window->content = content;
  // The row must be registered before this builder runs, or there is nothing to load under its
  // path.
  window->languageItemView = engine::Resources::Load<engine::Prefab>(LanguageRowPath);
  const auto codes = engine::LocalizationManager::GetAllLanguagesCode();
  const auto names = engine::LocalizationManager::GetAllLanguages();
  // Codes and names are paired by index, and the loop stops at the shorter list: 3 codes and 2
  // names give 2 entries.
  for (size_t i = 0; i < codes.size() && i < names.size(); ++i)
    window->languageNames.push_back({codes[i], NameInItself(codes[i], names[i])});
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {390, 330}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

engine::GameObject* BuildSupportWindow() {
  auto* window = WindowTemplate::CreateRoot<SupportWindow>(WindowsList::SupportWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/SUPPORT", TitlePosition, TitleSize, TitleFontSize);
  WindowTemplate::CreateTermLabel("Text", panel, "UIMetaTexts/SUPPORT_TEXT", {0, 200}, {820, 100}, TextFontSize);
  auto* field = engine::ui::RectTransform::Create("Message", panel);
  engine::ui::AccessibleLabel::On(field->gameObject(), "Labels/SUPPORT_MESSAGE");
  field->SetSizeDelta({820, 240});
  field->SetAnchoredPosition({0, 20});
  field->gameObject()->AddComponent<engine::ui::Image>();
  auto* input = field->gameObject()->AddComponent<engine::ui::InputField>();
  // The text the player types is shown by this label, which starts empty and is smaller than the
  // field by 10 on each side.
  input->SetTextComponent(WindowTemplate::CreateLabel("Text", field, "", {0, 0}, {800, 220}, TextFontSize));
  window->inputField = input;
  // SupportWindow::Init rewrites this caption with the user's id after the prefix.
  window->idText = WindowTemplate::CreateLabel("Id", panel, "id: ", {0, -150}, {820, 60}, TextFontSize);
  // SupportWindow::Init attaches the handlers of this button and of the cancel button.
  window->sendButton = WindowTemplate::CreateButton("SendButton", panel, "Buttons/SEND", {-200, -280}, {320, 100}, {});
  window->cancelButton =
      WindowTemplate::CreateButton("CancelButton", panel, "Buttons/CANCEL", {200, -280}, {320, 100}, {});
  return window->gameObject();
}

engine::GameObject* BuildUpdateRequiredPopUp() {
  auto* window = WindowTemplate::CreateRoot<UpdateRequiredPopUp>(WindowsList::UpdateRequiredPopUp);
  // Loading stops here: Back leaves nothing to go back to.
  window->takesBackButton = false;
  WindowBack* bar = WindowTemplate::CreateBar(window);
  // This panel is lower than PanelSize: half of 560 is 280, so the title sits at 210, with its
  // upper edge at 250.
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {900, 560})->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/UPDATE_REQUIRED", {0, 210}, TitleSize, TitleFontSize);
  WindowTemplate::CreateTermLabel("Text", panel, "UIMetaTexts/UPDATE_REQUIRED", {0, 30}, {820, 260}, TextFontSize);
  // The panel's only button: no close or cancel button is made, in line with takesBackButton being
  // false.
  window->button = WindowTemplate::CreateButton("UpdateButton", panel, "Buttons/UPDATE", {0, -190}, {320, 100}, {});
  // The format is read from the settings when the window is built; the app's identifier is filled
  // in at each tap.
  window->url = GameCore::GameSettings::Current().storeUrl;
  return window->gameObject();
}

engine::GameObject* BuildIntroVideo() {
  auto* root = engine::ui::RectTransform::Create("IntroVideo");
  WindowTemplate::Stretch(root);
  engine::ui::AccessibleLabel::On(root->gameObject(), "Labels/INTRO_VIDEO");
  // The overlay has a canvas of its own, and its sorting order puts it above canvases with a lower
  // one.
  root->gameObject()->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
  auto* group = root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  auto* image = root->gameObject()->AddComponent<engine::ui::RawImage>();
  auto* video = root->gameObject()->AddComponent<engine::VideoPlayer>();
  video->SetPlayOnAwake(true);
  // PelluxVideoPlayer::Awake finds the VideoPlayer with GetComponent, so both components must sit
  // on the same object.
  auto* player = root->gameObject()->AddComponent<PelluxVideoPlayer>();
  player->videoClip = engine::Resources::Load<engine::VideoClip>("Video/Intro");
  player->_rawImage = image;
  player->_canvasGroup = group;
  return root->gameObject();
}

// Turns a window's key into the path the window manager uses for it, so builders of windows are
// registered through here.
void RegisterWindow(const char* key, engine::GameObject* (*builder)()) {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(key), builder);
}

}  // namespace

void RegisterSettingsWindowTemplates() {
  RegisterWindow(WindowsList::SettingsWindow, &BuildSettingsWindow);
  RegisterWindow(WindowsList::ChooseLanguageWindow, &BuildChooseLanguageWindow);
  // The row and the intro video are not windows, so they are registered under their plain paths,
  // without WindowPath.
  engine::Resources::RegisterPrefab(LanguageRowPath, &BuildLanguageRow);
  RegisterWindow(WindowsList::SupportWindow.c_str(), &BuildSupportWindow);
  RegisterWindow(WindowsList::UpdateRequiredPopUp, &BuildUpdateRequiredPopUp);
  engine::Resources::RegisterPrefab(IntroVideoPath, &BuildIntroVideo);
}

}  // namespace UI::Windows
