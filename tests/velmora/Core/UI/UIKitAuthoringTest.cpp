/*
 * Builds a panel from a JSON template and checks that its authored events reach methods on other
 * objects of the same template. A click and a slider change both write to one label through
 * UITextValueController, which puts the head and tail around what it is given.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/ui/UISlider.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/Core/UI/UIKitTypes.h"
#include "velmora/Core/UI/UITextValueController.h"

namespace {

// A panel as a designer wires it: the button writes a word and the slider its value into labels
// of the same template, through authored calls.
const char* kPanel = R"({
  "template": "KitPanel",
  "root": {
    "children": [
      {"name": "Button", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "ButtonController", "fields": {"PointerClickedEvent": [
          {"object": "Label", "component": "UITextValueController", "method": "UpdateText", "argument": "go"}]}}]},
      {"name": "Slider", "components": [
        {"type": "Slider", "fields": {"maxValue": 10, "onValueChanged": [
          {"object": "Label", "component": "UITextValueController", "method": "UpdateTextNumber", "argument": 7}]}}]},
      {"name": "Label", "components": [{"type": "UITextValueController", "fields": {"Head": "[", "Tail": "]"}}]}
    ]
  }
})";

TEST(UIKitAuthoring, AuthoredButtonAndSliderEventsCallMethodsOfTheTemplate) {
    testsupport::TestWorld world;
    // Has to come before the template is read, as the component names in it are looked up among
    // the registered types.
    velmora::RegisterUIKitTypes();
    auto t = engine::TemplateFiles::Read(kPanel, "kit-panel.json");
    engine::GameObject& root = engine::Instantiate(t);
    auto* label = root.FindChild("Label")->GetComponent<UITextValueController>();
    // The template gives the label no text component, so one is added and assigned here before an
    // event tries to write to it.
    auto& text = root.FindChild("Label")->AddComponent<engine::Text>();
    label->Text = &text;
    root.FindChild("Button")->GetComponent<ButtonController>()->OnPointerClick({});
    EXPECT_EQ(text.GetText(), "[go]");
    root.FindChild("Slider")->GetComponent<engine::Slider>()->SetValue(3);
    // The slider was set to 3, but the call was authored with the argument 7, and the authored
    // argument is the one passed.
    EXPECT_EQ(text.GetText(), "[7]");
    engine::TemplateLibrary::Clear();
}

}  // namespace
