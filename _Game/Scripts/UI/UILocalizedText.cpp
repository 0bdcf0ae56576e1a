#include "_Game/Scripts/UI/UILocalizedText.h"

#include <cctype>

namespace game {

std::string UILocalizedText::Formatted() const {
    // One pass over the pattern, so an argument that itself reads like a placeholder stays as it is.
    std::string out;
    std::size_t i = 0;
    while (i < _format.size()) {
        if (_format[i] == '{') {
            std::size_t end = i + 1;
            while (end < _format.size() && std::isdigit(static_cast<unsigned char>(_format[end]))) ++end;
            if (end > i + 1 && end < _format.size() && _format[end] == '}' && end - i <= 10) {
                const std::size_t index = std::stoul(_format.substr(i + 1, end - i - 1));
                if (index < _arguments.size()) {
                    out += _arguments[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += _format[i++];
    }
    return out;
}

void UILocalizedText::RefreshString() {
    if (engine::Text* text = _text.Get()) text->SetText(Formatted());
}

}  // namespace game
