#pragma once
// One line of a reward widget: the amount of one reward kind, shown as prefix + count + tail.
//
// Contract:
// - BelongTo() is the kind this child shows (it may be unset; it then matches a bundle entry without
//   a kind).
// - UpdateTxt(count) sets its text to the prefix, the count in decimal digits and the tail, joined
//   with nothing between them ("x" 25 "" gives "x25"). Without its text (never given, or destroyed)
//   it throws engine::MissingReferenceError.
// - Authoring setters are for the template that builds the object.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/Reward/CountRewardSO.h"

namespace velmora {

class UIRewardItemChildController : public engine::Behaviour {
public:
    const std::shared_ptr<CountRewardSO>& BelongTo() const { return _belongTo; }

    virtual void UpdateTxt(std::int32_t count);

    void SetBelongTo(std::shared_ptr<CountRewardSO> kind) { _belongTo = std::move(kind); }
    void SetCountTxt(engine::Text* text) { _countTxt = text; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    void SetTailfix(std::string tailfix) { _tailfix = std::move(tailfix); }

private:
    std::shared_ptr<CountRewardSO> _belongTo;
    engine::Handle<engine::Text> _countTxt;
    std::string _prefix;
    std::string _tailfix;
};

}  // namespace velmora
