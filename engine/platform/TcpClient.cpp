/*
 * Builds blocking calls on a non-blocking socket: each operation tries the system call first and
 * waits in poll only when the socket is not ready. Connect, Write and ReadToEnd each turn their
 * time-out into one fixed deadline, which WaitFor checks on every round, so interruptions and
 * partial progress do not extend it. Socket failures go through Fail, which closes the client
 * before throwing. Exchange joins the three operations on a temporary client.
 */
#include "engine/platform/TcpClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Milliseconds left until the deadline, rounded up so poll never wakes just short of it.
int RemainingMs(Clock::time_point deadline) {
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    // A remainder of 0.3 ms becomes 1, so 0 is returned only once the deadline has passed, which
    // WaitFor relies on.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX));
}

Clock::time_point DeadlineAfter(std::chrono::milliseconds timeout) {
    // A negative time-out means "already expired"; a huge one must not overflow the clock.
    auto limit =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - Clock::now());
    // Half the limit leaves room for the clock moving on between the two now() calls. A time-out
    // of -5 ms is clamped to 0, so the first wait reports expiry.
    return Clock::now() + std::clamp(timeout, std::chrono::milliseconds::zero(), limit / 2);
}

// Waits for `events` on fd until the deadline. Returns the revents, or 0 when the deadline passed.
short WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        int ms = RemainingMs(deadline);
        if (ms == 0) return 0;
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, ms);
        if (n > 0) return p.revents;
        // POLLERR is non-zero, so callers do not mistake a failed poll for a passed deadline.
        if (n < 0 && errno != EINTR) return POLLERR;
        // n == 0 may come a little early on coarse clocks; the loop re-checks the deadline.
    }
}

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// Owns a socket during one connection attempt: leaving the loop body by continue, break or its end
// closes it. Release hands the descriptor on and leaves -1, so the destructor then does nothing.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

}  // namespace

TcpClient::~TcpClient() {
    Close();
}

TcpClient::TcpClient(TcpClient&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _peer(std::move(other._peer)) {}

TcpClient& TcpClient::operator=(TcpClient&& other) noexcept {
    if (this != &other) {
        Close();
        _fd = std::exchange(other._fd, -1);
        _peer = std::move(other._peer);
    }
    return *this;
}

void TcpClient::Close() noexcept {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

void TcpClient::Fail(SocketErrorKind kind, const std::string& message) {
    Close();
    throw SocketError(kind, message);
}

void TcpClient::Connect(std::string_view host, std::uint16_t port, std::chrono::milliseconds connectTimeout) {
    Close();
    _peer = std::string(host) + ":" + std::to_string(port);
    // The clock starts before name resolution. With 5000 ms allowed and a lookup that took 6000,
    // the loop's first check reports a time-out before any address is tried.
    auto deadline = DeadlineAfter(connectTimeout);

    // An empty name would make getaddrinfo pick a local address; a NUL would silently cut the name.
    if (host.empty() || host.find('\0') != std::string_view::npos)
        Fail(SocketErrorKind::Resolve, "cannot resolve an empty or malformed host name");

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* raw = nullptr;
    std::string hostText(host);
    std::string portText = std::to_string(port);
    int rc = ::getaddrinfo(hostText.c_str(), portText.c_str(), &hints, &raw);
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
    if (rc != 0 || !list) {
        std::string why = rc == EAI_SYSTEM ? ErrnoText(errno) : std::string(::gai_strerror(rc));
        Fail(SocketErrorKind::Resolve, "cannot resolve " + hostText + ": " + why);
    }

    // Only the last failure is reported: if the first address refuses and the second is
    // unreachable, the kind is Io.
    SocketErrorKind lastKind = SocketErrorKind::Io;
    std::string lastWhy = "no usable address";
    for (addrinfo* a = list.get(); a; a = a->ai_next) {
        if (RemainingMs(deadline) == 0) {
            lastKind = SocketErrorKind::Timeout;
            lastWhy = "timed out";
            break;
        }
        // The socket stays non-blocking after the connection is made, because Write and ReadToEnd
        // rely on EAGAIN to know when to wait.
        Fd fd(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (fd.Get() < 0) {
            lastKind = SocketErrorKind::Io;
            lastWhy = ErrnoText(errno);
            continue;
        }
        int error = 0;
        if (::connect(fd.Get(), a->ai_addr, a->ai_addrlen) != 0) error = errno;
        // An interrupted connect goes on in the background, so EINTR is awaited like EINPROGRESS
        // instead of calling connect again.
        if (error == EINPROGRESS || error == EINTR) {
            short revents = WaitFor(fd.Get(), POLLOUT, deadline);
            if (revents == 0) {
                lastKind = SocketErrorKind::Timeout;
                lastWhy = "timed out";
                break;  // the deadline covers every address; none is left for the rest
            }
            // A socket also turns writable when the connection fails; SO_ERROR holds the real
            // outcome and resets error to 0 on success.
            socklen_t len = sizeof(error);
            if (::getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
        }
        if (error == 0) {
            _fd = fd.Release();
            return;
        }
        lastKind = error == ECONNREFUSED ? SocketErrorKind::Refused : SocketErrorKind::Io;
        lastWhy = ErrnoText(error);
    }
    Fail(lastKind, "cannot connect to " + _peer + ": " + lastWhy);
}

void TcpClient::Write(std::string_view bytes, std::chrono::milliseconds writeTimeout) {
    if (_fd < 0) throw InvalidOperationError("TcpClient::Write on a closed client");
    auto deadline = DeadlineAfter(writeTimeout);
    while (!bytes.empty()) {
        ssize_t n = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        int error = n < 0 ? errno : EIO;
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            Fail(SocketErrorKind::Io, "write to " + _peer + " failed: " + ErrnoText(error));
        if (WaitFor(_fd, POLLOUT, deadline) == 0)
            Fail(SocketErrorKind::Timeout, "write to " + _peer + " timed out");
        // POLLERR / POLLHUP: the next send reports the reason.
    }
}

std::string TcpClient::ReadToEnd(std::chrono::milliseconds readTimeout, std::size_t maxBytes) {
    if (_fd < 0) throw InvalidOperationError("TcpClient::ReadToEnd on a closed client");
    auto deadline = DeadlineAfter(readTimeout);
    // Never ask for more than one byte past the cap: that byte is enough to know the reply is too large.
    std::size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    std::string data;
    char buffer[16 * 1024];
    for (;;) {
        // Here data holds at most maxBytes, so want is at least 1; a zero-length recv would return
        // 0 and look like the peer closing. With a cap of 10 and 10 bytes held, one more byte is
        // asked for.
        std::size_t want = std::min(sizeof(buffer), limit - data.size());
        ssize_t n = ::recv(_fd, buffer, want, 0);
        if (n > 0) {
            data.append(buffer, static_cast<std::size_t>(n));
            if (data.size() > maxBytes)
                Fail(SocketErrorKind::TooLarge,
                     "reply from " + _peer + " is larger than " + std::to_string(maxBytes) + " bytes");
            continue;
        }
        // The peer has closed its side, which is the normal end; the client still owns its
        // descriptor afterwards.
        if (n == 0) return data;
        int error = errno;
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            Fail(SocketErrorKind::Io, "read from " + _peer + " failed: " + ErrnoText(error));
        if (WaitFor(_fd, POLLIN, deadline) == 0)
            Fail(SocketErrorKind::Timeout, "read from " + _peer + " timed out");
    }
}

TcpResult TcpClient::Exchange(const TcpRequest& request) {
    // The client is local, so its destructor closes the socket on return and when a step throws.
    TcpClient client;
    client.Connect(request.Host, request.Port, request.ConnectTimeout);
    if (!request.Send.empty()) client.Write(request.Send, request.ReadTimeout);
    TcpResult result;
    result.Data = client.ReadToEnd(request.ReadTimeout, request.MaxBytes);
    return result;
}

}  // namespace engine
