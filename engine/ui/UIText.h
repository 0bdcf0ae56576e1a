#pragma once
// UI texts.
//
// Contract:
// - A text is a graphic that shows a string (empty by default), kept as given (UTF-8). Its enabled
//   flag (Behaviour) says whether it is drawn. There is no layout: nothing measures the string.
#include <string>
#include <utility>

#include "engine/ui/UIGraphic.h"

namespace engine {

class Text final : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine
