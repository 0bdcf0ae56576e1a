/*
 * Declares how callers read and move a level and a stage within it without depending on the class
 * that keeps them.
 */
#pragma once
// Level progress split into stages.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/DataAsset.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora::leveldatav2 {

class ILevelDataV2 {
public:
    // Virtual, so deleting an implementation through this interface runs its own destructor.
    virtual ~ILevelDataV2() = default;

    // The authored data asset the levels come from.
    virtual std::shared_ptr<engine::DataAsset> GetAttachAsset() = 0;
    virtual std::int32_t GetCurrentLevel() = 0;
    virtual std::int32_t GetMaxLevelCount() = 0;
    // Unlike ILevelData, there is no CouldLevelUp to ask beforehand.
    virtual bool LevelUp(const std::string& source) = 0;
    virtual bool SetLevel(std::int32_t toLevel, const std::string& source) = 0;
    // Events are returned by reference, so an implementation must have one to hand out.
    virtual SequeneEventControl<>& GetEventLevelUp() = 0;
    virtual SequeneEventControl<>& GetEventLevelChange() = 0;
    virtual std::int32_t GetCurrentStage() = 0;
    virtual std::int32_t GetTargetStage() = 0;
    virtual bool NextStage() = 0;
    virtual void SetStage(std::int32_t stage) = 0;
    virtual SequeneEventControl<>& GetEventNextStage() = 0;
    virtual SequeneEventControl<>& GetEventChangeStage() = 0;
};

}  // namespace velmora::leveldatav2
