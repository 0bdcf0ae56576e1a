#pragma once
// A character's kiss sound, authored and unused: the character kind's sounds play instead.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class NPCAudioController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<NPCAudioController>& fields) {
        fields.Add("_kissSound", &NPCAudioController::_kissSound);
    }

private:
    std::shared_ptr<const engine::AudioClip> _kissSound;
};

}  // namespace game
