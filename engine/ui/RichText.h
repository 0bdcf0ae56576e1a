#pragma once
// Rich texts: a string with markup tags, laid out into one quad per character whose vertices code
// can bend.
//
// Contract:
// - Markup: the tags <b>, <i>, <u>, <s>, <color=...>, <size=...> and their closing forms (</b>, ...)
//   are taken out of what is shown; any other '<' stands as written. Characters are the shown
//   UTF-8 code points, in order.
// - Mesh: ForceMeshUpdate() lays the characters out on one line from x = 0 with the baseline at
//   y = 0: each advances FontSize * 0.6 (a combining mark, U+0300 to U+036F, advances 0 and its quad
//   has no width); a visible character (not a space, tab or line break) gets
//   four vertices, bottom-left, top-left, top-right, bottom-right, from y = -0.2 * FontSize to
//   0.8 * FontSize across its advance. CharacterInfo(i) gives its code point, IsVisible, Baseline and
//   the index of its first vertex in Vertices(). Bounds() spans the visible characters' vertices
//   (zero when there are none).
// - Code may move the vertices (Vertices() is writable); UpdateVertexData() marks them as pushed to
//   what draws them (VertexPushes() counts pushes). ForceMeshUpdate() rebuilds them unbent.
// - Text changes: SetText marks the text changed (HavePropertiesChanged); the mesh is rebuilt at once
//   by ForceMeshUpdate, otherwise by the World's text pass after the late updates
//   (FramePhase::AfterLateUpdate) of the frame, for the texts changed since. Every rebuild raises the
//   live World's TextChanged(text) after the mesh is in place. SetHavePropertiesChanged(true) asks
//   for a rebuild the same way.
// - Ownership: TextChanged and the list of changed texts live in a world system (World.h); the
//   pass walks only the texts changed since the last pass, and a warm pass allocates nothing.
// - Authored fields: "text", "fontSize".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

template <typename T>
class FieldList;

struct RichCharacterInfo {
    char32_t Character = 0;
    bool IsVisible = false;
    float Baseline = 0;
    int VertexIndex = -1;
};

class RichText final : public Graphic {
public:
    static void AuthoredFields(FieldList<RichText>& fields);
    // Raised with the text whose mesh was rebuilt; belongs to the live World (needs one).
    static Event<RichText*>& TextChanged();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);

    bool HavePropertiesChanged() const { return _changed; }
    void SetHavePropertiesChanged(bool changed);
    void ForceMeshUpdate();

    int CharacterCount() const { return static_cast<int>(_characters.size()); }
    const RichCharacterInfo& CharacterInfo(int index) const { return _characters.at(index); }
    std::vector<Vector3>& Vertices() { return _vertices; }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // Lower-left and upper-right corners of the visible characters' vertices.
    Vector2 BoundsMin() const { return _boundsMin; }
    Vector2 BoundsMax() const { return _boundsMax; }
    void UpdateVertexData() { ++_vertexPushes; }
    std::uint64_t VertexPushes() const { return _vertexPushes; }

    // The shown string without markup.
    std::string ParsedText() const;

    void OnDestroy() override;

private:
    friend struct TextSystem;
    void Rebuild();
    void Queue();

    std::string _text;
    float _fontSize = 36;
    bool _changed = false;
    bool _queued = false;
    std::vector<RichCharacterInfo> _characters;
    std::vector<Vector3> _vertices;
    Vector2 _boundsMin;
    Vector2 _boundsMax;
    std::uint64_t _vertexPushes = 0;
};

}  // namespace engine
