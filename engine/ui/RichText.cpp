/*
 * Strips markup from a string and lays the remaining characters out as quads on one line. Setters
 * only mark the text changed and queue it once in the World's TextSystem, whose pass after the
 * late updates rebuilds it; ForceMeshUpdate rebuilds directly. Either way Rebuild clears the
 * changed mark, replaces characters, vertices and bounds, and then raises TextChanged, so handlers
 * see the finished mesh.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/scene/Authoring.h"
#include "engine/scene/World.h"

namespace engine {

// The live World's text-changed notification and the texts waiting for their rebuild.
struct TextSystem final : WorldSystem {
    explicit TextSystem(World& world) {
        world.AddFrameHook(FramePhase::AfterLateUpdate, [this] { Pass(); });
    }

    void Pass() {
        // A handler may change texts again: those join the next pass.
        std::swap(Pending, Running);
        for (const Handle<RichText>& h : Running)
            if (RichText* t = h.Get()) {
                // Cleared before the rebuild, so a handler that changes this same text can queue
                // it again; otherwise Queue would return early and the change would miss the next
                // pass.
                t->_queued = false;
                // A text already rebuilt by ForceMeshUpdate since it was queued is not rebuilt
                // twice.
                if (t->_changed) t->Rebuild();
            }
        Running.clear();
    }

    Event<RichText*> TextChanged;
    std::vector<Handle<RichText>> Pending;
    std::vector<Handle<RichText>> Running;
};

namespace {

constexpr std::array<std::string_view, 6> Tags = {"b", "i", "u", "s", "color", "size"};

// The length of the markup tag at s[i] ('<'), or 0 when what stands there is no tag.
std::size_t TagLength(std::string_view s, std::size_t i) {
    const std::size_t end = s.find('>', i);
    if (end == std::string_view::npos) return 0;
    std::string_view body = s.substr(i + 1, end - i - 1);
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    // Without '=' the position is npos and the whole body is the name. For "<color=red>" the name
    // is "color" and the length 11; "<3>" names no tag and stays visible text.
    const std::string_view name = body.substr(0, eq);
    if (std::find(Tags.begin(), Tags.end(), name) == Tags.end()) return 0;
    return end - i + 1;
}

// Decodes one UTF-8 code point at s[i], advancing i (a bad byte stands for itself).
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    // A sequence cut off by the end of the string yields its lead byte alone, so nothing is read
    // past the end.
    if (extra && i + extra >= s.size()) {
        extra = 0;
        c = b;
    }
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, U+00E9.
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + extra;
    return c;
}

}  // namespace

void RichText::AuthoredFields(FieldList<RichText>& fields) {
    fields.Add("text", &RichText::SetText).Add("fontSize", &RichText::SetFontSize);
}

Event<RichText*>& RichText::TextChanged() {
    return World::Require().GetSystem<TextSystem>().TextChanged;
}

void RichText::SetText(std::string text) {
    _text = std::move(text);
    SetHavePropertiesChanged(true);
}

void RichText::SetFontSize(float size) {
    // Written as a negation so that not-a-number is refused along with zero and negative sizes.
    if (!(size > 0)) return;
    _fontSize = size;
    SetHavePropertiesChanged(true);
}

void RichText::SetHavePropertiesChanged(bool changed) {
    _changed = changed;
    if (changed) Queue();
}

void RichText::Queue() {
    if (_queued) return;
    World* world = World::Current();
    if (!world) return;
    // Set only once a World is there to take the entry, so a change made without one does not
    // block later queuing.
    _queued = true;
    world->GetSystem<TextSystem>().Pending.emplace_back(this);
}

void RichText::ForceMeshUpdate() {
    Rebuild();
}

std::string RichText::ParsedText() const {
    std::string out;
    const std::string_view s = _text;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<')
            if (const std::size_t n = TagLength(s, i)) {
                i += n;
                continue;
            }
        out.push_back(s[i++]);
    }
    return out;
}

void RichText::Rebuild() {
    // Cleared first, so a change made by a TextChanged handler below stays marked.
    _changed = false;
    _characters.clear();
    _vertices.clear();
    const std::string_view s = _text;
    const float advance = _fontSize * 0.6f;
    const float bottom = -0.2f * _fontSize;
    const float top = 0.8f * _fontSize;
    float x = 0;
    bool any = false;
    _boundsMin = _boundsMax = Vector2{};
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<')
            if (const std::size_t n = TagLength(s, i)) {
                i += n;
                continue;
            }
        RichCharacterInfo info;
        info.Character = Decode(s, i);
        info.IsVisible = info.Character != U' ' && info.Character != U'\t' && info.Character != U'\n';
        // Combining marks sit on the character before them: they take no room of their own.
        const bool combining = info.Character >= 0x300 && info.Character <= 0x36F;
        const float step = combining ? 0 : advance;
        if (info.IsVisible) {
            // Four vertices per visible character: in "a b" the indices are 0, -1 for the space,
            // and 4.
            info.VertexIndex = static_cast<int>(_vertices.size());
            _vertices.push_back({x, bottom, 0});
            _vertices.push_back({x, top, 0});
            _vertices.push_back({x + step, top, 0});
            _vertices.push_back({x + step, bottom, 0});
            // The first visible character sets the bounds outright, since starting from zero would
            // count leading spaces. At font size 10, " a" spans x from 6 to 12.
            if (!any) {
                _boundsMin = {x, bottom};
                _boundsMax = {x + step, top};
                any = true;
            }
            _boundsMax = {std::max(_boundsMax.x, x + step), top};
        }
        _characters.push_back(info);
        x += step;
    }
    // With no World or no TextSystem the mesh is still built, but nothing is raised.
    if (World* world = World::Current())
        if (auto* system = world->FindSystem<TextSystem>()) system->TextChanged.Invoke(this);
}

void RichText::OnDestroy() {
    // The pass may still hold a handle to this text; with the mark cleared it will not rebuild it.
    _changed = false;
}

}  // namespace engine
