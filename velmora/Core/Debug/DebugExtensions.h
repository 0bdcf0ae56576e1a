#pragma once
// The framework's one entry for log messages (engine::Log is the sink).
//
// Contract:
// - Info messages are written only when the caller passes ignoreRelease = true; no build type or
//   setting takes part. One passed without the flag is a trace: a test's log capture may take it
//   (engine/core/Log.h), otherwise it is dropped. Warnings (LogWarming), errors and exceptions are
//   always written. A message is any value with a text form (a string, or anything std::ostream can
//   print).
// - The logging operations are static and work whether or not the "DebugExtension" object exists.
//   OnFirstSceneLoaded (a start-up hook for BeforeFirstScene) runs CheckNull, which creates the object
//   "DebugExtension" carrying the instance, kept across scene loads, unless a live one exists.
// - DrawSphere does nothing.
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"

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
        if (ignoreRelease)
            WriteInfo(detail::ToText(mes));
        else if (IsTracing())
            WriteTrace(detail::ToText(mes));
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

    // "{line} :: {memberName} :: {filePath}": LogCaller builds it and passes it to Log without the
    // release flag (so it is not written), LogErrorCaller writes it as an error. An argument left out
    // is the calling site's: its line, the calling function's own name ("Init", no class or
    // signature) and its source file's path.
    static void LogCaller(int line = __builtin_LINE(), std::string_view memberName = __builtin_FUNCTION(),
                          std::string_view filePath = __builtin_FILE());
    static void LogErrorCaller(int line = __builtin_LINE(),
                               std::string_view memberName = __builtin_FUNCTION(),
                               std::string_view filePath = __builtin_FILE());

    static void DrawSphere(engine::Vector3 center, float radius, engine::Color color, float duration);

    // Before the first scene: makes sure one live "DebugExtension" object exists, kept across loads.
    static void OnFirstSceneLoaded();
    static void CheckNull();
    static DebugExtensions* Instance() { return _ins.Get(); }

private:
    static void WriteInfo(const std::string& text);
    static bool IsTracing();
    static void WriteTrace(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
    static std::string CallerText(int line, std::string_view memberName, std::string_view filePath);

    static inline engine::WorldHandle<DebugExtensions> _ins;
};

}  // namespace velmora
