#include "velmora/Core/Data/RecordSaver.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"

namespace velmora {

RecordSaver::RecordSaver(engine::World& world) {
    // Last of the frame's end hooks, so that changes those hooks make are in the same write.
    world.AddFrameHook(
        engine::FramePhase::EndOfFrame, [this] { AtEndOfFrame(); }, std::numeric_limits<int>::max());
}

RecordSaver& RecordSaver::Current() {
    return engine::World::Require().GetSystem<RecordSaver>();
}

int RecordSaver::Add(engine::Func<bool> changed, engine::Action<> save) {
    const int id = _nextId++;
    _records.push_back(Record{id, std::move(changed), std::move(save)});
    return id;
}

void RecordSaver::Remove(int id) {
    std::erase_if(_records, [id](const Record& record) { return record.Id == id; });
}

void RecordSaver::AtEndOfFrame() {
    const bool due = std::any_of(_records.begin(), _records.end(),
                                 [](const Record& record) { return record.Changed && record.Changed(); });
    if (!due) return;
    ++_writes;
    PlayerPrefDatatTypeSO::WriteTogether together;
    // By position: a record's save could add or remove records.
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const engine::Action<> save = _records[i].Save;
        save();
    }
    together.Flush();
}

}  // namespace velmora
