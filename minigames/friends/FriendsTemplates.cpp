/*
 * Builds the friend invite window, its reward items and the server wait window as object trees in
 * code, and registers a builder for each under a template path. One table of reward kinds drives
 * both the item registration and the window's own list of item templates, so the two use the same
 * paths. The builders lay out objects and hand references to the components, leaving the codes,
 * numbers and amounts empty for those components to fill. The waiting ring is no template: it is
 * built at once on a holder the caller gives.
 */
#include "minigames/friends/FriendsTemplates.h"

#include <string>
#include <vector>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/friends/ConnectionUI.h"
#include "minigames/friends/FriendsRewardWindow.h"
#include "minigames/friends/RedeemRequest.h"
#include "minigames/friends/RewardItem.h"
#include "minigames/friends/WaitForServerWindow.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"

namespace FriendInvite {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using RewardType = UI::Windows::Wheel::WheelConfig::RewardType;
using State = RewardItem::RewardItemState;
using engine::Vector2;

// Offsets below count from the middle: the title at y 430, 70 high, ends at 465, inside the half
// height of 480.
constexpr Vector2 PanelSize{1500, 960};
// The height is also that of the rewards row. Five items with gaps of 20 take 5 * 250 + 4 * 20 =
// 1330 of its 1400 width; a sixth would need 1600.
constexpr Vector2 ItemSize{250, 330};
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 32;

// The reward kinds "FriendRewardConfig" uses, with their picture and name.
struct ItemKind {
  // Type and subtype together name the template, so a pair may stand in the table once: a second
  // row with it would get the same path.
  RewardType type;
  int subtype;
  const char* sprite;
  const char* term;
};
// The table is built on the first call and shared afterwards. A row added here gets its template
// registered and also reaches the window's list, with no other edit in these builders.
const std::vector<ItemKind>& Kinds() {
  static const std::vector<ItemKind> kinds = {
      {RewardType::Booster, 0, "Art/Minigames/Rewards/Chest0", "UIMetaTexts/CHEST"},
      {RewardType::Booster, 1, "Art/Minigames/Rewards/Chest1", "UIMetaTexts/CHEST"},
      {RewardType::Booster, 2, "Art/Minigames/Rewards/Chest2", "UIMetaTexts/CHEST"},
      {RewardType::TimeSkip, 0, "Art/Minigames/Rewards/TimeSkip", "UIMetaTexts/FRIEND_REWARD_TIME"},
      {RewardType::Currency, 0, "Art/Minigames/Rewards/Coins", "UIMetaTexts/FRIEND_REWARD_COINS"},
      {RewardType::Currency, 1, "Art/Minigames/Rewards/Hearts", "UIMetaTexts/FRIEND_REWARD_HEARTS"},
      {RewardType::Currency, 2, "Art/Minigames/Rewards/Crystals", "UIMetaTexts/FRIEND_REWARD_CRYSTALS"},
      {RewardType::CurrencyMultiplier, 0, "Art/Minigames/Rewards/Multiplier", "UIMetaTexts/FRIEND_REWARD_COINS"},
  };
  return kinds;
}

// Joins the base path, the number of the type and the subtype: type number 2 with subtype 1 ends
// in "RewardItem_2_1". Registration and lookup both go through here, so renumbering the enum moves
// both together.
std::string ItemPathOf(const ItemKind& kind) {
  return std::string(FriendsTemplates::ItemPath) + "_" + std::to_string(static_cast<int>(kind.type)) + "_" +
         std::to_string(kind.subtype);
}

engine::GameObject* BuildItem(const ItemKind& kind) {
  auto* root = UiParts::CreateRect("RewardItem", nullptr, {0, 0}, ItemSize);
  auto* item = root->gameObject()->AddComponent<RewardItem>();
  item->rewardType = kind.type;
  item->rewardSubtype = kind.subtype;
  // SetState fades the whole item through this group when the reward is collected.
  item->group = root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  item->rewardId = WindowTemplate::CreateLabel("Number", root, "", {0, 135}, {220, 44}, TextFontSize);
  UiParts::CreateImage("Icon", root, kind.sprite, {0, 60}, {110, 110});
  WindowTemplate::CreateTermLabel("Kind", root, kind.term, {0, -10}, {240, 40}, 26);
  item->rewardAmount = WindowTemplate::CreateLabel("Amount", root, "", {0, -50}, {220, 40}, TextFontSize);
  // One object per state, in the order of RewardItemState.
  auto state = [&](const char* name) { return UiParts::CreateRect(name, root, {0, -120}, {240, 80}); };
  // The four state objects share one place and size, so they would cover each other if more than
  // one were active.
  auto* collected = state("Collected");
  WindowTemplate::CreateTermLabel("Label", collected, "UIMetaTexts/COLLECTED", {0, 0}, {230, 60}, 28);
  auto* claim = state("Claim");
  // Created without a click handler; RewardItem attaches its own in Awake. The invite button works
  // the same way.
  item->claimButton = WindowTemplate::CreateButton("ClaimButton", claim, "Buttons/CLAIM", {0, 0}, {220, 70}, {});
  auto* invite = state("Invite");
  item->inviteButton = WindowTemplate::CreateButton("InviteButton", invite, "Buttons/INVITE", {0, 0}, {220, 70}, {});
  auto* notCollected = state("NotCollected");
  WindowTemplate::CreateTermLabel("Label", notCollected, "UIMetaTexts/NOT_COLLECTED", {0, 0}, {230, 60}, 28);
  // SetState uses the enum value as the index into this array, so a changed order would show the
  // wrong state, such as a claim button on a collected reward.
  item->rewardsBg = {collected->gameObject(), claim->gameObject(), invite->gameObject(), notCollected->gameObject()};
  // A new item shows no state until SetState picks one.
  for (auto& bg : item->rewardsBg) bg->SetActive(false);
  return root->gameObject();
}

engine::GameObject* BuildWindow() {
  auto* window = WindowTemplate::CreateRoot<FriendsRewardWindow>(WindowsList::InviteFriendWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  auto* content = UiParts::CreateRect("Content", bar->transform(), {0, 0}, PanelSize);
  window->root = content->gameObject();
  engine::Transform* panel = WindowTemplate::CreatePanel(content, PanelSize)->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/INVITE_FRIENDS", {0, 430}, {900, 70}, TitleFontSize);
  // The info, share and redeem buttons get no handler here, only a reference in the window. The
  // close button is the one wired on the spot, to the bar.
  window->infoButton = WindowTemplate::CreateButtonWithText("InfoButton", panel, "?", {-650, 430}, {80, 80}, {});
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {650, 430}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));

  WindowTemplate::CreateTermLabel("YourCodeLabel", panel, "UIMetaTexts/YOUR_CODE", {-380, 330}, {600, 50},
                                  TextFontSize);
  window->userRefCode = WindowTemplate::CreateLabel("YourCode", panel, "", {-380, 270}, {600, 60}, 40);
  window->shareButton = WindowTemplate::CreateButton("ShareButton", panel, "Buttons/SHARE", {-380, 190}, {320, 90}, {});

  // Holds two alternatives of equal size, one for entering a code and one for a code already
  // redeemed. The input field is a child of this object and not of either alternative, so
  // switching them leaves it visible.
  auto* redeem = UiParts::CreateRect("Redeem", panel, {380, 260}, {660, 220});
  auto* enabled = UiParts::CreateRect("EnabledShare", redeem, {0, 0}, {660, 220});
  WindowTemplate::CreateTermLabel("Label", enabled, "UIMetaTexts/ENTER_FRIEND_CODE", {0, 80}, {640, 50}, TextFontSize);
  window->redeemButton =
      WindowTemplate::CreateButton("RedeemButton", enabled, "Buttons/REDEEM", {0, -70}, {320, 90}, {});
  window->enabledShare = enabled->gameObject();
  auto* disabled = UiParts::CreateRect("DisabledShare", redeem, {0, 0}, {660, 220});
  WindowTemplate::CreateTermLabel("Label", disabled, "UIMetaTexts/FRIEND_CODE_REDEEMED", {0, 80}, {640, 50},
                                  TextFontSize);
  window->disabledShare = disabled->gameObject();
  // The window starts in the form that still accepts a code.
  disabled->gameObject()->SetActive(false);
  auto* field = UiParts::CreateRect("FriendCode", redeem, {0, 10}, {560, 70});
  field->gameObject()->AddComponent<engine::ui::Image>();
  auto* input = field->gameObject()->AddComponent<engine::ui::InputField>();
  engine::ui::AccessibleLabel::On(field->gameObject(), "Labels/FRIEND_CODE");
  // This limit is set in characters, while RedeemRequest::CutCode counts bytes: 64 letters of two
  // bytes pass here as 128 bytes, and CutCode shortens them to 32 letters.
  input->SetCharacterLimit(static_cast<int>(RedeemRequest::MaxCodeLength));
  input->SetTextComponent(WindowTemplate::CreateLabel("Text", field, "", {0, 0}, {540, 60}, TextFontSize));
  window->externalRefCode = input;

  auto* rewards = UiParts::CreateRect("Rewards", panel, {0, -200}, {1400, ItemSize.y});
  auto* row = rewards->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(20);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  window->rewardRoot = rewards;
  // Each entry carries its type and subtype beside the prefab, so the window can match a
  // configured reward to its template.
  for (const ItemKind& kind : Kinds())
    window->itemTemplates.push_back({kind.type, kind.subtype, UiParts::Template(ItemPathOf(kind))});
  return window->gameObject();
}

// A plain window over the screen with the loading text.
engine::GameObject* BuildWaitForServerWindow() {
  auto* window = WindowTemplate::CreateRoot<WaitForServerWindow>(WaitForServerWindow::WindowKey);
  engine::ui::AccessibleLabel::On(window->gameObject(), "Labels/WAITING_FOR_SERVER");
  // Black at 0.4 opacity dims the screen behind and keeps it visible.
  WindowBack* bar = WindowTemplate::CreateBar(window, {0, 0, 0, 0.4f});
  WindowTemplate::CreateTermLabel("Label", bar->transform(), "Buttons/LOADING", {0, 0}, {600, 50}, TextFontSize);
  return window->gameObject();
}

}  // namespace

void FriendsTemplates::Register() {
  // The lambda copies the kind, so each stored builder keeps its own row after the loop has moved
  // on.
  for (const ItemKind& kind : Kinds())
    UiParts::RegisterTemplate(ItemPathOf(kind), [kind] { return BuildItem(kind); });
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::InviteFriendWindow), &BuildWindow);
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WaitForServerWindow::WindowKey), &BuildWaitForServerWindow);
}

// The component is added to the holder's object, which keeps it; the caller gets a plain pointer
// and must not delete it.
ConnectionUI* FriendsTemplates::CreateConnectionUI(engine::ui::RectTransform* holder) {
  auto* connection = holder->gameObject()->AddComponent<ConnectionUI>();
  auto* progress = UiParts::CreateRect("Progress", holder, {0, 0}, {1920, 1080});
  WindowTemplate::Stretch(progress);
  progress->gameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.4f});
  auto* ring = UiParts::CreateImage("Ring", progress, "Art/UI/LoadingRing", {0, 0}, {160, 160});
  WindowTemplate::CreateTermLabel("Label", progress, "Buttons/LOADING", {0, -130}, {600, 50}, TextFontSize);
  // A child of the progress object, so the button appears and disappears together with the ring.
  connection->cancelButton = WindowTemplate::CreateButton("Cancel", progress, "Buttons/CANCEL", {0, -230}, {320, 90},
                                                          engine::Bind<&ConnectionUI::OnCancelClick>(connection));
  connection->progress = progress->gameObject();
  // Without a ring picture the whole progress object takes its place, so this reference is set
  // either way.
  connection->ring = ring ? ring->transform() : progress;
  // The references are set after the component may have woken: hide the ring now.
  connection->HideProgress();
  return connection;
}

}  // namespace FriendInvite
