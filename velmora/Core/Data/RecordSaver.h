#pragma once
// Persisted records written at the end of every frame in which one of them changed, so that progress is
// on disk by the end of the frame that made it, whatever ends the program later.
//
// Contract:
// - One RecordSaver per World (a world system, made on first use by Current()); it ends with its World.
// - Add(changed, save) keeps a record until Remove(id): `save` writes the record to its data store (as
//   its SaveData does, updating what `changed` compares with); `changed`, which may be empty, tells
//   whether the record differs from what `save` last wrote. Records are visited in the order added.
// - At the end of every frame (an EndOfFrame hook that runs after the other EndOfFrame hooks, before
//   that frame's deferred destroys), when some record's `changed` is true, `save` runs for every record,
//   inside one PlayerPrefDatatTypeSO::WriteTogether scope: the records reach disk together, in one
//   atomic write of the store, once per frame however many changes the frame made. A frame in which
//   nothing changed writes nothing and costs one `changed` call per record (it allocates nothing).
// - A write that fails is reported by the store (one log line for a lasting failure) and
//   engine::PlayerPrefs::SaveFailed() tells it; the game goes on. The next change writes again.
// - Writes() counts this World's frame-end writes.
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/World.h"

namespace velmora {

class RecordSaver final : public engine::WorldSystem {
public:
    explicit RecordSaver(engine::World& world);

    // The live World's saver; throws when no World exists.
    static RecordSaver& Current();

    int Add(engine::Func<bool> changed, engine::Action<> save);
    void Remove(int id);
    std::int64_t Writes() const { return _writes; }

private:
    struct Record {
        int Id;
        engine::Func<bool> Changed;
        engine::Action<> Save;
    };

    void AtEndOfFrame();

    std::vector<Record> _records;
    int _nextId = 1;
    std::int64_t _writes = 0;
};

}  // namespace velmora
