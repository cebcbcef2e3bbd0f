// The friend invites: the controller of the three commands, the error texts,
// and the window's items, claims and redeem against a server double.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/windows/WarningPopUp.h"
#include "minigames/friends/ConnectionUI.h"
#include "minigames/friends/FriendInviteController.h"
#include "minigames/friends/FriendsRewardWindow.h"
#include "minigames/friends/FriendsTemplates.h"
#include "minigames/friends/ClaimRequest.h"
#include "minigames/friends/FriendInviteTypes.h"
#include "minigames/friends/InviteFriendSignal.h"
#include "minigames/friends/PendingClaim.h"
#include "minigames/friends/PendingRedeem.h"
#include "minigames/friends/RedeemRequest.h"
#include "minigames/friends/WaitForServerWindow.h"
#include "platform/engine/async/MainThread.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "platform/services/share/NativeShare.h"
#include "tests/minigames/support/MinigamesTest.h"
#include "tests/support/ServerDouble.h"

namespace minigames_test {
namespace {

using FriendInvite::ConnectionUI;
using FriendInvite::FriendInviteController;
using FriendInvite::FriendsRewardWindow;
using FriendInvite::InviteFriendRewards;
using FriendInvite::RewardItem;
using State = FriendInvite::RewardItem::RewardItemState;
using GameServer::ErrorValue;

// Five rewards: a chest, 100 crystals, 3600 s of coins, coins x2, 200 crystals.
constexpr const char* FiveRewards =
    R"({"personalReward":{"type":2,"subtype":2,"amount":"50"},"inviteRewards":[)"
    R"({"type":0,"subtype":1,"amount":"1"},{"type":2,"subtype":2,"amount":"100"},)"
    R"({"type":2,"subtype":0,"amount":"3600"},{"type":3,"subtype":0,"amount":"2"},)"
    R"({"type":2,"subtype":2,"amount":"200"}]})";

// The id is 100 + sortOrder, so that id, sort order and reward id can be told apart in a request:
// Entry(2, 12, ...) has the id 112. The reader takes the received flag under the spelling
// "isRecieved", so it has to stay as it is.
std::string Entry(int rewardId, int sortOrder, bool enabled, bool received) {
  return R"({"id":)" + std::to_string(100 + sortOrder) + R"(,"sortOrder":)" + std::to_string(sortOrder) +
         R"(,"rewardId":)" + std::to_string(rewardId) + R"(,"isEnabled":)" + (enabled ? "true" : "false") +
         R"(,"isRecieved":)" + (received ? "true" : "false") + "}";
}

// An empty friend code stands for a player who has redeemed none. The code is pasted in without
// escaping, so it must not hold quotes or backslashes.
std::string Reply(const std::vector<std::string>& entries, const std::string& friendCode = "") {
  std::string list;
  for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
  return R"({"friendCode":")" + friendCode + R"(","rewards":[)" + list + "]}";
}

class FriendInvitesTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    // The rewards config and the templates have to be there before a window is opened. No server
    // is added here: a case that doesn't call Connect() runs without one.
    configs->SetLocalConfig("FriendRewardConfig", FiveRewards);
    FriendInvite::FriendsTemplates::Register();
    auto* ring = engine::ui::RectTransform::Create("ConnectionUI", canvas->transform());
    // Anchors from corner to corner with a zero size delta stretch the ring over the whole canvas.
    ring->SetAnchors({0, 0}, {1, 1});
    ring->SetSizeDelta({0, 0});
    connection = FriendInvite::FriendsTemplates::CreateConnectionUI(ring);
  }
  void Connect(bool connected = true) {
    // Each call puts a new double in place, with nothing sent and no listeners, so a loop that
    // connects again counts from zero. With `connected` false the controller has to reconnect
    // first, and that fails.
    server = std::make_shared<testing_support::ServerDouble>();
    server->connected = connected;
    ManagersHolder::AddManager(server);
  }
  // Opens the window and answers its list request with `reply`.
  FriendsRewardWindow* OpenWith(const std::string& reply) {
    // Needs Connect() first, since the reply goes through `server`. A null window is handed back
    // for the caller's ASSERT to stop the case.
    auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
    if (!window) return nullptr;
    server->Reply("rewardsList", reply);
    engine::Engine::RunFrames(30);
    return window;
  }
  std::vector<State> States(const FriendsRewardWindow* window) {
    std::vector<State> states;
    for (const auto& item : window->Items()) states.push_back(item->State());
    return states;
  }
  // Adds 1 for each match, as a true comparison counts as 1.
  int Sent(const std::string& cmd) const {
    int n = 0;
    for (const auto& [c, body] : server->sent) n += c == cmd;
    return n;
  }
  // The latest body for this command, or an empty string if it was never sent; that differs from
  // the "{}" of a request without fields.
  std::string LastBody(const std::string& cmd) const {
    std::string body;
    for (const auto& [c, b] : server->sent)
      if (c == cmd) body = b;
    return body;
  }

  // Null until Connect() is called.
  std::shared_ptr<testing_support::ServerDouble> server;
  ConnectionUI* connection = nullptr;
};

TEST_F(FriendInvitesTest, ErrorCodesMapToTermsAndOthersKeepTheServersMessage) {
  // These codes have no term of their own, so the server's text passes through unchanged. The
  // mapped codes below ignore the text they are given.
  for (int code : {0, 11, -1}) EXPECT_EQ(ConnectionUI::GetLocalizationErrorId(code, "server says no"), "server says no");
  EXPECT_EQ(ConnectionUI::GetLocalizationErrorId(7, ""), ConnectionUI::GetLocalizationErrorId(8, ""));
  EXPECT_EQ(ConnectionUI::GetLocalizationErrorId(10, "x"),
            engine::LocalizationManager::GetTranslation("UIMetaTexts/NO_SERVER_CONNECTION"));
  EXPECT_EQ(ConnectionUI::GetLocalizationErrorId(4, "x"),
            engine::LocalizationManager::GetTranslation("UIMetaHeads/ALRED_INVI"));
}

TEST_F(FriendInvitesTest, WithoutAServerEveryRequestReportsCode10ToTheListHandler) {
  FriendInviteController controller;
  std::vector<int> codes;
  // This is the one handler set here, and the failures of redeem and claim arrive in it as well.
  controller.GetRewardsFailCallback = [&](const ErrorValue& e) { codes.push_back(e.Code); };
  controller.Init();
  controller.GetRewards();
  controller.RedeemCode("ABC");
  controller.ClaimReward(3);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(codes, (std::vector<int>{10, 10, 10}));
  EXPECT_FALSE(controller.GetRefCode().has_value());
}

TEST_F(FriendInvitesTest, AFailedReconnectionReportsCode10AndSendsNothing) {
  Connect(false);
  FriendInviteController controller;
  int failures = 0;
  // Counts code 10 alone; a failure with another code would leave the sum at 0 and fail the case.
  controller.GetRewardsFailCallback = [&](const ErrorValue& e) { failures += e.Code == 10; };
  controller.Init();
  controller.ClaimReward(2);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(server->sent.empty());
}

TEST_F(FriendInvitesTest, RequestsCarryTheirBodiesAndCloseDropsTheHandlers) {
  Connect();
  FriendInviteController controller;
  int lists = 0;
  controller.GetRewardsSuccessCallback = [&](const InviteFriendRewards&) { ++lists; };
  controller.Init();
  // Init subscribes to the replies, and Close below has to undo it for all three commands.
  EXPECT_EQ(server->Listeners("rewardsList"), 1u);
  controller.GetRewards();
  controller.ClaimReward(7);
  // 202 characters go in and 64 come out, so the quote and brace at the end are gone from the
  // body.
  controller.RedeemCode(std::string(200, 'A') + "\"}");
  engine::Engine::RunFrames(1);
  EXPECT_EQ(LastBody("rewardsList"), "{}");
  EXPECT_EQ(LastBody("confirmReward"), R"({"id":7})");
  // Player input goes through the JSON writer, cut to the longest code.
  EXPECT_EQ(LastBody("invite"), R"({"username":")" + std::string(64, 'A') + R"("})");
  server->Reply("rewardsList", Reply({}));
  EXPECT_EQ(lists, 1);
  controller.Close();
  EXPECT_EQ(server->Listeners("rewardsList"), 0u);
  EXPECT_EQ(server->Listeners("invite"), 0u);
  EXPECT_EQ(server->Listeners("confirmReward"), 0u);
  // The same reply as before Close, but now with no one listening: the count stays at 1.
  server->Reply("rewardsList", Reply({}));
  EXPECT_EQ(lists, 1);
}

TEST_F(FriendInvitesTest, ShareFormatsTheOwnCodeIntoTheTemplate) {
  Connect();
  server->userName = "ALICE7";
  FriendInviteController controller;
  controller.ShareCode("Join me with {0}!");
  // Guards back() below, which is undefined on an empty list.
  ASSERT_FALSE(engine::NativeShare::sharedTexts().empty());
  EXPECT_EQ(engine::NativeShare::sharedTexts().back(), "Join me with ALICE7!");
  // A code with format characters is only an argument.
  server->userName = "{0}{1}";
  controller.ShareCode("code: {0}");
  EXPECT_EQ(engine::NativeShare::sharedTexts().back(), "code: {0}{1}");
}

TEST_F(FriendInvitesTest, TheWindowWaitsHiddenForTheListThenShowsTheItemStates) {
  Connect();
  auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->root->activeSelf());
  EXPECT_TRUE(connection->IsProgressShown());
  EXPECT_EQ(Sent("rewardsList"), 1);
  // Subscribed after the window opened and still in time: the start signal comes with the list,
  // not with the opening.
  Recorder<FriendInvite::InviteFriendSignal> started(*bus);
  server->Reply("rewardsList", Reply({Entry(1, 1, true, true), Entry(2, 2, true, true), Entry(3, 3, true, false)}));
  engine::Engine::RunFrames(30);
  EXPECT_TRUE(window->root->activeSelf());
  EXPECT_FALSE(connection->IsProgressShown());
  ASSERT_EQ(started.count(), 1u);
  EXPECT_TRUE(started.fired[0].Started);
  // Rewards 1 and 2 are received and 3 can be claimed. Item 4 is the first without an entry, so it
  // becomes the one to invite for, and 5 has to wait.
  EXPECT_EQ(States(window),
            (std::vector<State>{State::Collected, State::Collected, State::Claim, State::Invite, State::NotCollected}));
  EXPECT_EQ(window->Items()[4]->rewardId->text(), "5+");
  EXPECT_EQ(window->Items()[0]->rewardId->text(), "1");
  EXPECT_EQ(window->Items()[0]->rewardAmount->text(), "");    // one chest
  EXPECT_EQ(window->Items()[3]->rewardAmount->text(), "X2");  // a multiplier
  EXPECT_EQ(window->Items()[1]->rewardAmount->text(), "100");
  EXPECT_EQ(window->userRefCode->text(), "PLAYER");
  // No code has been typed yet.
  EXPECT_FALSE(window->redeemButton->IsInteractable());
}

TEST_F(FriendInvitesTest, ItemStatesFollowTheLastMatchingEntry) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<State> states;
  };
  // Invite goes to the first item without an entry, so an empty list puts it on item 1. A
  // claimable entry further on doesn't move it: with reward 5 alone, item 1 shows Invite and item
  // 5 shows Claim.
  const std::vector<Case> cases = {
      {{}, {State::Invite, State::NotCollected, State::NotCollected, State::NotCollected, State::NotCollected}},
      // The last item stands for every further friend: received shows Invite again.
      {{Entry(1, 1, true, true), Entry(2, 2, true, true), Entry(3, 3, true, true), Entry(4, 4, true, true),
        Entry(5, 5, true, true)},
       {State::Collected, State::Collected, State::Collected, State::Collected, State::Invite}},
      // Two entries of one reward: the later decides.
      {{Entry(1, 1, true, false), Entry(1, 2, true, true)},
       {State::Collected, State::Invite, State::NotCollected, State::NotCollected, State::NotCollected}},
      {{Entry(5, 9, true, false)},
       {State::Invite, State::NotCollected, State::NotCollected, State::NotCollected, State::Claim}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new server for each case, so the reply answers this window's request and no earlier one.
    Connect();
    FriendsRewardWindow* window = OpenWith(Reply(cases[i].entries));
    ASSERT_NE(window, nullptr) << i;
    EXPECT_EQ(States(window), cases[i].states) << "case " << i;
    window->Close();
    engine::Engine::RunFrames(30);
    ASSERT_FALSE(IsOpen("InviteFriendWindow"));
  }
}

TEST_F(FriendInvitesTest, AClaimSendsTheSortOrderPaysOnceAndLocksTheOtherItemsMeanwhile) {
  Connect();
  SetCrystals(0);
  // The sort orders 11, 12 and 15 match neither the reward ids nor the entry ids, so the body
  // {"id":12} proves that the sort order is what is sent.
  FriendsRewardWindow* window =
      OpenWith(Reply({Entry(1, 11, true, true), Entry(2, 12, true, false), Entry(5, 15, true, false)}));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Tap(window->Items()[1]->claimButton.get()));
  // The tap lands on the button, but a claim is already pending, so no second request goes out;
  // the item can be claimed once the first answer has come.
  ASSERT_TRUE(Tap(window->Items()[4]->claimButton.get()));  // before the first answer
  engine::Engine::RunFrames(1);
  EXPECT_EQ(Sent("confirmReward"), 1);
  EXPECT_EQ(LastBody("confirmReward"), R"({"id":12})");
  EXPECT_TRUE(window->IsClaimPending());
  server->Reply("confirmReward", R"({"value":"ok"})");
  // Reward 2 of the config is worth 100 crystals. Reward 5 adds 200 below, which makes 300.
  EXPECT_EQ(Crystals(), BigInteger(100));
  EXPECT_EQ(window->Items()[1]->State(), State::Collected);
  // The last item stays on Invite once claimed.
  ASSERT_TRUE(Tap(window->Items()[4]->claimButton.get()));
  engine::Engine::RunFrames(1);
  EXPECT_EQ(LastBody("confirmReward"), R"({"id":15})");
  server->Reply("confirmReward", R"({"value":"ok"})");
  EXPECT_EQ(Crystals(), BigInteger(300));
  EXPECT_EQ(window->Items()[4]->State(), State::Invite);
}

TEST_F(FriendInvitesTest, AClaimRefusedShowsTheErrorAndUnlocksTheItems) {
  Connect();
  FriendsRewardWindow* window = OpenWith(Reply({Entry(1, 1, true, false)}));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Tap(window->Items()[0]->claimButton.get()));
  engine::Engine::RunFrames(1);
  // Code 2 has its own term, so the popup shows that and not "denied".
  server->Fail("confirmReward", 2, "denied");
  engine::Engine::RunFrames(30);
  auto* popup = dynamic_cast<GameCore::UI::WindowSystem::WarningPopUp*>(windows->GetWindow("WarningPopUp"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->infoText->text(), engine::LocalizationManager::GetTranslation("UIMetaHeads/ACC_DENIED"));
  EXPECT_FALSE(window->IsClaimPending());
  EXPECT_TRUE(IsOpen("InviteFriendWindow"));
  // The item goes back to Claim, so the player can try again.
  EXPECT_EQ(window->Items()[0]->State(), State::Claim);
}

TEST_F(FriendInvitesTest, RedeemSendsTheCodeAndPaysThePersonalReward) {
  Connect();
  SetCrystals(0);
  FriendsRewardWindow* window = OpenWith(Reply({}));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->enabledShare->activeSelf());
  // Typing a code is what enables the redeem button.
  window->externalRefCode->SetText("FRIEND1");
  EXPECT_TRUE(window->redeemButton->IsInteractable());
  ASSERT_TRUE(Tap(window->redeemButton.get()));
  engine::Engine::RunFrames(1);
  EXPECT_EQ(LastBody("invite"), R"({"username":"FRIEND1"})");
  server->Reply("invite", R"({"value":"ok"})");
  EXPECT_EQ(Crystals(), BigInteger(50));
  // The two groups swap once the code is accepted. The field keeps showing the code but takes no
  // more input.
  EXPECT_FALSE(window->enabledShare->activeSelf());
  EXPECT_TRUE(window->disabledShare->activeSelf());
  EXPECT_EQ(window->externalRefCode->text(), "FRIEND1");
  EXPECT_FALSE(window->externalRefCode->IsInteractable());
}

TEST_F(FriendInvitesTest, ARedeemedCodeFromTheListShowsTheRedeemedGroup) {
  Connect();
  // A friend code in the list gives the same look as a redeem made in this window, with no request
  // sent.
  FriendsRewardWindow* window = OpenWith(Reply({}, "BOB42"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->disabledShare->activeSelf());
  EXPECT_FALSE(window->enabledShare->activeSelf());
  EXPECT_EQ(window->externalRefCode->text(), "BOB42");
  EXPECT_FALSE(window->externalRefCode->IsInteractable());
}

TEST_F(FriendInvitesTest, AListFailureShowsTheErrorAndItsDismissalClosesTheWindow) {
  // No server at all: the code 10 message.
  auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFrames(30);
  auto* popup = dynamic_cast<GameCore::UI::WindowSystem::WarningPopUp*>(windows->GetWindow("WarningPopUp"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->infoText->text(), engine::LocalizationManager::GetTranslation("UIMetaTexts/NO_SERVER_CONNECTION"));
  // Confirming the warning closes the invite window as well; the frames that follow leave time for
  // both to go.
  popup->OnOkClick();
  engine::Engine::RunFrames(60);
  EXPECT_FALSE(IsOpen("InviteFriendWindow"));
  EXPECT_FALSE(connection->IsProgressShown());
}

TEST_F(FriendInvitesTest, WhileTheListIsAwaitedThePlayerCanLeaveByCancelOrBack) {
  // The leaving steps are void lambdas because ASSERT_TRUE needs a void function. A failed one
  // ends just the lambda, not the case.
  const struct {
    const char* how;
    std::function<void(FriendsRewardWindow*)> leave;
  } ways[] = {{"the ring's Cancel", [this](FriendsRewardWindow*) { ASSERT_TRUE(Tap(connection->cancelButton.get())); }},
              {"Back", [](FriendsRewardWindow* window) { window->Back(); }}};
  for (const auto& way : ways) {
    Connect();
    auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
    ASSERT_NE(window, nullptr) << way.how;
    ASSERT_TRUE(connection->IsProgressShown());
    EXPECT_TRUE(connection->cancelButton->gameObject()->activeInHierarchy()) << way.how;
    way.leave(window);
    // The ring goes at once, before any frame runs; the window itself needs some frames to close.
    EXPECT_FALSE(connection->IsProgressShown()) << way.how;
    engine::Engine::RunFrames(30);
    EXPECT_FALSE(IsOpen("InviteFriendWindow")) << way.how;
    EXPECT_EQ(server->Listeners("rewardsList"), 0u) << way.how;
  }
  // A ring shown without a cancel action offers none.
  connection->ShowProgress();
  // The rounds above showed the ring with a cancel action, so this also proves that the button
  // doesn't stay visible from them.
  EXPECT_FALSE(connection->cancelButton->gameObject()->activeInHierarchy());
  connection->HideProgress();
}

TEST_F(FriendInvitesTest, AListThatNeverComesEndsAsNoConnectionAfterTenSecondsOfGameTime) {
  Connect();
  auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
  ASSERT_NE(window, nullptr);
  // 9.8 s have passed here and no warning may show yet; the further 0.5 s below cross the limit of
  // 10 s.
  engine::Engine::RunFor(FriendsRewardWindow::ListTimeoutSeconds - 0.2);
  EXPECT_FALSE(IsOpen("WarningPopUp"));
  EXPECT_TRUE(connection->IsProgressShown());
  engine::Engine::RunFor(0.5);
  auto* popup = dynamic_cast<GameCore::UI::WindowSystem::WarningPopUp*>(windows->GetWindow("WarningPopUp"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->infoText->text(), engine::LocalizationManager::GetTranslation("UIMetaTexts/NO_SERVER_CONNECTION"));
  EXPECT_TRUE(log.ContainsFragment("No rewards list after 10 s"));
  // A list arriving now is too late: the window stays hidden for its close.
  server->Reply("rewardsList", Reply({}));
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(window->root->activeSelf());
  popup->OnOkClick();
  engine::Engine::RunFrames(60);
  EXPECT_FALSE(IsOpen("InviteFriendWindow"));
  EXPECT_FALSE(connection->IsProgressShown());
}

TEST_F(FriendInvitesTest, AListInTimeEndsTheWait) {
  Connect();
  FriendsRewardWindow* window = OpenWith(Reply({}));
  ASSERT_NE(window, nullptr);
  // 11 s after the list came: a timer still running would have raised the warning by now.
  engine::Engine::RunFor(FriendsRewardWindow::ListTimeoutSeconds + 1);
  EXPECT_FALSE(IsOpen("WarningPopUp"));
  EXPECT_TRUE(IsOpen("InviteFriendWindow"));
  EXPECT_TRUE(window->root->activeSelf());
}

// Claims and redeems are kept in the key-value store from before they are
// sent until their reward is given, on the reply or at a later list.
class PendingInvitesTest : public FriendInvitesTest {
 protected:
  // Null when no claim is under way, whether the key is missing or was cleared to null.
  std::shared_ptr<FriendInvite::PendingClaim> StoredClaim() {
    std::shared_ptr<FriendInvite::PendingClaim> claim;
    storage->TryGetData(FriendsRewardWindow::PendingClaimKey, claim);
    return claim;
  }
  std::shared_ptr<FriendInvite::PendingRedeem> StoredRedeem() {
    std::shared_ptr<FriendInvite::PendingRedeem> redeem;
    storage->TryGetData(FriendsRewardWindow::PendingRedeemKey, redeem);
    return redeem;
  }
  // The window has to be fully gone before a case opens it again. A failed ASSERT ends this helper
  // alone, not the case that called it.
  void CloseWindow(FriendsRewardWindow* window) {
    window->Close();
    engine::Engine::RunFrames(30);
    ASSERT_FALSE(IsOpen("InviteFriendWindow"));
  }
  // Two taps in one frame, as a quick double tap can land.
  void DoubleTap(const engine::ui::Button* button) {
    // Both taps sit in one posted action, so no frame runs between them that could disable the
    // button. The frames below carry it out.
    engine::MainThread::Post([object = engine::Ref<engine::GameObject>(button->gameObject())] {
      engine::ui::PointerInput::Tap(object.get());
      engine::ui::PointerInput::Tap(object.get());
    });
    engine::Engine::RunFrames(2);
  }
};

TEST_F(PendingInvitesTest, AClaimIsKeptBeforeItIsSentAndGrantedOnceOnTheReply) {
  Connect();
  SetCrystals(0);
  FriendsRewardWindow* window = OpenWith(Reply({Entry(1, 11, true, true), Entry(2, 12, true, false)}));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Tap(window->Items()[1]->claimButton.get()));
  ASSERT_EQ(Sent("confirmReward"), 1);
  std::shared_ptr<FriendInvite::PendingClaim> claim = StoredClaim();
  ASSERT_NE(claim, nullptr) << "kept before the request went out";
  // The record names both sides of the claim: sort order 12 as sent to the server, and reward 2,
  // the 100 crystals to pay.
  EXPECT_EQ(claim->sortOrder, 12);
  EXPECT_EQ(claim->rewardId, 2);
  server->Reply("confirmReward", R"({"value":"12"})");
  EXPECT_EQ(Crystals(), BigInteger(100));
  EXPECT_EQ(StoredClaim(), nullptr);
  server->Reply("confirmReward", R"({"value":"12"})");
  EXPECT_EQ(Crystals(), BigInteger(100)) << "a second answer finds nothing to grant";
}

TEST_F(PendingInvitesTest, AClaimWhoseReplyNeverCameIsSettledByTheNextList) {
  // The next list tells what became of the claim. If the entry is received, the server has booked
  // it and the 100 crystals are paid now; if not, the item can be claimed again. The record is
  // cleared in both cases.
  const struct {
    const char* list;
    bool received;
    int crystals;
  } cases[] = {{"shows the entry received", true, 100}, {"shows it still to claim", false, 0}};
  for (const auto& c : cases) {
    Connect();
    SetCrystals(0);
    FriendsRewardWindow* window = OpenWith(Reply({Entry(1, 11, true, true), Entry(2, 12, true, false)}));
    ASSERT_NE(window, nullptr) << c.list;
    ASSERT_TRUE(Tap(window->Items()[1]->claimButton.get()));
    CloseWindow(window);  // before the reply, which no one hears any more
    ASSERT_NE(StoredClaim(), nullptr) << c.list;
    window = OpenWith(Reply({Entry(1, 11, true, true), Entry(2, 12, true, c.received)}));
    ASSERT_NE(window, nullptr) << c.list;
    EXPECT_EQ(Crystals(), BigInteger(c.crystals)) << c.list;
    EXPECT_EQ(StoredClaim(), nullptr) << c.list;
    EXPECT_EQ(window->Items()[1]->State(), c.received ? State::Collected : State::Claim) << c.list;
    CloseWindow(window);
    // A third opening with the same list: the record is gone, so a received entry pays nothing
    // more.
    window = OpenWith(Reply({Entry(1, 11, true, true), Entry(2, 12, true, c.received)}));
    ASSERT_NE(window, nullptr) << c.list;
    EXPECT_EQ(Crystals(), BigInteger(c.crystals)) << c.list << ": granted once";
    CloseWindow(window);
  }
}

TEST_F(PendingInvitesTest, AFailedClaimIsDroppedUnlessTheSocketFailedOnTheWay) {
  // Codes 2 and 10 mean that the claim was refused or never left, so its record goes. With -1 the
  // request may have reached the server, so the record stays for the next list to settle and the
  // items stay locked.
  const struct {
    int code;
    bool kept;
  } cases[] = {{2, false}, {10, false}, {-1, true}};
  for (const auto& c : cases) {
    Connect();
    FriendsRewardWindow* window = OpenWith(Reply({Entry(1, 1, true, false)}));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window->Items()[0]->claimButton.get()));
    server->Fail("confirmReward", c.code, "no");
    EXPECT_EQ(StoredClaim() != nullptr, c.kept) << c.code;
    EXPECT_EQ(window->IsClaimPending(), c.kept) << c.code << ": still locked while its outcome is unknown";
    // The warning is closed first if there is one, so that the next round starts without it.
    if (GameCore::UI::WindowSystem::UIWindow* popup = windows->GetWindow("WarningPopUp")) popup->Close();
    engine::Engine::RunFrames(30);
    CloseWindow(window);
    // Clears the record that the -1 case keeps; the next list would otherwise try to settle it.
    storage->PutData(FriendsRewardWindow::PendingClaimKey, serial::ObjectRef());
  }
}

TEST_F(PendingInvitesTest, RedeemIsLockedWhileUnderWayAndRewardedOnce) {
  Connect();
  SetCrystals(0);
  FriendsRewardWindow* window = OpenWith(Reply({}));
  ASSERT_NE(window, nullptr);
  window->externalRefCode->SetText("FRIEND1");
  DoubleTap(window->redeemButton.get());
  EXPECT_EQ(Sent("invite"), 1) << "a double tap in one frame sends one request";
  EXPECT_TRUE(window->IsRedeemPending());
  EXPECT_FALSE(window->redeemButton->IsInteractable());
  // A change of text would normally enable the button, but the pending redeem takes precedence.
  window->externalRefCode->SetText("FRIEND12");
  EXPECT_FALSE(window->redeemButton->IsInteractable()) << "typing does not unlock it";
  ASSERT_NE(StoredRedeem(), nullptr);
  // The record holds the code that was sent, not the text typed afterwards.
  EXPECT_EQ(StoredRedeem()->code, "FRIEND1");
  server->Reply("invite", R"({"value":"FRIEND1"})");
  EXPECT_EQ(Crystals(), BigInteger(50));
  EXPECT_EQ(StoredRedeem(), nullptr);
  EXPECT_FALSE(window->IsRedeemPending());
  // A repeated answer finds no record, so the personal reward of 50 isn't paid again.
  server->Reply("invite", R"({"value":"FRIEND1"})");
  EXPECT_EQ(Crystals(), BigInteger(50));
}

TEST_F(PendingInvitesTest, ARefusedRedeemUnlocksTheButton) {
  Connect();
  FriendsRewardWindow* window = OpenWith(Reply({}));
  ASSERT_NE(window, nullptr);
  window->externalRefCode->SetText("NOBODY");
  ASSERT_TRUE(Tap(window->redeemButton.get()));
  // A refusal settles the redeem: the record goes and the button works again with the text still
  // in the field.
  server->Fail("invite", 9, "Incorrect code.");
  EXPECT_EQ(StoredRedeem(), nullptr);
  EXPECT_FALSE(window->IsRedeemPending());
  EXPECT_TRUE(window->redeemButton->IsInteractable());
}

TEST_F(PendingInvitesTest, ARedeemWhoseReplyNeverCameIsSettledByTheNextList) {
  // The reward is paid if the list's friend code equals the kept one, ignoring case: "friend1"
  // matches FRIEND1. An empty code means that the redeem didn't happen, and another code isn't the
  // one that was sent. In all three cases the record is dropped.
  const struct {
    const char* friendCode;
    int crystals;
  } cases[] = {{"friend1", 50}, {"", 0}, {"SOMEONE", 0}};
  for (const auto& c : cases) {
    Connect();
    SetCrystals(0);
    FriendsRewardWindow* window = OpenWith(Reply({}));
    ASSERT_NE(window, nullptr);
    window->externalRefCode->SetText("FRIEND1");
    ASSERT_TRUE(Tap(window->redeemButton.get()));
    CloseWindow(window);
    ASSERT_NE(StoredRedeem(), nullptr);
    window = OpenWith(Reply({}, c.friendCode));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Crystals(), BigInteger(c.crystals)) << "list with the code '" << c.friendCode << "'";
    EXPECT_EQ(StoredRedeem(), nullptr);
    CloseWindow(window);
  }
}

TEST_F(PendingInvitesTest, ThePendingRecordsSurviveTheSaveFile) {
  // The record types are registered before the storage is written and read back.
  FriendInvite::RegisterFriendInviteTypes();
  auto claim = std::make_shared<FriendInvite::PendingClaim>();
  claim->sortOrder = 7;
  claim->rewardId = 3;
  auto redeem = std::make_shared<FriendInvite::PendingRedeem>();
  // Two-byte letters and a four-byte character, which UTF-16 can hold only as a pair, must come
  // back unchanged.
  redeem->code = "Друг😀";
  storage->PutData(FriendsRewardWindow::PendingClaimKey, serial::ObjectRef(claim));
  storage->PutData(FriendsRewardWindow::PendingRedeemKey, serial::ObjectRef(redeem));
  auto read = serial::NrbfReader::Read<Managers::DataStorage>(serial::NrbfWriter::Write(*storage));
  ASSERT_NE(read, nullptr);
  std::shared_ptr<FriendInvite::PendingClaim> claimBack;
  std::shared_ptr<FriendInvite::PendingRedeem> redeemBack;
  ASSERT_TRUE(read->TryGetData(FriendsRewardWindow::PendingClaimKey, claimBack));
  ASSERT_TRUE(read->TryGetData(FriendsRewardWindow::PendingRedeemKey, redeemBack));
  // A key can be present with a null value, so a successful lookup alone doesn't prove that the
  // record came back.
  ASSERT_NE(claimBack, nullptr);
  ASSERT_NE(redeemBack, nullptr);
  EXPECT_EQ(claimBack->sortOrder, 7);
  EXPECT_EQ(claimBack->rewardId, 3);
  EXPECT_EQ(redeemBack->code, "Друг😀");
}

TEST_F(FriendInvitesTest, ALongCodeIsCutBeforeTheCharacterThatWouldNotFitWhole) {
  // The limit is 64 bytes, and the cut falls between whole characters. After the "a" the two-byte
  // letters end at bytes 3, 5 and so on up to 63 and 65, so the last one is left out and 63
  // remain.
  const std::string cyrillic = "a" + [] {
    std::string s;
    for (int i = 0; i < 32; ++i) s += "Я";
    return s;
  }();  // 65 bytes
  // Here the characters end at bytes 2, 6 and so on up to 62 and 66, so 62 bytes remain: "ab" and
  // 15 of the 16 emoji.
  const std::string emoji = "ab" + [] {
    std::string s;
    for (int i = 0; i < 16; ++i) s += "😀";
    return s;
  }();  // 66 bytes
  const struct {
    std::string typed;
    size_t bytes;
  } cases[] = {{cyrillic, 63}, {emoji, 62}, {std::string(70, 'Z'), 64}, {"ПРИВЕТ", 12}, {"", 0}};
  for (const auto& c : cases) {
    const std::string cut = FriendInvite::RedeemRequest::CutCode(c.typed);
    EXPECT_EQ(cut.size(), c.bytes) << c.typed;
    // Size alone would accept altered text; this checks that nothing but the end was taken off.
    EXPECT_EQ(c.typed.compare(0, cut.size(), cut), 0) << "a beginning of what was typed";
  }
  Connect();
  FriendsRewardWindow* window = OpenWith(Reply({}));
  ASSERT_NE(window, nullptr);
  window->externalRefCode->SetText(emoji);
  ASSERT_TRUE(Tap(window->redeemButton.get()));
  // The window sends the code through the same cut, so the body holds whole characters.
  EXPECT_EQ(LastBody("invite"), R"({"username":")" + emoji.substr(0, 62) + R"("})");
}

TEST_F(FriendInvitesTest, RepliesAfterTheWindowClosedReachNothing) {
  Connect();
  auto* window = Open<FriendsRewardWindow>("InviteFriendWindow");
  ASSERT_NE(window, nullptr);
  // The list never arrives, so no start signal is due; the single signal counted below is the one
  // with Started false from the closing.
  Recorder<FriendInvite::InviteFriendSignal> signals(*bus);
  window->Close();
  EXPECT_FALSE(connection->IsProgressShown());
  engine::Engine::RunFrames(60);
  ASSERT_FALSE(IsOpen("InviteFriendWindow"));
  EXPECT_EQ(server->Listeners("rewardsList"), 0u);
  server->Reply("rewardsList", Reply({}));
  engine::Engine::RunFrames(2);
  ASSERT_EQ(signals.count(), 1u);
  EXPECT_FALSE(signals.fired[0].Started);
}

}  // namespace
}  // namespace minigames_test

namespace minigames_test {
namespace {

using FriendInvite::WaitForServerWindow;

// Builds on the invites fixture for its registered templates and its server double.
class WaitForServerWindowTest : public FriendInvitesTest {
 protected:
  WaitForServerWindow* OpenWaiting(GameCore::UI::WindowSystem::WindowArgs args) {
    return Open<WaitForServerWindow>(WaitForServerWindow::WindowKey, std::move(args));
  }
};

TEST_F(WaitForServerWindowTest, InitTakesTheServersMessengerAndTheRequestButSendsNothing) {
  Connect();
  auto body = std::make_shared<FriendInvite::ClaimRequest>();
  body->id = 4;
  // The arguments carry the command and its body together as one value; the window takes them as
  // its request by that type.
  WaitForServerWindow* window = OpenWaiting({WaitForServerWindow::SendRequestParams{"confirmReward", body}});
  ASSERT_NE(window, nullptr);
  // The cast turns the double into the interface type, so that both sides compare as pointers to
  // the same base.
  EXPECT_EQ(window->Server(), static_cast<GameServer::IServerCommunication*>(server.get()));
  ASSERT_TRUE(window->Request().has_value());
  EXPECT_EQ(window->Request()->Query, "confirmReward");
  // The same object, not an equal copy.
  EXPECT_EQ(window->Request()->Payload, body);
  EXPECT_TRUE(server->sent.empty());
}

TEST_F(WaitForServerWindowTest, WithoutAServerItTakesNoRequest) {
  WaitForServerWindow* window =
      OpenWaiting({WaitForServerWindow::SendRequestParams{"rewardsList", std::make_shared<GameServer::NullDTO>()}});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Server(), nullptr);
  // The argument has the right type, but without a server the window doesn't keep it.
  EXPECT_FALSE(window->Request().has_value());
}

TEST_F(WaitForServerWindowTest, ARequestOfAnotherTypeIsNotTaken) {
  Connect();
  WaitForServerWindow* window = OpenWaiting({std::string("confirmReward")});
  ASSERT_NE(window, nullptr);
  // The server is still taken: an argument of the wrong type costs the window its request and
  // nothing else.
  EXPECT_NE(window->Server(), nullptr);
  EXPECT_FALSE(window->Request().has_value());
}

TEST_F(WaitForServerWindowTest, AStringSuccessClosesItAndFailuresChangeNothing) {
  Connect();
  WaitForServerWindow* window =
      OpenWaiting({WaitForServerWindow::SendRequestParams{"rewardsList", std::make_shared<GameServer::NullDTO>()}});
  ASSERT_NE(window, nullptr);
  // Neither a missing connection nor a broken socket closes the window; it goes on waiting for a
  // success.
  window->OnFail(ErrorValue{10, "Not connected"});
  window->OnFail(ErrorValue{-1, "socket closed"});
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(IsOpen(WaitForServerWindow::WindowKey));
  window->OnSuccess("done");
  // No frame has run since the first success, so this call meets a window that is already closing.
  window->OnSuccess("again");  // a second answer closes nothing more
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(IsOpen(WaitForServerWindow::WindowKey));
  EXPECT_FALSE(windows->IsOpen(WaitForServerWindow::WindowKey));
}

}  // namespace
}  // namespace minigames_test
