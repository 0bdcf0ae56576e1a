#pragma once
// Objects that keep a snapshot of their progress, refreshed on request.
namespace velmora {

class ISnapShotData {
public:
    virtual ~ISnapShotData() = default;

    virtual void BakeSnapShotData() = 0;
};

}  // namespace velmora
