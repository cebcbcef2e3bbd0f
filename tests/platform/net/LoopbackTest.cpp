/*
 * Pins which hosts may be spoken to in plain text. A table of host spellings goes through
 * IsLoopbackHost and SchemeFor together, so the two cannot disagree, and then the Client
 * constructor is shown to apply the same choice to the scheme it is given. No server is started;
 * the tests look only at the returned values.
 */
#include "platform/net/client/Loopback.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/client/Client.h"

namespace {

using engine::net::IsLoopbackHost;
using engine::net::SchemeFor;

TEST(LoopbackTest, PlainHttpOnlyToLoopbackLiteralsAndLocalhost) {
  const struct {
    const char* host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", true},
      {"127.0.0.2", true},
      {"127.255.255.254", true},
      {"127.1.2.3", true},
      {"::1", true},
      {"[::1]", true},
      {"0:0:0:0:0:0:0:1", true},
      {"localhost", true},
      // Names that only look like loopback: a resolver may send them anywhere.
      {"127.example.org", false},
      {"127.0.0.1.nip.io", false},
      {"127.0.0.1.", false},
      {"localhost.example.org", false},
      {"mylocalhost", false},
      {"localhost.", false},
      // Forms a resolver reads as some address, but no strict literal.
      {"127.1", false},
      {"0127.0.0.1", false},
      {"2130706433", false},
      {"127.0.0.1:7350", false},
      {" 127.0.0.1", false},
      // Other addresses.
      {"128.0.0.1", false},
      {"10.0.0.1", false},
      {"0.0.0.0", false},
      {"::", false},
      {"::2", false},
      {"::ffff:127.0.0.1", false},
      {"[::1", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << '"' << c.host << '"';
    EXPECT_EQ(SchemeFor("http", c.host), c.loopback ? "http" : "https") << c.host;
    EXPECT_EQ(SchemeFor("ws", c.host), c.loopback ? "ws" : "wss") << c.host;
    // The choice only ever adds TLS: https is kept for a loopback host too.
    EXPECT_EQ(SchemeFor("https", c.host), "https") << c.host;
  }
}

TEST(LoopbackTest, TheClientSpeaksTlsToAnyOtherHost) {
  EXPECT_EQ(engine::net::Client("http", "127.0.0.1", 7350, "key").Scheme(), "http");
  EXPECT_EQ(engine::net::Client("http", "localhost", 7350, "key").Scheme(), "http");
  EXPECT_EQ(engine::net::Client("http", "127.0.0.1.nip.io", 7350, "key").Scheme(), "https");
  EXPECT_EQ(engine::net::Client("http", "game.example.org", 7350, "key").Scheme(), "https");
}

}  // namespace
