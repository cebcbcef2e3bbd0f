/*
 * Plays leaderboards through the server's HTTP interface, with two players logged in where ranks
 * matter. The fixture starts the server with one board that clients may write and one that refuses
 * them; the tests then post scores and read ranks, pages and refusals from the JSON replies.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

class LeaderboardTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    auto options = Options();
    // Apart from their ids the boards differ only in the last flag: set on "server", it turns a
    // client's write into a 403.
    options.leaderboards.push_back({"best", false, "best", false});
    options.leaderboards.push_back({"server", false, "best", true});
    Start(options);
  }
  HttpReply Submit(const Player& p, const std::string& board, int64_t score) {
    return http->WithToken("POST", "/v2/leaderboard/" + board, Json{{"score", std::to_string(score)}}.dump(), p.token);
  }
};

TEST_F(LeaderboardTest, RecordsKeepTheBestScoreAndAreRanked) {
  const Player a = Login("device-0000000001");
  const Player b = Login("device-0000000002");
  auto first = Submit(a, "best", 100);
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.json()["score"], "100");
  EXPECT_EQ(first.json()["rank"], "1");
  EXPECT_EQ(first.json()["username"], a.username);
  EXPECT_EQ(Submit(a, "best", 50).json()["score"], "100") << "a lower score does not replace the best";
  EXPECT_EQ(Submit(b, "best", 300).json()["rank"], "1");

  // With b at 300 and a at 100, limit=1 leaves b alone in the page, while owner_ids brings a's
  // record separately at rank 2. Its num_score is 2 because the refused 50 still counts as a
  // submission.
  auto page = http->WithToken("GET", "/v2/leaderboard/best?owner_ids=" + a.userId + "&limit=1&", "", a.token).json();
  ASSERT_EQ(page["records"].size(), 1u);
  EXPECT_EQ(page["records"][0]["owner_id"], b.userId);
  EXPECT_EQ(page["owner_records"][0]["rank"], "2");
  EXPECT_EQ(page["owner_records"][0]["num_score"], 2);
  EXPECT_EQ(page["rank_count"], "2");
  // The cursor carries on after b, so this page holds a, the last of two records, and offers no
  // further cursor.
  auto next = http->WithToken("GET", "/v2/leaderboard/best?limit=1&cursor=" + page["next_cursor"].get<std::string>(), "", a.token).json();
  EXPECT_EQ(next["records"][0]["owner_id"], a.userId);
  EXPECT_FALSE(next.contains("next_cursor"));
}

TEST_F(LeaderboardTest, UnknownAndServerOnlyBoardsRefuseWrites) {
  const Player a = Login("device-0000000001");
  auto missing = Submit(a, "nothing", 1);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.json()["message"], "Leaderboard not found.");
  EXPECT_EQ(Submit(a, "server", 1).status, 403);
  EXPECT_EQ(http->WithToken("POST", "/v2/leaderboard/best", R"({"score":"1","metadata":"[]"})", a.token).status, 400);
}

}  // namespace
}  // namespace server_test
