/*
 * Checks a component that passes a float channel's values on to its own event while it is enabled.
 * Enabling subscribes to the channel and forwards the current value at once, each raise then
 * forwards another, and disabling or destroying the component unsubscribes it. The fixture's
 * channel plays the publisher, and received records in order what came out of the event.
 */
#include "velmora/Core/Channels/FloatChannelWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using velmora::FloatChannelWrapper;

namespace {

class FloatChannelWrapperTest : public testing::Test {
protected:
    // The wrapper is added to an inactive object so its fields can be set before it is enabled.
    FloatChannelWrapper& MakeWrapper(bool withEvent = true) {
        engine::GameObject& object = engine::GameObject::Create("Slider");
        object.SetActive(false);
        auto& wrapper = object.AddComponent<FloatChannelWrapper>();
        // Without this step EventSetValue stays empty, which is the case of a wrapper with nothing
        // to forward to.
        if (withEvent) {
            wrapper.EventSetValue.emplace();
            wrapper.EventSetValue->Add([this](float v) { received.push_back(v); });
        }
        wrapper.Source = channel;
        return wrapper;
    }

    engine::World world;
    std::shared_ptr<Float_Channel_SO> channel = std::make_shared<Float_Channel_SO>();
    std::vector<float> received;
};

TEST_F(FloatChannelWrapperTest, ForwardsTheValueOnEnableAndEachRaiseUntilDisabled) {
    channel->Value = 0.7f;
    FloatChannelWrapper& wrapper = MakeWrapper();
    // Nothing is forwarded while the object is inactive, even though Source is already set.
    EXPECT_TRUE(received.empty());
    wrapper.GetGameObject().SetActive(true);
    EXPECT_EQ(received, (std::vector<float>{0.7f}));

    channel->RaiseEvent(0.2f);
    channel->RaiseEvent(0.9f);
    EXPECT_EQ(received, (std::vector<float>{0.7f, 0.2f, 0.9f}));

    wrapper.SetEnabled(false);
    // The wrapper misses this raise, but the channel still stores 0.1, which is why enabling again
    // forwards 0.1 before the 0.3 raised later.
    channel->RaiseEvent(0.1f);
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(channel->OnEventRaised.Count(), 0u);

    // Enabled again it forwards the current value at once, and is subscribed once only.
    wrapper.SetEnabled(true);
    channel->RaiseEvent(0.3f);
    EXPECT_EQ(received, (std::vector<float>{0.7f, 0.2f, 0.9f, 0.1f, 0.3f}));
    EXPECT_EQ(channel->OnEventRaised.Count(), 1u);
}

TEST_F(FloatChannelWrapperTest, WorksWithoutAnEventToForwardTo) {
    FloatChannelWrapper& wrapper = MakeWrapper(false);
    engine::LogCapture log;
    wrapper.GetGameObject().SetActive(true);
    // The wrapper subscribes even with no event, so the raise below does reach it and must cope
    // with the empty field.
    EXPECT_EQ(channel->OnEventRaised.Count(), 1u);
    EXPECT_NO_THROW(channel->RaiseEvent(0.5f));
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

TEST_F(FloatChannelWrapperTest, DestroyingTheWrapperUnsubscribesIt) {
    FloatChannelWrapper& wrapper = MakeWrapper();
    wrapper.GetGameObject().SetActive(true);
    world.DestroyImmediate(wrapper.GetGameObject());
    EXPECT_EQ(channel->OnEventRaised.Count(), 0u);
    channel->RaiseEvent(0.4f);
    // The single 0 is the channel's initial value, forwarded on enabling; the 0.4 raised after
    // destruction never arrives.
    EXPECT_EQ(received, (std::vector<float>{0.0f}));
}

TEST_F(FloatChannelWrapperTest, AnUnsetSourceMakesEnablingAndDisablingFail) {
    FloatChannelWrapper& wrapper = MakeWrapper();
    wrapper.Source = nullptr;
    {
        // Failures during activation are caught by the engine and logged with the object's name,
        // so the test reads the log instead of expecting a throw.
        engine::LogCapture log;
        wrapper.GetGameObject().SetActive(true);
        EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "MissingReferenceError"));
        EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "Slider"));
    }
    EXPECT_TRUE(received.empty());
    {
        // A fresh capture keeps the message from enabling from satisfying the check on disabling.
        engine::LogCapture log;
        wrapper.SetEnabled(false);
        EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "MissingReferenceError"));
    }
    // Called directly, the failure reaches the caller.
    EXPECT_THROW(wrapper.OnEnable(), engine::MissingReferenceError);
}

}  // namespace
