/*
 * Joins a model's baked lightmaps to the engine's current lightmap list and points the model's
 * renderers and lights at the resulting slots. Creation and each later scene load both end in
 * Init, which checks the entries, maps every lightmap to a slot, sets the mode, applies the slots
 * and then publishes the longer list. The list and mode are shared through LightmapSettings, so a
 * renderer's index is only meaningful after translation from the model's own numbering.
 */
#include "_Game/Scripts/GamePlay/Level/PrefabLightmapData.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void PrefabLightmapData::AuthoredFields(engine::FieldList<PrefabLightmapData>& fields) {
    fields.Add("m_RendererInfo", &PrefabLightmapData::m_RendererInfo)
        .Add("m_Lightmaps", &PrefabLightmapData::m_Lightmaps)
        .Add("m_LightmapsDir", &PrefabLightmapData::m_LightmapsDir)
        .Add("m_ShadowMasks", &PrefabLightmapData::m_ShadowMasks)
        .Add("m_LightInfo", &PrefabLightmapData::m_LightInfo);
}

void PrefabLightmapData::Awake() {
    Init();
}

void PrefabLightmapData::OnEnable() {
    if (engine::World* world = engine::World::Current())
        world->SceneLoaded.Add(engine::Action<int>::Bind<&PrefabLightmapData::OnSceneLoaded>(this));
}

void PrefabLightmapData::OnDisable() {
    // Binds the same method and object as OnEnable did, so that the removal matches that
    // subscription.
    if (engine::World* world = engine::World::Current())
        world->SceneLoaded.Remove(engine::Action<int>::Bind<&PrefabLightmapData::OnSceneLoaded>(this));
}

void PrefabLightmapData::OnSceneLoaded(int) {
    Init();
}

void PrefabLightmapData::Init() {
    if (m_RendererInfo.empty()) return;
    // Every entry is checked before anything changes, so a bad bake leaves the World as it was.
    for (std::size_t i = 0; i < m_RendererInfo.size(); ++i) {
        const RendererInfo& info = m_RendererInfo[i];
        const std::string where =
            "'" + GetGameObject().Name() + "' m_RendererInfo[" + std::to_string(i) + "]";
        if (!info.renderer)
            throw engine::InvalidOperationError("The baked lighting of " + where + " has no renderer.");
        // The negative test comes first, so the cast never turns a negative index into a huge one.
        // With two lightmaps, index 1 passes and index 2 throws, reporting "names lightmap 2 of
        // 2".
        if (info.lightmapIndex < 0 || static_cast<std::size_t>(info.lightmapIndex) >= m_Lightmaps.size())
            throw engine::InvalidOperationError("The baked lighting of " + where + " names lightmap " +
                                                std::to_string(info.lightmapIndex) + " of " +
                                                std::to_string(m_Lightmaps.size()) + ".");
    }

    engine::LightmapSettings& settings = engine::LightmapSettings::Current();
    const std::vector<engine::LightmapData>& current = settings.Lightmaps();
    const bool withDirections = m_LightmapsDir.size() == m_Lightmaps.size();
    const bool withShadowMasks = m_ShadowMasks.size() == m_Lightmaps.size();
    std::vector<int> offsets(m_Lightmaps.size());
    std::vector<engine::LightmapData> added;
    int total = static_cast<int>(current.size());
    for (std::size_t i = 0; i < m_Lightmaps.size(); ++i) {
        int found = -1;
        // Only entries already in the World's list are searched, not those collected in added.
        // There is no break, so a later match replaces an earlier one.
        for (std::size_t j = 0; j < current.size(); ++j)
            if (m_Lightmaps[i] == current[j].Color) found = static_cast<int>(j);
        if (found >= 0) {
            offsets[i] = found;
            continue;
        }
        // The next free slot, counted from the end of the existing list; total must grow in step
        // with added. Example: three entries exist and the model brings A, B and C, with B already
        // in slot 1. The offsets become 3, 1, 4, and added holds A and C.
        offsets[i] = total;
        engine::LightmapData entry;
        entry.Color = m_Lightmaps[i];
        if (withDirections) entry.Direction = m_LightmapsDir[i];
        if (withShadowMasks) entry.ShadowMask = m_ShadowMasks[i];
        added.push_back(std::move(entry));
        ++total;
    }
    // A copy, because current refers to the settings' own list, which is replaced at the end.
    std::vector<engine::LightmapData> combined = current;
    combined.insert(combined.end(), added.begin(), added.end());

    // m_Lightmaps cannot be empty here, since a checked renderer entry indexes into it; an empty
    // m_LightmapsDir therefore gives the non-directional mode.
    bool directional = withDirections;
    for (const auto& direction : m_LightmapsDir)
        if (!direction) directional = false;
    settings.SetMode(directional ? engine::LightmapsMode::CombinedDirectional
                                 : engine::LightmapsMode::NonDirectional);
    // Indices at or above the old list size name slots that exist only once the next statement has
    // stored the combined list, so the two belong together.
    ApplyRendererInfo(m_RendererInfo, offsets, m_LightInfo);
    settings.SetLightmaps(std::move(combined));
}

void PrefabLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                           const std::vector<int>& lightmapOffsetIndex,
                                           const std::vector<LightInfo>& lightsInfo) {
    for (const RendererInfo& info : infos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer) throw engine::InvalidOperationError("A baked renderer entry has no renderer.");
        // Translates the model's own index into the World's: with offsets 3, 1, 4, a baked index
        // of 2 becomes 4.
        renderer->SetLightmapIndex(lightmapOffsetIndex.at(static_cast<std::size_t>(info.lightmapIndex)));
        renderer->SetLightmapScaleOffset(info.lightmapOffsetScale);
        for (const auto& material : renderer->SharedMaterials()) {
            if (!material || !material->GetShader()) continue;
            // The lookup goes by the name of the shader the material already has; when nothing is
            // found the material keeps that one. Materials are shared, so the change reaches
            // whatever else holds the same material.
            if (auto shader = engine::Shader::Find(material->GetShader()->Name()))
                material->SetShader(shader);
        }
    }
    for (const LightInfo& info : lightsInfo) {
        engine::Light* light = info.light.Get();
        if (!light) continue;
        engine::LightBakingOutput output;
        output.IsBaked = true;
        output.LightmapBakeType = info.lightmapBaketype;
        output.MixedLightingMode = info.mixedLightingMode;
        output.ProbeOcclusionLightIndex = 0;
        output.OcclusionMaskChannel = 0;
        light->SetBakingOutput(output);
    }
}

}  // namespace game
