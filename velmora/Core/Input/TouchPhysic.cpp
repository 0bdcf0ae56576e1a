/*
 * Keeps a per-World list of cameras with their query set-ups and, once a frame, turns the new
 * touches into lists of hit transforms. The static calls fill the list and Update, on a component
 * instance, works through it, so cameras registered before that component exists still count. The
 * query buffers belong to the instance, the results to the set-ups. A camera goes through AddCam
 * before AddEnv can name it.
 */
#include "velmora/Core/Input/TouchPhysic.h"

#include <algorithm>
#include <span>

#include "engine/core/Errors.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "velmora/Core/Input/TouchEvent.h"

namespace velmora {

struct TouchPhysic::Registry final : engine::WorldSystem {
    explicit Registry(engine::World&) {}
    std::vector<CamEntry> CamEnvInfo;
};

// AddCam is the caller that passes create and so needs a live World. The others pass false, where
// a missing World and a missing registry both give nullptr, which they treat like an empty list.
std::vector<TouchPhysic::CamEntry>* TouchPhysic::CamEnvInfo(bool create) {
    if (create) return &engine::World::Require().GetSystem<Registry>().CamEnvInfo;
    engine::World* world = engine::World::Current();
    Registry* registry = world ? world->FindSystem<Registry>() : nullptr;
    return registry ? &registry->CamEnvInfo : nullptr;
}

// The pointer leads into the vector, so it holds only until the next AddCam.
TouchPhysic::CamEntry* TouchPhysic::Find(engine::Camera* cam) {
    std::vector<CamEntry>* entries = CamEnvInfo(false);
    if (!entries) return nullptr;
    const engine::Handle<engine::Camera> key(cam);
    for (CamEntry& e : *entries)
        if (e.Cam == key) return &e;
    return nullptr;
}

void TouchPhysic::AddCam(engine::Camera* cam) {
    if (!cam || !cam->IsAlive()) throw engine::ArgumentNullError("Value cannot be null. Parameter name: cam");
    // Tested before the push, so a duplicate throws with the list unchanged.
    if (Find(cam)) throw engine::ArgumentError("An item with the same key has already been added.");
    CamEnvInfo(true)->push_back({engine::Handle<engine::Camera>(cam), {}});
}

void TouchPhysic::AddEnv(PhysicEnvType envType, bool frameInput, engine::Camera* cam) {
    CamEntry* entry = nullptr;
    if (!cam) {
        std::vector<CamEntry>* entries = CamEnvInfo(false);
        if (!entries || entries->empty()) throw engine::InvalidOperationError("No camera is registered.");
        entry = &entries->front();
    } else {
        entry = Find(cam);
        if (!entry) throw engine::KeyNotFoundError("The camera is not registered.");
    }
    TouchEnvInfo info;
    info.PhysicEnvType = envType;
    info.FrameInput = frameInput;
    entry->Envs.push_back(std::move(info));
}

TouchEnvInfo& TouchPhysic::GetDefaultTouchHitInfos() {
    std::vector<CamEntry>* entries = CamEnvInfo(false);
    if (!entries || entries->empty()) throw engine::InvalidOperationError("No camera is registered.");
    auto& envs = entries->front().Envs;
    if (envs.empty()) throw engine::ArgumentOutOfRangeError("The first camera has no set-up.");
    return envs.front();
}

void TouchPhysic::Update() {
    std::vector<CamEntry>* entries = CamEnvInfo(false);
    if (!entries) return;
    for (CamEntry& entry : *entries) {
        // The skip comes before the clear, so a destroyed camera's set-ups keep their last hits.
        if (!entry.Cam) continue;
        for (TouchEnvInfo& env : entry.Envs) {
            if (!env.FrameInput) continue;
            // Emptied before the touches are read, so a frame with no new touch ends with an empty
            // list.
            env.TouchHitInfos.clear();
            if (env.PhysicEnvType == PhysicEnvType::TwoD) {
                for (const engine::Touch& touch : TouchEvent::CurrentFrameTouches()) {
                    const engine::Ray ray = entry.Cam->ScreenPointToRay(touch.Position);
                    engine::Physics2D& physics = engine::Physics2D::Get();
                    // Room for every collider, so the query reports them all; it only grows.
                    _collider2ds.resize(std::max(_collider2ds.capacity(), physics.ColliderCount()));
                    // The span is built before this resize runs, so the query sees the full length
                    // and the vector is then cut to the hits. With 40 colliders and 3 hits, the
                    // first touch takes the size from 16 to 40 to 3, while the capacity stays at
                    // 40 or more.
                    _collider2ds.resize(physics.OverlapCircleAll({ray.Origin.x, ray.Origin.y}, 0.01f,
                                                                 std::span(_collider2ds)));
                    for (engine::Collider2D* c : _collider2ds)
                        env.TouchHitInfos.push_back(
                            TouchHitInfo{engine::Handle<engine::Transform>(&c->GetTransform()), touch});
                }
                continue;
            }
            if (env.PhysicEnvType != PhysicEnvType::ThreeD) continue;
            for (const engine::Touch& touch : TouchEvent::CurrentFrameTouches()) {
                const engine::Ray ray = entry.Cam->ScreenPointToRay(touch.Position);
                // The array is not cleared between touches, so only its first found slots belong
                // to this query; later ones may hold pointers from earlier queries.
                const std::size_t found = engine::PhysicsWorld::Get().OverlapCapsule(
                    ray.Origin, ray.GetPoint(1000), 0.01f, _colliders);
                // One record is made per touch and collider: two touches over the same two
                // colliders give four.
                for (std::size_t i = 0; i < found; ++i)
                    env.TouchHitInfos.push_back(TouchHitInfo{
                        engine::Handle<engine::Transform>(&_colliders[i]->GetTransform()), touch});
            }
        }
    }
}

}  // namespace velmora
