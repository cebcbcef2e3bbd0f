/*
 * Checks the translation between the wire format and the program's types without any network.
 * Base64 and URL encoding are tested first, since messages and request paths are built on them.
 * The realtime codec turns an envelope of text into an Incoming, whose kind tells which of its
 * fields were filled, and writes requests in the other direction. The API codec does the same for
 * HTTP bodies. Malformed messages throw FormatException, while a bad Base64 text gives an empty
 * optional and an unreadable error body gives defaults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Exceptions.h"
#include "platform/net/detail/ApiCodec.h"
#include "platform/net/detail/Base64.h"
#include "platform/net/detail/RealtimeCodec.h"
#include "platform/net/detail/UrlEncoding.h"

using namespace engine::net;
using namespace engine::net::detail;
using Json = nlohmann::json;

namespace {

TEST(NetCodecTest, Base64TakesBothAlphabetsWithOrWithoutPadding) {
  // The last three bytes, 7d ff fe, encode to "ff/+", so both characters that differ between the
  // alphabets occur. The 18 bytes make 24 characters with no padding, which is why padding is
  // tested separately with the short texts.
  const std::string bytes = "{\"balance\":5000}\xff\xfe";
  const std::string encoded = Base64Encode(bytes);
  EXPECT_EQ(encoded.size() % 4, 0u);
  EXPECT_EQ(Base64Decode(encoded), bytes);
  std::string url = encoded;
  // Rewrites the text in the URL alphabet, so its end becomes "ff_-".
  for (char& c : url) c = c == '+' ? '-' : c == '/' ? '_' : c;
  while (!url.empty() && url.back() == '=') url.pop_back();
  EXPECT_EQ(Base64Decode(url), bytes);
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("a"), "YQ==");
  EXPECT_EQ(Base64Encode("ab"), "YWI=");
  EXPECT_EQ(Base64Decode("YQ"), "a");
  // In turn: one character holds just 6 bits and so no whole byte, the padding is too short, the
  // padding is too long, text follows the padding, and a character is outside both alphabets.
  for (const char* bad : {"Y", "YQ=", "Y===", "YQ==YQ==", "a*b="}) EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

TEST(NetCodecTest, UrlEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(UrlEncode("abc-._~XYZ019"), "abc-._~XYZ019");
  // A space becomes %20 and not "+", which keeps the result usable in a path as well as in a
  // query.
  EXPECT_EQ(UrlEncode("a/b?c&d=e f#%"), "a%2Fb%3Fc%26d%3De%20f%23%25");
  // Bytes above ASCII are escaped one by one, so a two-byte character gives two escapes.
  EXPECT_EQ(UrlEncode("\xc3\xa9"), "%C3%A9");
}

TEST(NetCodecTest, MatchDataReadsEveryOpCodeForm) {
  const std::string data = Base64Encode(R"({"error":"","jsonData":"{\"balance\":5000}"})");
  struct Case {
    std::string opCode;  // the member as written, empty when left out
    int64_t expected;
  };
  // The number may come as a string, as a bare number or not at all, which means 0. The last case
  // is 2^53 + 1, which a double cannot hold: reading it through one would give ...992.
  for (const Case& c : {Case{"", 0}, Case{R"("op_code":"4",)", 4}, Case{R"("op_code":"-1",)", -1},
                        Case{R"("op_code":4,)", 4}, Case{R"("op_code":"9007199254740993",)", 9007199254740993}}) {
    // The member carries its own trailing comma, so the envelope stays valid JSON when it is left
    // out.
    const Incoming in = RealtimeCodec::Read(R"({"match_data":{"match_id":"m.nakama",)" + c.opCode +
                                            R"("data":")" + data + R"(","reliable":true}})");
    EXPECT_EQ(in.kind, Incoming::Kind::MatchData);
    EXPECT_EQ(in.matchState.opCode, c.expected) << c.opCode;
    EXPECT_EQ(in.matchState.state, R"({"error":"","jsonData":"{\"balance\":5000}"})");
    // The sender is optional, and without a presence the flag has to say so.
    EXPECT_FALSE(in.matchState.hasSender);
    EXPECT_TRUE(in.matchState.reliable);
  }
  // Missing data is an empty state, not a format error.
  const Incoming empty = RealtimeCodec::Read(R"({"match_data":{"match_id":"m.","presence":{"user_id":"u"}}})");
  EXPECT_EQ(empty.matchState.state, "");
  EXPECT_TRUE(empty.matchState.hasSender);
  EXPECT_EQ(empty.matchState.userPresence.userId, "u");
}

TEST(NetCodecTest, RepliesReadTheSameWhateverTheirSpelling) {
  // The common replies are read in one pass; escapes, blanks, member order,
  // nulls and the forms only the full reading takes all give the same.
  const std::string payload = "{\"a\":\"<b>\\n/\"}";
  // The four texts are one reply written compactly, with blanks, swapped members and escaped
  // characters, with an extra null member, and with line breaks and tabs. A fast path that differs
  // from the full reading would show up as a difference between them.
  for (const std::string text : {
           R"({"cid":"9","rpc":{"id":"ping","payload":"{\"a\":\"<b>\\n/\"}"}})",
           R"( { "rpc" : { "payload" : "{\"a\":\"\u003cb\u003e\\n\/\"}" , "id" : "ping" } , "cid" : "9" } )",
           R"({"cid":"9","rpc":{"id":"ping","payload":"{\"a\":\"<b>\\n\/\"}","extra":null}})",
           "{\"cid\":\"9\",\r\n\t\"rpc\":{\"id\":\"ping\",\"payload\":\"{\\\"a\\\":\\\"<b>\\\\n/\\\"}\"}}",
       }) {
    const Incoming in = RealtimeCodec::Read(text);
    EXPECT_EQ(in.kind, Incoming::Kind::Rpc) << text;
    EXPECT_EQ(in.cid, "9") << text;
    EXPECT_EQ(in.rpc.id, "ping") << text;
    EXPECT_EQ(in.rpc.payload, payload) << text;
  }
  const std::string data = Base64Encode("bytes");
  // Even "7.0" is taken, as a number with a whole value.
  for (const std::string opCode : {R"("7")", "7", "7.0"}) {
    // The members come in another order than in the test above, with the match id last.
    const Incoming in = RealtimeCodec::Read(R"({"match_data":{"reliable":false,"op_code":)" + opCode +
                                            R"(,"data":")" + data + R"(","match_id":"m.nakama"}})");
    EXPECT_EQ(in.kind, Incoming::Kind::MatchData) << opCode;
    EXPECT_EQ(in.matchState.opCode, 7) << opCode;
    EXPECT_EQ(in.matchState.state, "bytes");
    EXPECT_EQ(in.matchState.matchId, "m.nakama");
    EXPECT_FALSE(in.matchState.reliable);
  }
  EXPECT_EQ(RealtimeCodec::Read(R"({"cid":"2","pong":{}})").kind, Incoming::Kind::Pong);
  EXPECT_EQ(RealtimeCodec::Read(R"({"cid":"2","pong":{}})").cid, "2");
  // Each text starts like a common reply and goes wrong later: letters after the digits, Base64
  // too short, an unknown escape, text after the end, and a missing brace. The quick reading must
  // not accept it on the strength of its beginning.
  for (const char* bad : {R"({"match_data":{"op_code":"7x"}})", R"({"match_data":{"op_code":"7","data":"Y"}})",
                          R"({"rpc":{"id":"a\qb"}})", R"({"cid":"1","pong":{}} x)", R"({"cid":"1","pong":{})"})
    EXPECT_THROW(RealtimeCodec::Read(bad), engine::FormatException) << bad;
}

TEST(NetCodecTest, EnvelopesOutsideTheProtocolAreRejected) {
  // Being valid JSON is not enough. An array, two kinds of message in one envelope, a body that is
  // no object and a cid that is a number are refused like broken text.
  for (const char* bad : {"", "[1]", "not json", R"({"cid":"1","rpc":{},"pong":{}})", R"({"rpc":"text"})",
                          R"({"match_data":{"op_code":"x"}})", R"({"match_data":{"data":"***"}})",
                          R"({"cid":5,"pong":{}})"})
    EXPECT_THROW(RealtimeCodec::Read(bad), engine::FormatException) << bad;
}

TEST(NetCodecTest, RepliesAndPushesAreRead) {
  const Incoming rpc = RealtimeCodec::Read(
      R"({"rpc":{"id":"joinSlots","payload":"{\"jsonData\":\"\u003cx\u003e\",\"error\":\"\"}"}, "cid":"4"})");
  EXPECT_EQ(rpc.cid, "4");
  EXPECT_EQ(rpc.kind, Incoming::Kind::Rpc);
  EXPECT_EQ(rpc.rpc.payload, R"({"jsonData":"<x>","error":""})");

  // A reply with nothing but its cid is a valid answer and has a kind of its own, so the waiting
  // request can still be matched.
  const Incoming empty = RealtimeCodec::Read(R"({"cid":"6"})");
  EXPECT_EQ(empty.kind, Incoming::Kind::Empty);

  const Incoming error =
      RealtimeCodec::Read(R"({"cid":"3","error":{"code":6,"message":"RPC function not found","context":{"a":"b"}}})");
  EXPECT_EQ(error.kind, Incoming::Kind::Error);
  EXPECT_EQ(error.errorCode, 6);
  EXPECT_EQ(error.errorMessage, "RPC function not found");
  EXPECT_EQ(error.errorContext.at("a"), "b");

  const Incoming match = RealtimeCodec::Read(
      R"({"cid":"5","match":{"match_id":"id.nakama","authoritative":true,"label":"",)"
      R"("presences":[{"user_id":"o","session_id":"s1","username":"other"}],)"
      R"("self":{"user_id":"me","session_id":"s2","username":"mine"}}})");
  EXPECT_EQ(match.match.matchId, "id.nakama");
  EXPECT_TRUE(match.match.authoritative);
  ASSERT_EQ(match.match.presences.size(), 1u);
  EXPECT_EQ(match.match.presences[0].username, "other");
  EXPECT_EQ(match.match.self.sessionId, "s2");

  // The second notification has just an id. Its other fields take defaults, so a short entry does
  // not spoil the list.
  const Incoming notes = RealtimeCodec::Read(
      R"({"notifications":{"notifications":[{"id":"n1","subject":"Friend joined","content":"{\"a\":1}","code":1,)"
      R"("sender_id":"x","create_time":"2026-01-02T03:04:05Z","persistent":true},{"id":"n2"}]}})");
  ASSERT_EQ(notes.notifications.size(), 2u);
  EXPECT_EQ(notes.notifications[0].content, R"({"a":1})");
  EXPECT_TRUE(notes.notifications[0].persistent);
  EXPECT_EQ(notes.notifications[1].code, 0);

  // Stream data is plain text, unlike match data. Decoding it from Base64 would reject the space
  // in it.
  const Incoming stream = RealtimeCodec::Read(
      R"({"stream_data":{"stream":{"mode":2,"subject":"s"},"sender":{"user_id":"u"},"data":"plain text"}})");
  EXPECT_EQ(stream.streamState.stream.mode, 2);
  EXPECT_EQ(stream.streamState.state, "plain text");
  EXPECT_TRUE(stream.streamState.hasSender);

  // A message of a kind that is not handled is reported as Other instead of being treated as an
  // error.
  EXPECT_EQ(RealtimeCodec::Read(R"({"status_presence_event":{}})").kind, Incoming::Kind::Other);
}

TEST(NetCodecTest, RequestsAreWrittenAsTheServerReadsThem) {
  const Json send = Json::parse(RealtimeCodec::MatchDataSend("m.nakama", 0, R"({"command":"bet"})", {}));
  // Match data is sent without a cid, so there is nothing a reply could be matched to.
  EXPECT_FALSE(send.contains("cid"));
  // The op code is written even when it is 0, and as a string.
  EXPECT_EQ(send["match_data_send"]["op_code"], "0");
  EXPECT_EQ(Base64Decode(send["match_data_send"]["data"].get<std::string>()), R"({"command":"bet"})");
  // With no receivers named, an empty array is written and not null.
  EXPECT_EQ(send["match_data_send"]["presences"], Json::array());

  const Json rpc = Json::parse(RealtimeCodec::Rpc("7", "ping", "{}"));
  EXPECT_EQ(rpc, Json::parse(R"({"cid":"7","rpc":{"id":"ping","payload":"{}"}})"));
  const Json join = Json::parse(RealtimeCodec::MatchJoin("8", "m.", {{"k", "v"}}));
  EXPECT_EQ(join, Json::parse(R"({"cid":"8","match_join":{"match_id":"m.","metadata":{"k":"v"}}})"));
  EXPECT_EQ(Json::parse(RealtimeCodec::MatchLeave("9", "m.")),
            Json::parse(R"({"cid":"9","match_leave":{"match_id":"m."}})"));
}

TEST(NetCodecTest, RequestStringsAreEscapedAndInvalidUtf8Replaced) {
  // Invalid UTF-8 is replaced byte by byte: a character cut after two bytes gives two replacement
  // marks, an encoded surrogate three and an overlong form two. Control characters are valid and
  // come back unchanged through their escapes.
  const struct {
    std::string payload, read;  // as sent, as the server reads it back
  } cases[] = {
      {R"({"a":"b\"c"})", R"({"a":"b\"c"})"},
      {"line\nbreak\ttab\x01\x1f", "line\nbreak\ttab\x01\x1f"},
      {"\u00e9t\u00e9 \u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439 \U0001F3B0",
       "\u00e9t\u00e9 \u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439 \U0001F3B0"},
      {"bad \xff byte", "bad \uFFFD byte"},
      {"cut \xe2\x82", "cut \uFFFD\uFFFD"},
      {"surrogate \xed\xa0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
      {"overlong \xc0\xaf", "overlong \uFFFD\uFFFD"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Parsing the request is itself a check, since an unescaped quote or a raw bad byte would make
    // it throw.
    const Json rpc = Json::parse(RealtimeCodec::Rpc("1", "id \"x\"", c.payload));
    EXPECT_EQ(rpc["rpc"]["id"], "id \"x\"");
    // An empty payload is left out of the request, not sent as an empty string.
    if (c.payload.empty()) EXPECT_FALSE(rpc["rpc"].contains("payload"));
    else EXPECT_EQ(rpc["rpc"]["payload"].get<std::string>(), c.read) << c.payload;
  }
}

TEST(NetCodecTest, ApiAnswersFollowTheServerConventions) {
  // Empty fields may be missing from an answer, so "{}" is a valid empty list with no further
  // page.
  EXPECT_TRUE(ApiCodec::ReadStorageObjects("{}").objects.empty());
  EXPECT_EQ(ApiCodec::ReadStorageObjects("{}").cursor, "");

  // Numbers are read from strings and from bare digits alike, unknown members are skipped, and the
  // missing subscore is 0.
  const LeaderboardRecord record =
      ApiCodec::ReadLeaderboardRecord(R"({"leaderboard_id":"b","score":"100","rank":"1","num_score":1,"x":[]})");
  EXPECT_EQ(record.score, 100);
  EXPECT_EQ(record.subscore, 0);
  EXPECT_EQ(record.rank, 1);

  EXPECT_EQ(ApiCodec::RpcBody(R"({"value":"RemoteWallet"})"), R"("{\"value\":\"RemoteWallet\"}")");
  EXPECT_EQ(ApiCodec::ReadRpcPayload(R"({"payload":"\u003c\u0026\u003e"})"), "<&>");
  EXPECT_THROW(ApiCodec::ReadRpcPayload("[]"), engine::FormatException);
  // A session cannot be built without its token, so here a missing member is an error and not a
  // default.
  EXPECT_THROW(ApiCodec::ReadSession(R"({"created":true})"), engine::FormatException);

  const ErrorBody gateway = ApiCodec::ReadError(R"({"code":3,"message":"Device ID invalid, must be 10-128 bytes."})");
  EXPECT_EQ(gateway.code, 3);
  EXPECT_EQ(gateway.message, "Device ID invalid, must be 10-128 bytes.");
  // Function errors repeat their text under a second name. The message and code are read as in the
  // plain form above.
  const ErrorBody rpc = ApiCodec::ReadError(R"({"error":"RPC function not found","message":"RPC function not found","code":5})");
  EXPECT_EQ(rpc.code, 5);
  EXPECT_EQ(rpc.message, "RPC function not found");
  // An error body need not be JSON at all. Reading it must not throw, or the format error would
  // hide the failed call. The code -1 marks that none was found.
  const ErrorBody page = ApiCodec::ReadError("<html>Bad gateway</html>");
  EXPECT_EQ(page.code, -1);
  EXPECT_EQ(page.message, "");
}

}  // namespace
