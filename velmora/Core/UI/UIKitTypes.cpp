/*
 * Fills the engine's registries with what authored UI content may refer to by name. Asset and
 * component types go in first, then the adaptive layout types through their own function, and last
 * the methods that events can call. Each entry ties a string to a C++ type or member function, so
 * this is the place where the names used in content meet the code.
 */
#include "velmora/Core/UI/UIKitTypes.h"

#include "engine/data/DataAsset.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/AuthoredEvent.h"
#include "engine/scene/Authoring.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISlider.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"
#include "velmora/Core/UI/AutoRegiesterCameraToCanvas.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/Core/UI/CurveWarpText.h"
#include "velmora/Core/UI/CustomHorizontalLayout.h"
#include "velmora/Core/UI/Demo/DemoUIController.h"
#include "velmora/Core/UI/EffectCallerSO.h"
#include "velmora/Core/UI/GameUIManager.h"
#include "velmora/Core/UI/ImageFillAmountDependency.h"
#include "velmora/Core/UI/ObjectCycleController.h"
#include "velmora/Core/UI/ProgressAttachComponent.h"
#include "velmora/Core/UI/SetColorGroup.h"
#include "velmora/Core/UI/Spin/UISpinController.h"
#include "velmora/Core/UI/UIPageController.h"
#include "velmora/Core/UI/UITextValueController.h"

namespace velmora {

void RegisterUIKitTypes() {
    using engine::ComponentRegistry;
    using engine::MethodRegistry;
    // The string is the lookup key and is independent of the C++ name: renaming the class leaves
    // content working, while changing the string breaks whatever refers to it.
    engine::AssetDatabase::RegisterType<EffectCallerSO>("EffectCallerSO");

    // The engine's layout and text components the kit's panels are made of.
    ComponentRegistry::Register<engine::RectTransform>("RectTransform");
    ComponentRegistry::Register<engine::ScrollRect>("ScrollRect");
    ComponentRegistry::Register<engine::RichText>("RichText");
    ComponentRegistry::Register<engine::LocalizedText>("LocalizedText");
    ComponentRegistry::Register<engine::Slider>("Slider");
    ComponentRegistry::Register<engine::CanvasGroup>("CanvasGroup");

    ComponentRegistry::Register<ButtonController>("ButtonController");
    // This class sits in the nested UI namespace, but its registered name leaves the namespace
    // out.
    ComponentRegistry::Register<UI::GameUIManager>("GameUIManager");
    // The spelling is part of the key, so it has to match the authored files letter for letter.
    ComponentRegistry::Register<AutoRegiesterCameraToCanvas>("AutoRegiesterCameraToCanvas");
    ComponentRegistry::Register<UIPageController>("UIPageController");
    ComponentRegistry::Register<SetColorGroup>("SetColorGroup");
    ComponentRegistry::Register<SetColorGroupIgnoreTag>("SetColorGroupIgnoreTag");
    ComponentRegistry::Register<ImageFillAmountDependency>("ImageFillAmountDependency");
    ComponentRegistry::Register<ProgressAttachComponent>("ProgressAttachComponent");
    ComponentRegistry::Register<CustomHorizontalLayout>("CustomHorizontalLayout");
    ComponentRegistry::Register<ObjectCycleController>("ObjectCycleController");
    ComponentRegistry::Register<UITextValueController>("UITextValueController");
    ComponentRegistry::Register<DemoUIController>("DemoUIController");
    ComponentRegistry::Register<CurveWarpText>("CurveWarpText");
    ComponentRegistry::Register<UISpinController>("UISpinController");
    // The adaptive types keep their own list; a new type of that group belongs there rather than
    // here.
    RegisterAdaptiveTypes();

    // A method entry repeats the component's name as registered above, followed by the method's
    // name. The compiler checks the member pointer but not the two strings, so a typing slip in
    // them shows up only when content is used.
    MethodRegistry::Register<ButtonController>("ButtonController", "ToActive", &ButtonController::ToActive);
    MethodRegistry::Register<ButtonController>("ButtonController", "ToInActive",
                                               &ButtonController::ToInActive);
    MethodRegistry::Register<SetColorGroup>("SetColorGroup", "SetColors", &SetColorGroup::SetColors);
    // The lower-case first letter follows the method's own name and is what events have to use.
    MethodRegistry::Register<SetColorGroup>("SetColorGroup", "resetColors", &SetColorGroup::resetColors);
    MethodRegistry::Register<ProgressAttachComponent>("ProgressAttachComponent", "Swap",
                                                      &ProgressAttachComponent::Swap);
    // UpdateText is overloaded, so the cast picks the overload; without it the address would be
    // ambiguous.
    MethodRegistry::Register<UITextValueController>(
        "UITextValueController", "UpdateText",
        static_cast<void (UITextValueController::*)(const std::string&)>(&UITextValueController::UpdateText));
    // The int overload needs a name of its own, since both overloads under "UpdateText" would
    // share one key.
    MethodRegistry::Register<UITextValueController>(
        "UITextValueController", "UpdateTextNumber",
        static_cast<void (UITextValueController::*)(int)>(&UITextValueController::UpdateText));
    MethodRegistry::Register<CurveWarpText>("CurveWarpText", "WarpText", &CurveWarpText::WarpText);
    MethodRegistry::Register<UISpinController>("UISpinController", "StartSpin", &UISpinController::StartSpin);
    MethodRegistry::Register<UISpinController>("UISpinController", "StopSpin", &UISpinController::StopSpin);
    MethodRegistry::Register<UISpinController>("UISpinController", "ApplyReward",
                                               &UISpinController::ApplyReward);
    MethodRegistry::Register<engine::LocalizedText>("LocalizedText", "RefreshString",
                                                    &engine::LocalizedText::RefreshString);
}

}  // namespace velmora
