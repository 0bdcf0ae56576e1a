#pragma once
// An authored asset that can set itself up again from a saved scene-object record.
#include <cstdint>

#include "velmora/Common/SaveSystem/StorageData.h"

namespace velmora::storagedata {

class IWorldObjAssetSO {
public:
    virtual ~IWorldObjAssetSO() = default;
    virtual std::int32_t GetPriority() = 0;
    virtual void SetupWorldObjectAsset(WorldObjData& worldObjData) = 0;
};

}  // namespace velmora::storagedata
