#pragma once
// The World's baked lighting: the global lightmap list and mode, and lights' bake outputs.
//
// Contract:
// - LightmapSettings belongs to the live World (a world system): a new World starts with no
//   lightmaps and the non-directional mode. Activating a scene resets both, before the scene is
//   built and before SceneLoaded is raised (the scene brings no lightmaps of its own here), so a
//   SceneLoaded handler that adds lightmaps back sees the reset list.
// - SetLightmaps replaces the whole list; entries refer to textures by identity.
// - Light keeps its bake output exactly as set (LightBakingOutput); nothing reads it here.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

struct LightmapData {
    std::shared_ptr<const Texture> Color;
    std::shared_ptr<const Texture> Direction;
    std::shared_ptr<const Texture> ShadowMask;
};

enum class LightmapsMode { NonDirectional, CombinedDirectional };

class LightmapSettings final : public WorldSystem {
public:
    explicit LightmapSettings(World&) {}

    // The live World's settings; throws std::logic_error when no World exists.
    static LightmapSettings& Current() { return World::Require().GetSystem<LightmapSettings>(); }

    const std::vector<LightmapData>& Lightmaps() const { return _lightmaps; }
    void SetLightmaps(std::vector<LightmapData> lightmaps) { _lightmaps = std::move(lightmaps); }
    LightmapsMode Mode() const { return _mode; }
    void SetMode(LightmapsMode mode) { _mode = mode; }

    void OnSceneActivating(int /*index*/) override {
        _lightmaps.clear();
        _mode = LightmapsMode::NonDirectional;
    }

private:
    std::vector<LightmapData> _lightmaps;
    LightmapsMode _mode = LightmapsMode::NonDirectional;
};

struct LightBakingOutput {
    bool IsBaked = false;
    int LightmapBakeType = 0;
    int MixedLightingMode = 0;
    int ProbeOcclusionLightIndex = -1;
    int OcclusionMaskChannel = -1;
    friend bool operator==(const LightBakingOutput&, const LightBakingOutput&) = default;
};

class Light final : public Component {
public:
    const LightBakingOutput& BakingOutput() const { return _bakingOutput; }
    void SetBakingOutput(const LightBakingOutput& output) { _bakingOutput = output; }

private:
    LightBakingOutput _bakingOutput;
};

}  // namespace engine
