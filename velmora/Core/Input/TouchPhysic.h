#pragma once
// Per-camera look-ups of the scene objects under the touches that began this frame.
//
// Contract:
// - Cameras are registered with AddCam, each with its query set-ups (AddEnv) in registration order.
//   Cameras are scene objects, so the registry belongs to their World: it lives in a world system
//   (see "World systems" in engine/scene/World.h), made by the first AddCam, and serves for the rest
//   of that World's run; it dies with the World, so the next World starts with no camera. Cameras
//   are held by weak handle: a destroyed camera's set-ups are skipped.
// - Every frame (Update, execution order -998: after TouchEvent, before the scene's other
//   behaviours), for every live registered camera and every set-up of it whose FrameInput holds, the
//   set-up's TouchHitInfos is emptied and refilled for TouchEvent::CurrentFrameTouches. A set-up with
//   FrameInput false keeps what it had.
// - A ThreeD set-up gets, for each touch new this frame, the objects of the 3D colliders (triggers
//   included, any layer) overlapping a capsule of radius 0.01 from the camera's ray origin under the
//   touch to the point 1000 units along that ray, at most 16 per touch, in the physics query's order.
// - A TwoD set-up gets, for each touch new this frame, the objects of every 2D collider (any layer)
//   overlapping a circle of radius 0.01 around the x and y of the camera's ray origin under the
//   touch, oldest collider first; each touch's query result replaces the last one (Collider2ds()).
// - AddCam of a camera already registered throws engine::ArgumentError; AddCam of a missing camera
//   throws engine::ArgumentNullError. AddEnv with no camera named uses the first registered camera and
//   throws engine::InvalidOperationError when none is registered; naming an unregistered camera throws
//   engine::KeyNotFoundError. GetDefaultTouchHitInfos throws engine::InvalidOperationError when no
//   camera is registered and engine::ArgumentOutOfRangeError when the first camera has no set-up.
// - The set-up it returns stays in place until the next AddCam or AddEnv, or the end of its World.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace velmora {

enum class PhysicEnvType { TwoD = 0, ThreeD = 1 };

struct TouchHitInfo {
    engine::Handle<engine::Transform> HitTf;
    engine::Touch BelongtoTouch;
};

struct TouchEnvInfo {
    velmora::PhysicEnvType PhysicEnvType = velmora::PhysicEnvType::TwoD;
    bool FrameInput = true;
    std::vector<TouchHitInfo> TouchHitInfos;
};

class TouchPhysic : public engine::Behaviour {
public:
    static void AddCam(engine::Camera* cam);
    static void AddEnv(PhysicEnvType envType, bool frameInput = true, engine::Camera* cam = nullptr);
    static TouchEnvInfo& GetDefaultTouchHitInfos();

    int ExecutionOrder() const override { return -998; }
    void Update() override;

    // The result of the last 2D query.
    const std::vector<engine::Collider2D*>& Collider2ds() const { return _collider2ds; }

private:
    struct CamEntry {
        engine::Handle<engine::Camera> Cam;
        std::vector<TouchEnvInfo> Envs;
    };
    struct Registry;
    // The live World's registry; nullptr when it has none (create: made on first use).
    static std::vector<CamEntry>* CamEnvInfo(bool create);
    static CamEntry* Find(engine::Camera* cam);

    // The result buffer of the 3D query: more colliders under one touch are not reported.
    std::array<engine::Collider*, 16> _colliders{};
    std::vector<engine::Collider2D*> _collider2ds = std::vector<engine::Collider2D*>(16, nullptr);
};

}  // namespace velmora
