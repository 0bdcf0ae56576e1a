#pragma once
// Renderers: what would be drawn for an object, kept as state that tests observe.
//
// Contract:
// - A Renderer is shown while it is enabled and its object is active in hierarchy (IsVisible);
//   SetEnabled shows or hides it and nothing else. Renderers take no part in the frame loop.
// - Baked lighting: LightmapIndex (default -1: none) and LightmapScaleOffset (x, y scale, z, w
//   offset; default (1, 1, 0, 0)) are stored as given; the index is read against the World's
//   LightmapSettings list (Lightmaps.h).
// - SharedMaterials are shared by reference: changing one changes it for every renderer that lists it.
// - Bounds: LocalBounds is the box the renderer's mesh fills in its object's local space (default:
//   zero size at the origin, as for a renderer with no mesh). GetBounds() is the world-space
//   axis-aligned box holding the eight corners of LocalBounds carried through the object's transform
//   (position, rotation and scale), read at the call.
// - MeshRenderer and SkinnedMeshRenderer are plain renderers; TrailRenderer adds an emitting flag
//   (default true) and Clear(), which removes the trail drawn so far (LastClearFrame records when).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;

class Renderer : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsVisible() const;

    int LightmapIndex() const { return _lightmapIndex; }
    void SetLightmapIndex(int index) { _lightmapIndex = index; }
    Vector4 LightmapScaleOffset() const { return _lightmapScaleOffset; }
    void SetLightmapScaleOffset(Vector4 scaleOffset) { _lightmapScaleOffset = scaleOffset; }

    Bounds LocalBounds() const { return _localBounds; }
    void SetLocalBounds(const Bounds& bounds) { _localBounds = bounds; }
    Bounds GetBounds() const;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _sharedMaterials = std::move(materials);
    }

private:
    bool _enabled = true;
    int _lightmapIndex = -1;
    Vector4 _lightmapScaleOffset{1, 1, 0, 0};
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    Bounds _localBounds;
};

class MeshRenderer final : public Renderer {};
class SkinnedMeshRenderer final : public Renderer {};

// Authored fields (template files, see engine/scene/Authoring.h): "emitting", "enabled".
class TrailRenderer final : public Renderer {
public:
    static void AuthoredFields(FieldList<TrailRenderer>& fields);
    bool IsEmitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Clear();
    // The frame of the last Clear (-1 before any).
    std::int64_t LastClearFrame() const { return _lastClearFrame; }

private:
    bool _emitting = true;
    std::int64_t _lastClearFrame = -1;
};

}  // namespace engine
