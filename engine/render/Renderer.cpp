#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

bool Renderer::IsVisible() const {
    return _enabled && IsAlive() && GetGameObject().ActiveInHierarchy();
}

void TrailRenderer::Clear() {
    _lastClearFrame = Time::FrameCount();
}

}  // namespace engine
