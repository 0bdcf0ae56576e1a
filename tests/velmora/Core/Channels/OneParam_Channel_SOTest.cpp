/*
 * Raises and loads one-payload channels over float, string, int, bool and a plain struct.
 * RaiseEvent writes the payload into Value first and only then calls the subscribers, so a handler
 * can read the channel itself, and a throwing handler still leaves the new payload behind.
 * ReadFields fills the same Value from authored JSON and throws JsonError when the kind or the
 * range does not fit.
 */
#include "velmora/Core/Channels/OneParam_Channel_SO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "velmora/Core/Channels/Boolean_Channel_SO.h"
#include "velmora/Core/Channels/Float_Channel_SO.h"
#include "velmora/Core/Channels/Int_Channel_SO.h"
#include "velmora/Core/Channels/String_Channel_SO.h"

namespace {

TEST(OneParam_Channel_SO, RaiseWithoutSubscribersOnlyStoresThePayload) {
    Float_Channel_SO channel;
    EXPECT_EQ(channel.Value, 0.0f);
    channel.RaiseEvent(0.25f);
    EXPECT_EQ(channel.Value, 0.25f);
}

TEST(OneParam_Channel_SO, SubscribersSeeThePayloadAlreadyStored) {
    String_Channel_SO channel;
    std::vector<std::string> seen;
    // Joining the argument with channel.Value makes the order visible: if handlers ran before the
    // store, the entries would be "fr/" and "de/fr".
    channel.OnEventRaised += [&](std::string text) { seen.push_back(text + "/" + channel.Value); };
    channel.RaiseEvent("fr");
    channel.RaiseEvent("de");
    EXPECT_EQ(seen, (std::vector<std::string>{"fr/fr", "de/de"}));
}

TEST(OneParam_Channel_SO, AFailingSubscriberReachesThePublisherAfterThePayloadIsStored) {
    Int_Channel_SO channel;
    int later = 0;
    // The throwing handler is added first, so later staying 0 shows that the exception ends the
    // round before the second handler runs.
    channel.OnEventRaised += [](int) { throw std::runtime_error("no"); };
    channel.OnEventRaised += [&later](int v) { later = v; };
    EXPECT_THROW(channel.RaiseEvent(9), std::runtime_error);
    EXPECT_EQ(channel.Value, 9);
    EXPECT_EQ(later, 0);
}

TEST(OneParam_Channel_SO, ReadsTheAuthoredValue) {
    Boolean_Channel_SO flag;
    flag.ReadFields(nlohmann::ordered_json::parse(R"({"description":"vibrate","Value":true})"));
    EXPECT_TRUE(flag.Value);
    EXPECT_EQ(flag.description, "vibrate");

    Int_Channel_SO count;
    // The lowest 32-bit int must still fit; 2147483648, one past the highest, is refused in the
    // next test.
    count.ReadFields(nlohmann::ordered_json::parse(R"({"Value":-2147483648})"));
    EXPECT_EQ(count.Value, -2147483648);

    String_Channel_SO text;
    text.ReadFields(nlohmann::ordered_json::object());
    EXPECT_EQ(text.Value, "");
}

TEST(OneParam_Channel_SO, AValueOfTheWrongKindIsRefusedAndTheOldOneKept) {
    const std::vector<const char*> bad = {R"({"Value":"0.5"})", R"({"Value":true})", R"({"Value":null})"};
    for (const char* fields : bad) {
        Float_Channel_SO channel;
        // 0.7 differs from the default 0, so a refused read that reset the field would be noticed.
        channel.Value = 0.7f;
        try {
            channel.ReadFields(nlohmann::ordered_json::parse(fields));
            ADD_FAILURE() << fields << " was accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(e.Path(), "Value") << fields;
        }
        EXPECT_EQ(channel.Value, 0.7f) << fields;
    }
    Int_Channel_SO count;
    EXPECT_THROW(count.ReadFields(nlohmann::ordered_json::parse(R"({"Value":2147483648})")),
                 engine::JsonError);
    EXPECT_THROW(count.ReadFields(nlohmann::ordered_json::parse(R"({"Value":1.5})")), engine::JsonError);
    EXPECT_EQ(count.Value, 0);
}

// A payload the JSON reader does not know cannot be authored, but the channel still works.
struct Opaque {
    int Code = 3;
};

TEST(OneParam_Channel_SO, PayloadsThatCannotBeAuthoredStartAtTheirDefault) {
    OneParam_Channel_SO<Opaque> channel;
    // The key is passed over without an error, so Code stays 3 and does not become 8.
    channel.ReadFields(nlohmann::ordered_json::parse(R"({"Value":{"Code":8}})"));
    EXPECT_EQ(channel.Value.Code, 3);
    int seen = 0;
    channel.OnEventRaised += [&seen](Opaque o) { seen = o.Code; };
    channel.RaiseEvent(Opaque{5});
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(channel.Value.Code, 5);
}

}  // namespace
