#pragma once
// A recording back end for the analytics facade (velmora::Anal), for tests of what the game sends.
//
// - Attach() binds it to the current World's facade when that facade is not bound yet (a new World),
//   forgetting what it recorded in an earlier World; the facade's replay hands it every event queued
//   so far. When the facade is already bound it changes nothing.
// - Sent() lists the delivered events in order, each with its cleaned parameters; Sent(name) those of
//   one name. Attach() is called by both, so a test may ask at any time.
// - Field(key) is the text of a text parameter, "" for any other kind or a missing key; Number(key)
//   the double of a floating-point parameter (0 otherwise).
#include <string>
#include <variant>
#include <vector>

#include "velmora/_Game/Anal/Anal.h"

namespace testsupport {

class AnalRecorder {
public:
    struct Event {
        std::string Name;
        velmora::Anal::ParameterList Parameters;

        std::string Field(const std::string& key) const {
            for (const auto& p : Parameters)
                if (p.Key == key)
                    if (const auto* text = std::get_if<std::string>(&p.Value)) return *text;
            return {};
        }
        double Number(const std::string& key) const {
            for (const auto& p : Parameters)
                if (p.Key == key)
                    if (const auto* number = std::get_if<double>(&p.Value)) return *number;
            return 0;
        }
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            for (const auto& p : Parameters) keys.push_back(p.Key);
            return keys;
        }
    };

    void Attach() {
        if (velmora::Anal::IsBinded()) return;
        _sent.clear();
        velmora::Anal::Bind("Test",
                            [this](const std::string& name, const velmora::Anal::ParameterList& list) {
                                _sent.push_back({name, list});
                            });
    }

    const std::vector<Event>& Sent() {
        Attach();
        return _sent;
    }
    std::vector<Event> Sent(const std::string& name) {
        std::vector<Event> out;
        for (const Event& e : Sent())
            if (e.Name == name) out.push_back(e);
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Event& e : Sent()) names.push_back(e.Name);
        return names;
    }

private:
    std::vector<Event> _sent;
};

}  // namespace testsupport
