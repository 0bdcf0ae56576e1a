#pragma once
// HTTP and HTTPS requests driven by polling from the main thread (libcurl underneath).
//
// Contract:
// - A request is built (method, URL, headers, time-out, body cap), then Send() starts the
//   transfer and returns at once. Poll() advances it without blocking; the program calls it once
//   a frame. IsDone() turns true exactly once the transfer has ended, successfully or not, and
//   from then on Result() holds the outcome. Every step runs inside Send() or Poll() (or
//   Perform()) on the caller's thread; no callback of this class runs anywhere else. Poll() before
//   Send() or after the transfer is done does nothing.
// - Perform() is the blocking form for tools and tests: it sends (if not yet sent) and waits until
//   the transfer is done, bounded by the request's time-out, then returns Result().
// - Only http:// and https:// URLs are accepted, redirects included; redirects are not followed
//   (a 3xx reply is the result). TLS peers are always verified against the system's CA store and
//   host name; there is no switch to turn that off.
// - The time-out bounds the whole transfer (resolve, connect, TLS, headers and body) and must be
//   positive. A body larger than the cap ends the transfer as a failure.
// - Result(): StatusCode is the final reply's status (0 if no reply arrived); Headers are the final
//   reply's header lines in arrival order (interim 1xx replies are dropped); Header(name) finds the
//   first header of that name, ignoring letter case, with surrounding blanks trimmed; Body is the
//   reply body (empty for HEAD). Error is empty when a reply was received in full and otherwise
//   says why the transfer failed (DNS, connect, TLS, time-out, body cap). An HTTP error status is
//   not a transfer failure: check IsSuccessStatus() for 2xx. A failed transfer carries no reply
//   (StatusCode 0, no headers, empty body), never a partial one.
// - Result() before IsDone(), Send() twice, or changing a request after Send() throw
//   InvalidOperationError. Header names and values holding CR, LF or NUL (or a name holding ':' or
//   a blank) and a time-out that is not positive are refused with ArgumentError, so a caller's
//   text cannot inject header lines.
// - Destroying a request at any point, mid-transfer included, aborts its transfer and releases its
//   connection; nothing of it runs afterwards. Requests are movable, not copyable; a moved-from
//   request may only be destroyed or assigned to (anything else throws InvalidOperationError).
// - Proxies named by the environment (http_proxy, https_proxy, all_proxy, no_proxy) are used as
//   libcurl uses them.
// - The process-wide libcurl set-up happens once, on the first request built.
// - Name resolution for host names (not for numeric addresses or "localhost") runs on libcurl's own
//   resolver thread; its result is picked up by Poll() on the caller's thread.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Head };

struct HttpHeader {
    std::string Name;
    std::string Value;
};

struct HttpResponse {
    long StatusCode = 0;
    std::vector<HttpHeader> Headers;
    std::string Body;
    std::string Error;

    bool Failed() const { return !Error.empty(); }
    bool IsSuccessStatus() const { return !Failed() && StatusCode >= 200 && StatusCode <= 299; }
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpRequest {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};
    static constexpr std::size_t DefaultMaxBodyBytes = 8 * 1024 * 1024;

    HttpRequest(HttpMethod method, std::string url);
    ~HttpRequest();
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    HttpRequest& SetHeader(std::string_view name, std::string_view value);
    HttpRequest& SetTimeout(std::chrono::milliseconds timeout);
    HttpRequest& SetMaxBodyBytes(std::size_t maxBytes);

    void Send();
    void Poll();
    bool IsSent() const;
    bool IsDone() const;
    const HttpResponse& Result() const;
    const HttpResponse& Perform();

    HttpMethod Method() const;
    const std::string& Url() const;

private:
    struct State;
    State& Require() const;
    std::unique_ptr<State> _state;
};

}  // namespace engine
