#pragma once
// Level progress as game code and panels see it, whatever class keeps it.
#include <cstdint>
#include <string>

#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora::leveldata {

class ILevelData {
public:
    virtual ~ILevelData() = default;

    virtual std::int32_t GetCurrentLevel() = 0;
    // No implementation provides it: implementations throw a not-implemented failure.
    virtual std::int32_t GetAssetLevel() = 0;
    virtual std::int32_t GetMaxLevelCount() = 0;
    // Advances one level; true when it advanced.
    virtual bool LevelUp(const std::string& source) = 0;
    // Whether LevelUp would advance.
    virtual bool CouldLevelUp() = 0;
    // Jumps to a level; true when it was set.
    virtual bool SetLevel(std::int32_t toLevel, const std::string& source) = 0;
    // Raised at a level-up.
    virtual SequeneEventControl<>& GetEventLevelUp() = 0;
    // Raised at every change of the level.
    virtual SequeneEventControl<>& GetEventLevelChange() = 0;
};

}  // namespace velmora::leveldata
