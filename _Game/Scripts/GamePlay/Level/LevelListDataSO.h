#pragma once
// The level templates, in level order, and the choice of template for a level number.
//
// Authored fields (besides Guid and IntId): "Levels", a list of template names. Templates are looked
// up when asked for, so they may load after this asset; the game's content check reports a name that
// no loaded template has (see LevelContentCheck.h). An empty list refuses the asset at load.
//
// GetLevelPrefab(level), with n templates: index = level - 1 when level <= n, otherwise
// (level mod 16) + 14 with the sign of the level kept by mod; then clamped to [0, n - 1]. So levels
// past the last template cycle through a block of 16 (with 30: level 31 plays template 30, levels
// 32 to 47 templates 15 to 30, and so on). The arithmetic is 64-bit, so no level number overflows
// it (the lowest int included). A list with no templates, or a name not loaded, throws
// engine::InvalidOperationError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace game {

class LevelListDataSO : public SerializableScriptableObject {
public:
    static constexpr std::int64_t CycleLength = 16;
    static constexpr std::int64_t CycleOffset = 14;

    const std::vector<std::string>& Levels() const { return _levels; }
    std::shared_ptr<const engine::Template> GetLevelPrefab(std::int64_t level) const;
    // The template index for a level among `count` templates (count > 0).
    static std::size_t LevelIndex(std::int64_t level, std::size_t count);

    void ReadFields(const nlohmann::ordered_json& fields) override;
    void OnValidate() override;
    static void RegisterAssetType();

    // Test seam: a list made in code.
    void SetLevels(std::vector<std::string> levels) { _levels = std::move(levels); }

private:
    std::vector<std::string> _levels;
};

}  // namespace game
