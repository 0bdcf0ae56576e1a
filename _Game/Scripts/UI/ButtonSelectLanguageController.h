#pragma once
// One button of the loading screen's language panel.
//
// Rules:
// - At creation (Awake) it shows _inActive and hides _active.
// - ButtonTrigger() (bound to the button in the template) shows _active, hides _inActive and calls
//   SetLanguage(_language) on the one GameLoadingManager (inactive ones included); with none it
//   reports the missing screen as an error and does nothing more. The panel's other buttons keep
//   their looks.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
template <typename T>
class FieldList;
}  // namespace engine

namespace game {

class ButtonSelectLanguageController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<ButtonSelectLanguageController>& fields);

    void ButtonTrigger();
    const std::string& Language() const { return _language; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::GameObject> _active;
    engine::Handle<engine::GameObject> _inActive;
    std::string _language;
};

}  // namespace game
