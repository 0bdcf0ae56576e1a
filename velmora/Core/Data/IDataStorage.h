#pragma once
// Hooks a persisted record receives around its JSON conversion by DataExtensions: OnDeserializeData
// after the record has been filled from JSON, OnSerializeData just before it is written.
namespace velmora {

class IDataStorage {
public:
    virtual ~IDataStorage() = default;
    virtual void OnDeserializeData() = 0;
    virtual void OnSerializeData() = 0;
};

}  // namespace velmora
