/*
 * Joins head, value and tail once and writes the same string to whichever text targets are alive.
 */
#include "velmora/Core/UI/UITextValueController.h"

#include "engine/scene/Authoring.h"

void UITextValueController::AuthoredFields(engine::FieldList<UITextValueController>& fields) {
    // These strings are the field names in authored files and must stay matched to them.
    fields.Add("Head", &UITextValueController::Head)
        .Add("Tail", &UITextValueController::Tail)
        .Add("Text", &UITextValueController::Text)
        .Add("RichText", &UITextValueController::RichText);
}

void UITextValueController::UpdateText(const std::string& value) {
    const std::string shown = Head + value + Tail;
    if (engine::Text* t = Text.Get()) t->SetText(shown);
    if (engine::RichText* r = RichText.Get()) r->SetText(shown);
}
