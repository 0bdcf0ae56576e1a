/*
 * Backs the by-name lookups with one registry template, instantiated for battle passes and for
 * level chests, and the by-type lookups with a plain map. The static methods only forward to the
 * instance that belongs to the current World. The registries store weak pointers, so a lookup must
 * lock an entry before handing it out, and dead entries stay listed until an Add sweeps them or a
 * Remove names them.
 */
#include "velmora/Common/Locator/Locator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/WorldLocal.h"

namespace velmora {
namespace {

// Services by name, in order of addition (the empty-name lookups take the earliest entry).
template <typename T>
class NamedRegistry {
public:
    void Add(const std::string& name, std::shared_ptr<T> service) {
        if (!service)
            throw engine::ArgumentNullError("A service cannot be registered empty. (Parameter 'name')");
        // Sweeping dead entries before the name test lets a name be registered again once its old
        // service is gone, without a Remove.
        std::erase_if(_entries, [](const Entry& e) { return e.second.expired(); });
        for (const Entry& e : _entries)
            if (e.first == name)
                throw engine::ArgumentError("An item with the same key has already been added. Key: " + name);
        _entries.emplace_back(name, std::move(service));
    }

    void Remove(std::string_view name) {
        std::erase_if(_entries, [name](const Entry& e) { return e.first == name; });
    }

    std::shared_ptr<T> Get(std::string_view name) const {
        if (name.empty()) {
            // An expired entry may still come first here; lock() then yields null and the search
            // moves on to the next oldest.
            for (const Entry& e : _entries)
                if (auto service = e.second.lock()) return service;
            throw engine::InvalidOperationError("Sequence contains no elements");
        }
        for (const Entry& e : _entries)
            if (e.first == name)
                if (auto service = e.second.lock()) return service;
        // Reached both for a name never added and for one whose service has expired.
        throw engine::KeyNotFoundError("The given key '" + std::string(name) +
                                       "' was not present in the registry.");
    }

private:
    using Entry = std::pair<std::string, std::weak_ptr<T>>;
    // A vector keeps the order of addition, which the empty-name lookup depends on; an unordered
    // map would lose it.
    std::vector<Entry> _entries;
};

engine::WorldLocal<NamedRegistry<battlepass::IBattlePass>> gBattlePasses;
engine::WorldLocal<NamedRegistry<levelchest::ILevelChest>> gLevelChests;
// Holds shared pointers, unlike the two registries above, so an object stays alive here even when
// nobody else keeps it.
engine::WorldLocal<std::unordered_map<std::type_index, std::shared_ptr<AbData>>> gData;

NamedRegistry<battlepass::IBattlePass>& BattlePasses() {
    return gBattlePasses.Ref();
}

NamedRegistry<levelchest::ILevelChest>& LevelChests() {
    return gLevelChests.Ref();
}

}  // namespace

void Locator::BattlePass::Add(const std::string& name, std::shared_ptr<battlepass::IBattlePass> iBattlePass) {
    BattlePasses().Add(name, std::move(iBattlePass));
}

void Locator::BattlePass::Remove(std::string_view name) {
    BattlePasses().Remove(name);
}

std::shared_ptr<battlepass::IBattlePass> Locator::BattlePass::GetBP(std::string_view bpname) {
    return BattlePasses().Get(bpname);
}

void Locator::LevelChest::Add(const std::string& name, std::shared_ptr<levelchest::ILevelChest> iData) {
    LevelChests().Add(name, std::move(iData));
}

void Locator::LevelChest::Remove(std::string_view name) {
    LevelChests().Remove(name);
}

std::shared_ptr<levelchest::ILevelChest> Locator::LevelChest::Get(std::string_view name) {
    return LevelChests().Get(name);
}

std::unordered_map<std::type_index, std::shared_ptr<AbData>>& Locator::Data::Map() {
    return gData.Ref();
}

}  // namespace velmora
