/*
 * Looks the main camera up afresh on each call: the first enabled one tagged MainCamera, else
 * null.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Camera* Camera::Main() {
    for (Camera* camera : FindObjectsOfType<Camera>(false))
        if (camera->IsEnabled() && camera->GetGameObject().Tag() == "MainCamera") return camera;
    return nullptr;
}

}  // namespace engine
