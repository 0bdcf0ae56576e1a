/*
 * Runs one HTTP transfer through a libcurl easy handle inside a private multi handle, so that it
 * can advance in small non-blocking steps. HttpRequest checks the caller's input and the order of
 * calls, while its heap-held State owns the handles and the growing response. Send sets up the
 * handles and takes the first step; Poll and Perform repeat the step, during which libcurl hands
 * headers and body to the callbacks. A transfer's end, good or bad, passes through Finish, which
 * fixes the outcome, marks the request done and frees the handles.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Errors.h"

namespace engine {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal walks b for the length of a and would read past a
    // shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// libcurl's global state is set up once for the whole run and kept until exit: tearing it down
// while a static request might still live would be worse than leaving it.
CURLcode GlobalInit() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const HttpHeader& h : Headers)
        if (EqualsIgnoreCase(h.Name, name)) return h.Value;
    return std::nullopt;
}

// libcurl is given raw pointers to this object and its ErrorBuffer, so it must keep its address
// during a transfer. Living behind a unique_ptr, it stays put when the HttpRequest is moved.
struct HttpRequest::State {
    HttpMethod Method;
    std::string Url;
    std::vector<HttpHeader> RequestHeaders;
    std::chrono::milliseconds Timeout = DefaultTimeout;
    std::size_t MaxBodyBytes = DefaultMaxBodyBytes;

    bool Sent = false;
    bool Done = false;
    bool BodyTooLarge = false;
    HttpResponse Response;

    CURLM* Multi = nullptr;
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    ~State() { ReleaseTransfer(); }

    // Order matters: the easy handle leaves the multi handle before either is cleaned up, and the
    // header list goes last because libcurl uses it without copying. Nulling the pointers makes a
    // second call harmless, such as the destructor's after Finish.
    void ReleaseTransfer() {
        if (Multi && Easy) curl_multi_remove_handle(Multi, Easy);
        if (Easy) curl_easy_cleanup(Easy);
        if (Multi) curl_multi_cleanup(Multi);
        if (HeaderList) curl_slist_free_all(HeaderList);
        Easy = nullptr;
        Multi = nullptr;
        HeaderList = nullptr;
    }

    // The status must be read before ReleaseTransfer destroys the easy handle. On failure the
    // whole response is replaced, so headers and body collected so far are dropped before the
    // error is stored.
    void Finish(const std::string& error) {
        if (error.empty() && Easy) curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &Response.StatusCode);
        if (!error.empty()) Response = HttpResponse{};
        Response.Error = error;
        Done = true;
        ReleaseTransfer();
    }

    void Finish(CURLcode code) {
        if (code == CURLE_OK) return Finish(std::string());
        std::string error = curl_easy_strerror(code);
        if (BodyTooLarge)
            error = "response body larger than " + std::to_string(MaxBodyBytes) + " bytes";
        else if (ErrorBuffer[0] != '\0')
            error += std::string(": ") + ErrorBuffer;
        Finish(error);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        std::size_t n = size * count;
        // Subtracting from the cap avoids the overflow that adding n to the body size could cause.
        // With a cap of 10 and 8 bytes held, 2 remain: a chunk of 3 is refused, one of 2 is kept.
        if (n > self->MaxBodyBytes - std::min(self->MaxBodyBytes, self->Response.Body.size())) {
            self->BodyTooLarge = true;
            return 0;  // any short count makes libcurl abort the transfer
        }
        self->Response.Body.append(data, n);
        return n;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        std::size_t n = size * count;
        std::string_view raw(data, n);
        std::string_view line = raw;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        auto& headers = self->Response.Headers;
        if (line.substr(0, 5) == "HTTP/") {
            // A new status line: an interim (1xx) reply's headers do not belong to the final one.
            headers.clear();
        } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            if (!headers.empty()) {  // an obsolete folded continuation of the previous header
                std::string_view more = Trim(line);
                if (!more.empty()) {
                    // A stored value of "1" followed by the line " 2" becomes "1 2"; an empty
                    // stored value gets no leading space.
                    if (!headers.back().Value.empty()) headers.back().Value += ' ';
                    headers.back().Value += more;
                }
            }
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            // Splits at the first colon, so "Host: a:80" keeps "a:80" as its value. Lines with no
            // name before the colon, and the empty line that ends the headers, add nothing.
            headers.push_back(
                {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        }
        return n;
    }

    // Returns an error text, empty when the transfer was set up.
    std::string Start() {
        if (GlobalInit() != CURLE_OK) return "libcurl could not be initialised";
        Easy = curl_easy_init();
        Multi = curl_multi_init();
        if (!Easy || !Multi) return "libcurl could not create a transfer";
        for (const HttpHeader& h : RequestHeaders) {
            // "Name;" is libcurl's way to send a header with an empty value ("Name:" would remove it).
            std::string line = h.Value.empty() ? h.Name + ";" : h.Name + ": " + h.Value;
            // curl_slist_append returns null on failure and leaves the old list intact, so
            // HeaderList is overwritten only on success and ReleaseTransfer can still free it.
            curl_slist* next = curl_slist_append(HeaderList, line.c_str());
            if (!next) return "out of memory building the request headers";
            HeaderList = next;
        }
        CURLcode c = CURLE_OK;
        // The first failing option sticks in c and the later ones are skipped, so one check after
        // the list reports the original cause.
        auto set = [&](CURLoption option, auto value) {
            if (c == CURLE_OK) c = curl_easy_setopt(Easy, option, value);
        };
        set(CURLOPT_URL, Url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        if (Method == HttpMethod::Head)
            set(CURLOPT_NOBODY, 1L);
        else
            set(CURLOPT_HTTPGET, 1L);
        // Caps the time-out at 2^31 - 1 ms so that it fits a 32-bit long. SetTimeout refuses zero,
        // which libcurl would take as no limit.
        long ms = static_cast<long>(std::min<std::chrono::milliseconds::rep>(Timeout.count(), 0x7fffffff));
        set(CURLOPT_TIMEOUT_MS, ms);
        set(CURLOPT_CONNECTTIMEOUT_MS, ms);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_ERRORBUFFER, ErrorBuffer);
        set(CURLOPT_WRITEFUNCTION, &State::OnBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_HEADERFUNCTION, &State::OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(this));
        if (HeaderList) set(CURLOPT_HTTPHEADER, HeaderList);
        if (c != CURLE_OK) return std::string("cannot set up the request: ") + curl_easy_strerror(c);
        if (CURLMcode m = curl_multi_add_handle(Multi, Easy); m != CURLM_OK)
            return std::string("cannot start the transfer: ") + curl_multi_strerror(m);
        return {};
    }

    void Step() {
        if (!Sent || Done) return;
        int running = 0;
        if (CURLMcode m = curl_multi_perform(Multi, &running); m != CURLM_OK)
            return Finish(std::string("transfer failed: ") + curl_multi_strerror(m));
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi, &queued)) {
            // The result is copied into the argument before Finish frees the handles, which also
            // invalidates msg; returning at once keeps the loop from using the null Multi.
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == Easy) return Finish(msg->data.result);
        }
    }
};

HttpRequest::HttpRequest(HttpMethod method, std::string url) : _state(std::make_unique<State>()) {
    GlobalInit();
    _state->Method = method;
    _state->Url = std::move(url);
}

HttpRequest::~HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;

HttpRequest::State& HttpRequest::Require() const {
    if (!_state) throw InvalidOperationError("HttpRequest used after being moved from");
    return *_state;
}

HttpRequest& HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    State& s = Require();
    if (s.Sent) throw InvalidOperationError("HttpRequest::SetHeader after Send");
    // The explicit length of 6 keeps the NUL in the set; a plain C string would end there.
    if (name.empty() || name.find_first_of(std::string_view(":\r\n\0 \t", 6)) != std::string_view::npos)
        throw ArgumentError("invalid HTTP header name");
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw ArgumentError("invalid HTTP header value");
    // Trimming comes after the check, so a value ending in a line break is refused, not quietly
    // shortened.
    value = Trim(value);
    for (HttpHeader& h : s.RequestHeaders) {
        if (EqualsIgnoreCase(h.Name, name)) {
            h.Value = std::string(value);
            return *this;
        }
    }
    s.RequestHeaders.push_back({std::string(name), std::string(value)});
    return *this;
}

HttpRequest& HttpRequest::SetTimeout(std::chrono::milliseconds timeout) {
    State& s = Require();
    if (s.Sent) throw InvalidOperationError("HttpRequest::SetTimeout after Send");
    if (timeout <= std::chrono::milliseconds::zero()) throw ArgumentError("HTTP time-out must be positive");
    s.Timeout = timeout;
    return *this;
}

HttpRequest& HttpRequest::SetMaxBodyBytes(std::size_t maxBytes) {
    State& s = Require();
    if (s.Sent) throw InvalidOperationError("HttpRequest::SetMaxBodyBytes after Send");
    s.MaxBodyBytes = maxBytes;
    return *this;
}

void HttpRequest::Send() {
    State& s = Require();
    if (s.Sent) throw InvalidOperationError("HttpRequest::Send called twice");
    // Sent is set before Start so that a set-up failure still ends as a finished request with its
    // text in Result(), not as an exception. Step also needs the flag.
    s.Sent = true;
    if (std::string error = s.Start(); !error.empty()) return s.Finish(error);
    s.Step();
}

void HttpRequest::Poll() {
    Require().Step();
}

bool HttpRequest::IsSent() const {
    return Require().Sent;
}

bool HttpRequest::IsDone() const {
    return Require().Done;
}

const HttpResponse& HttpRequest::Result() const {
    const State& s = Require();
    if (!s.Done) throw InvalidOperationError("HttpRequest::Result before the transfer is done");
    return s.Response;
}

const HttpResponse& HttpRequest::Perform() {
    State& s = Require();
    if (!s.Sent) Send();
    // A Send that failed in set-up has already set Done and freed Multi; the loop is then skipped,
    // so curl_multi_poll does not get the null handle.
    while (!s.Done) {
        // Sleeps in the kernel until a socket is ready or libcurl's next time-out is due; the
        // request's own time-out guarantees the loop ends.
        if (CURLMcode m = curl_multi_poll(s.Multi, nullptr, 0, 100, nullptr); m != CURLM_OK)
            s.Finish(std::string("transfer failed: ") + curl_multi_strerror(m));
        else
            s.Step();
    }
    return s.Response;
}

HttpMethod HttpRequest::Method() const {
    return Require().Method;
}

const std::string& HttpRequest::Url() const {
    return Require().Url;
}

}  // namespace engine
