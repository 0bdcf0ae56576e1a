#pragma once
// Baked lighting of a scene model that is created from a template at run time: its lightmaps are not
// registered with the engine the way a scene's own are, so the model adds them to the World's
// lightmap list itself and points its renderers and lights at them.
//
// Rules:
// - Authored (filled by the bake; the game only reads them): "m_RendererInfo" [{"renderer": {object},
//   "lightmapIndex": int (into m_Lightmaps), "lightmapOffsetScale": [x scale, y scale, x offset,
//   y offset]}], "m_Lightmaps", "m_LightmapsDir", "m_ShadowMasks" (Texture names; the last two may be
//   empty), "m_LightInfo" [{"light": {object}, "lightmapBaketype": int, "mixedLightingMode": int}].
// - Init() runs at creation and after every scene load while the component is enabled (it listens
//   to World::SceneLoaded from OnEnable to OnDisable). With no renderer entries it does nothing.
//   Otherwise it first checks every renderer entry (renderer present, lightmapIndex within
//   m_Lightmaps): a bad entry throws engine::InvalidOperationError naming it, and nothing has been
//   changed: not the World's list or mode, not a renderer, not a light. Then:
//   * each lightmap i is the World's entry j whose colour map is that very texture (the last such j
//     wins) or, when none is, a new entry appended after the existing ones: colour m_Lightmaps[i],
//     direction m_LightmapsDir[i] when m_LightmapsDir is exactly as long as m_Lightmaps, shadow mask
//     m_ShadowMasks[i] when m_ShadowMasks is exactly as long as m_Lightmaps (otherwise none);
//   * the mode becomes combined-directional when m_LightmapsDir is exactly as long as m_Lightmaps and
//     holds no missing texture, otherwise non-directional;
//   * ApplyRendererInfo with the resulting indices; then the World's list becomes the old entries
//     followed by the added ones.
//   So running it again (a second copy, a later scene load) reuses the entries already there and the
//   list does not grow; after a load that cleared the list the model's lightmaps are added back.
// - ApplyRendererInfo(infos, offsets, lights): each renderer gets lightmap index offsets[its index]
//   and its scale-offset, and each present shared material whose shader's name finds a loaded shader
//   gets that shader; each light present gets the bake output {baked, its bake type, its mixed
//   lighting mode, probe-occlusion light 0, occlusion mask channel 0}; a missing light is skipped.
//   It expects entries Init has checked; an index outside offsets throws std::out_of_range.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

struct RendererInfo {
    engine::Handle<engine::Renderer> renderer;
    int lightmapIndex = 0;
    engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};

    // The authored four numbers share Color's form: [x, y, z, w].
    void SetLightmapOffsetScale(engine::Color value) {
        lightmapOffsetScale = {value.r, value.g, value.b, value.a};
    }

    static void AuthoredFields(engine::FieldList<RendererInfo>& fields) {
        fields.Add("renderer", &RendererInfo::renderer)
            .Add("lightmapIndex", &RendererInfo::lightmapIndex)
            .Add("lightmapOffsetScale", &RendererInfo::SetLightmapOffsetScale);
    }
};

struct LightInfo {
    engine::Handle<engine::Light> light;
    int lightmapBaketype = 0;
    int mixedLightingMode = 0;

    static void AuthoredFields(engine::FieldList<LightInfo>& fields) {
        fields.Add("light", &LightInfo::light)
            .Add("lightmapBaketype", &LightInfo::lightmapBaketype)
            .Add("mixedLightingMode", &LightInfo::mixedLightingMode);
    }
};

class PrefabLightmapData : public engine::Behaviour {
public:
    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::shared_ptr<engine::Texture>> m_Lightmaps;
    std::vector<std::shared_ptr<engine::Texture>> m_LightmapsDir;
    std::vector<std::shared_ptr<engine::Texture>> m_ShadowMasks;
    std::vector<LightInfo> m_LightInfo;

    void Init();
    void OnSceneLoaded(int scene);
    static void ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                  const std::vector<int>& lightmapOffsetIndex,
                                  const std::vector<LightInfo>& lightsInfo);

    static void AuthoredFields(engine::FieldList<PrefabLightmapData>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
