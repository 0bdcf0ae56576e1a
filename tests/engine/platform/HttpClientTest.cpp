/*
 * Runs HttpRequest against servers on loopback and checks the HttpResponse that comes back for
 * good replies, error statuses, refusals, timeouts and TLS failures. Tests that use Send() step a
 * SteppedServer and the request by turns on one thread, while tests that use Perform(), which
 * returns only with a result, leave the server side to a ThreadedServer, a child process or a port
 * nobody listens on. A failed transfer is reported as a result with Error set; misuse of the
 * request object throws instead.
 */
#include "engine/platform/HttpClient.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "tests/support/LoopbackServer.h"

extern char** environ;

namespace engine {
namespace {

using namespace enginetest;

// The numeric address needs no name lookup. The path must bring its own leading slash.
std::string Url(std::uint16_t port, std::string_view path = "/") {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// Content-Length is taken from the body, so the two always agree. Each line in headers must end
// with CRLF because the Connection line follows directly; an empty string is fine.
std::string Reply(std::string_view statusLine, std::string_view headers, std::string_view body) {
    return std::string(statusLine) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           std::string(headers) + "Connection: close\r\n\r\n" + std::string(body);
}

const std::string kDate = "Fri, 18 Dec 2026 08:46:23 GMT";

// An HTTP server stepped from the test's own loop, so the client's Poll() and the server share this
// thread: a client that blocked in Send() or Poll() would starve the server and fail the test.
class SteppedServer {
public:
    // With replies set to false the server takes the connection and reads the request but never
    // answers, which keeps a transfer open for as long as a test needs it.
    explicit SteppedServer(std::string reply, bool replies = true)
        : _reply(std::move(reply)), _replies(replies) {}

    std::uint16_t Port() const { return _listener.Port(); }
    // The connection is closed again once the reply is out, so _done has to count as accepted too.
    bool Accepted() const { return _connection.IsOpen() || _done; }
    const std::string& Request() const { return _request; }
    Socket& Connection() { return _connection; }

    // Does whatever can be done now and returns: accept if a client is waiting, read what has
    // arrived, and reply once the request is complete. It serves one connection; after the reply
    // further calls do nothing.
    void Step() {
        if (_done) return;
        if (!_connection.IsOpen()) _connection = _listener.TryAccept();
        if (!_connection.IsOpen()) return;
        char buffer[4096];
        ssize_t n;
        // MSG_DONTWAIT makes recv return -1 when nothing is waiting, so the loop ends without
        // holding up the thread that the client also needs. Bytes gather in _request because a
        // request may arrive in pieces.
        while ((n = ::recv(_connection.Fd(), buffer, sizeof(buffer), MSG_DONTWAIT)) > 0)
            _request.append(buffer, static_cast<std::size_t>(n));
        // The blank line ends the headers, and that completes the request here, since the GET and
        // HEAD requests sent to this server carry no body.
        if (_replies && _request.find("\r\n\r\n") != std::string::npos) {
            _connection.SendAll(_reply, 2s);
            _connection.Close();
            _done = true;
        }
    }

    // Steps server and client until the request is done, waiting on the server's sockets in
    // between; bounded at 5 s.
    void Drive(HttpRequest& request) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // Running out of time is not reported here, so callers check IsDone() before they read the
        // result.
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            request.Poll();
            Wait();
        }
    }

    // Waits a few milliseconds at most for the client to send or connect.
    void Wait() {
        // Before a client is accepted the listener is the socket to watch, afterwards the
        // connection. Once the reply is sent the connection is closed and this is just a short
        // pause.
        pollfd p{_connection.IsOpen() ? _connection.Fd() : _listener.Fd(), POLLIN, 0};
        ::poll(&p, 1, 5);
    }

private:
    Listener _listener;
    Socket _connection;
    std::string _reply;
    std::string _request;
    bool _replies;
    bool _done = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Upper-case HTTP_PROXY needs no entry because
    // libcurl does not read it.
    static void SetUpTestSuite() {
        // A proxy from the environment would take loopback requests off this machine.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
};

TEST_F(HttpClientTest, SendReturnsAtOnceAndPollingDeliversTheReply) {
    // The spaces around the X-Padded value must be trimmed and the one inside it kept.
    SteppedServer server(
        Reply("HTTP/1.1 200 OK", "Date: " + kDate + "\r\nX-Padded:   spaced out  \r\n", "hello"));
    HttpRequest request(HttpMethod::Get, Url(server.Port(), "/time?x=1"));
    request.SetHeader("X-Probe", "1").SetTimeout(5s);
    request.Send();
    EXPECT_FALSE(request.IsDone());  // the server has not even accepted yet
    EXPECT_THROW(request.Result(), InvalidOperationError);
    server.Drive(request);

    ASSERT_TRUE(request.IsDone());
    const HttpResponse& r = request.Result();
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_TRUE(r.IsSuccessStatus());
    EXPECT_EQ(r.Body, "hello");
    EXPECT_EQ(r.Header("X-Padded"), "spaced out");
    // rfind with position 0 matches only at the very start, so this tests the request line as a
    // prefix. The CRLFs around X-Probe below make sure it is a whole header line.
    EXPECT_EQ(server.Request().rfind("GET /time?x=1 HTTP/1.1\r\n", 0), 0u) << server.Request();
    EXPECT_NE(server.Request().find("\r\nX-Probe: 1\r\n"), std::string::npos) << server.Request();
}

TEST_F(HttpClientTest, HeaderLookupIgnoresCaseAndTakesTheFirstValue) {
    HttpResponse r;
    // The response is filled in by hand, so only the lookup is tested. An empty value must come
    // back as an empty string, distinct from no header at all, and "Dat" must not match as a
    // prefix of "Date".
    r.Headers = {{"Date", kDate}, {"X-Dup", "one"}, {"x-dup", "two"}, {"Empty", ""}};
    struct Case {
        const char* Name;
        std::optional<std::string> Value;
    };
    for (const Case& c : {Case{"Date", kDate}, Case{"date", kDate}, Case{"DATE", kDate}, Case{"X-DUP", "one"},
                          Case{"Empty", ""}, Case{"Dat", std::nullopt}, Case{"X-Missing", std::nullopt}})
        EXPECT_EQ(r.Header(c.Name), c.Value) << c.Name;
}

TEST_F(HttpClientTest, AReplyWithoutTheHeaderGivesNothingForIt) {
    ThreadedServer server([](Socket& s) {
        // The request is read before the reply goes out: closing a socket with unread input can
        // reset the connection and lose the reply.
        s.ReadUntil("\r\n\r\n");
        s.SendAll(Reply("HTTP/1.1 200 OK", "Server: test\r\n", ""));
    });
    HttpRequest request(HttpMethod::Get, Url(server.Port()));
    const HttpResponse& r = request.Perform();
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Header("Server"), "test");
    EXPECT_EQ(r.Header("Date"), std::nullopt);
}

TEST_F(HttpClientTest, HeadSendsHeadAndReadsNoBody) {
    // A HEAD reply may state the length of a body it does not carry. A client that waited for
    // those 5 bytes would end with an error when the connection closes.
    SteppedServer server("HTTP/1.1 200 OK\r\nDate: " + kDate + "\r\nContent-Length: 5\r\n\r\n");
    HttpRequest request(HttpMethod::Head, Url(server.Port()));
    request.Send();
    server.Drive(request);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result().Error, "");
    EXPECT_EQ(request.Result().Header("date"), kDate);
    EXPECT_EQ(request.Result().Body, "");
    EXPECT_EQ(server.Request().rfind("HEAD / HTTP/1.1\r\n", 0), 0u) << server.Request();
}

TEST_F(HttpClientTest, OnlyTheFinalReplysHeadersAreKept) {
    // The 100 reply is an interim one, and the real reply follows on the same connection. Its
    // header must not leak into the result.
    SteppedServer server("HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n" +
                         Reply("HTTP/1.1 200 OK", "Date: " + kDate + "\r\n", "ok"));
    HttpRequest request(HttpMethod::Get, Url(server.Port()));
    request.Send();
    server.Drive(request);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result().StatusCode, 200);
    EXPECT_EQ(request.Result().Header("X-Interim"), std::nullopt);
    EXPECT_EQ(request.Result().Header("Date"), kDate);
}

TEST_F(HttpClientTest, AnErrorStatusOrARedirectIsAReplyNotATransferFailure) {
    struct Case {
        std::string StatusLine;
        std::string Headers;
        long Status;
    };
    // The redirect points at a local file, so following it would show up as a failure or as a body
    // other than "nope".
    for (const Case& c : {Case{"HTTP/1.1 404 Not Found", "", 404},
                          Case{"HTTP/1.1 302 Found", "Location: file:///etc/passwd\r\n", 302}}) {
        SteppedServer server(Reply(c.StatusLine, c.Headers, "nope"));
        HttpRequest request(HttpMethod::Get, Url(server.Port()));
        request.Send();
        server.Drive(request);
        ASSERT_TRUE(request.IsDone());
        const HttpResponse& r = request.Result();
        EXPECT_FALSE(r.Failed()) << r.Error;
        EXPECT_FALSE(r.IsSuccessStatus());
        EXPECT_EQ(r.StatusCode, c.Status);
        EXPECT_EQ(r.Body, "nope");  // a redirect is reported, not followed
    }
}

TEST_F(HttpClientTest, ARefusedConnectionGivesAnErrorResult) {
    HttpRequest request(HttpMethod::Get, Url(ClosedPort()));
    const HttpResponse& r = request.Perform();
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r.IsSuccessStatus());
    // No reply arrived, so the status stays 0 and cannot be mistaken for an HTTP code.
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_EQ(r.Header("Date"), std::nullopt);
    EXPECT_NE(r.Error.find("connect"), std::string::npos) << r.Error;
}

TEST_F(HttpClientTest, AServerThatNeverRepliesTimesOut) {
    // The handler holds the connection open without sending a byte, so only the timeout can end
    // the transfer.
    ThreadedServer server([](Socket& s) { s.WaitForPeerClose(); });
    HttpRequest request(HttpMethod::Get, Url(server.Port()));
    request.SetTimeout(200ms);
    const HttpResponse& r = request.Perform();
    EXPECT_TRUE(r.Failed());
    EXPECT_NE(r.Error.find("Timeout"), std::string::npos) << r.Error;
}

TEST_F(HttpClientTest, ABodyOverTheCapFailsTheTransferAndKeepsNoPartialReply) {
    ThreadedServer server([](Socket& s) {
        s.ReadUntil("\r\n\r\n");
        s.SendAll(Reply("HTTP/1.1 200 OK", "Date: " + kDate + "\r\n", std::string(100, 'b')));
    });
    HttpRequest request(HttpMethod::Get, Url(server.Port()));
    // The body is 100 bytes against a cap of 10. Status and headers arrive ahead of the body, yet
    // they must be dropped with it, so a caller cannot take a cut-off reply for a real one.
    request.SetMaxBodyBytes(10);
    const HttpResponse& r = request.Perform();
    EXPECT_TRUE(r.Failed());
    EXPECT_NE(r.Error.find("larger than 10 bytes"), std::string::npos) << r.Error;
    EXPECT_EQ(r.Body, "");
    EXPECT_EQ(r.Header("Date"), std::nullopt);
    EXPECT_EQ(r.StatusCode, 0);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
    // Even a malformed or empty URL is accepted by the constructor and turns up as a failed result
    // from Perform(), not as an exception.
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/", "dict://127.0.0.1/", "not a url", ""}) {
        HttpRequest request(HttpMethod::Get, url);
        const HttpResponse& r = request.Perform();
        EXPECT_TRUE(r.Failed()) << url;
        EXPECT_EQ(r.Body, "") << url;
    }
}

TEST_F(HttpClientTest, HttpsToAServerThatDoesNotSpeakTlsFails) {
    // The server answers the TLS hello with plain HTTP. That text is not a TLS record, so the
    // handshake fails and none of it may reach Body.
    ThreadedServer server([](Socket& s) {
        s.ReadUntil(std::string_view("\x16", 1));  // the first byte of the client's TLS hello
        s.SendAll(Reply("HTTP/1.1 200 OK", "", "plain"));
    });
    HttpRequest request(HttpMethod::Get, "https://127.0.0.1:" + std::to_string(server.Port()) + "/");
    request.SetTimeout(5s);
    const HttpResponse& r = request.Perform();
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Body, "");
}

// Runs a program with stdin from /dev/null and its stdout (and stderr) into `out` when given.
pid_t Spawn(const std::vector<std::string>& args, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0) {
        // dup2 gives the child copies without the close-on-exec flag, so a pipe opened with
        // O_CLOEXEC still works as its stdout and stderr while the original descriptors close.
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        posix_spawn_file_actions_adddup2(&actions, out, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    // posix_spawn wants non-const pointers but does not write through them. They point into args,
    // which outlives the call, and the list must end with a null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    // A TLS server on loopback with a self-signed certificate that is otherwise right for
    // 127.0.0.1: only the trust check can turn it down.
    const std::string openssl = "/usr/bin/openssl";
    if (::access(openssl.c_str(), X_OK) != 0) GTEST_SKIP() << "the openssl tool is not installed";
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "httpclient-tls-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the path is taken from dirTemplate only
    // after this call.
    ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();

    // The certificate names the IP address as a subject alternative name, so the host check passes
    // and leaves trust as the one reason to refuse.
    pid_t req = Spawn({openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1"},
                      -1);
    ASSERT_GT(req, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(req, &status, 0), req);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    Socket readEnd(pipeFds[0]);
    const std::uint16_t port = ClosedPort();
    // With -naccept 1 the server stops after one connection; the signal sent later covers the case
    // where none was made.
    pid_t server = Spawn({openssl, "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert", cert,
                          "-key", key, "-www", "-naccept", "1"},
                         pipeFds[1]);
    ::close(pipeFds[1]);
    ASSERT_GT(server, 0);
    // s_server prints ACCEPT once it listens.
    std::string banner;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The parent has closed its copy of the write end, so if s_server exits early read() returns 0
    // and the loop ends before the 5 s are up.
    while (banner.find("ACCEPT") == std::string::npos && readEnd.WaitFor(POLLIN, deadline)) {
        char buffer[256];
        ssize_t n = ::read(readEnd.Fd(), buffer, sizeof(buffer));
        if (n <= 0) break;
        banner.append(buffer, static_cast<std::size_t>(n));
    }

    // The outcome is only stored here and checked after the clean-up: an ASSERT at this point
    // would return from the test and leave the server process and the directory with the private
    // key behind.
    std::optional<HttpResponse> result;
    if (banner.find("ACCEPT") != std::string::npos) {
        HttpRequest request(HttpMethod::Get, "https://127.0.0.1:" + std::to_string(port) + "/");
        request.SetTimeout(5s);
        result = request.Perform();
    }
    ::kill(server, SIGTERM);
    ::waitpid(server, &status, 0);
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(result.has_value()) << "s_server did not start: " << banner;
    EXPECT_TRUE(result->Failed());
    // The message must name the certificate, so a failure to connect at all does not pass for a
    // refusal.
    EXPECT_NE(result->Error.find("certificate"), std::string::npos) << result->Error;
    EXPECT_EQ(result->Body, "");
}

TEST_F(HttpClientTest, DestroyingARequestMidTransferReleasesItsConnection) {
    HttpRequest(HttpMethod::Get, Url(ClosedPort())).Perform();  // libcurl's one-time set-up, out of the count
    // Counted before the server exists. Both the server and the request go out of scope before the
    // second count, so any difference is a leaked descriptor.
    const int before = CountOpenFds();
    {
        SteppedServer server("", false);
        {
            HttpRequest request(HttpMethod::Get, Url(server.Port()));
            request.Send();
            auto deadline = std::chrono::steady_clock::now() + 5s;
            // Stepped by hand because Drive() waits for a request to finish, and this one never
            // does. The loop stops once the whole request has reached the server, with the client
            // waiting for a reply.
            while (server.Request().find("\r\n\r\n") == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline) {
                server.Step();
                request.Poll();
                server.Wait();
            }
            ASSERT_FALSE(request.IsDone());
            ASSERT_TRUE(server.Accepted());
        }
        // The request has just been destroyed, and the server must see its end of the connection
        // close.
        EXPECT_TRUE(server.Connection().WaitForPeerClose(2s));
    }
    EXPECT_EQ(CountOpenFds(), before);
}

TEST_F(HttpClientTest, AMovedRequestCarriesItsTransfer) {
    SteppedServer server(Reply("HTTP/1.1 200 OK", "Date: " + kDate + "\r\n", "moved"));
    HttpRequest first(HttpMethod::Get, Url(server.Port()));
    first.Send();
    // The move happens with the transfer under way. From here on polling second must complete it,
    // and first no longer has a request to ask about.
    HttpRequest second = std::move(first);
    server.Drive(second);
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result().Body, "moved");
    EXPECT_THROW(first.IsDone(), InvalidOperationError);
}

TEST_F(HttpClientTest, MisuseIsRefused) {
    HttpRequest request(HttpMethod::Get, Url(ClosedPort()));
    // Line breaks, NULs, and colons or spaces in a name could change the header lines that are
    // sent, so each must be refused. The explicit lengths are needed because a string built from
    // the literal alone would stop at the NUL.
    for (auto [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"", "v"},
                                                          {"Bad Name", "v"},
                                                          {"Bad:Name", "v"},
                                                          {"X-Inject", "a\r\nEvil: 1"},
                                                          {"X-Inject", "a\nb"},
                                                          {"X-Nul", std::string("a\0b", 3)},
                                                          {std::string("X\0", 2), "v"}})
        EXPECT_THROW(request.SetHeader(name, value), ArgumentError) << name << "=" << value;
    // Zero is refused outright and is not taken to mean no limit.
    EXPECT_THROW(request.SetTimeout(0ms), ArgumentError);
    // This transfer fails because nothing listens on the port, but it still uses up the request:
    // it can be neither sent again nor changed.
    request.Perform();
    EXPECT_THROW(request.Send(), InvalidOperationError);
    EXPECT_THROW(request.SetHeader("X-Late", "1"), InvalidOperationError);
    EXPECT_THROW(request.SetTimeout(1s), InvalidOperationError);
}

}  // namespace
}  // namespace engine
