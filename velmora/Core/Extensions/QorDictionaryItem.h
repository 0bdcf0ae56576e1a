#pragma once
// One authored key/value entry of a QorDictionary, stored as {"Key": ..., "Value": ...}.
#include "engine/data/Json.h"

namespace velmora {

template <typename T1, typename T2>
struct QorDictionaryItem {
    T1 Key{};
    T2 Value{};

    ENGINE_JSON_RECORD_FRIEND(QorDictionaryItem, Key, Value)
};

}  // namespace velmora
