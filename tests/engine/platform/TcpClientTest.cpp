#include "engine/platform/TcpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using namespace enginetest;

// The kind of the SocketError that `action` throws, or nullopt when it throws none.
template <typename F>
std::optional<SocketErrorKind> FailureOf(F&& action) {
    try {
        action();
    } catch (const SocketError& e) {
        return e.Kind();
    }
    return std::nullopt;
}

// The client's handshake completes in the kernel's backlog, so the server side can be stepped by
// hand on this thread: connect, accept, write the reply, then let the client read.
struct ReadCase {
    const char* Name;
    std::string Reply;
    std::size_t MaxBytes;
    std::optional<SocketErrorKind> Failure;
};

class TcpReadToEnd : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TcpReadToEnd, ReadsUntilThePeerClosesWithinTheCap) {
    const ReadCase& c = GetParam();
    Listener listener;
    TcpClient client;
    client.Connect("127.0.0.1", listener.Port(), 2s);
    Socket server = listener.Accept();
    ASSERT_TRUE(server.IsOpen());
    ASSERT_TRUE(server.SendAll(c.Reply));
    server.Close();

    std::string data;
    auto failure = FailureOf([&] { data = client.ReadToEnd(2s, c.MaxBytes); });
    EXPECT_EQ(failure, c.Failure);
    if (!c.Failure) {
        EXPECT_EQ(data, c.Reply);
        EXPECT_TRUE(client.IsOpen());
    } else {
        EXPECT_FALSE(client.IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TcpReadToEnd,
    ::testing::Values(ReadCase{"Daytime", "61234 26-12-18 08:46:23 00 0 0 557.2 UTC(NIST) *\n", 1024,
                               std::nullopt},
                      ReadCase{"Empty", "", 1024, std::nullopt},
                      ReadCase{"ExactlyTheCap", std::string(4096, 'a'), 4096, std::nullopt},
                      ReadCase{"OneByteOverTheCap", std::string(4097, 'a'), 4096, SocketErrorKind::TooLarge},
                      ReadCase{"FarOverTheCap", std::string(5000, 'b'), 1000, SocketErrorKind::TooLarge},
                      ReadCase{"ZeroCapRefusesAnyByte", "x", 0, SocketErrorKind::TooLarge},
                      ReadCase{"ZeroCapAcceptsNothing", "", 0, std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

TEST(TcpClient, ExchangeWritesTheRequestAndReadsAReplyLargerThanOneChunk) {
    std::string request;
    const std::string body(1 << 20, 'z');  // far more than one read and the socket buffers hold
    ThreadedServer server([&](Socket& s) {
        request = s.ReadUntil("\n");
        s.SendAll("echo:" + request + body);
    });
    TcpResult result = TcpClient::Exchange({"127.0.0.1", server.Port(), "ping\n", 2s, 5s, 2 << 20});
    EXPECT_EQ(result.Data, "echo:ping\n" + body);
    EXPECT_EQ(request, "ping\n");
}

TEST(TcpClient, ResolvesNamesThroughTheSystemResolver) {
    // "localhost" comes from the hosts file; when it also maps to ::1, on which nothing listens
    // here, the client has to fall through to the next address.
    ThreadedServer server([](Socket& s) { s.SendAll("hi"); });
    EXPECT_EQ(TcpClient::Exchange({"localhost", server.Port(), "", 2s, 2s, 64}).Data, "hi");
}

TEST(TcpClient, ConnectsOverIpv6) {
    std::optional<Listener> listener;
    try {
        listener.emplace(true);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    TcpClient client;
    client.Connect("::1", listener->Port(), 2s);
    Socket server = listener->Accept();
    ASSERT_TRUE(server.SendAll("six"));
    server.Close();
    EXPECT_EQ(client.ReadToEnd(2s, 64), "six");
}

TEST(TcpClient, ARefusedConnectionIsRefused) {
    TcpClient client;
    EXPECT_EQ(FailureOf([&] { client.Connect("127.0.0.1", ClosedPort(), 2s); }), SocketErrorKind::Refused);
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClient, AHandshakeThatNeverCompletesTimesTheConnectOut) {
    // With its accept queue full, a listener drops further handshakes instead of refusing them.
    Listener listener(false, 0);
    std::vector<TcpClient> queued;
    std::optional<SocketErrorKind> failure;
    for (int i = 0; i < 16 && !failure; ++i) {
        TcpClient client;
        failure = FailureOf([&] { client.Connect("127.0.0.1", listener.Port(), 200ms); });
        if (!failure) queued.push_back(std::move(client));
    }
    EXPECT_EQ(failure, SocketErrorKind::Timeout);
}

TEST(TcpClient, AnUnresolvableHostFailsToResolve) {
    // A label longer than 63 characters can't be put in a DNS query, so the resolver gives up
    // before sending anything: the test never leaves the machine.
    const std::string unresolvable = std::string(70, 'a') + ".nonexistent.invalid";
    for (const std::string& host : {unresolvable, std::string(), std::string("local\0host", 10)}) {
        TcpClient client;
        EXPECT_EQ(FailureOf([&] { client.Connect(host, 13, 2s); }), SocketErrorKind::Resolve) << host;
    }
}

TEST(TcpClient, AServerThatNeverClosesTimesTheReadOut) {
    Listener listener;
    TcpClient client;
    client.Connect("127.0.0.1", listener.Port(), 2s);
    Socket server = listener.Accept();
    ASSERT_TRUE(server.SendAll("partial"));
    EXPECT_EQ(FailureOf([&] { client.ReadToEnd(200ms, 1024); }), SocketErrorKind::Timeout);
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClient, TheReadTimeOutIsADeadlineNotAnIdleTime) {
    // The server keeps sending a byte every 20 ms for up to 3 s; a per-chunk idle time-out would
    // never fire and the read would last until the server gives up.
    ThreadedServer server([](Socket& s) {
        for (int i = 0; i < 150; ++i) {
            if (!s.SendAll(".", 1s)) return;
            pollfd p{s.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return;  // the client has gone
        }
    });
    TcpClient client;
    client.Connect("127.0.0.1", server.Port(), 2s);
    EXPECT_EQ(FailureOf([&] { client.ReadToEnd(200ms, 1 << 20); }), SocketErrorKind::Timeout);
}

TEST(TcpClient, ExchangeAgainstAServerThatNeverRepliesTimesOut) {
    ThreadedServer server([](Socket& s) { s.WaitForPeerClose(); });
    EXPECT_EQ(FailureOf([&] {
                  TcpClient::Exchange({"127.0.0.1", server.Port(), "", 2s, 200ms, 64});
              }),
              SocketErrorKind::Timeout);
}

TEST(TcpClient, WritingToAClosedPeerFailsWithoutSigpipe) {
    Listener listener;
    TcpClient client;
    client.Connect("127.0.0.1", listener.Port(), 2s);
    listener.Accept().Close();
    // Once the peer's reset is in, a send reports EPIPE, which would raise SIGPIPE and kill the
    // test program if the client let it.
    std::string chunk(64 * 1024, 'w');
    std::optional<SocketErrorKind> failure;
    for (int i = 0; i < 64 && !failure; ++i) failure = FailureOf([&] { client.Write(chunk, 2s); });
    EXPECT_EQ(failure, SocketErrorKind::Io);
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClient, UsingAClosedClientIsACallersBug) {
    TcpClient client;
    EXPECT_THROW(client.Write("x"), InvalidOperationError);
    EXPECT_THROW(client.ReadToEnd(1s, 1), InvalidOperationError);
    client.Close();  // closing twice is harmless
}

TEST(TcpClient, NoPathLeaksADescriptor) {
    const int before = CountOpenFds();
    {
        Listener listener;
        {
            // Closed by its destructor while connected, and by move assignment over a connected one.
            TcpClient a;
            a.Connect("127.0.0.1", listener.Port(), 2s);
            TcpClient b;
            b.Connect("127.0.0.1", listener.Port(), 2s);
            a = std::move(b);
            EXPECT_TRUE(a.IsOpen());
            EXPECT_FALSE(b.IsOpen());
            TcpClient c(std::move(a));
            EXPECT_TRUE(c.IsOpen());
            c.Connect("127.0.0.1", listener.Port(), 2s);  // reconnecting closes the previous socket
        }
        while (listener.Accept(0ms).IsOpen()) {
        }
        {
            TcpClient client;
            client.Connect("127.0.0.1", listener.Port(), 2s);
            Socket s = listener.Accept();
            s.SendAll(std::string(100, 'x'));
            s.Close();
            EXPECT_EQ(FailureOf([&] { client.ReadToEnd(1s, 10); }), SocketErrorKind::TooLarge);
        }
        {
            TcpClient client;
            client.Connect("127.0.0.1", listener.Port(), 2s);
            Socket s = listener.Accept();
            EXPECT_EQ(FailureOf([&] { client.ReadToEnd(50ms, 10); }), SocketErrorKind::Timeout);
        }
        EXPECT_EQ(FailureOf([] {
                      TcpClient::Exchange({"127.0.0.1", ClosedPort(), "x", 1s, 1s, 1});
                  }),
                  SocketErrorKind::Refused);
        EXPECT_EQ(FailureOf([] {
                      TcpClient::Exchange({std::string(70, 'a') + ".invalid", 13, "", 1s, 1s, 1});
                  }),
                  SocketErrorKind::Resolve);
        ThreadedServer server([](Socket& s) { s.SendAll("ok"); });
        EXPECT_EQ(TcpClient::Exchange({"127.0.0.1", server.Port(), "", 2s, 2s, 16}).Data, "ok");
    }
    EXPECT_EQ(CountOpenFds(), before);
}

}  // namespace
}  // namespace engine
