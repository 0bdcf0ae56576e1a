#pragma once
// The World's registries: the battle passes and level chests by name, and data objects by type.
//
// Contract:
// - BattlePass and LevelChest hold weak references, like SimpleLocatorTConcept: the feature that
//   registers a service owns it, and an entry whose service no longer exists reads as absent.
//   Add refuses a name already held (engine::ArgumentError) and a null service (ArgumentNullError);
//   Remove of a missing name does nothing. GetBP / Get with an empty name give the earliest-added entry
//   still present (none: engine::InvalidOperationError), with a name the entry under it (none:
//   engine::KeyNotFoundError).
// - Data keeps its objects (shared ownership) for the life of the World, keyed by the type named at the call,
//   not by the object's run-time type. AddData<T> stores and returns true only when nothing is kept
//   under T (a null object counts as kept); RemoveData<T> removes and returns whether there was an
//   entry; TryGetData<T> gives the entry as a T (null when it is not one) and true, or null and false.
// - The registries belong to the live World (see engine/scene/WorldLocal.h): each World starts with
//   all three empty, nothing carries over to the next, and every call needs a live World
//   (std::logic_error otherwise).
// - Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace velmora {

namespace battlepass {
class IBattlePass;
}
namespace levelchest {
class ILevelChest;
}

// Base of the objects kept in Locator::Data.
class AbData {
public:
    AbData() = default;
    virtual ~AbData() = default;
};

class Locator {
public:
    Locator() = delete;

    class BattlePass {
    public:
        BattlePass() = delete;
        static void Add(const std::string& name, std::shared_ptr<battlepass::IBattlePass> iBattlePass);
        static void Remove(std::string_view name);
        static std::shared_ptr<battlepass::IBattlePass> GetBP(std::string_view bpname);
    };

    class LevelChest {
    public:
        LevelChest() = delete;
        static void Add(const std::string& name, std::shared_ptr<levelchest::ILevelChest> iData);
        static void Remove(std::string_view name);
        static std::shared_ptr<levelchest::ILevelChest> Get(std::string_view name);
    };

    class Data {
    public:
        Data() = delete;

        template <typename T>
        static bool AddData(std::shared_ptr<T> t) {
            static_assert(std::is_base_of_v<AbData, T>, "Locator::Data keeps kinds of AbData");
            return Map().try_emplace(std::type_index(typeid(T)), std::move(t)).second;
        }

        template <typename T>
        static bool RemoveData() {
            static_assert(std::is_base_of_v<AbData, T>, "Locator::Data keeps kinds of AbData");
            return Map().erase(std::type_index(typeid(T))) > 0;
        }

        template <typename T>
        static bool TryGetData(std::shared_ptr<T>& data) {
            static_assert(std::is_base_of_v<AbData, T>, "Locator::Data keeps kinds of AbData");
            const auto found = Map().find(std::type_index(typeid(T)));
            if (found == Map().end()) {
                data.reset();
                return false;
            }
            data = std::dynamic_pointer_cast<T>(found->second);
            return true;
        }

    private:
        friend class Locator;
        static std::unordered_map<std::type_index, std::shared_ptr<AbData>>& Map();
    };
};

}  // namespace velmora
