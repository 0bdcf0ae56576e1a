/*
 * Hands the framework's messages to engine::Log and keeps one object alive to carry this
 * component. The header's templates turn a value into text and then call the Write functions here,
 * so the sink is named only in this source. Logging uses no instance, so it does not depend on
 * CheckNull having run.
 */
#include "velmora/Core/Debug/DebugExtensions.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace velmora {

DebugExtensions::SphereDrawRequest::SphereDrawRequest(engine::Vector3 position, float radius,
                                                      engine::Color color, float duration)
    : Position(position),
      Radius(radius),
      Color(color),
      Duration(duration),
      _startTime(engine::Time::GetTime()) {}

bool DebugExtensions::SphereDrawRequest::IsOutOfTime() const {
    // The comparison is strict: started at 5 with a Duration of 2, a request is still valid at 7
    // and out of time just after.
    return engine::Time::GetTime() - _startTime > Duration;
}

void DebugExtensions::WriteInfo(const std::string& text) {
    engine::Log::Info(text);
}
bool DebugExtensions::IsTracing() {
    return engine::Log::IsTracing();
}
void DebugExtensions::WriteTrace(const std::string& text) {
    engine::Log::Trace(text);
}
void DebugExtensions::WriteWarning(const std::string& text) {
    engine::Log::Warning(text);
}
void DebugExtensions::WriteError(const std::string& text) {
    engine::Log::Error(text);
}

void DebugExtensions::LogException(const std::exception& exception) {
    engine::Log::Exception(exception);
}
void DebugExtensions::LogException(std::exception_ptr exception) {
    engine::Log::Exception(exception);
}

std::string DebugExtensions::CallerText(int line, std::string_view memberName, std::string_view filePath) {
    return std::to_string(line) + " :: " + std::string(memberName) + " :: " + std::string(filePath);
}

void DebugExtensions::LogCaller(int line, std::string_view memberName, std::string_view filePath) {
    // The text is built before Log decides whether to drop it, so the call costs that work even
    // when nothing is tracing.
    Log(CallerText(line, memberName, filePath));
}
void DebugExtensions::LogErrorCaller(int line, std::string_view memberName, std::string_view filePath) {
    LogError(CallerText(line, memberName, filePath));
}

void DebugExtensions::DrawSphere(engine::Vector3, float, engine::Color, float) {}

void DebugExtensions::OnFirstSceneLoaded() {
    CheckNull();
}

void DebugExtensions::CheckNull() {
    // Makes repeated calls harmless: a second object is created only if the handle no longer finds
    // a live one.
    if (_ins) return;
    engine::GameObject& go = engine::GameObject::Create("DebugExtension");
    _ins = &go.AddComponent<DebugExtensions>();
    engine::DontDestroyOnLoad(go);
}

}  // namespace velmora
