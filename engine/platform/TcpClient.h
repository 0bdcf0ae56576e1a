#pragma once
// A blocking TCP client for short request/reply exchanges (a time server, a line-based service).
//
// Contract:
// - Everything runs on the calling thread and blocks it; no thread is started.
// - Connect(host, port, connectTimeout): the host is a name or a numeric IPv4/IPv6 address, resolved
//   with the system resolver (getaddrinfo, both families). The addresses are tried in the resolver's
//   order until one accepts; connectTimeout is one deadline for all attempts together. Name
//   resolution itself is bounded by the system resolver's own time-outs, not by connectTimeout.
//   Connecting an open client closes its current connection first.
// - Write(bytes, writeTimeout) sends every byte or fails; writeTimeout is a deadline for the whole
//   write. Writing to a connection the peer has closed fails with Io; it never raises SIGPIPE.
// - ReadToEnd(readTimeout, maxBytes) reads until the peer closes its side and returns everything
//   read. readTimeout is a deadline for the whole read, not a per-chunk idle time, so a peer that
//   trickles bytes cannot hold the caller past it. Reading more than maxBytes fails with TooLarge
//   as soon as byte maxBytes + 1 arrives; exactly maxBytes is accepted.
// - Every failure throws SocketError with its Kind:
//     Resolve  - the host name did not resolve (or is empty);
//     Refused  - the last address tried refused the connection;
//     Timeout  - a connect, write or read deadline passed;
//     TooLarge - the reply exceeded maxBytes;
//     Io       - anything else the socket reported (reset, unreachable network, ...).
//   A failed operation returns no data: bytes read before a Timeout or TooLarge are discarded.
//   After any SocketError the client is closed.
// - The socket is owned by the client: Close() and the destructor release it, so no descriptor
//   outlives its client on any path. Close() on a closed client does nothing.
// - Write or ReadToEnd on a client that is not connected throws InvalidOperationError (a caller's bug).
// - Exchange(request) connects, writes request.Send (when not empty), reads to the end and closes,
//   with the same failures; the write is bounded by request.ReadTimeout as well.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"

namespace engine {

enum class SocketErrorKind { Resolve, Refused, Timeout, TooLarge, Io };

class SocketError : public Exception {
public:
    SocketError(SocketErrorKind kind, const std::string& message) : Exception(message), _kind(kind) {}
    SocketErrorKind Kind() const noexcept { return _kind; }

private:
    SocketErrorKind _kind;
};

struct TcpRequest {
    std::string Host;
    std::uint16_t Port = 0;
    std::string Send;  // written once connected; nothing is written when empty
    std::chrono::milliseconds ConnectTimeout{5000};
    std::chrono::milliseconds ReadTimeout{5000};
    std::size_t MaxBytes = 64 * 1024;
};

struct TcpResult {
    std::string Data;  // everything the server sent before closing
};

class TcpClient {
public:
    TcpClient() noexcept = default;
    ~TcpClient();
    TcpClient(TcpClient&& other) noexcept;
    TcpClient& operator=(TcpClient&& other) noexcept;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void Connect(std::string_view host, std::uint16_t port, std::chrono::milliseconds connectTimeout);
    void Write(std::string_view bytes, std::chrono::milliseconds writeTimeout = std::chrono::seconds(5));
    std::string ReadToEnd(std::chrono::milliseconds readTimeout, std::size_t maxBytes);
    void Close() noexcept;
    bool IsOpen() const noexcept { return _fd >= 0; }

    static TcpResult Exchange(const TcpRequest& request);

private:
    [[noreturn]] void Fail(SocketErrorKind kind, const std::string& message);

    int _fd = -1;
    std::string _peer;  // "host:port", for messages
};

}  // namespace engine
