/*
 * Lets a host feed items into a level-based collector and read its progress without knowing the
 * implementation. Permanent and temporary counts have separate calls, and additions name their
 * source.
 */
#pragma once
// Items collected towards levels.
#include <cstdint>
#include <string>

#include "velmora/Core/SequeneAction/SequeneEventControl.h"
#include "velmora/_Game/Monitize/ItemCollector/ItemCollectorAddedInfo.h"

namespace velmora::itemcollector {

class IItemCollector {
public:
    virtual ~IItemCollector() = default;

    virtual SequeneEventControl<ItemCollectorAddedInfo>& GetEventItemAdded() = 0;
    virtual void AddItem(std::int32_t count, const std::string& source) = 0;
    virtual std::int32_t GetTempItemCount() = 0;
    // Takes no source, unlike AddTempItemCount, because it replaces the count instead of reporting
    // an addition.
    virtual void SetTempItemCount(std::int32_t count) = 0;
    virtual void AddTempItemCount(std::int32_t count, const std::string& source) = 0;
    virtual std::int32_t GetTotalItemCollectedCount() = 0;
    virtual std::int32_t GetCurrentItemCount() = 0;
    virtual std::int32_t GetTargetItemCollected() = 0;
    virtual bool IsFinished() = 0;
};

}  // namespace velmora::itemcollector
