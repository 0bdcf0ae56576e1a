/*
 * Turns a level number into a loaded template: LevelIndex picks the position, GetLevelPrefab
 * resolves the name found there on each call. The names come from ReadFields, and OnValidate
 * rejects an empty list.
 */
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"

namespace game {

std::size_t LevelListDataSO::LevelIndex(std::int64_t level, std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    // Levels below 1 clamp to the first template; testing that first keeps level - 1 from
    // overflowing at the lowest value.
    if (level < 1) return 0;
    // With 20 templates, level 21 gives 5 + 14 = 19, the last one, while level 25 gives 9 + 14 =
    // 23, clamped to 19. With 15 or fewer, every level past the end plays the last template.
    const std::int64_t index = level <= n ? level - 1 : (level % CycleLength) + CycleOffset;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, n - 1));
}

std::shared_ptr<const engine::Template> LevelListDataSO::GetLevelPrefab(std::int64_t level) const {
    if (_levels.empty())
        throw engine::InvalidOperationError("The level list '" + Name() + "' has no templates.");
    const std::string& name = _levels[LevelIndex(level, _levels.size())];
    auto found = engine::TemplateLibrary::Find(name);
    if (!found) throw engine::InvalidOperationError("The level template '" + name + "' is not loaded.");
    return found;
}

void LevelListDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    std::vector<std::string> levels;
    // The names are read into a local first, so _levels is replaced only when ReadField returns
    // true.
    if (engine::Json::ReadField(fields, "Levels", levels)) _levels = std::move(levels);
}

void LevelListDataSO::OnValidate() {
    if (_levels.empty()) throw std::invalid_argument("Levels: the list has no level template");
}

void LevelListDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<LevelListDataSO>("LevelListDataSO");
}

}  // namespace game
