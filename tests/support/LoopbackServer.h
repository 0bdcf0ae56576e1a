#pragma once
// Loopback servers for the network client tests. Everything listens on 127.0.0.1 (or ::1) with a
// port the kernel picks, and every wait is bounded, so a broken client fails a test instead of
// hanging it. A test takes it all in with `using namespace enginetest;`, the chrono literals included.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace enginetest {

using namespace std::chrono_literals;

// Open descriptors of this process (the leak checks compare two counts).
inline int CountOpenFds() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.') ++count;
        ::closedir(dir);
    }
    return count - 1;  // the directory stream itself
}

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : _fd(fd) {}
    ~Socket() { Close(); }
    Socket(Socket&& o) noexcept : _fd(std::exchange(o._fd, -1)) {}
    Socket& operator=(Socket&& o) noexcept {
        if (this != &o) {
            Close();
            _fd = std::exchange(o._fd, -1);
        }
        return *this;
    }

    int Fd() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }

    void Close() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

    // Sends everything, waiting at most `timeout` in all; returns false when that was not possible.
    bool SendAll(std::string_view bytes, std::chrono::milliseconds timeout = 5s) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!bytes.empty()) {
            ssize_t n = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            if (!WaitFor(POLLOUT, deadline)) return false;
        }
        return true;
    }

    // Reads until `terminator` has arrived (or the peer closes, or the time is up); returns what was read.
    std::string ReadUntil(std::string_view terminator, std::chrono::milliseconds timeout = 5s) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string data;
        while (data.find(terminator) == std::string::npos) {
            char buffer[4096];
            ssize_t n = ::recv(_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n > 0) {
                data.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) break;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
            if (!WaitFor(POLLIN, deadline)) break;
        }
        return data;
    }

    // Waits until the peer has closed its side (or the time is up), discarding what it sends.
    bool WaitForPeerClose(std::chrono::milliseconds timeout = 5s) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            char buffer[4096];
            ssize_t n = ::recv(_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n == 0) return true;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return true;
            if (n < 0 && !WaitFor(POLLIN, deadline)) return false;
        }
    }

    bool WaitFor(short events, std::chrono::steady_clock::time_point deadline) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return false;
        pollfd p{_fd, events, 0};
        return ::poll(&p, 1, static_cast<int>(left.count())) > 0;
    }

private:
    int _fd = -1;
};

// A non-blocking listening socket on the loopback address with a kernel-chosen port.
class Listener {
public:
    explicit Listener(bool ipv6 = false, int backlog = 16) {
        _socket = Socket(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!_socket.IsOpen()) throw std::runtime_error("socket failed");
        int one = 1;
        ::setsockopt(_socket.Fd(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_storage addr{};
        socklen_t len = 0;
        if (ipv6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
            a->sin6_family = AF_INET6;
            a->sin6_addr = in6addr_loopback;
            len = sizeof(*a);
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&addr);
            a->sin_family = AF_INET;
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            len = sizeof(*a);
        }
        if (::bind(_socket.Fd(), reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(_socket.Fd(), backlog) != 0)
            throw std::runtime_error("bind/listen on loopback failed");
        len = sizeof(addr);
        ::getsockname(_socket.Fd(), reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ipv6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                     : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    }

    std::uint16_t Port() const { return _port; }
    int Fd() const { return _socket.Fd(); }

    // The next pending connection, waiting at most `timeout`; a closed Socket when none came.
    Socket Accept(std::chrono::milliseconds timeout = 5s) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int fd = ::accept4(_socket.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0) return Socket(fd);
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Socket();
            if (!_socket.WaitFor(POLLIN, deadline)) return Socket();
        }
    }

    // A connection if one is pending right now (for servers stepped from the test's own loop).
    Socket TryAccept() {
        return Socket(::accept4(_socket.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    }

private:
    Socket _socket;
    std::uint16_t _port = 0;
};

// A loopback port on which nothing listens: bound once by us, then released.
inline std::uint16_t ClosedPort() {
    Listener listener;
    return listener.Port();
}

// Serves one connection from a thread of the test (the clients under test start none): accepts
// within 5 s, hands the connection to `handler`, closes it. The destructor waits for the thread.
class ThreadedServer {
public:
    explicit ThreadedServer(std::function<void(Socket&)> handler) {
        _thread = std::thread([this, handler = std::move(handler)] {
            Socket connection = _listener.Accept();
            if (connection.IsOpen()) handler(connection);
        });
    }
    ~ThreadedServer() { _thread.join(); }
    ThreadedServer(const ThreadedServer&) = delete;
    ThreadedServer& operator=(const ThreadedServer&) = delete;

    std::uint16_t Port() const { return _listener.Port(); }

private:
    Listener _listener;
    std::thread _thread;
};

}  // namespace enginetest
