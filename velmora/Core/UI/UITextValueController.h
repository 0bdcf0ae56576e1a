#pragma once
// Writes a value between a fixed head and tail into a text.
//
// Contract:
// - UpdateText(string value): the text becomes Head + value + Tail; UpdateText(int value) the same
//   with the number in decimal digits (a minus sign for negatives). Head and Tail default to empty.
//   The text is "Text" (an engine Text) or "RichText" (a rich text); both are written when both are
//   set; without either nothing happens.
// - Authored fields: "Head", "Tail", "Text", "RichText" ({"object": path}).
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIText.h"

namespace engine {
template <typename T>
class FieldList;
}

class UITextValueController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<UITextValueController>& fields);

    std::string Head;
    std::string Tail;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::RichText> RichText;

    void UpdateText(const std::string& value);
    void UpdateText(int value) { UpdateText(std::to_string(value)); }
};
