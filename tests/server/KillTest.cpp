// The server killed with SIGKILL right after it answered keeps every chip it
// reported: the real server program on loopback, killed and started again on
// the same data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "server/core/Crypto.h"
#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

// hotel_server as a process of its own, ended with the test's process.
class ServerProgram {
 public:
  ~ServerProgram() { Kill(); }

  // The port it listens on; 0 when it did not start.
  int Start(const std::string& dataDir) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    const std::string binary = HOTEL_SERVER_BINARY;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execl(binary.c_str(), binary.c_str(), "--port", "0", "--seed", "7", "--data", dataDir.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    int port = 0;
    if (FILE* in = ::fdopen(out[0], "r")) {
      char line[256];
      // "hotel_server listening on 127.0.0.1:PORT"
      while (port == 0 && std::fgets(line, sizeof line, in))
        if (const char* at = std::strstr(line, "listening on 127.0.0.1:")) port = std::atoi(at + 23);
      std::fclose(in);
    }
    return port;
  }

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class KillTest : public ServerFixture {
 protected:
  void Launch() {
    port = program.Start((DataDir() / "server").string());
    ASSERT_GT(port, 0) << "the server did not start";
    http = std::make_unique<TestClient>(port);
  }
  void Relaunch() {
    program.Kill();
    Launch();
  }

  std::string Join(TestSocket& s, const std::string& slot) {
    const Json reply = Command(s, "joinSlots", {{"slot", slot}});
    const std::string id = Json::parse(reply["jsonData"].get<std::string>())["value"];
    EXPECT_TRUE(s.Request({{"match_join", {{"match_id", id}}}}).contains("match"));
    return id;
  }
  // The next match message's op code and "jsonData".
  std::pair<int64_t, Json> NextData(TestSocket& s) {
    for (int i = 0; i < 10; ++i) {
      auto message = s.Next();
      if (!message) break;
      if (!message->contains("match_data")) continue;
      const Json& d = (*message)["match_data"];
      const int64_t op = d.contains("op_code") ? std::stoll(d["op_code"].get<std::string>()) : 0;
      auto text = DevServer::Crypto::Base64Decode(d.value("data", ""));
      if (!text) break;
      return {op, Json::parse(Json::parse(*text)["jsonData"].get<std::string>())};
    }
    ADD_FAILURE() << "no match message came";
    return {-100, Json()};
  }
  // A bet answered with the balance after it.
  int Bet(TestSocket& s, const std::string& match, int bet) {
    const Json message = {{"command", "bet"}, {"bet", bet}, {"lines", 40}, {"purchase", 0}};
    s.SendText(Json{{"match_data_send",
                     {{"match_id", match}, {"op_code", "0"}, {"data", TestClient::Base64(message.dump())}}}}
                   .dump());
    auto [op, answer] = NextData(s);
    EXPECT_EQ(op, 1) << answer.dump();
    return answer.value("winAmount", -1);
  }

  ServerProgram program;
};

TEST_F(KillTest, EveryReportedChipSurvivesAKillRightAfterTheAnswer) {
  Launch();
  const Player player = Login("device-kill-0000001");
  std::mt19937 random(11);
  int reported = -1;
  for (int round = 0; round < 6; ++round) {
    {
      auto socket = Connect(player);
      ASSERT_TRUE(socket);
      const std::string match = Join(*socket, "Egypt");
      auto [op, greeting] = NextData(*socket);
      ASSERT_EQ(op, 0);
      if (reported >= 0) {
        EXPECT_EQ(greeting["balance"], reported) << "round " << round << ": the match greets with it";
      }
      const int bets = std::uniform_int_distribution<int>(1, 5)(random);
      for (int i = 0; i < bets; ++i) reported = Bet(*socket, match, std::uniform_int_distribution<int>(1, 3)(random));
      if (round % 2 == 1) {
        // Chips bought: the command's answer reports the balance.
        const Json reply = Command(*socket, "addCurrency", {{"amount", 500}});
        reported = Json::parse(reply["jsonData"].get<std::string>())["amount"];
      }
      ASSERT_GE(reported, 0);
      // Killed at once, the socket still open.
      Relaunch();
    }
    EXPECT_EQ(Chips(player), reported) << "round " << round;
  }
}

}  // namespace
}  // namespace server_test
