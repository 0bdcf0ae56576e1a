#pragma once
// An authored item asset with an order in which items are set up.
#include <cstdint>

namespace velmora::storagedata {

class IItemSetupPrioritySO {
public:
    virtual ~IItemSetupPrioritySO() = default;
    virtual std::int32_t GetItemSetupPriority() = 0;
};

}  // namespace velmora::storagedata
