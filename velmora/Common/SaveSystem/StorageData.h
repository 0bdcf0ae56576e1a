#pragma once
// Records for saving scene objects: where an object stands, which authored asset it was made from and
// any extra text it keeps. Plain data with public fields.
//
// TransformStorageData() is the identity placement (scale 1, 1, 1). The WorldObjData constructors build
// their placement from exactly what they are given: one given no scale stores a scale of (0, 0, 0), one
// given no rotation a rotation of (0, 0, 0).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace velmora::storagedata {

class TransformStorageData {
public:
    TransformStorageData() : Position(0, 0, 0), Rotation(0, 0, 0), Scale(1, 1, 1) {}
    TransformStorageData(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale)
        : Position(position), Rotation(rotation), Scale(scale) {}

    engine::Vector3 Position;
    engine::Vector3 Rotation;  // Euler angles in degrees
    engine::Vector3 Scale;
};

class AdditionalDataStorage {
public:
    AdditionalDataStorage() = default;
    explicit AdditionalDataStorage(std::string rawData) : RawData(std::move(rawData)) {}

    std::string RawData;
};

class NonWorldObjData {
public:
    NonWorldObjData() = default;
    NonWorldObjData(std::shared_ptr<SerializableScriptableObject> so,
                    AdditionalDataStorage additionalDataStorage)
        : ObjectSO(std::move(so)), AdditionalData(std::move(additionalDataStorage)) {}
    virtual ~NonWorldObjData() = default;

    std::shared_ptr<SerializableScriptableObject> ObjectSO;
    AdditionalDataStorage AdditionalData;
};

class WorldObjData : public NonWorldObjData {
public:
    WorldObjData(engine::Vector3 position, std::shared_ptr<SerializableScriptableObject> so)
        : WorldObjData(position, engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0), std::move(so)) {}
    WorldObjData(engine::Vector3 position, engine::Vector3 rotation,
                 std::shared_ptr<SerializableScriptableObject> so)
        : WorldObjData(position, rotation, engine::Vector3(0, 0, 0), std::move(so)) {}
    WorldObjData(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale,
                 std::shared_ptr<SerializableScriptableObject> so)
        : NonWorldObjData(std::move(so), AdditionalDataStorage()), TransformData(position, rotation, scale) {}
    WorldObjData(engine::Vector3 position, std::shared_ptr<SerializableScriptableObject> so,
                 AdditionalDataStorage additionalDataStorage)
        : NonWorldObjData(std::move(so), std::move(additionalDataStorage)),
          TransformData(position, engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)) {}
    WorldObjData(engine::Vector3 position, engine::Vector3 eulerAngle,
                 std::shared_ptr<SerializableScriptableObject> so,
                 AdditionalDataStorage additionalDataStorage)
        : NonWorldObjData(std::move(so), std::move(additionalDataStorage)),
          TransformData(position, eulerAngle, engine::Vector3(0, 0, 0)) {}

    TransformStorageData TransformData;
};

}  // namespace velmora::storagedata
