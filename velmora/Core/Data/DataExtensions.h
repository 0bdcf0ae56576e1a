#pragma once
// JSON text of persisted records.
//
// A record is any type engine::Json converts: its fields listed with ENGINE_JSON_RECORD (or
// ENGINE_JSON_RECORD_FRIEND), or its own to_json / from_json. Date-time fields use the round-trip text of
// engine/DateTimeJson.h, included here.
//
// Contract:
// - SerializeObject(record): when the record is an IDataStorage (by its type, or at run time for a
//   polymorphic type), calls OnSerializeData() once, then gives the compact JSON text.
// - DeserializeObject<T>(text): a new T filled from the text (engine::Json rules: a missing key keeps the
//   default member value); when the T is an IDataStorage, calls OnDeserializeData() once on it, then
//   returns it. Text that is not valid for T throws engine::JsonError to the caller.
// - SerializeClone(record): a deep copy made through the JSON text; no hooks are called.
// - Reference loops are ignored: a member that refers to another record (owned elsewhere, an owner or a
//   sibling) is written with WriteReference from the record's own to_json. The referred record's JSON is
//   written under the member's name, unless that record is already being written further up the same
//   conversion (the record converted, a record reached through a reference, or a field inside one of
//   those): then the member is left out instead of looping. Every cycle therefore ends; a record held by
//   value inside one reached through a reference may appear once more before the cycle ends. A null
//   reference is written as null. References are never read back; the record's from_json leaves them as
//   its constructor made them.
// - Conversions keep no state between calls; each thread's conversions are independent.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/Json.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Core/Data/IDataStorage.h"

namespace velmora {

namespace detail {
// Marks the storage of one object as being written by the current thread's JSON conversion, for as
// long as the scope lives.
class JsonWriteScope {
public:
    JsonWriteScope(const void* object, std::size_t size);
    ~JsonWriteScope();
    JsonWriteScope(const JsonWriteScope&) = delete;
    JsonWriteScope& operator=(const JsonWriteScope&) = delete;

    // True when the object is, or lies inside (a member of), an object being written.
    static bool IsBeingWritten(const void* object);
};

template <typename T>
const void* StorageOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(std::addressof(object));
    } else {
        return std::addressof(object);
    }
}
}  // namespace detail

class DataExtensions {
public:
    DataExtensions() = delete;

    template <typename T>
    static std::string SerializeObject(T& tData) {
        static_assert(!std::is_const_v<T>,
                      "SerializeObject runs the record's OnSerializeData hook, which may change it: "
                      "pass a record that is not const");
        if (IDataStorage* storage = AsDataStorage(tData)) storage->OnSerializeData();
        return WriteText(tData);
    }

    template <typename T>
    static T DeserializeObject(std::string_view rawData) {
        T tData = engine::Json::FromText<T>(rawData);
        if (IDataStorage* storage = AsDataStorage(tData)) storage->OnDeserializeData();
        return tData;
    }

    template <typename T>
    static T SerializeClone(const T& tData) {
        return engine::Json::FromText<T>(WriteText(tData));
    }

    // For a record's own to_json: writes the record `target` refers to under `name` (see the contract).
    template <typename T>
    static void WriteReference(nlohmann::ordered_json& json, const char* name, const T* target) {
        if (target == nullptr) {
            json[name] = nullptr;
            return;
        }
        const void* storage = detail::StorageOf(*target);
        if (detail::JsonWriteScope::IsBeingWritten(storage)) return;
        detail::JsonWriteScope scope(storage, sizeof(T));
        json[name] = *target;
    }
    template <typename T>
    static void WriteReference(nlohmann::ordered_json& json, const char* name,
                               const std::shared_ptr<T>& target) {
        WriteReference(json, name, static_cast<const T*>(target.get()));
    }
    template <typename T>
    static void WriteReference(nlohmann::ordered_json& json, const char* name,
                               const std::weak_ptr<T>& target) {
        WriteReference(json, name, target.lock());
    }

private:
    // The record's hooks: known from its type, or found at run time for a polymorphic type.
    template <typename T>
    static IDataStorage* AsDataStorage(T& record) {
        if constexpr (std::is_base_of_v<IDataStorage, T>) {
            return &static_cast<IDataStorage&>(record);
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<IDataStorage*>(std::addressof(record));
        } else {
            return nullptr;
        }
    }

    template <typename T>
    static std::string WriteText(const T& tData) {
        detail::JsonWriteScope scope(detail::StorageOf(tData), sizeof(T));
        return engine::Json::ToText(tData);
    }
};

}  // namespace velmora
