#pragma once
// The engine's debug log.
//
// Contract:
// - Four entry kinds: Info, Warning, Error, Exception. Every entry is written to stderr as one line
//   "[kind] text" unless a LogCapture is alive, in which case it is recorded there instead.
// - Exception entries carry the exception's (demangled) type name and its message:
//   "<type>: <message>".
// - Log calls never throw; they may be made at any time, before or after any world exists.
// - Captures nest: the innermost live capture receives the entries.
// - Trace entries are the framework's messages that are never written (the release flag off): Trace()
//   records one only while the innermost live capture was made with TakeTraces, and otherwise drops it
//   unseen, so tests can observe them and nothing reaches stderr. IsTracing() tells a caller whether
//   building the text is worth it.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Info, Warning, Error, Exception, Trace };

struct LogEntry {
    LogKind Kind;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e);
    static void Exception(std::exception_ptr e);
    static void Write(LogKind kind, std::string_view text);
    static void Trace(std::string_view text);
    static bool IsTracing();

    // "<demangled type>: <what()>" for an exception, the form Exception entries carry.
    static std::string Describe(const std::exception& e);
    static std::string Describe(std::exception_ptr e);
};

// Records every log entry written while it lives (tests use it to observe the log).
class LogCapture {
public:
    struct TakeTracesTag {};
    static constexpr TakeTracesTag TakeTraces{};

    LogCapture();
    // Records trace entries too (see the contract).
    explicit LogCapture(TakeTracesTag);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::size_t Count(LogKind kind) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogKind kind, std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> _entries;
    LogCapture* _outer;
    bool _takesTraces = false;
};

}  // namespace engine
