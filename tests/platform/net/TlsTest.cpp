// "https" against a local TLS endpoint whose certificate, made here, no trusted
// authority signed: the client checks the certificate and refuses it.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <memory>
#include <string>
#include <thread>

#include "tests/platform/net/NetTestSupport.h"

using namespace engine::net;
using namespace net_test;

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// A self-signed certificate for 127.0.0.1 and its key, in PEM.
struct SelfSigned {
  // Both strings are filled once by the constructor; the OpenSSL objects behind them are freed
  // before it returns.
  std::string certificate, key;
  SelfSigned() {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Valid from now for 3600 seconds, so the dates give the client no ground for refusal and only
    // the missing trust remains.
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the subject's own name and the signature below uses the certificate's own key,
    // so no chain leads to an authority. Signing comes last because the signature covers every
    // field set before it.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, pkey, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x509);
    certificate = Drain(bio);
    PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    key = Drain(bio);
    BIO_free(bio);
    X509_free(x509);
    EVP_PKEY_free(pkey);
  }
  static std::string Drain(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied before the reset. The
    // reset empties the BIO; without it the key's text would begin with the certificate.
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    (void)BIO_reset(bio);
    return text;
  }
};

// Accepts TLS connections and counts the handshakes begun.
class TlsEndpoint {
 public:
  // Port 0 lets the system pick a free port, which port() then reports.
  TlsEndpoint() : context_(ssl::context::tls_server), acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
    SelfSigned made;
    context_.use_certificate_chain(asio::buffer(made.certificate));
    context_.use_private_key(asio::buffer(made.key), ssl::context::pem);
    // Started last, since the loop uses the loaded context and the listening acceptor. It serves
    // one connection at a time.
    thread_ = std::thread([this] {
      for (;;) {
        tcp::socket socket(io_);
        boost::system::error_code ec;
        acceptor_.accept(socket, ec);
        if (ec || stopping_) return;
        ssl::stream<tcp::socket> stream(std::move(socket), context_);
        // Counted before the handshake runs, so a client that breaks off leaves handshakes_ at 1
        // and completed_ at 0.
        ++handshakes_;
        stream.handshake(ssl::stream_base::server, ec);
        if (!ec) ++completed_;
      }
    });
  }
  ~TlsEndpoint() {
    // The accept call blocks, so the flag is set first and a throwaway connection then wakes the
    // loop, which returns without counting it. The join keeps the thread from outliving the
    // members it uses.
    stopping_ = true;
    tcp::socket poke(io_);
    boost::system::error_code ec;
    poke.connect(acceptor_.local_endpoint(), ec);
    thread_.join();
  }
  int port() const { return acceptor_.local_endpoint().port(); }
  int handshakes() const { return handshakes_; }
  int completed() const { return completed_; }

 private:
  asio::io_context io_;
  ssl::context context_;
  tcp::acceptor acceptor_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> handshakes_{0}, completed_{0};
};

class TlsTest : public testing_support::EngineTest {};

TEST_F(TlsTest, AnUntrustedCertificateIsRefused) {
  TlsEndpoint endpoint;
  Client client("https", "127.0.0.1", endpoint.port(), "gamesrvkey", 5.0);
  const ApiException refused = AwaitFailure<ApiException>(client.AuthenticateDeviceAsync("tls-device-000001"));
  EXPECT_EQ(refused.StatusCode(), 0) << "no answer was read";
  EXPECT_GE(endpoint.handshakes(), 1) << "TLS was spoken";
  EXPECT_EQ(endpoint.completed(), 0) << "the client broke the handshake off";

  // The socket takes its own path to the endpoint, so the refusal is checked for it separately;
  // completed() still has to be 0 after both attempts.
  auto socket = std::make_shared<Socket>("https", "127.0.0.1", endpoint.port(), 0, 5);
  const Session session = Session::Restore(
      "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1IiwidXNuIjoibiIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln");
  const SocketException failed = AwaitFailure<SocketException>(socket->ConnectAsync(session, false, 5));
  EXPECT_EQ(failed.Kind(), SocketErrorKind::ConnectFailed);
  EXPECT_EQ(endpoint.completed(), 0);
}

}  // namespace
