#include "engine/render/Renderer.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

bool Renderer::IsVisible() const {
    return _enabled && IsAlive() && GetGameObject().ActiveInHierarchy();
}

void TrailRenderer::Clear() {
    _lastClearFrame = Time::FrameCount();
}

void TrailRenderer::AuthoredFields(FieldList<TrailRenderer>& fields) {
    fields.Add<bool>("emitting", &TrailRenderer::SetEmitting).Add<bool>("enabled", &Renderer::SetEnabled);
}

}  // namespace engine
