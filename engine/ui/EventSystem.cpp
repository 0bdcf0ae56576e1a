/*
 * Turns pointer positions into hit tests and delivers the resulting events to components. Touches
 * from the frame hook and calls to ProcessPointer meet in Press, Move and Release, which look up
 * or change the pointer state kept in the World's PointerSystem. Each of them raycasts, climbs
 * from the hit object to the nearest one with a suitable handler, and delivers through Execute.
 * Handlers can run arbitrary code, including feeding further pointers, so state is updated and
 * event data built before the first handler is called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {

// One pointer that is down, keyed by Id together with FromFeed. Press and Hover are handles
// because handlers may destroy those objects while the pointer is still down.
struct PointerState {
    int Id = -1;
    bool FromFeed = false;  // driven by the touch feed, not by ProcessPointer
    Vector2 PressPosition;
    Vector2 LastPosition;
    Handle<GameObject> Press;
    Handle<GameObject> Hover;
    bool Seen = false;
};

void FeedTouches();

// The pointer state of one World: its tracked pointers and its enabled UI elements.
struct PointerSystem final : WorldSystem {
    // The hook captures nothing: FeedTouches looks up the current World's system when it runs.
    explicit PointerSystem(World& world) {
        world.AddFrameHook(
            FramePhase::Input, [] { FeedTouches(); }, 100);
    }

    std::vector<PointerState> Pointers;
    // Every UIElement of the World that is enabled on an object active in hierarchy, in no order.
    std::vector<UIElement*> Elements;
    // The handlers of the events being delivered; nested deliveries stack theirs on top.
    std::vector<Handle<Component>> Handlers;
};

// Needs a live World; this is where driving a pointer without one throws. Hit tests go through
// ExistingSystem instead.
PointerSystem& System() {
    return World::Require().GetSystem<PointerSystem>();
}

std::vector<PointerState>& Pointers() {
    return System().Pointers;
}

// The result points into the vector, so it must not be used after a pointer is added or erased,
// which any handler may cause.
PointerState* FindPointer(int id, bool fromFeed) {
    for (auto& p : Pointers())
        if (p.Id == id && p.FromFeed == fromFeed) return &p;
    return nullptr;
}

void ErasePointer(int id, bool fromFeed) {
    std::erase_if(Pointers(), [&](const PointerState& p) { return p.Id == id && p.FromFeed == fromFeed; });
}

// Plain components have no enabled flag, so for them the object being active in hierarchy decides.
bool Counts(Component* c) {
    if (!c->IsAlive()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->IsActiveAndEnabled();
    return c->GetGameObject().ActiveInHierarchy();
}

template <typename H>
bool HasHandler(const GameObject& g) {
    for (auto& c : g.Components())
        if (dynamic_cast<H*>(c.get()) && Counts(c.get())) return true;
    return false;
}

// Starts at the object itself, so a hit on a label inside a button finds the button when the label
// has no H handler. A null start gives null.
template <typename H>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* g = from; g; g = g->Parent())
        if (HasHandler<H>(*g)) return g;
    return nullptr;
}

// One of the two interfaces is enough: an object with only an exit handler is still tracked as
// hovered, and its Enter simply finds nobody to call.
GameObject* HoverObject(GameObject* from) {
    for (GameObject* g = from; g; g = g->Parent())
        if (HasHandler<IPointerEnterHandler>(*g) || HasHandler<IPointerExitHandler>(*g)) return g;
    return nullptr;
}

// Calls every counting H handler on the object, over a snapshot of its components.
template <typename H, typename F>
void Execute(const Handle<GameObject>& target, F&& call) {
    GameObject* g = target.Get();
    if (!g) return;
    // Indices, not iterators: a handler may deliver events of its own, which stack above these.
    auto& handlers = System().Handlers;
    // This call owns the entries from first to end. A nested Execute appends after them and
    // shrinks back to its own start, so they stay in place even if the vector reallocates.
    const std::size_t first = handlers.size();
    for (auto& c : g->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    const std::size_t end = handlers.size();
    for (std::size_t i = first; i < end; ++i) {
        // Looked up and tested again right before the call, because an earlier handler may have
        // destroyed or disabled this one.
        Component* c = handlers[i].Get();
        if (!c || !Counts(c)) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (...) {
            // Swallowing the exception here lets the remaining handlers run and the resize below
            // take place.
            Log::Exception(std::current_exception());
        }
    }
    handlers.resize(first);
}

// One disabled canvas anywhere up the chain is enough to rule the element out, even when its
// nearest canvas is enabled.
bool CanvasesEnabled(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->Parent())
        for (auto& c : g->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->IsAlive() && !canvas->IsEnabled())
                return false;
    return true;
}

// A hit element with its nearest canvas's settings copied in, so that comparing candidates needs
// no further walk up the tree.
struct Candidate {
    UIElement* Element;
    int Mode;
    int SortingOrder;
    float PlaneDistance;
};

// Front-most first: by canvas, then the element later in find order (drawn later).
bool InFront(const World& world, const Candidate& a, const Candidate& b) {
    // Relies on the declaration order of RenderMode: an overlay canvas of order -5 is in front of
    // a screen-camera canvas of order 10.
    if (a.Mode != b.Mode) return a.Mode < b.Mode;
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
    if (a.Mode == static_cast<int>(RenderMode::ScreenSpaceCamera) && a.PlaneDistance != b.PlaneDistance)
        return a.PlaneDistance < b.PlaneDistance;
    // The arguments are swapped on purpose: a is in front when b is found before it.
    return world.FindsBefore(*b.Element, *a.Element);
}

// Calls hit(candidate) for every element hit at p, in no order; walks the enabled elements only.
template <typename F>
void ForEachHit(const PointerSystem& system, Vector2 p, F&& hit) {
    // The hit callback must not enable or disable elements, since that would alter the list being
    // walked; the callers here only collect or compare.
    for (UIElement* e : system.Elements) {
        if (!e->IsActiveAndEnabled() || !e->RaycastTarget() || !e->ScreenRect().Contains(p)) continue;
        const GameObject& g = e->GetGameObject();
        if (!CanvasGroup::AllowsRaycasts(g) || !CanvasesEnabled(g)) continue;
        // These values stand for an element under no canvas.
        Candidate c{e, static_cast<int>(RenderMode::ScreenSpaceOverlay), 0, 0};
        if (Canvas* canvas = g.GetComponentInParent<Canvas>()) {
            c.Mode = static_cast<int>(canvas->GetRenderMode());
            c.SortingOrder = canvas->SortingOrder();
            c.PlaneDistance = canvas->PlaneDistance();
        }
        hit(c);
    }
}

// Does not create a system, so a raycast leaves a World without UI untouched. When the result is
// not null, world is set as well.
const PointerSystem* ExistingSystem(World*& world) {
    world = World::Current();
    return world ? world->FindSystem<PointerSystem>() : nullptr;
}

PointerEventData MakeData(const PointerState& s, Vector2 position, GameObject* hit) {
    PointerEventData d;
    d.PointerId = s.Id;
    d.Position = position;
    d.PressPosition = s.PressPosition;
    d.Hit = hit;
    d.PointerPress = s.Press;
    return d;
}

void Enter(const Handle<GameObject>& target, const PointerEventData& d) {
    Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void Exit(const Handle<GameObject>& target, const PointerEventData& d) {
    Execute<IPointerExitHandler>(target, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
}

// Ends a pointer, with click false for a cancel. Click also needs a press object that still
// exists, as otherwise a missing press object and a missing click handler would compare as equal
// nulls.
void Release(int id, bool fromFeed, Vector2 position, bool click) {
    PointerState* found = FindPointer(id, fromFeed);
    if (!found) return;
    const PointerState s = *found;  // handlers may start or end pointers
    // Erased before any handler runs, so a nested release of the same pointer finds nothing and a
    // nested press starts afresh.
    ErasePointer(id, fromFeed);
    const Handle<GameObject> hit = EventSystem::Raycast(position);
    const PointerEventData d = MakeData(s, position, hit.Get());
    Execute<IPointerUpHandler>(s.Press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The up handlers may have changed the scene: the click goes by what is clickable now.
    if (click && s.Press && HandlerObject<IPointerClickHandler>(hit.Get()) == s.Press.Get())
        Execute<IPointerClickHandler>(s.Press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // Comes last and uses the copied state, as the tracked entry is gone by now.
    Exit(s.Hover, d);
}

void Press(int id, bool fromFeed, Vector2 position) {
    if (FindPointer(id, fromFeed)) Release(id, fromFeed, position, false);
    // Raycast only after the cancel above, whose handlers may have changed what lies under the
    // point.
    GameObject* hit = EventSystem::Raycast(position).Get();
    PointerState s;
    s.Id = id;
    s.FromFeed = fromFeed;
    s.Seen = true;
    s.PressPosition = position;
    s.LastPosition = position;
    s.Hover = HoverObject(hit);
    // A down handler higher up wins over a nearer click handler. If a child only has a click
    // handler and its parent only a down handler, the parent is pressed, and coming up over the
    // child gives no click because the click object is the child.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    const bool hasDown = press != nullptr;
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    s.Press = press;
    // Stored before the events, so a handler that moves or releases this pointer finds it. The
    // code below reads the local copy, not the entry.
    Pointers().push_back(s);
    const PointerEventData d = MakeData(s, position, hit);
    Enter(s.Hover, d);
    if (hasDown) Execute<IPointerDownHandler>(s.Press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void Move(int id, bool fromFeed, Vector2 position) {
    PointerState* s = FindPointer(id, fromFeed);
    if (!s) return;
    s->LastPosition = position;
    GameObject* hit = EventSystem::Raycast(position).Get();
    const Handle<GameObject> hover(HoverObject(hit));
    // Moving between children of one hover object ends here without events.
    if (hover == s->Hover) return;
    const Handle<GameObject> old = s->Hover;
    s->Hover = hover;
    // Last use of s: the Exit handlers may add or erase pointers, so both deliveries work from
    // copies.
    const PointerEventData d = MakeData(*s, position, hit);
    Exit(old, d);
    Enter(hover, d);
}

}  // namespace

Handle<GameObject> EventSystem::Raycast(Vector2 screenPosition) {
    World* world = nullptr;
    const PointerSystem* system = ExistingSystem(world);
    if (!system) return {};
    bool found = false;
    Candidate best{};
    ForEachHit(*system, screenPosition, [&](const Candidate& c) {
        // A single pass keeps the best so far, so no list is built or sorted.
        if (!found || InFront(*world, c, best)) best = c;
        found = true;
    });
    if (!found) return {};
    return Handle<GameObject>(&best.Element->GetGameObject());
}

std::vector<UIElement*> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<UIElement*> out;
    World* world = nullptr;
    const PointerSystem* system = ExistingSystem(world);
    if (!system) return out;
    std::vector<Candidate> hits;
    ForEachHit(*system, screenPosition, [&](const Candidate& c) { hits.push_back(c); });
    std::sort(hits.begin(), hits.end(),
              [&](const Candidate& a, const Candidate& b) { return InFront(*world, a, b); });
    for (const Candidate& c : hits) out.push_back(c.Element);
    return out;
}

// Passes false for fromFeed, so a pointer driven here never takes over a touch with the same id.
void EventSystem::ProcessPointer(int pointerId, PointerAction action, Vector2 screenPosition) {
    switch (action) {
        case PointerAction::Down:
            Press(pointerId, false, screenPosition);
            break;
        case PointerAction::Move:
            Move(pointerId, false, screenPosition);
            break;
        case PointerAction::Up:
            Release(pointerId, false, screenPosition, true);
            break;
        case PointerAction::Cancel:
            Release(pointerId, false, screenPosition, false);
            break;
    }
}

// Getting the system is enough, since its constructor adds the hook.
void EventSystem::EnsureHook() {
    System();
}

void EventSystem::List(UIElement& element, bool listed) {
    World* world = World::Current();
    // Only listing may create the system; an element being removed looks for an existing one.
    PointerSystem* system = !world ? nullptr : listed ? &System() : world->FindSystem<PointerSystem>();
    if (!system) return;
    auto& elements = system->Elements;
    // The search makes repeated calls harmless: no element is listed twice, and removing an
    // unlisted one does nothing. Removal fills the gap with the last entry, as InFront and not the
    // list decides the order.
    auto it = std::find(elements.begin(), elements.end(), &element);
    if (listed && it == elements.end()) {
        elements.push_back(&element);
    } else if (!listed && it != elements.end()) {
        *it = elements.back();
        elements.pop_back();
    }
}

namespace {

// Clears every feed pointer's mark, sets it again for those still listed, then cancels the rest.
// With fingers 1 and 2 tracked and only 2 listed, finger 1 is cancelled.
void FeedTouches() {
    auto& pointers = Pointers();
    for (auto& p : pointers)
        if (p.FromFeed) p.Seen = false;
    // The list is not altered before the next Input phase, whatever the handlers feed.
    const std::vector<Touch>& touches = Input::Touches();
    for (const Touch& t : touches) {
        PointerState* s = FindPointer(t.FingerId, true);
        // A tracked finger that begins again also comes here, and Press cancels its old state
        // first. An untracked touch that has already ended is skipped.
        if (!s || t.Phase == TouchPhase::Began) {
            // A touch first seen while it is still down (the hook may arrive mid-touch) goes down.
            if (t.IsInProgress()) Press(t.FingerId, true, t.Position);
            continue;
        }
        // Marked before the switch, because the handlers that Move and Release call may invalidate
        // s.
        s->Seen = true;
        switch (t.Phase) {
            case TouchPhase::Moved:
                Move(t.FingerId, true, t.Position);
                break;
            case TouchPhase::Ended:
                Release(t.FingerId, true, t.Position, true);
                break;
            case TouchPhase::Canceled:
                Release(t.FingerId, true, t.Position, false);
                break;
            default:
                break;
        }
    }
    // Touches that left the list without ending are cancelled where they were last seen.
    for (;;) {
        // Searches from the start each round, since handlers may reshape the vector. Release
        // erases the entry it is given and takes its arguments by value, so they outlive it.
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [](const PointerState& p) { return p.FromFeed && !p.Seen; });
        if (it == pointers.end()) break;
        Release(it->Id, true, it->LastPosition, false);
    }
}

}  // namespace

}  // namespace engine
