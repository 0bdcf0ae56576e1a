#pragma once
// A data asset that holds one pool.
//
// Authored fields (beyond SerializableScriptableObject's): "InitCount" (32-bit unsigned, 0 when
// absent). The template is a live object and cannot be named in a data file: its owner gives it with
// AbPool.InitPoolData or by setting AbPool.Prefab. The validation hook (OnValidate, run after a load)
// names the pool after the asset.
#include <cstdint>

#include "engine/data/Json.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Pool/AbPool.h"

namespace velmora {

template <typename T>
class AbPoolSO : public SerializableScriptableObject {
public:
    velmora::AbPool<T> AbPool;

    void ReadFields(const nlohmann::ordered_json& fields) override {
        SerializableScriptableObject::ReadFields(fields);
        std::uint32_t initCount = AbPool.InitCount;
        engine::Json::ReadField(fields, "InitCount", initCount);
        AbPool.InitCount = initCount;
    }

    void OnValidate() override { AbPool.Name = Name(); }
};

}  // namespace velmora
