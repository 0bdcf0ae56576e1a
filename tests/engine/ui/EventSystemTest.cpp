/*
 * Drives pointers through the event system and checks which objects are notified, in what order
 * and with what data. Input enters in two ways: directly through ProcessPointer, which delivers
 * before it returns, or through TouchFeed, which needs a world step to be delivered. A raycast
 * picks the front-most element, the notification goes to the nearest handler at or above it, and
 * small recording components append to a shared trace that the tests compare. Each test has its
 * own world and trace.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

// Points at the running fixture's trace, because components made by AddComponent are given no
// reference to the fixture. It must be set whenever a recording handler is called, since the
// handlers dereference it unchecked.
std::vector<std::string>* gTrace = nullptr;

// Records every pointer notification it gets, tagged with its object's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { gTrace->push_back(GetGameObject().Name() + "." + what); }
};

// Keeps a copy of the last event, so a test can inspect its fields after the dispatch has
// returned.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& d) override {
        gTrace->push_back(GetGameObject().Name() + ".click");
        Last = d;
    }
    PointerEventData Last;
};

// Stands in for a broken click handler; its message is what the test looks for in the log.
class Thrower : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // Cleared before the trace member is destroyed, so the global never dangles between tests.
    void TearDown() override { gTrace = nullptr; }

    // An image (the hit area) at rect, under parent.
    GameObject& Element(const char* name, Rect rect, GameObject* parent = nullptr) {
        // The image only makes the object hittable. It handles no events, so a test adds a
        // recording component here or on an ancestor.
        GameObject& g = GameObject::Create(name, parent);
        g.AddComponent<Image>().SetScreenRect(rect);
        return g;
    }
    // Presses and releases at one point with no world step between, so the effects are visible as
    // soon as this returns.
    void Tap(Vector2 p, int id = 1) {
        EventSystem::ProcessPointer(id, PointerAction::Down, p);
        EventSystem::ProcessPointer(id, PointerAction::Up, p);
    }

    World world;
    std::vector<std::string> trace;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndAPressThatLeavesItDoesNot) {
    GameObject& g = GameObject::Create("ok");
    Button& b = g.AddComponent<Button>();
    b.SetScreenRect(Rect(0, 0, 100, 50));
    int clicks = 0;
    b.OnClick().Add([&] { ++clicks; });

    Tap({10, 10});
    EXPECT_EQ(clicks, 1);

    // A click needs the press and the release to land on the same object; here the release at x
    // 200 is outside the 100 wide button.
    EventSystem::ProcessPointer(1, PointerAction::Down, {10, 10});
    EventSystem::ProcessPointer(1, PointerAction::Move, {200, 10});
    EventSystem::ProcessPointer(1, PointerAction::Up, {200, 10});
    EXPECT_EQ(clicks, 1);

    EventSystem::ProcessPointer(1, PointerAction::Down, {300, 10});  // outside, then onto the button
    EventSystem::ProcessPointer(1, PointerAction::Up, {10, 10});
    EXPECT_EQ(clicks, 1);

    // A cancel ends the press without a click, even though the pointer is still over the button.
    EventSystem::ProcessPointer(1, PointerAction::Down, {10, 10});
    EventSystem::ProcessPointer(1, PointerAction::Cancel, {10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NotificationsComeInOrderAndBubbleUpToTheNearestHandler) {
    GameObject& panel = Element("panel", Rect(0, 0, 500, 500));
    panel.AddComponent<Recorder>();
    // Lies inside the panel and in front of it as its child, so it takes the hit at (15, 15) while
    // the panel gets the notifications.
    GameObject& icon = Element("icon", Rect(10, 10, 20, 20), &panel);  // no handler of its own
    (void)icon;
    EventSystem::ProcessPointer(7, PointerAction::Down, {15, 15});
    EventSystem::ProcessPointer(7, PointerAction::Move, {16, 16});  // same hover object: nothing
    EventSystem::ProcessPointer(7, PointerAction::Up, {15, 15});
    // The exit comes last although the pointer never left the panel: once it is lifted, it no
    // longer hovers over anything.
    EXPECT_EQ(trace, (std::vector<std::string>{"panel.enter", "panel.down", "panel.up", "panel.click",
                                               "panel.exit"}));
}

TEST_F(EventSystemTest, MovingOntoAnotherObjectExitsTheOldAndEntersTheNew) {
    Element("a", Rect(0, 0, 50, 50)).AddComponent<Recorder>();
    Element("b", Rect(100, 0, 50, 50)).AddComponent<Recorder>();
    EventSystem::ProcessPointer(1, PointerAction::Down, {10, 10});
    EventSystem::ProcessPointer(1, PointerAction::Move, {110, 10});
    EventSystem::ProcessPointer(1, PointerAction::Up, {110, 10});
    // The up goes to a, where the press began, although the pointer is over b by then. The release
    // is on another object, so there is no click, and the closing exit goes to b, the last one
    // hovered.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));
}

TEST_F(EventSystemTest, TheFrontMostElementTakesTheHit) {
    struct Case {
        const char* what;
        RenderMode modeA;
        int orderA;
        RenderMode modeB;
        int orderB;
        const char* front;
    };
    // The canvas kind is compared before the sorting order: an overlay with order 0 beats a camera
    // canvas with order 9. The order decides only within one kind, and on a full tie the later
    // canvas wins.
    const Case cases[] = {
        {"same canvas kind: the later one", RenderMode::ScreenSpaceOverlay, 0, RenderMode::ScreenSpaceOverlay,
         0, "b"},
        {"higher sorting order", RenderMode::ScreenSpaceOverlay, 5, RenderMode::ScreenSpaceOverlay, 1, "a"},
        {"overlay before camera", RenderMode::ScreenSpaceOverlay, 0, RenderMode::ScreenSpaceCamera, 9, "a"},
        {"camera before world", RenderMode::WorldSpace, 9, RenderMode::ScreenSpaceCamera, 0, "b"},
    };
    for (const Case& c : cases) {
        GameObject& canvasA = GameObject::Create("canvasA");
        Canvas& ca = canvasA.AddComponent<Canvas>();
        ca.SetRenderMode(c.modeA);
        ca.SetSortingOrder(c.orderA);
        GameObject& canvasB = GameObject::Create("canvasB");
        Canvas& cb = canvasB.AddComponent<Canvas>();
        cb.SetRenderMode(c.modeB);
        cb.SetSortingOrder(c.orderB);
        Element("a", Rect(0, 0, 10, 10), &canvasA);
        Element("b", Rect(0, 0, 10, 10), &canvasB);
        GameObject* hit = EventSystem::Raycast({5, 5}).Get();
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->Name(), c.front) << c.what;
        // The full list also holds the element that is covered, not just the winner.
        EXPECT_EQ(EventSystem::RaycastAll({5, 5}).size(), 2u) << c.what;
        // Both canvases must go at once; otherwise their elements would still lie under (5, 5) in
        // the next case and upset the count of two.
        DestroyImmediate(&canvasA);
        DestroyImmediate(&canvasB);
    }
}

// Find order here means a depth-first walk of the hierarchy as it stands now: parents before
// children, earlier siblings before later ones. Neither creation time nor enabling time decides.
TEST_F(EventSystemTest, WithinEqualCanvasesTheElementLaterInFindOrderIsInFront) {
    struct Case {
        const char* what;
        // Builds two overlapping elements; returns the one expected in front.
        std::function<GameObject&()> build;
    };
    const Case cases[] = {
        {"enabled again after the later one",
         [this]() -> GameObject& {
             // The back element is switched on last, so it would come out in front if the order
             // followed activation.
             GameObject& back = Element("back", Rect(0, 0, 10, 10));
             GameObject& front = Element("front", Rect(0, 0, 10, 10));
             front.SetActive(false);
             front.SetActive(true);
             back.SetActive(false);
             back.SetActive(true);
             return front;
         }},
        {"a child after its parent",
         [this]() -> GameObject& {
             GameObject& parent = Element("parent", Rect(0, 0, 10, 10));
             return Element("child", Rect(0, 0, 10, 10), &parent);
         }},
        {"a later root after the deep child of an earlier one",
         [this]() -> GameObject& {
             // The deep element sits two levels down, yet the later root still wins, because the
             // walk finishes one root's whole subtree before the next root.
             GameObject& a = GameObject::Create("a");
             GameObject& b = GameObject::Create("b", &a);
             Element("deep", Rect(0, 0, 10, 10), &b);
             return Element("later root", Rect(0, 0, 10, 10));
         }},
        {"the kept scene after the active one",
         [this]() -> GameObject& {
             // Created first, but moving it to the kept scene puts it after everything in the
             // active one.
             GameObject& kept = Element("kept", Rect(0, 0, 10, 10));
             DontDestroyOnLoad(kept);
             Element("active", Rect(0, 0, 10, 10));
             return kept;
         }},
        {"moved under a later object",
         [this]() -> GameObject& {
             // Created before the other element, but its new parent comes after that one, so it is
             // now found later.
             GameObject& moved = Element("moved", Rect(0, 0, 10, 10));
             Element("stays", Rect(0, 0, 10, 10));
             GameObject& last = GameObject::Create("last");
             moved.SetParent(&last);
             return moved;
         }},
    };
    for (const Case& c : cases) {
        GameObject& front = c.build();
        EXPECT_EQ(EventSystem::Raycast({5, 5}).Get(), &front) << c.what;
        const std::vector<UIElement*> all = EventSystem::RaycastAll({5, 5});
        ASSERT_EQ(all.size(), 2u) << c.what;
        EXPECT_EQ(&all[0]->GetGameObject(), &front) << c.what << ": front-most first";
        // Empties the world so that the next case again finds exactly two elements at the point.
        for (GameObject* root : world.RootObjects()) DestroyImmediate(root);
    }
}

TEST_F(EventSystemTest, ElementsThatCannotBeHitLetThePointerThroughToWhatIsBehind) {
    struct Case {
        const char* what;
        void (*apply)(GameObject& front);
    };
    // Each entry switches off hits on the front element in a different way, at the level of the
    // image, the object, a group or a canvas.
    const Case cases[] = {
        {"raycast target off", [](GameObject& f) { f.GetComponent<Image>()->SetRaycastTarget(false); }},
        {"image disabled", [](GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](GameObject& f) { f.SetActive(false); }},
        {"group lets raycasts through",
         [](GameObject& f) { f.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"its canvas is off", [](GameObject& f) { f.AddComponent<Canvas>().SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        Element("back", Rect(0, 0, 100, 100)).AddComponent<ClickOnly>();
        GameObject& front = Element("front", Rect(0, 0, 100, 100));
        front.AddComponent<ClickOnly>();
        c.apply(front);
        // The trace is shared by all cases, so it has to start empty for the exact comparison
        // below.
        trace.clear();
        Tap({50, 50});
        // An exact match also proves that the front object, which has a click handler too, was not
        // notified.
        EXPECT_EQ(trace, (std::vector<std::string>{"back.click"})) << c.what;
        for (GameObject* root : world.RootObjects()) DestroyImmediate(root);
    }
}

TEST_F(EventSystemTest, ANonInteractableButtonStillTakesTheHit) {
    Element("back", Rect(0, 0, 100, 100)).AddComponent<ClickOnly>();
    GameObject& g = GameObject::Create("front");
    Button& b = g.AddComponent<Button>();
    b.SetScreenRect(Rect(0, 0, 100, 100));
    b.SetInteractable(false);
    int clicks = 0;
    b.OnClick().Add([&] { ++clicks; });
    Tap({50, 50});
    // The button swallows the tap: it does not click, and the element behind it is not reached
    // either. This differs from switching off raycasts, which lets the pointer through.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, TheClickCarriesThePointerAndItsPressPosition) {
    GameObject& g = Element("target", Rect(0, 0, 100, 100));
    ClickOnly& c = g.AddComponent<ClickOnly>();
    EventSystem::ProcessPointer(4, PointerAction::Down, {10, 20});
    EventSystem::ProcessPointer(4, PointerAction::Up, {30, 40});
    EXPECT_EQ(c.Last.PointerId, 4);
    // The press position stays at (10, 20) while the current position follows the pointer to (30,
    // 40). Moving inside the same object does not void the click.
    EXPECT_EQ(c.Last.PressPosition, Vector2(10, 20));
    EXPECT_EQ(c.Last.Position, Vector2(30, 40));
    EXPECT_EQ(c.Last.PointerPress, Handle<GameObject>(&g));
    EXPECT_EQ(c.Last.Hit, Handle<GameObject>(&g));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject& g = Element("target", Rect(0, 0, 100, 100));
    g.AddComponent<Thrower>();
    // Added after the throwing component, so if handlers run in the order they were added, this
    // one is reached only when the exception is caught per handler.
    g.AddComponent<ClickOnly>();
    Tap({50, 50});
    EXPECT_TRUE(log.Contains(LogKind::Exception, "handler broke"));
    EXPECT_EQ(trace, (std::vector<std::string>{"target.click"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedReceivesNothingMore) {
    GameObject& g = Element("target", Rect(0, 0, 100, 100));
    g.AddComponent<Recorder>();
    EventSystem::ProcessPointer(1, PointerAction::Down, {50, 50});
    // Removed at once rather than at the end of the frame, so the object is already gone when the
    // release arrives: no up, click or exit follows.
    DestroyImmediate(&g);
    EventSystem::ProcessPointer(1, PointerAction::Up, {50, 50});
    EXPECT_EQ(trace, (std::vector<std::string>{"target.enter", "target.down"}));
}

TEST_F(EventSystemTest, PointersAreTrackedApart) {
    Element("a", Rect(0, 0, 50, 50)).AddComponent<ClickOnly>();
    Element("b", Rect(100, 0, 50, 50)).AddComponent<ClickOnly>();
    EventSystem::ProcessPointer(1, PointerAction::Down, {10, 10});
    EventSystem::ProcessPointer(2, PointerAction::Down, {110, 10});
    // The pointer pressed second is lifted first. With one shared press state, its press would
    // have replaced the one on a, and the last release could not click a.
    EventSystem::ProcessPointer(2, PointerAction::Up, {110, 10});
    EventSystem::ProcessPointer(1, PointerAction::Up, {10, 10});
    EXPECT_EQ(trace, (std::vector<std::string>{"b.click", "a.click"}));
}

// Samples the click counter on each update, which shows whether a click was delivered before or
// after the updates of its frame.
class ReadsClicksInUpdate : public Behaviour {
public:
    int* Clicks = nullptr;
    std::vector<int> SeenInUpdate;
    void Update() override { SeenInUpdate.push_back(*Clicks); }
};

TEST_F(EventSystemTest, TheTouchFeedClicksAButtonBeforeTheFramesUpdates) {
    GameObject& g = GameObject::Create("ok");
    Button& b = g.AddComponent<Button>();
    b.SetScreenRect(Rect(0, 0, 100, 100));
    int clicks = 0;
    b.OnClick().Add([&] { ++clicks; });
    auto& reader = GameObject::Create("reader").AddComponent<ReadsClicksInUpdate>();
    // Must be set before the first step, because Update dereferences it.
    reader.Clicks = &clicks;

    TouchFeed::Begin(3, {50, 50});
    world.Step(0.016);
    EXPECT_EQ(clicks, 0);
    TouchFeed::End(3);
    world.Step(0.016);
    EXPECT_EQ(clicks, 1);
    // The second sample is already 1 in the very frame that delivers the lift. Clicks arriving
    // after the updates would have given 0 and 0. The check stands here because later steps append
    // more samples.
    EXPECT_EQ(reader.SeenInUpdate, (std::vector<int>{0, 1}));  // delivered in the Input phase

    TouchFeed::Begin(3, {50, 50});
    world.Step(0.016);
    // x 150 is beyond the 100 wide button, so the later lift happens outside it.
    TouchFeed::Move(3, {150, 50});
    world.Step(0.016);
    TouchFeed::End(3);
    world.Step(0.016);
    EXPECT_EQ(clicks, 1);  // lifted off the button

    TouchFeed::Begin(3, {50, 50});
    world.Step(0.016);
    TouchFeed::Cancel(3);
    world.Step(0.016);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TwoFingersOnTwoButtonsClickEachOnItsOwnLift) {
    Element("a", Rect(0, 0, 50, 50)).AddComponent<ClickOnly>();
    Element("b", Rect(100, 0, 50, 50)).AddComponent<ClickOnly>();
    // Both touches begin in the same frame, and the single step must deliver a press for each.
    TouchFeed::Begin(1, {10, 10});
    TouchFeed::Begin(2, {110, 10});
    world.Step(0.016);
    TouchFeed::End(2);
    world.Step(0.016);
    // Lifting one finger neither clicks for the other nor ends its press.
    EXPECT_EQ(trace, (std::vector<std::string>{"b.click"}));
    TouchFeed::End(1);
    world.Step(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.click", "a.click"}));
}

TEST_F(EventSystemTest, ATouchAlreadyDownWhenTheUiAppearsStillPresses) {
    TouchFeed::Begin(1, {10, 10});
    world.Step(0.016);  // no UI element yet: no pointer hook in this world
    Element("late", Rect(0, 0, 50, 50)).AddComponent<ClickOnly>();
    // The touch began a frame earlier, so it is no longer new here. It must still be turned into a
    // press on the element, or the lift below would have nothing to complete.
    world.Step(0.016);
    TouchFeed::End(1);
    world.Step(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"late.click"}));
}

TEST_F(EventSystemTest, HandDrivenPointersAreKeptApartFromTouchesWithTheSameId) {
    Element("a", Rect(0, 0, 50, 50)).AddComponent<ClickOnly>();
    EventSystem::ProcessPointer(1, PointerAction::Down, {10, 10});
    // The step goes through the touch list, and a pointer missing from it could be taken for a
    // lifted or lost touch. The click below shows that the hand-driven press survives it.
    world.Step(0.016);  // no touch 1 in the list: the hand-driven pointer stays down
    EventSystem::ProcessPointer(1, PointerAction::Up, {10, 10});
    EXPECT_EQ(trace, (std::vector<std::string>{"a.click"}));
}

}  // namespace
