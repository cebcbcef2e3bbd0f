/*
 * Shows the invite rewards, redeems a friend's code, claims and shares, and pays the rewards out.
 * Start requests the list, and either OnSuccess or OnFail settles the wait, with WaitForList as
 * its time limit. A claim or redeem is stored before it is sent; its reply removes the record and
 * then pays, while GrantPending settles records left from earlier. Configured rewards, items and
 * stored reward ids are linked by position, the id being the index plus one. Once _closing is set,
 * late replies change nothing in the window.
 */
#include "minigames/friends/FriendsRewardWindow.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "economy/boosters/RewardManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "minigames/friends/ConnectionUI.h"
#include "minigames/friends/InviteFriendSignal.h"
#include "minigames/friends/RedeemRequest.h"
#include "platform/engine/core/Log.h"
#include "platform/services/localization/LocalizationManager.h"

namespace FriendInvite {
namespace {

using State = RewardItem::RewardItemState;
using UI::Windows::Wheel::WheelConfig;

}  // namespace

void FriendsRewardWindow::Start() {
  // In place of the pop-in: hidden until the list arrives.
  if (engine::GameObject* content = root.get()) content->SetActive(false);
  _controller = std::make_unique<FriendInviteController>();
  // The ring's Cancel leaves the window as its close does.
  if (ConnectionUI* connection = _connectionUI.Value())
    connection->ShowProgress(engine::Bind<&FriendsRewardWindow::Close>(this));
  // The handlers are set before Init and the first request, so a failure reported straight away
  // already finds its receiver.
  _controller->GetRewardsSuccessCallback = engine::Bind<&FriendsRewardWindow::OnSuccess>(this);
  _controller->GetRewardsFailCallback = engine::Bind<&FriendsRewardWindow::OnFail>(this);
  _controller->RedeemCodeSuccessCallback = engine::Bind<&FriendsRewardWindow::RedeemCode>(this);
  _controller->RedeemCodeFailCallback = engine::Bind<&FriendsRewardWindow::OnRedeemFail>(this);
  _controller->ClaimRewardSuccessCallback = engine::Bind<&FriendsRewardWindow::ClaimReward>(this);
  _controller->ClaimRewardFailCallback = engine::Bind<&FriendsRewardWindow::OnClaimFail>(this);
  _controller->Init();
  _controller->GetRewards();
  StartCoroutine(WaitForList());
  _infoTitleText = engine::LocalizationManager::GetTranslation("UIMetaHeads/INFO");
  _infoDescriptionText = engine::LocalizationManager::GetTranslation("UIMetaTexts/TXT_INVITE_IN");
}

// Ends the wait when neither a reply nor an error comes. It reports the same code as a failed
// connection, so the player sees the same popup, whose closing also closes the window.
engine::Routine FriendsRewardWindow::WaitForList() {
  co_await engine::WaitForSeconds(ListTimeoutSeconds);
  if (_shown || _failed || _closing) co_return;
  engine::Log::Warning("[FriendsRewardWindow] No rewards list after " + std::to_string(static_cast<int>(ListTimeoutSeconds)) +
                       " s");
  GameServer::ErrorValue error;
  error.Code = FriendInviteController::NoConnectionCode;
  OnFail(error);
}

void FriendsRewardWindow::OnSuccess(const InviteFriendRewards& reply) {
  // The first outcome counts. A list that arrives after the timeout is ignored because the error
  // popup is already leading to Close, and a second list would build the items and add the button
  // listeners again.
  if (_closing || _shown || _failed) return;
  _shown = true;
  engine::Log::Warning("Success");
  if (engine::GameObject* content = root.get()) content->SetActive(true);
  Appear();
  if (auto* field = externalRefCode.get())
    field->onValueChanged().AddListener(engine::Bind<&FriendsRewardWindow::OnCodeChanged>(this));
  HideProgress();
  // The configuration comes first, since both paying a pending reward and building the items read
  // it.
  LoadConfig();
  GrantPending(reply);
  InitItems(reply);
  if (auto* label = userRefCode.get()) label->SetText(_controller->GetRefCode().value_or(""));
  if (auto* button = infoButton.get()) button->onClick().AddListener(engine::Bind<&FriendsRewardWindow::OnInfoClicked>(this));
  if (auto* button = redeemButton.get())
    button->onClick().AddListener(engine::Bind<&FriendsRewardWindow::OnRedeemClick>(this));
  if (auto* button = shareButton.get())
    button->onClick().AddListener(engine::Bind<&FriendsRewardWindow::OnShareCodeClick>(this));
  // An empty friend code means that no code has been redeemed yet, so the redeem part stays open;
  // otherwise it is filled in and locked.
  if (reply.friendCode.empty()) {
    if (engine::GameObject* group = enabledShare.get()) group->SetActive(true);
    if (engine::GameObject* group = disabledShare.get()) group->SetActive(false);
  } else {
    ShowRedeemed(reply.friendCode);
  }
  if (auto* bus = _signals.Value()) {
    InviteFriendSignal signal;
    signal.Started = true;
    bus->Fire(signal);
  }
  // Starts disabled in either case; OnCodeChanged enables it once there is text in an open field.
  if (auto* button = redeemButton.get()) button->SetInteractable(false);
}

// Can also run after the list is shown, because the controller reports a missing connection for a
// claim or redeem through this same handler. The window then closes with the record still stored,
// and the next list settles it.
void FriendsRewardWindow::OnFail(const GameServer::ErrorValue& error) {
  if (_closing || _failed) return;
  _failed = true;
  engine::Log::Warning("Fail");
  ConnectionUI* connection = _connectionUI.Value();
  if (!connection) {
    Close();
    return;
  }
  connection->ShowError(error, engine::Action<>::Owned(this, [this] { Close(); }));
}

// Unlike OnFail this leaves the window open, as the list is still usable after a refused claim or
// redeem.
void FriendsRewardWindow::OnActionFail(const GameServer::ErrorValue& error) {
  if (_closing) return;
  if (ConnectionUI* connection = _connectionUI.Value()) connection->ShowError(error);
}

// Type and subtype must both match, and an entry without a prefab is passed over. The result
// points into itemTemplates, so it must not be kept across a change of that list.
const FriendsRewardWindow::ItemTemplate* FriendsRewardWindow::TemplateFor(const WheelConfig::Reward& reward) const {
  for (const ItemTemplate& t : itemTemplates)
    if (t.rewardType == reward.type && t.rewardSubtype == reward.subtype && t.prefab) return &t;
  return nullptr;
}

void FriendsRewardWindow::LoadConfig() {
  auto* configs = _configManager.Value();
  _rewardConfig = configs ? configs->TryGetConfig<FriendRewardConfig>(FriendRewardConfig::ConfigName) : nullptr;
  if (!_rewardConfig) engine::Log::Warning("[FriendsRewardWindow] No " + std::string(FriendRewardConfig::ConfigName));
}

// A claim or redeem whose reply never came (the game quit meanwhile) is
// settled by the list: granted when the server recorded it, else dropped.
void FriendsRewardWindow::GrantPending(const InviteFriendRewards& reply) {
  if (std::shared_ptr<PendingClaim> claim = StoredClaim()) {
    // Removed before the outcome is decided, so the same record cannot be paid again by a later
    // list.
    StorePending(PendingClaimKey, nullptr);
    const RewardList* entry = nullptr;
    // The entry is found by sort order, the number that was sent, while the reward paid comes from
    // the stored reward id. If several entries match, the last one counts.
    for (const RewardList& candidate : reply.rewards)
      if (candidate.sortOrder == claim->sortOrder) entry = &candidate;
    if (entry && entry->isRecieved)
      GrantInviteReward(claim->rewardId);
    else
      engine::Log::Warning("[FriendsRewardWindow] The claim of entry " + std::to_string(claim->sortOrder) +
                           " was not recorded by the server");
  }
  if (std::shared_ptr<PendingRedeem> redeem = StoredRedeem()) {
    StorePending(PendingRedeemKey, nullptr);
    // A code alone is not enough: it has to be the one this record was made for, so a different
    // redeemed code does not pay.
    if (!reply.friendCode.empty() && SameCode(reply.friendCode, redeem->code))
      GrantPersonalReward();
    else
      engine::Log::Warning("[FriendsRewardWindow] The redeemed code was not recorded by the server");
  }
}

void FriendsRewardWindow::InitItems(const InviteFriendRewards& reply) {
  _items.clear();
  if (!_rewardConfig) return;
  const int n = static_cast<int>(_rewardConfig->inviteRewards.size());
  bool inviteFree = true;
  for (int i = 0; i < n; ++i) {
    const WheelConfig::Reward& reward = _rewardConfig->inviteRewards[static_cast<size_t>(i)];
    const ItemTemplate* itemTemplate = TemplateFor(reward);
    RewardItem* item = nullptr;
    if (itemTemplate)
      if (engine::GameObject* copy = engine::Instantiate(itemTemplate->prefab.get(), rewardRoot.get()))
        item = copy->GetComponent<RewardItem>();
    // Stored even when null, so that an item's index stays equal to its configuration index.
    // ClaimReward relies on this, and on the full count to recognise the last item.
    _items.emplace_back(item);
    if (!item) {
      engine::Log::Warning("[FriendsRewardWindow] No item template for the reward type " +
                           std::to_string(static_cast<int>(reward.type)) + " subtype " +
                           std::to_string(reward.subtype));
      continue;
    }
    const bool isLast = i == n - 1;
    item->SetReward(reward, i, isLast);
    const RewardList* entry = nullptr;
    // Reward ids in the reply start at 1, so item 0 looks for id 1.
    for (const RewardList& candidate : reply.rewards)
      if (candidate.rewardId == i + 1) entry = &candidate;
    // The order of the tests matters: an unclaimed reward comes first, also for the last item. Of
    // the items that reach the final branch, only the first invites. With five rewards, entry 1
    // received and entry 2 enabled but not received, the states are Collected, Claim, Invite,
    // NotCollected, NotCollected.
    State state;
    if (entry && entry->isEnabled && !entry->isRecieved)
      state = State::Claim;
    else if (entry && entry->isRecieved && !isLast)
      state = State::Collected;
    else if (entry && isLast)
      state = State::Invite;
    else {
      state = inviteFree ? State::Invite : State::NotCollected;
      inviteFree = false;
    }
    item->SetState(state);
    item->onInviteClick = engine::Bind<&FriendsRewardWindow::OnShareCodeClick>(this);
    if (entry) {
      // Copied out because the entry belongs to the reply, which may be gone by the time of the
      // click.
      const int sortOrder = entry->sortOrder;
      item->onClaimClick = engine::Action<>::Owned(this, [this, i, sortOrder] { OnClaimItem(i, sortOrder); });
    }
  }
}

// The index selects what is paid and the sort order tells the server which entry is meant; they
// need not agree. Index 2 with sort order 7 stores reward id 3 and sends 7.
void FriendsRewardWindow::OnClaimItem(int index, int sortOrder) {
  // One claim at a time: a second tap before the answer would pay the later item twice.
  if (_claimPending || _closing || !_controller) return;
  _claimPending = true;
  _currentRewardIdx = index + 1;
  // Kept before it is sent, so a quit before the reply loses no reward.
  auto claim = std::make_shared<PendingClaim>();
  claim->sortOrder = sortOrder;
  claim->rewardId = index + 1;
  StorePending(PendingClaimKey, claim);
  _controller->ClaimReward(sortOrder);
}

void FriendsRewardWindow::ClaimReward(const GameServer::StringDTO&) {
  if (_closing) return;
  _claimPending = false;
  // The reply does not say which claim it answers, so the stored record does. Without one nothing
  // is paid, which also covers a repeated reply.
  std::shared_ptr<PendingClaim> claim = StoredClaim();
  if (!claim) {
    engine::Log::Warning("[FriendsRewardWindow] A claim answer with no claim under way");
    return;
  }
  StorePending(PendingClaimKey, nullptr);
  GrantInviteReward(claim->rewardId);
  const int index = claim->rewardId - 1;
  // The last item returns to Invite, because its reward also stands for further friends. With five
  // items, id 5 becomes Invite and id 2 Collected.
  if (index >= 0 && index < static_cast<int>(_items.size()))
    if (RewardItem* item = _items[static_cast<size_t>(index)].get())
      item->SetState(claim->rewardId == static_cast<int>(_items.size()) ? State::Invite : State::Collected);
}

void FriendsRewardWindow::OnClaimFail(const GameServer::ErrorValue& error) {
  // After a socket failure the server may have recorded the claim: it stays
  // pending, and locked, for the next list to settle.
  if (error.Code != FriendInviteController::SocketFailureCode) {
    // Any other code is taken as a refusal, so the lock and the record go together and the player
    // can try again.
    _claimPending = false;
    StorePending(PendingClaimKey, nullptr);
  }
  OnActionFail(error);
}

void FriendsRewardWindow::OnRedeemClick() {
  auto* field = externalRefCode.get();
  // Locked while a redeem is under way: a second request could pay twice.
  if (!field || !_controller || _closing || _redeemPending) return;
  // The cut form is what gets tested, stored and sent, so GrantPending later compares the server's
  // code with the one really used.
  const std::string code = RedeemRequest::CutCode(field->text());
  if (code.empty()) return;
  _redeemPending = true;
  if (auto* button = redeemButton.get()) button->SetInteractable(false);
  // Kept before it is sent, so a quit before the reply loses no reward.
  auto redeem = std::make_shared<PendingRedeem>();
  redeem->code = code;
  StorePending(PendingRedeemKey, redeem);
  _controller->RedeemCode(code);
}

void FriendsRewardWindow::RedeemCode(const GameServer::StringDTO&) {
  if (_closing) return;
  _redeemPending = false;
  std::shared_ptr<PendingRedeem> redeem = StoredRedeem();
  if (!redeem) {
    engine::Log::Warning("[FriendsRewardWindow] A redeem answer with no redeem under way");
    return;
  }
  StorePending(PendingRedeemKey, nullptr);
  // Uses the stored code, not the field, which stays editable during the request and may hold
  // other text by now.
  ShowRedeemed(redeem->code);
  GrantPersonalReward();
}

void FriendsRewardWindow::OnRedeemFail(const GameServer::ErrorValue& error) {
  if (error.Code != FriendInviteController::SocketFailureCode) {
    _redeemPending = false;
    StorePending(PendingRedeemKey, nullptr);
    // The click disabled the button, so its state is worked out again. The pending flag must be
    // cleared first, or OnCodeChanged would keep it disabled.
    if (auto* field = externalRefCode.get()) OnCodeChanged(field->text());
  }
  OnActionFail(error);
}

// Ids start at 1. The range check matters because the id may come from a stored record while the
// configuration has changed: with ten rewards, id 11 gives index 10 and is turned down.
void FriendsRewardWindow::GrantInviteReward(int rewardId) {
  const int index = rewardId - 1;
  if (!_rewardConfig || index < 0 || index >= static_cast<int>(_rewardConfig->inviteRewards.size())) {
    engine::Log::Warning("[FriendsRewardWindow] No configured invite reward " + std::to_string(rewardId));
    return;
  }
  if (auto* rewards = _rewardManager.Value())
    rewards->ApplyRewardFromConfig(_rewardConfig->inviteRewards[static_cast<size_t>(index)]);
}

void FriendsRewardWindow::GrantPersonalReward() {
  if (!_rewardConfig) return;
  if (auto* rewards = _rewardManager.Value()) rewards->ApplyRewardFromConfig(_rewardConfig->personalReward);
}

// Without storage the result is null, which callers treat as nothing pending.
std::shared_ptr<PendingClaim> FriendsRewardWindow::StoredClaim() {
  std::shared_ptr<PendingClaim> claim;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(PendingClaimKey, claim);
  return claim;
}

std::shared_ptr<PendingRedeem> FriendsRewardWindow::StoredRedeem() {
  std::shared_ptr<PendingRedeem> redeem;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(PendingRedeemKey, redeem);
  return redeem;
}

// A null record is how callers clear a key. There is one key for each kind, so at most one claim
// and one redeem can wait at a time.
void FriendsRewardWindow::StorePending(const char* key, std::shared_ptr<serial::Object> pending) {
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(key, serial::ObjectRef(std::move(pending)));
}

bool FriendsRewardWindow::SameCode(const std::string& a, const std::string& b) {
  // Codes are user names, which the server matches regardless of case.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because std::tolower is undefined for negative char values other than
    // EOF. Codes of different length are unequal, as both ranges are given with their ends.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

void FriendsRewardWindow::ShowRedeemed(const std::string& code) {
  if (engine::GameObject* group = enabledShare.get()) group->SetActive(false);
  if (engine::GameObject* group = disabledShare.get()) group->SetActive(true);
  if (auto* field = externalRefCode.get()) {
    // Set without notifying, since OnCodeChanged would run while the field is still open and could
    // enable the redeem button.
    field->SetTextWithoutNotify(code);
    field->SetInteractable(false);
  }
  if (auto* button = redeemButton.get()) button->SetInteractable(false);
}

void FriendsRewardWindow::OnCodeChanged(const std::string& text) {
  auto* field = externalRefCode.get();
  if (auto* button = redeemButton.get())
    button->SetInteractable(!text.empty() && field && field->interactable() && !_redeemPending);
}

// Serves the share button and the invite click of each item alike.
void FriendsRewardWindow::OnShareCodeClick() {
  if (_controller)
    _controller->ShareCode(engine::LocalizationManager::GetTranslation("UIMetaTexts/TXT_REF_CODE"));
}

void FriendsRewardWindow::OnInfoClicked() {
  if (auto* windows = _windowsManager.Value())
    windows->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup,
                  {std::any(_infoTitleText), std::any(_infoDescriptionText)});
}

void FriendsRewardWindow::HideProgress() {
  if (ConnectionUI* connection = _connectionUI.Value()) connection->HideProgress();
}

void FriendsRewardWindow::Close() {
  if (_closing) return;
  // Set before anything else, so that a call coming back in through the ring, the base class or a
  // signal listener returns at once.
  _closing = true;
  HideProgress();
  AnimatedWindow::Close();
  if (auto* bus = _signals.Value()) {
    InviteFriendSignal signal;
    // Sent even if the list never arrived, so a listener can receive this without an earlier start
    // signal.
    signal.Started = false;
    bus->Fire(signal);
  }
  if (_controller) _controller->Close();
}

void FriendsRewardWindow::OnDestroy() {
  // Covers a window destroyed without Close; after a normal Close the call finds nothing left to
  // remove.
  if (_controller) _controller->Close();
  // After Close the ring is already hidden and may since have been shown for another request,
  // which must not be hidden from here.
  if (!_closing) HideProgress();
  AnimatedWindow::OnDestroy();
}

}  // namespace FriendInvite
