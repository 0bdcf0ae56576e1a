#pragma once
// Virtual cameras: poses with priorities that drive the main camera.
//
// Contract:
// - A VirtualCamera is live while it is enabled on an object active in hierarchy. Among the live
//   ones, the one with the highest Priority (default 10) leads; equal priorities go to the one that
//   became live (or changed priority) last.
// - Once per frame, after every LateUpdate (the AfterLateUpdate hooks), the main camera (Camera::Main)
//   takes the leading virtual camera's world position and rotation, and its field of view when the
//   virtual camera sets one (FieldOfView > 0). The change is a cut: no blend. With no live virtual
//   camera, or no main camera, nothing moves.
// - VirtualCameraDriver is the component on a camera's object through which the brain moves it: a
//   main camera whose object carries a disabled driver is left where it is (a low-cost mode that
//   holds the view); one with an enabled driver, or none, follows as above.
// - CameraBrain belongs to the live World (a world system); Leading() reads the leader at any time.
// - Authored fields (template files, see engine/scene/Authoring.h): "priority", "fieldOfView".
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

template <typename T>
class FieldList;

class VirtualCamera final : public Behaviour {
public:
    static void AuthoredFields(FieldList<VirtualCamera>& fields);
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    int _priority = 10;
    float _fieldOfView = 0;
    std::uint64_t _liveSince = 0;
};

class VirtualCameraDriver final : public Behaviour {};

class CameraBrain final : public WorldSystem {
public:
    explicit CameraBrain(World& world);
    static CameraBrain& Current() { return World::Require().GetSystem<CameraBrain>(); }

    // The leading live virtual camera, or nullptr.
    VirtualCamera* Leading() const;

private:
    friend class VirtualCamera;
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Apply();

    std::vector<VirtualCamera*> _live;
    std::uint64_t _sequence = 0;
};

}  // namespace engine
