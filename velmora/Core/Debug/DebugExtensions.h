#pragma once
// The framework's one entry for log messages. Info messages are written only when the caller passes
// ignoreRelease = true; warnings, errors and exceptions are always written. The logging operations
// are static and work whether or not the "DebugExtension" object exists.
#include <concepts>
#include <exception>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace velmora {

namespace detail {
template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

class DebugExtensions : public engine::Behaviour {
public:
    class SphereDrawRequest {
    public:
        SphereDrawRequest(engine::Vector3 position, float radius, engine::Color color, float duration);
        // True once more than Duration seconds of scaled time have passed since construction.
        bool IsOutOfTime() const;

        engine::Vector3 Position;
        float Radius;
        engine::Color Color;
        float Duration;

    private:
        float _startTime;
    };

    template <typename T>
    static void Log(const T& mes, bool ignoreRelease = false) {
        if (ignoreRelease) WriteInfo(detail::ToText(mes));
    }
    template <typename T>
    static void LogWarming(const T& mes) {
        WriteWarning(detail::ToText(mes));
    }
    template <typename T>
    static void LogError(const T& mes) {
        WriteError(detail::ToText(mes));
    }
    static void LogException(const std::exception& exception);
    static void LogException(std::exception_ptr exception);

    // Caller information: left out, it is the calling site's line, function and file.
    static void LogCaller(int line, std::string_view memberName = "", std::string_view filePath = "");
    static void LogCaller(std::source_location where = std::source_location::current());
    static void LogErrorCaller(int line, std::string_view memberName = "", std::string_view filePath = "");
    static void LogErrorCaller(std::source_location where = std::source_location::current());

    static void DrawSphere(engine::Vector3 center, float radius, engine::Color color, float duration);

    // Before the first scene: makes sure one live "DebugExtension" object exists, kept across loads.
    static void OnFirstSceneLoaded();
    static void CheckNull();
    static DebugExtensions* Instance() { return _ins.Get(); }

private:
    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
    static std::string CallerText(int line, std::string_view memberName, std::string_view filePath);

    static inline engine::Handle<DebugExtensions> _ins;
};

}  // namespace velmora
