/*
 * Routes log entries either to stderr or into the innermost live LogCapture, and turns exceptions
 * into readable text. The entry methods hand over to Write, which looks at gCapture to choose the
 * destination. Captures form a stack: each constructor saves the current head in _outer and
 * installs itself, and the destructor puts the saved one back, so they must be destroyed in
 * reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {
LogCapture* gCapture = nullptr;

const char* KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info:
            return "info";
        case LogKind::Warning:
            return "warning";
        case LogKind::Error:
            return "error";
        case LogKind::Exception:
            return "exception";
        case LogKind::Trace:
            return "trace";
    }
    return "?";
}

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free has to be the deleter; on failure the
    // raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}
}  // namespace

void Log::Write(LogKind kind, std::string_view text) {
    try {
        if (gCapture) {
            gCapture->_entries.push_back({kind, std::string(text)});
            return;
        }
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", KindName(kind), static_cast<int>(text.size()), text.data());
    } catch (...) {
        // Logging must never take the caller down (out of memory while recording, for instance).
    }
}

void Log::Trace(std::string_view text) {
    if (IsTracing()) Write(LogKind::Trace, text);
}
bool Log::IsTracing() {
    return gCapture && gCapture->_takesTraces;
}

void Log::Info(std::string_view text) {
    Write(LogKind::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogKind::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogKind::Error, text);
}
void Log::Exception(const std::exception& e) {
    Write(LogKind::Exception, Describe(e));
}
void Log::Exception(std::exception_ptr e) {
    Write(LogKind::Exception, Describe(e));
}

std::string Log::Describe(const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what();
}

std::string Log::Describe(std::exception_ptr e) {
    if (!e) return "unknown exception: (none)";
    try {
        // Rethrowing is how the object behind the pointer is reached, so that the handlers can
        // sort it by type.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return Describe(ex);
    } catch (...) {
        // Works only while an exception is being handled; for a thrown int the result is "int:
        // (not a std::exception)".
        const std::type_info* t = abi::__cxa_current_exception_type();
        return (t ? Demangle(t->name()) : std::string("unknown exception")) + ": (not a std::exception)";
    }
}

LogCapture::LogCapture() : _outer(gCapture) {
    gCapture = this;
}
LogCapture::LogCapture(TakeTracesTag) : _outer(gCapture), _takesTraces(true) {
    gCapture = this;
}
LogCapture::~LogCapture() {
    gCapture = _outer;
}

std::size_t LogCapture::Count(LogKind kind) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : _entries) n += e.Kind == kind;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.Text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogKind kind, std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.Kind == kind && e.Text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
