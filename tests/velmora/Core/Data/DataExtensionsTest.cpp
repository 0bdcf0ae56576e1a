/*
 * Converts records to JSON text and back through DataExtensions and checks the three things it
 * adds to the plain engine conversion. Records that implement IDataStorage get OnSerializeData
 * before writing and OnDeserializeData after filling, while SerializeClone copies through JSON
 * without either hook. WriteReference writes a pointed-to record in place, but leaves the key out
 * when that record is already being written, which is what ends cycles. Text that does not fit the
 * record surfaces as JsonError.
 */
#include "velmora/Core/Data/DataExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "tests/support/ScopedCulture.h"

namespace velmora {
namespace {

// A record with hooks that leave traces: OnSerializeData stamps the record before it is written, and
// OnDeserializeData notes what it found once the record was filled.
struct HookedRecord : IDataStorage {
    int Level = 1;
    std::string Stamp = "unset";
    std::vector<std::string> Tags;

    int SerializeCalls = 0;
    int DeserializeCalls = 0;
    // No test gives Level this value, so a hook that did not run (-1) can be told from one that
    // ran before the record was filled (1).
    int LevelSeenAfterReading = -1;

    void OnSerializeData() override {
        ++SerializeCalls;
        Stamp = "stamped";
    }
    void OnDeserializeData() override {
        ++DeserializeCalls;
        LevelSeenAfterReading = Level;
    }
};
// Only the listed fields travel. The counters are left out, so they neither show up in the text
// nor get overwritten by a read.
ENGINE_JSON_RECORD(HookedRecord, Level, Stamp, Tags)

struct PlainRecord {
    int Count = 5;
    std::string Name = "default";
};
ENGINE_JSON_RECORD(PlainRecord, Count, Name)

// A polymorphic record that turns out to carry hooks only in its derived type.
struct BaseRecord {
    virtual ~BaseRecord() = default;
    int Value = 0;
};
// DerivedHookedRecord has no such line of its own; written through its base, it yields Value
// alone.
ENGINE_JSON_RECORD(BaseRecord, Value)
struct DerivedHookedRecord : BaseRecord, IDataStorage {
    int Hooks = 0;
    void OnSerializeData() override { ++Hooks; }
    void OnDeserializeData() override {}
};

TEST(DataExtensions, SerializeRunsTheHookOnceBeforeWriting) {
    HookedRecord record;
    record.Level = 7;
    record.Tags = {"a", "b"};
    const std::string text = DataExtensions::SerializeObject(record);
    // "stamped" in the text, and not "unset", proves that the hook ran before the fields were
    // written.
    EXPECT_EQ(text, R"({"Level":7,"Stamp":"stamped","Tags":["a","b"]})");
    EXPECT_EQ(record.SerializeCalls, 1);
    EXPECT_EQ(record.DeserializeCalls, 0);
}

TEST(DataExtensions, DeserializeRunsTheHookOnceAfterFilling) {
    const HookedRecord record =
        DataExtensions::DeserializeObject<HookedRecord>(R"({"Level":12,"Tags":["x"]})");
    EXPECT_EQ(record.DeserializeCalls, 1);
    EXPECT_EQ(record.SerializeCalls, 0);
    EXPECT_EQ(record.LevelSeenAfterReading, 12);
    EXPECT_EQ(record.Stamp, "unset");  // a missing key keeps the default
    EXPECT_EQ(record.Tags, std::vector<std::string>{"x"});
}

TEST(DataExtensions, HooksAreFoundThroughAPolymorphicBase) {
    DerivedHookedRecord derived;
    derived.Value = 3;
    // BaseRecord itself knows nothing of IDataStorage. The hook can be found only through the
    // object's dynamic type, for which the base must be polymorphic, hence its virtual destructor.
    BaseRecord& asBase = derived;
    EXPECT_EQ(DataExtensions::SerializeObject(asBase), R"({"Value":3})");
    EXPECT_EQ(derived.Hooks, 1);
}

TEST(DataExtensions, RecordsWithoutHooksConvertBothWays) {
    PlainRecord record{9, "coins"};
    const std::string text = DataExtensions::SerializeObject(record);
    EXPECT_EQ(text, R"({"Count":9,"Name":"coins"})");
    const PlainRecord back = DataExtensions::DeserializeObject<PlainRecord>(text);
    EXPECT_EQ(back.Count, 9);
    EXPECT_EQ(back.Name, "coins");
}

TEST(DataExtensions, TextThatDoesNotFitReachesTheCaller) {
    // Empty text, a cut-off object, text that is no JSON, an array in place of the record, and a
    // wrong kind both in a field and inside a list.
    const std::vector<std::string> bad = {
        "", "{", "not json", "[1]", R"({"Level":"high"})", R"({"Tags":[1]})"};
    for (const std::string& text : bad) {
        EXPECT_THROW(DataExtensions::DeserializeObject<HookedRecord>(text), engine::JsonError) << text;
    }
}

TEST(DataExtensions, CloneIsADeepCopyWithoutHooks) {
    HookedRecord record;
    record.Level = 4;
    record.Tags = {"kept"};
    HookedRecord clone = DataExtensions::SerializeClone(record);
    EXPECT_EQ(clone.Level, 4);
    // Had the clone gone through the hooks, this would read "stamped".
    EXPECT_EQ(clone.Stamp, "unset");
    EXPECT_EQ(record.SerializeCalls, 0);
    EXPECT_EQ(clone.DeserializeCalls, 0);
    clone.Tags.push_back("only in the clone");
    EXPECT_EQ(record.Tags, std::vector<std::string>{"kept"});
}

// An owner whose part refers back to it, and a part that also refers to a sibling record.
struct OwnerRecord;
struct PartRecord {
    std::string Label;
    // Neither pointer owns its target, so the records they point to must outlive the part.
    const OwnerRecord* Owner = nullptr;
    const PlainRecord* Sibling = nullptr;
};
struct OwnerRecord {
    std::string Name;
    PartRecord Part;
};
// Written by hand because the pointers need WriteReference. It has three results: a null pointer
// gives the key with null, a target already being written gives no key at all, and other targets
// are written out in full.
void to_json(nlohmann::ordered_json& json, const PartRecord& part) {
    json = nlohmann::ordered_json::object();
    json["Label"] = part.Label;
    DataExtensions::WriteReference(json, "Owner", part.Owner);
    DataExtensions::WriteReference(json, "Sibling", part.Sibling);
}
// Only Label is read back, so both pointers stay null in a record that was read. Unlike the fields
// of the macro records, Label is required: at() throws when the key is missing.
void from_json(const nlohmann::ordered_json& json, PartRecord& part) {
    engine::Json::Read(json.at("Label"), part.Label);
}
ENGINE_JSON_RECORD(OwnerRecord, Name, Part)

TEST(DataExtensions, AReferenceBackToTheOwnerIsLeftOut) {
    PlainRecord sibling{2, "sib"};
    OwnerRecord owner{"owner", {"part", nullptr, &sibling}};
    owner.Part.Owner = &owner;
    // SerializeObject counts the owner as being written from the start, so the part's Owner key is
    // dropped while Sibling is written in full.
    EXPECT_EQ(DataExtensions::SerializeObject(owner),
              R"({"Name":"owner","Part":{"Label":"part","Sibling":{"Count":2,"Name":"sib"}}})");
    // Written from the part, the owner is not being written yet, so it appears, with its part once more,
    // whose reference back to the owner then ends the cycle.
    EXPECT_EQ(
        DataExtensions::SerializeObject(owner.Part),
        R"({"Label":"part","Owner":{"Name":"owner","Part":{"Label":"part","Sibling":{"Count":2,"Name":"sib"}}},)"
        R"("Sibling":{"Count":2,"Name":"sib"}})");
    // Null references are kept as null, which sets them apart from references dropped because of a
    // cycle.
    owner.Part.Sibling = nullptr;
    owner.Part.Owner = nullptr;
    EXPECT_EQ(DataExtensions::SerializeObject(owner),
              R"({"Name":"owner","Part":{"Label":"part","Owner":null,"Sibling":null}})");
    const OwnerRecord back = DataExtensions::SerializeClone(owner);
    EXPECT_EQ(back.Part.Label, "part");
    EXPECT_EQ(back.Part.Owner, nullptr);
}

// Two records that refer to each other through weak references.
struct LinkedRecord {
    std::string Name;
    // Weak, so that two records pointing at each other do not keep one another alive.
    std::weak_ptr<LinkedRecord> Next;
};
void to_json(nlohmann::ordered_json& json, const LinkedRecord& record) {
    json = nlohmann::ordered_json::object();
    json["Name"] = record.Name;
    DataExtensions::WriteReference(json, "Next", record.Next);
}

// The engine conversion does not mark the record it starts from, only those reached by
// WriteReference. From a it goes to b, then to a once more, and stops at the second b;
// SerializeObject marks the first a too and so stops one level earlier.
TEST(DataExtensions, ACycleOfReferencesEndsWhereItReturns) {
    auto a = std::make_shared<LinkedRecord>();
    auto b = std::make_shared<LinkedRecord>();
    a->Name = "a";
    a->Next = b;
    b->Name = "b";
    b->Next = a;
    // Traced: a is being written, its Next writes b, and b's Next leads back to a, so that key is
    // left out.
    EXPECT_EQ(DataExtensions::SerializeObject(*a), R"({"Name":"a","Next":{"Name":"b"}})");
    EXPECT_EQ(DataExtensions::SerializeObject(*b), R"({"Name":"b","Next":{"Name":"a"}})");
    // A plain engine conversion gets the same protection from the references themselves.
    EXPECT_EQ(engine::Json::ToText(*a), R"({"Name":"a","Next":{"Name":"b","Next":{"Name":"a"}}})");
    a->Next = a;
    EXPECT_EQ(DataExtensions::SerializeObject(*a), R"({"Name":"a"})");
    // After the reset b is null, so the weak reference built from it has no target and is written
    // as null, not left out.
    b.reset();
    EXPECT_EQ(DataExtensions::SerializeObject(*std::make_shared<LinkedRecord>(LinkedRecord{"c", b})),
              R"({"Name":"c","Next":null})");
}

// The shape of the app record: date-times as round-trip text.
struct PauseRecord {
    bool IsPaused = false;
    engine::DateTime PauseDateTime;
    engine::DateTime ResumeDateTime;
};
ENGINE_JSON_RECORD(PauseRecord, IsPaused, PauseDateTime, ResumeDateTime)

TEST(DataExtensions, DateTimesTravelAsRoundTripText) {
    // The value is copied because the pointer from getenv may not survive the setenv below. The
    // optional keeps an unset variable apart from an empty one. The fixed zone makes the expected
    // +07:00 the same on each machine.
    std::optional<std::string> savedTz;
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    ::setenv("TZ", "Asia/Ho_Chi_Minh", 1);
    ::tzset();

    // The text is the invariant round-trip form whatever the current culture.
    for (const char* culture : testsupport::TwoCultures) {
        SCOPED_TRACE(culture);
        const testsupport::ScopedCulture scoped(culture);
        // Half a second is written as ".5" without trailing zeros. The local time carries its
        // offset, while the default ResumeDateTime has none.
        PauseRecord pause{
            true, engine::DateTime(2024, 3, 1, 23, 59, 0, 500, engine::DateTimeKind::Local), {}};
        const std::string text = DataExtensions::SerializeObject(pause);
        EXPECT_EQ(text, R"({"IsPaused":true,"PauseDateTime":"2024-03-01T23:59:00.5+07:00",)"
                        R"("ResumeDateTime":"0001-01-01T00:00:00"})");
        // Read back while the same zone is in force, so +07:00 maps to the same local clock time.
        const PauseRecord back = DataExtensions::DeserializeObject<PauseRecord>(text);
        EXPECT_EQ(back.PauseDateTime, pause.PauseDateTime);
        EXPECT_EQ(back.PauseDateTime.Kind(), engine::DateTimeKind::Local);
        EXPECT_EQ(back.ResumeDateTime, engine::DateTime::MinValue());
    }

    // The zone belongs to the whole process, so it is put back, or unset if there was none, and
    // tzset makes the C library take up the change.
    if (savedTz) {
        ::setenv("TZ", savedTz->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace velmora
