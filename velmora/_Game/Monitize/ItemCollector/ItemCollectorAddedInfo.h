#pragma once
// What an item-collector event reports when items are added: the cause and the amount.
#include <cstdint>
#include <string>
#include <utility>

namespace velmora::itemcollector {

class ItemCollectorAddedInfo {
public:
    ItemCollectorAddedInfo(std::string source, std::int32_t count)
        : Source(std::move(source)), Count(count) {}

    std::string Source;
    std::int32_t Count;
};

}  // namespace velmora::itemcollector
