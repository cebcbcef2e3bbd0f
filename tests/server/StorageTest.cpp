/*
 * Exercises the storage API over HTTP: writing, reading and listing objects as two players. An
 * object is addressed by collection, key and owner, and its read and write permissions decide what
 * each player gets. Writes go out as a batch that is accepted or refused as a whole, and each
 * accepted object has a version that a later write can name as a condition. Reads of absent and of
 * forbidden objects look the same to the client, so many checks read back after a write to see
 * what was really kept.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

// The production version is set before the start because the server publishes it in an object that
// one test reads. Two players are logged in so that access across owners can be tried.
class StorageTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    auto options = Options();
    options.productionVersion = 1.5;
    Start(options);
    a = Login("device-0000000001");
    b = Login("device-0000000002");
  }
  // Takes a JSON array even for a single object and sends it as one request.
  HttpReply Write(const Player& p, Json objects) {
    return http->WithToken("PUT", "/v2/storage", Json{{"objects", objects}}.dump(), p.token);
  }
  // By default the owner alone may read the object, and may write it again.
  Json Object(const std::string& collection, const std::string& key, const std::string& value, int read = 1,
              int write = 1) {
    return {{"collection", collection}, {"key", key}, {"value", value}, {"permission_read", read},
            {"permission_write", write}};
  }
  HttpReply List(const Player& p, const std::string& target) { return http->WithToken("GET", target, "", p.token); }

  Player a, b;
};

TEST_F(StorageTest, WritesAreAcknowledgedAndReadBackByTheOwner) {
  auto reply = Write(a, Json::array({Object("Notes", "first", R"({"amount":5})")}));
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Json ack = reply.json()["acks"][0];
  EXPECT_EQ(ack["user_id"], a.userId);
  EXPECT_EQ(ack["version"].get<std::string>().size(), 32u);
  const Json object = ReadObject(a, "Notes", "first", a.userId);
  EXPECT_EQ(object["value"], R"({"amount":5})");
  // The version in the acknowledgement is the stored one, so a client can use it for a guarded
  // write without reading first.
  EXPECT_EQ(object["version"], ack["version"]);
  EXPECT_EQ(object["permission_read"], 1);
  EXPECT_EQ(object["create_time"].get<std::string>().back(), 'Z');

  EXPECT_TRUE(ReadObject(a, "Notes", "first", "").is_null()) << "no user id means the system's objects";
  EXPECT_TRUE(ReadObject(a, "Notes", "missing", a.userId).is_null());
  // Sent by hand because ReadObject hides the body: when nothing is found, the list is left out
  // rather than sent empty.
  auto nothing = http->WithToken("POST", "/v2/storage",
                                 Json{{"object_ids", {{{"collection", "Notes"}, {"key", "missing"}, {"user_id", a.userId}}}}}.dump(),
                                 a.token);
  EXPECT_EQ(nothing.body, "{}");
}

TEST_F(StorageTest, ReadPermissionsDecideWhoSeesAnObject) {
  // The last argument is the read permission: 0 for no client, 1 for the owner, 2 for everyone.
  ASSERT_EQ(Write(a, Json::array({Object("Notes", "private", "{}", 1), Object("Notes", "public", "{}", 2),
                                  Object("Notes", "hidden", "{}", 0)}))
                .status,
            200);
  // A refusal is not reported as an error; the object is just missing from the result.
  EXPECT_TRUE(ReadObject(b, "Notes", "private", a.userId).is_null());
  EXPECT_FALSE(ReadObject(b, "Notes", "public", a.userId).is_null());
  EXPECT_TRUE(ReadObject(a, "Notes", "hidden", a.userId).is_null()) << "read 0 is for the server only";
  EXPECT_FALSE(ReadObject(a, "Notes", "private", a.userId).is_null());
}

TEST_F(StorageTest, TheApplicationSetupIsReadableByEveryone) {
  // The empty user id asks for an object of the system, not of a player.
  const Json object = ReadObject(b, "ApplicationSetup", "AndroidSettings", "");
  ASSERT_FALSE(object.is_null());
  EXPECT_EQ(Json::parse(object["value"].get<std::string>())["productionVersion"], 1.5);
  EXPECT_EQ(object["permission_read"], 2);
  EXPECT_FALSE(object.contains("permission_write")) << "0: only the server writes it";
}

TEST_F(StorageTest, BadWritesAreRefusedWhole) {
  struct Case {
    Json object;
    std::string message;
  };
  const Case cases[] = {
      {Object("Notes", "k", "[1,2]"), "Value must be a JSON object."},
      {Object("Notes", "k", "not json"), "Value must be a JSON object."},
      {Object("", "k", "{}"), "Invalid collection."},
      {Object("Notes", "", "{}"), "Invalid key."},
      {Object("Notes", "k", "{}", 3), "Invalid read permission value, must be 0, 1 or 2."},
      {Object("Notes", "k", "{}", 1, 2), "Invalid write permission value, must be 0 or 1."},
      {Object("RemoteWallet", "D", R"({"amount":1000000})"), "Storage write rejected - permission denied."},
      {Object("UserData", "UserRole", R"({"role":3})"), "Storage write rejected - permission denied."},
      {Object("ApplicationSetup", "AndroidSettings", "{}"), "Storage write rejected - permission denied."},
  };
  for (const auto& c : cases) {
    // A valid object goes first in each batch, so keeping it would show that the server stores
    // objects before it has checked them all.
    auto reply = Write(a, Json::array({Object("Notes", "good", "{}"), c.object}));
    EXPECT_EQ(reply.status, 400) << c.object.dump();
    EXPECT_EQ(reply.json()["message"], c.message) << c.object.dump();
    EXPECT_TRUE(ReadObject(a, "Notes", "good", a.userId).is_null()) << "nothing of a refused write is kept";
  }
  EXPECT_EQ(Chips(a), 0);
  EXPECT_TRUE(ReadObject(a, "UserData", "UserRole", a.userId).is_null());
}

TEST_F(StorageTest, VersionsGuardOverwrites) {
  // The final 0 is the write permission. It lets this first write through and blocks the owner's
  // next one.
  ASSERT_EQ(Write(a, Json::array({Object("Notes", "k", R"({"n":1})", 1, 0)})).status, 200);
  EXPECT_EQ(Write(a, Json::array({Object("Notes", "k", R"({"n":2})")})).json()["message"],
            "Storage write rejected - permission denied.")
      << "a write permission of 0 keeps the object for the server";

  ASSERT_EQ(Write(a, Json::array({Object("Notes", "v", R"({"n":1})")})).status, 200);
  const std::string version = ReadObject(a, "Notes", "v", a.userId)["version"];
  Json mustBeNew = Object("Notes", "v", R"({"n":2})");
  // The version "*" asks for an object that does not exist yet, so it fails on the "v" written
  // above.
  mustBeNew["version"] = "*";
  EXPECT_EQ(Write(a, Json::array({mustBeNew})).json()["message"], "Storage write rejected - version check failed.");
  Json stale = Object("Notes", "v", R"({"n":2})");
  // As long as a real version but not the current one, so the comparison itself must refuse it.
  stale["version"] = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(Write(a, Json::array({stale})).status, 400);
  Json current = Object("Notes", "v", R"({"n":2})");
  current["version"] = version;
  EXPECT_EQ(Write(a, Json::array({current})).status, 200);
  // The same condition passes once the key is new.
  mustBeNew["key"] = "fresh";
  EXPECT_EQ(Write(a, Json::array({mustBeNew})).status, 200);
}

TEST_F(StorageTest, ListingsPageUntilTheCursorIsGone) {
  Json objects = Json::array();
  // Only item4 is public. That has no effect on the owner's own listing but matters for the
  // listing of all owners below.
  for (int i = 0; i < 5; ++i) objects.push_back(Object("Items", "item" + std::to_string(i), "{}", i == 4 ? 2 : 1));
  ASSERT_EQ(Write(a, objects).status, 200);
  ASSERT_EQ(Write(b, Json::array({Object("Items", "theirs", "{}", 2), Object("Items", "secret", "{}", 1)})).status, 200);

  std::vector<std::string> keys;
  std::string cursor;
  int pages = 0;
  // The empty cursor asks for the first page, and a page without a cursor is the last. Five
  // objects at two a page come as 2, 2 and 1, which makes three pages.
  do {
    auto reply = List(a, "/v2/storage/Items?user_id=" + a.userId + "&limit=2&cursor=" + cursor + "&");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json page = reply.json();
    for (const auto& o : page["objects"]) keys.push_back(o["key"]);
    cursor = page.value("cursor", "");
    // Stops the test if the cursor keeps coming back.
    ASSERT_LT(++pages, 10);
  } while (!cursor.empty());
  EXPECT_EQ(keys, (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4"}));
  EXPECT_EQ(pages, 3);

  // Here the owner is part of the path. The other player's "secret" has read permission 1, so it
  // is left out.
  auto theirs = List(a, "/v2/storage/Items/" + b.userId + "?limit=10");
  ASSERT_EQ(theirs.json()["objects"].size(), 1u);
  EXPECT_EQ(theirs.json()["objects"][0]["key"], "theirs");
  auto everyone = List(a, "/v2/storage/Items?limit=10&");
  // These are item4 and "theirs". The caller's own private items are not added when no owner is
  // named.
  EXPECT_EQ(everyone.json()["objects"].size(), 2u) << "the public objects of every owner";

  auto one = List(a, "/v2/storage/Items?user_id=" + a.userId + "&");
  EXPECT_EQ(one.json()["objects"].size(), 1u) << "the limit defaults to 1";
  // One below the range, one above it, and one that is not a number.
  for (const char* bad : {"0", "101", "x"})
    EXPECT_EQ(List(a, std::string("/v2/storage/Items?limit=") + bad).json()["message"],
              "Invalid limit - limit must be between 1 and 100.");
  // The escapes stand for "!!", which is not a cursor the server gave out.
  EXPECT_EQ(List(a, "/v2/storage/Items?cursor=%21%21&").json()["message"], "Malformed cursor was used.");
}

}  // namespace
}  // namespace server_test
