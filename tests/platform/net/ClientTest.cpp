/*
 * Runs the HTTP client against a fake server in the same process and checks both ends of each
 * exchange. A test usually logs in, makes a call with the session, waits for the task and then
 * reads the recorded request to see its path, query, authorization and body. Logins and refreshes
 * are authorized by the server key, the other calls by the session's token. Refusals by the server
 * and failures of the connection both arrive as ApiException, and a status code of 0 marks those
 * where no HTTP answer came.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Exceptions.h"
#include "tests/platform/net/NetTestSupport.h"

using namespace engine::net;
using namespace net_test;
using Json = nlohmann::json;

namespace {

class ClientTest : public NetTest {};

TEST_F(ClientTest, DeviceLoginMakesTheAccountOnce) {
  const Session first = Login();
  EXPECT_TRUE(first.Created());
  EXPECT_EQ(first.Username(), "user1");
  // rfind with position 0 looks at the start alone, so this is a prefix test.
  EXPECT_EQ(first.UserId().rfind("6f3c", 0), 0u);
  EXPECT_FALSE(first.IsExpired());

  const auto request = server.HttpRequests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/v2/account/authenticate/device");
  EXPECT_EQ(request.Query("create"), "true");
  // A username that was not given is left out of the query instead of being sent empty.
  EXPECT_EQ(request.query.count("username"), 0u);
  EXPECT_EQ(request.authorization, "Basic ZGVmYXVsdGtleTo=");
  // Both sides are parsed first, so blanks and member order do not matter.
  EXPECT_EQ(Json::parse(request.body), Json::parse(R"({"id":"device-unique-id-123"})"));

  // The same device id finds the existing account, so the second session has the same user but is
  // not marked as created.
  const Session again = Login();
  EXPECT_FALSE(again.Created());
  EXPECT_EQ(again.UserId(), first.UserId());

  const Session named = Await(client->AuthenticateDeviceAsync("another-device-0001", "abcDEFghiJ"));
  EXPECT_EQ(named.Username(), "abcDEFghiJ");
  EXPECT_EQ(server.HttpRequests().back().Query("username"), "abcDEFghiJ");
}

TEST_F(ClientTest, FailedCallsCarryStatusCodeAndMessage) {
  // This login takes the name "user1", which the conflict case below needs to be in use.
  Login();
  // Declared before the list of tasks and so destroyed after it. A client that goes away fails its
  // calls in flight.
  Client wrongKey("http", "127.0.0.1", server.Port(), "wrongkey", 5.0);
  struct Case {
    engine::Task<Session> call;
    int status;
    int code;
    std::string message;
  };
  // The calls are started while the list is filled and awaited afterwards, so several may be under
  // way together and each must get its own answer.
  std::vector<Case> cases;
  // "short" has 5 bytes, under the minimum of 10.
  cases.push_back({client->AuthenticateDeviceAsync("short"), 400, 3, "Device ID invalid, must be 10-128 bytes."});
  // The last argument turns off account creation, so an unknown device is an error here instead of
  // a new user.
  cases.push_back({client->AuthenticateDeviceAsync("unknown-device-01", std::nullopt, false), 404, 5,
                   "User account not found."});
  cases.push_back({client->AuthenticateDeviceAsync("third-device-0001", "user1"), 409, 6,
                   "Username is already in use."});
  cases.push_back({wrongKey.AuthenticateDeviceAsync(kDevice), 401, 16, "Server key invalid"});
  for (const Case& c : cases) {
    const ApiException e = AwaitFailure<ApiException>(c.call);
    EXPECT_EQ(e.StatusCode(), c.status) << c.message;
    EXPECT_EQ(e.GrpcStatusCode(), c.code) << c.message;
    EXPECT_EQ(std::string(e.what()), c.message);
    EXPECT_FALSE(e.TimedOut());
  }
  // The token is well formed but belongs to no login on this server, so the refusal has to come
  // from the server's answer.
  const Session stranger = Session::Restore(FakeNakamaServer::MakeToken("uid", "name", 4102444800));
  const ApiException denied = AwaitFailure<ApiException>(client->GetAccountAsync(stranger));
  EXPECT_EQ(denied.StatusCode(), 401);
  EXPECT_EQ(denied.ToString(), "ApiException(StatusCode=401, Message='Auth token invalid', GrpcStatusCode=16)");
}

TEST_F(ClientTest, RefreshGivesANewSessionOfTheSameUser) {
  const Session session = Login();
  const Session refreshed = Await(client->SessionRefreshAsync(session));
  EXPECT_EQ(refreshed.UserId(), session.UserId());
  EXPECT_FALSE(refreshed.Created());
  const auto request = server.HttpRequests().back();
  EXPECT_EQ(request.path, "/v2/account/session/refresh");
  // A refresh is authorized like a login, by the server key. The session is identified by the
  // refresh token in the body.
  EXPECT_EQ(request.authorization, "Basic ZGVmYXVsdGtleTo=");
  EXPECT_EQ(Json::parse(request.body)["token"], session.RefreshToken());
  // The new token must be usable, not merely readable.
  EXPECT_NO_THROW(Await(client->GetAccountAsync(refreshed)));
}

TEST_F(ClientTest, StorageReadReturnsWhatIsThereAndLeavesOutTheRest) {
  const Session session = Login();
  server.PutObject("UserData", "UserRole", session.UserId(), R"({"role":3})");
  server.PutObject("ApplicationSetup", "AndroidSettings", "", R"({"productionVersion":1.5})", 2);
  // Same collection and key under another owner. It must neither replace the first object nor turn
  // up in the answer.
  server.PutObject("UserData", "UserRole", "someone-else", R"({"role":0})");

  // Three objects are asked for and the third does not exist. It is missing from the answer
  // without failing the call, so callers must match results by key and not by position.
  const auto objects = Await(client->ReadStorageObjectsAsync(
      session, {{"UserData", "UserRole", session.UserId()}, {"ApplicationSetup", "AndroidSettings", ""},
                {"RemoteWallet", "D", session.UserId()}}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].value, R"({"role":3})");
  EXPECT_EQ(objects[0].userId, session.UserId());
  EXPECT_EQ(objects[0].permissionRead, 1);
  EXPECT_EQ(objects[1].key, "AndroidSettings");
  EXPECT_EQ(objects[1].userId, "");

  const auto request = server.HttpRequests().back();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/v2/storage");
  EXPECT_EQ(request.authorization, "Bearer " + session.AuthToken());
  const Json ids = Json::parse(request.body)["object_ids"];
  EXPECT_EQ(ids[0]["user_id"], session.UserId());
  // An object without an owner is requested by leaving the member out, not by sending an empty
  // string.
  EXPECT_FALSE(ids[1].contains("user_id"));

  // When nothing is found the result is an empty list, not an exception.
  EXPECT_TRUE(Await(client->ReadStorageObjectsAsync(session, {{"RemoteWallet", "D", session.UserId()}})).empty());
}

TEST_F(ClientTest, StorageWriteAndPagedListing) {
  const Session session = Login();
  auto object = [](std::string key, std::string value) {
    WriteStorageObject o;
    o.collection = "Collection";
    o.key = std::move(key);
    o.value = std::move(value);
    o.permissionRead = 2;
    return o;
  };
  std::vector<WriteStorageObject> objects;
  // The keys are out of order on purpose: acknowledgements come back in the order written, b
  // first, while the listing further down comes back sorted.
  for (const char* key : {"b", "c", "a"}) objects.push_back(object(key, R"({"amount":5})"));
  const StorageObjectAcks acks = Await(client->WriteStorageObjectsAsync(session, objects));
  ASSERT_EQ(acks.acks.size(), 3u);
  EXPECT_EQ(acks.acks[0].key, "b");
  EXPECT_EQ(acks.acks[0].userId, session.UserId());
  EXPECT_FALSE(acks.acks[0].version.empty());
  // The value travels as a string that holds JSON, so its quotes are escaped. The write permission
  // was not set by the helper and goes out as its default of 1.
  EXPECT_EQ(Json::parse(server.HttpRequests().back().body)["objects"][0],
            Json::parse(R"({"collection":"Collection","key":"b","value":"{\"amount\":5}","version":"",)"
                        R"("permission_read":2,"permission_write":1})"));

  // An array is valid JSON but is still refused, because a stored value has to be an object.
  const ApiException notAnObject = AwaitFailure<ApiException>(
      client->WriteStorageObjectsAsync(session, {object("d", "[1]")}));
  EXPECT_EQ(notAnObject.StatusCode(), 400);
  EXPECT_EQ(std::string(notAnObject.what()), "Value must be a JSON object.");

  std::vector<std::string> keys;
  std::string cursor;
  int pages = 0;
  // The first request carries an empty cursor, and each page supplies the cursor for the next.
  // With three objects and a limit of 1 the pages are a, b and c, and the third has an empty
  // cursor, so no extra empty page is fetched.
  do {
    const StorageObjectList page =
        Await(client->ListStorageObjectsAsync(session, "Collection", session.UserId(), 1, cursor));
    for (const auto& object : page.objects) keys.push_back(object.key);
    cursor = page.cursor;
    // Stops the test if the cursor never runs out, where the loop would otherwise go on forever.
    ASSERT_LT(++pages, 10);
  } while (!cursor.empty());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pages, 3);
  const auto last = server.HttpRequests().back();
  EXPECT_EQ(last.Query("user_id"), session.UserId());
  EXPECT_EQ(last.Query("limit"), "1");
  // The last request carries the cursor handed out with the second page.
  EXPECT_EQ(last.Query("cursor"), "page:2");
}

TEST_F(ClientTest, PathsAndQueriesAreEncoded) {
  const Session session = Login();
  // The fake refuses the cursor; what matters is what it received.
  AwaitFailure<ApiException>(client->ListStorageObjectsAsync(session, "a/b?c=d&e", "", 5, "x y&z"));
  const auto request = server.HttpRequests().back();
  // The recorded path is decoded again. An unencoded "?" would have ended the path after "a/b" and
  // moved the rest into the query.
  EXPECT_EQ(request.path, "/v2/storage/a/b?c=d&e");
  // With a bare "&" the cursor would have been cut to "x y".
  EXPECT_EQ(request.Query("cursor"), "x y&z");
  EXPECT_EQ(request.query.count("user_id"), 0u);
}

TEST_F(ClientTest, HttpRpcSendsThePayloadAsAJsonString) {
  const Session session = Login();
  std::string received;
  server.AddFunction("collectionCount", [&](const std::string& payload) {
    received = payload;
    // The inner JSON is text inside the result, and the client passes it on without unpacking it.
    return FakeNakamaServer::RpcAnswer::Result(R"({"jsonData":"{\"value\":3}","error":""})");
  });
  const RpcResult result = Await(client->RpcAsync(session, "collectionCount", R"({"value":"RemoteWallet"})"));
  EXPECT_EQ(result.id, "collectionCount");
  EXPECT_EQ(result.payload, R"({"jsonData":"{\"value\":3}","error":""})");
  EXPECT_EQ(received, R"({"value":"RemoteWallet"})");
  const auto request = server.HttpRequests().back();
  EXPECT_EQ(request.path, "/v2/rpc/collectionCount");
  // The payload is encoded once more as a JSON string, with outer quotes and escaped inner ones.
  // The function on the server receives it unwrapped, as checked above.
  EXPECT_EQ(request.body, R"("{\"value\":\"RemoteWallet\"}")");
  EXPECT_EQ(request.authorization, "Bearer " + session.AuthToken());
}

TEST_F(ClientTest, HttpRpcErrorsReachTheCaller) {
  const Session session = Login();
  server.AddFunction("removeFromCollection", [](const std::string&) {
    return FakeNakamaServer::RpcAnswer::Error(13, "denied");
  });
  // An unknown function and a function that fails are told apart by the status: 404 with code 5
  // here, 500 with the function's own code below.
  const ApiException missing = AwaitFailure<ApiException>(client->RpcAsync(session, "nothing", "{}"));
  EXPECT_EQ(missing.StatusCode(), 404);
  EXPECT_EQ(missing.GrpcStatusCode(), 5);
  EXPECT_EQ(std::string(missing.what()), "RPC function not found");
  const ApiException failed = AwaitFailure<ApiException>(client->RpcAsync(session, "removeFromCollection", "{}"));
  EXPECT_EQ(failed.StatusCode(), 500);
  EXPECT_EQ(failed.GrpcStatusCode(), 13);
  EXPECT_EQ(std::string(failed.what()), "denied");
}

TEST_F(ClientTest, AccountReadAndUpdate) {
  const Session session = Login();
  Await(client->UpdateAccountAsync(session, std::nullopt, "Alice"));
  // The username passed as nullopt is absent from the body, so an update touches just the given
  // fields.
  EXPECT_EQ(Json::parse(server.HttpRequests().back().body), Json::parse(R"({"display_name":"Alice"})"));
  const Account account = Await(client->GetAccountAsync(session));
  EXPECT_EQ(account.user.id, session.UserId());
  EXPECT_EQ(account.user.username, "user1");
  EXPECT_EQ(account.user.displayName, "Alice");
  EXPECT_EQ(account.user.langTag, "en");
  // The wallet is handed over as JSON text, so an empty one is "{}" and not an empty string.
  EXPECT_EQ(account.wallet, "{}");
  EXPECT_EQ(account.deviceIds, (std::vector<std::string>{kDevice}));
}

TEST_F(ClientTest, LeaderboardWriteAndList) {
  const Session session = Login();
  server.AddLeaderboard("b");
  const LeaderboardRecord record = Await(client->WriteLeaderboardRecordAsync(session, "b", 100));
  EXPECT_EQ(record.score, 100);
  EXPECT_EQ(record.rank, 1);
  EXPECT_EQ(record.username, "user1");
  // The scores are written as strings, the usual JSON form for 64-bit integers, which many readers
  // would round as numbers. The subscore is sent although the caller gave none.
  EXPECT_EQ(Json::parse(server.HttpRequests().back().body), Json::parse(R"({"score":"100","subscore":"0"})"));

  // The owner ids select a second list beside the ranked one. Here the single record appears in
  // both.
  const LeaderboardRecordList list =
      Await(client->ListLeaderboardRecordsAsync(session, "b", {session.UserId()}, 1));
  ASSERT_EQ(list.records.size(), 1u);
  ASSERT_EQ(list.ownerRecords.size(), 1u);
  EXPECT_EQ(list.ownerRecords[0].ownerId, session.UserId());
  EXPECT_EQ(list.rankCount, 1);

  const ApiException missing = AwaitFailure<ApiException>(client->WriteLeaderboardRecordAsync(session, "none", 1));
  EXPECT_EQ(missing.StatusCode(), 404);
  EXPECT_EQ(std::string(missing.what()), "Leaderboard not found.");
}

TEST_F(ClientTest, UnansweredCallsTimeOut) {
  // The server takes the request but leaves it without an answer, so only the client's own limit
  // can end the call.
  server.SetHangHttp(true);
  // The short limit of 0.2 keeps the wait brief, against 5.0 for the clients that should not time
  // out.
  Client quick("http", "127.0.0.1", server.Port(), "defaultkey", 0.2);
  const ApiException e = AwaitFailure<ApiException>(quick.AuthenticateDeviceAsync(kDevice));
  EXPECT_TRUE(e.TimedOut());
  EXPECT_EQ(e.StatusCode(), 0);
}

TEST_F(ClientTest, UnreachableServerFailsTheCall) {
  int port;
  {
    FakeNakamaServer gone;
    port = gone.Port();
  }
  Client nowhere("http", "127.0.0.1", port, "defaultkey", 5.0);
  const ApiException e = AwaitFailure<ApiException>(nowhere.AuthenticateDeviceAsync(kDevice));
  EXPECT_EQ(e.StatusCode(), 0);
  // A connection that cannot be made is reported as a failure of its own and not as a timeout,
  // though both have status 0.
  EXPECT_FALSE(e.TimedOut());
}

TEST_F(ClientTest, HttpsSchemeSpeaksTls) {
  Client secure("https", "127.0.0.1", server.Port(), "defaultkey", 5.0);
  const ApiException e = AwaitFailure<ApiException>(secure.AuthenticateDeviceAsync(kDevice));
  EXPECT_EQ(e.StatusCode(), 0);
  // The plain server read a TLS hello, not an HTTP request.
  EXPECT_TRUE(server.HttpRequests().empty());
  // The scheme is checked by the constructor, before any call is made.
  EXPECT_THROW(Client("ftp", "127.0.0.1", 1, "k"), engine::ArgumentException);
}

TEST_F(ClientTest, DisposingTheClientFailsCallsInFlight) {
  // Without an answer the call stays open until the client is disposed.
  server.SetHangHttp(true);
  engine::Task<Session> pending = client->AuthenticateDeviceAsync(kDevice);
  // Waiting for the request to arrive makes sure the call is really in flight. Otherwise the
  // client might be gone before anything was sent.
  ASSERT_TRUE(server.WaitFor([&] { return server.HttpRequests().size() == 1; }));
  client.reset();
  // The task outlives its client and must still complete, with an error, or whoever awaits it
  // would hang.
  const ApiException e = AwaitFailure<ApiException>(pending);
  EXPECT_EQ(std::string(e.what()), "The client was disposed.");
}

}  // namespace
