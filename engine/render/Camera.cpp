#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main() {
    for (Camera* camera : FindObjectsOfType<Camera>(false))
        if (camera->IsEnabled() && camera->GetGameObject().Tag() == "MainCamera") return camera;
    return nullptr;
}

}  // namespace engine
