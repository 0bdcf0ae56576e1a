#include "engine/animation/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr std::uint32_t NoSlot = 0xffffffffu;
// A slot's place: an index into the list, or (with this bit) into the tweens still waiting to join it.
constexpr std::uint32_t Joining = 0x80000000u;
// The overshoot of the back eases: the curve swings about 10 % past its ends.
constexpr float BackOvershoot = 1.70158f;

// What a step rarely reads: the completion and a path's curve. Made on first need; emptied when its
// tween leaves the list and kept, buffers and all, for a later tween that needs one.
struct Extra {
    Action<> Complete;
    // A vector tween's own setter (the engine's moves set their node directly).
    std::function<void(Vector3)> SetVector;
    // A path tween: its node, the sampled curve and the distance along it at each sample.
    Handle<Transform> Node;
    std::vector<Vector3> Points;
    std::vector<double> Cumulative;
    PathOptions Options;
};

// What a tween sets: a float through its setter, a vector through its setter (kept with the extras),
// a transform's local position or scale or its world position (its node, set directly), or a node
// along a path (see Extra).
enum class Sets : std::uint8_t { Float, Vector, LocalPosition, LocalScale, Position, Path };

// One tween, stored by value in its World's list: two cache lines, which a float tween's step and a
// move's read and nothing else (a vector tween with its own setter reads its extras too). Numbers
// given as floats are kept as floats, exactly; the delay's wait and the time elapsed since the start
// share one clock, as a tween is in one or the other.
struct alignas(64) Core {
    bool Alive = true;
    bool Started = false;
    bool Independent = false;
    Sets Kind = Sets::Vector;
    Ease EaseType = Ease::OutQuad;
    std::uint32_t Slot = NoSlot;
    float Scale = 1;
    std::int64_t CreatedFrame = 0;
    double Clock = 0;  // before the start the delay waited, from then on the time elapsed
    double Duration = 0;
    float Delay = 0;
    float Given = 0;  // the number given as the duration (a speed once speed-based)
    Handle<Object> Target;
    Handle<Transform> Node;  // a move's or local move's transform
    // The ends of the value tweened; a float tween keeps them in x.
    Vector3 From;
    Vector3 To;
    std::function<void(float)> SetFloat;
    std::unique_ptr<Extra> More;
};
// Two lines wherever a float setter fits in 32 bytes (as it does with the GNU library).
static_assert(sizeof(std::function<void(float)>) > 32 || sizeof(Core) == 128, "a tween is two cache lines");

void StepAll();

// Generations are drawn from one counter for the whole run, so a handle never matches a tween of a
// later World that reuses its slot.
std::uint32_t gLastGeneration = 0;

// The tweens of one World; made by the first tween of that World.
//
// The tweens sit by value in List, in creation order: entries [0, Count) are listed (dead ones leave
// at the end of a pass), entries past Count are emptied ones kept for reuse. While a tween callback
// runs (or a pass), a new tween cannot go into List, since that may move the very entry whose
// callback is running: it waits in Joining, whose entries never move, and joins the end of List as
// soon as no callback runs. Where maps a handle's slot to its tween's place in either.
struct Registry final : WorldSystem {
    explicit Registry(World& world) {
        world.AddFrameHook(
            FramePhase::AfterUpdate, [] { StepAll(); }, 0);
    }
    // The World is ending: every tween goes without callbacks.
    ~Registry() override {
        for (auto& t : List) t.Alive = false;
        for (auto& t : Waiting) t.Alive = false;
    }

    std::vector<Core> List;
    std::size_t Count = 0;
    std::deque<Core> Waiting;
    int Busy = 0;  // callbacks (or a pass) running
    std::vector<std::uint32_t> Where;
    std::vector<std::uint32_t> Generations;
    std::vector<std::uint32_t> Free;
    // Emptied extras kept for reuse: those with path buffers in a heap by the buffers' room (a new
    // path takes the roomiest, so a steady walk of paths stops allocating once the buffers have
    // grown to the longest), the others in a plain list.
    std::vector<std::unique_ptr<Extra>> SparePaths;
    std::vector<std::unique_ptr<Extra>> SpareExtras;
    std::size_t PathRoom = 0;  // the room a growing path buffer takes
    std::size_t ExtrasMade = 0;

    static bool LessRoom(const std::unique_ptr<Extra>& a, const std::unique_ptr<Extra>& b) {
        return a->Points.capacity() < b->Points.capacity();
    }

    Extra& ExtrasOf(Core& t, bool forPath) {
        if (t.More) return *t.More;
        auto take = [&](std::vector<std::unique_ptr<Extra>>& from, bool heap) {
            if (heap) std::pop_heap(from.begin(), from.end(), LessRoom);
            t.More = std::move(from.back());
            from.pop_back();
        };
        if (forPath && !SparePaths.empty())
            take(SparePaths, true);
        else if (!SpareExtras.empty())
            take(SpareExtras, false);
        else if (!SparePaths.empty())
            take(SparePaths, true);
        else {
            t.More = std::make_unique<Extra>();
            // Room for every extra to come back, so keeping spares never allocates during a pass.
            ++ExtrasMade;
            SparePaths.reserve(ExtrasMade);
            SpareExtras.reserve(ExtrasMade);
        }
        return *t.More;
    }

    void KeepSpare(std::unique_ptr<Extra> more) {
        if (more->Points.capacity() > 0) {
            SparePaths.push_back(std::move(more));
            std::push_heap(SparePaths.begin(), SparePaths.end(), LessRoom);
        } else {
            SpareExtras.push_back(std::move(more));
        }
    }

    Core& At(std::uint32_t where) { return where & Joining ? Waiting[where & ~Joining] : List[where]; }

    // A fresh entry at the end of the list, or at the end of the waiting tweens while callbacks run.
    std::pair<Core*, std::uint32_t> NewEntry() {
        if (Busy > 0) {
            Waiting.emplace_back();
            return {&Waiting.back(), static_cast<std::uint32_t>(Waiting.size() - 1) | Joining};
        }
        Join();
        if (Count == List.size()) List.emplace_back();
        const std::size_t at = Count++;
        return {&List[at], static_cast<std::uint32_t>(at)};
    }

    // Moves the waiting tweens to the end of the list, in the order they were made. Only while no
    // callback runs.
    void Join() {
        if (Waiting.empty()) return;
        for (Core& t : Waiting) {
            if (!t.Alive) continue;  // died before joining: released here
            if (Count == List.size()) List.emplace_back();
            std::swap(List[Count], t);  // the spare's buffers go to the waiting entry, dropped below
            Where[List[Count].Slot] = static_cast<std::uint32_t>(Count);
            ++Count;
        }
        Waiting.clear();
    }
};

// Counts a running callback (or pass), so that tweens made meanwhile wait to join the list.
struct BusyScope {
    explicit BusyScope(Registry& r) : Reg(r) { ++Reg.Busy; }
    ~BusyScope() { --Reg.Busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    Registry& Reg;
};

// The live World's tweens; nullptr when there is no World or it has made none.
Registry* Find() {
    World* world = World::Current();
    return world ? world->FindSystem<Registry>() : nullptr;
}

Registry& Reg() {
    return *Find();  // only reached for a tween that lives, so its World's registry exists
}

double Tolerance(double seconds) {
    return 1e-6 * std::max(1.0, seconds);
}

bool TargetLost(const Core& t) {
    return t.Target.IsSet() && !t.Target;
}

void Die(Core& t) {
    if (!t.Alive) return;
    t.Alive = false;
    Registry& r = Reg();
    r.Where[t.Slot] = NoSlot;
    r.Generations[t.Slot] = 0;
    r.Free.push_back(t.Slot);
}

// The live tween behind a handle; a tween whose target is gone dies here.
Core* Live(std::uint32_t slot, std::uint32_t generation) {
    Registry* found = Find();
    if (!found) return nullptr;
    Registry& r = *found;
    if (slot >= r.Where.size() || r.Generations[slot] != generation || r.Where[slot] == NoSlot)
        return nullptr;
    Core* t = &r.At(r.Where[slot]);
    if (TargetLost(*t)) {
        Die(*t);
        return nullptr;
    }
    return t;
}

// Puts a path tween's node at distance d along its curve, turning it when the options ask.
void PlaceOnPath(const Core& t, double d) {
    const Extra& path = *t.More;
    Transform* node = path.Node.Get();
    if (!node) return;
    const std::size_t last = path.Points.size() - 1;
    const double length = path.Cumulative.back();
    if (last == 0 || length <= 0) {
        node->SetPosition(path.Points[0]);
        return;
    }
    d = std::clamp(d, 0.0, length);
    // The chord [i, i + 1] that holds d.
    auto it = std::upper_bound(path.Cumulative.begin(), path.Cumulative.end(), d);
    std::size_t i =
        it == path.Cumulative.begin() ? 0 : static_cast<std::size_t>(it - path.Cumulative.begin()) - 1;
    if (i >= last) i = last - 1;
    const double chord = path.Cumulative[i + 1] - path.Cumulative[i];
    const float u = chord > 0 ? static_cast<float>((d - path.Cumulative[i]) / chord) : 1.0f;
    node->SetPosition(Vector3::LerpUnclamped(path.Points[i], path.Points[i + 1], u));
    if (!path.Options.OrientToPath) return;
    Vector3 direction = path.Points[i + 1] - path.Points[i];
    if (path.Options.Mode == PathMode::Horizontal) direction.y = 0;
    direction = direction.Normalized();
    if (direction != Vector3::Zero()) node->SetRotation(Quaternion::LookRotation(direction));
}

// A move's, local move's or local scale's value, set on its node while it lives.
void SetLocal(const Core& t, Vector3 v) {
    Transform* node = t.Node.Get();
    if (!node) return;
    if (t.Kind == Sets::LocalPosition)
        node->SetLocalPosition(v);
    else if (t.Kind == Sets::LocalScale)
        node->SetLocalScale(v);
    else
        node->SetPosition(v);
}

// Calls the setter once: with the eased value between the ends, or with exactly `to` at the end.
void Apply(const Core& t, float e) {
    switch (t.Kind) {
        case Sets::Path:
            PlaceOnPath(t, t.More->Cumulative.back() * e);
            break;
        case Sets::Float:
            t.SetFloat(t.From.x + (t.To.x - t.From.x) * e);
            break;
        case Sets::Vector:
            t.More->SetVector(Vector3::LerpUnclamped(t.From, t.To, e));
            break;
        case Sets::LocalPosition:
        case Sets::LocalScale:
        case Sets::Position:
            SetLocal(t, Vector3::LerpUnclamped(t.From, t.To, e));
            break;
    }
}
void ApplyEnd(const Core& t) {
    switch (t.Kind) {
        case Sets::Path:
            PlaceOnPath(t, t.More->Cumulative.back());
            break;
        case Sets::Float:
            t.SetFloat(t.To.x);
            break;
        case Sets::Vector:
            t.More->SetVector(t.To);
            break;
        case Sets::LocalPosition:
        case Sets::LocalScale:
        case Sets::Position:
            SetLocal(t, t.To);
            break;
    }
}

void Finish(Core& t) {
    Registry& r = Reg();
    Die(t);  // first, so the callbacks below see it inactive and cannot finish it twice
    const BusyScope busy(r);
    try {
        ApplyEnd(t);
    } catch (...) {
        Log::Exception(std::current_exception());
        return;
    }
    if (!t.More || !t.More->Complete) return;
    Action<> complete = std::move(t.More->Complete);
    t.More->Complete = nullptr;
    try {
        complete();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// One frame of one live tween, `dt` seconds of its clock: waits out the delay, then advances and
// sets the value (completing at the end).
void Advance(Core& t, double dt) {
    if (!t.Started) {
        t.Clock += dt;
        const double delay = t.Delay;
        if (t.Clock < delay - Tolerance(delay)) return;
        dt = std::max(0.0, t.Clock - delay);
        t.Started = true;
        t.Clock = 0;
    }
    t.Clock += dt;
    if (t.Clock >= t.Duration - Tolerance(t.Duration)) {
        Finish(t);
        return;
    }
    const float e = Tween::Evaluate(t.EaseType, static_cast<float>(t.Clock / t.Duration));
    try {
        Apply(t, e);
    } catch (...) {
        Log::Exception(std::current_exception());
        Die(t);
    }
}

// Empties a dead tween for reuse as it leaves the list: its setter and completion, and whatever they
// capture, are released now rather than whenever the entry is next taken; its extras, path buffers
// and all, go to the spares for the next tween that needs them.
void Clear(Registry& r, Core& t) {
    if (std::unique_ptr<Extra> more = std::move(t.More)) {
        more->Complete = nullptr;
        more->SetVector = nullptr;
        more->Node.Reset();
        more->Points.clear();
        more->Cumulative.clear();
        more->Options = PathOptions{};
        r.KeepSpare(std::move(more));
    }
    t = Core{};
}

void StepAll() {
    World* world = World::Current();
    if (!world) return;
    const Clock& clock = world->GetClock();
    Registry& r = Reg();
    r.Join();
    {
        const BusyScope busy(r);
        const std::size_t n = r.Count;  // tweens made during the pass wait for the next frame
        bool anyDead = false;
        for (std::size_t i = 0; i < n; ++i) {
            Core& t = r.List[i];
            if (!t.Alive) {
                anyDead = true;
                continue;
            }
            if (t.CreatedFrame == clock.FrameCount) continue;
            if (TargetLost(t)) {
                Die(t);
                anyDead = true;
                continue;
            }
            if (t.Scale == 0) continue;  // held where it is, delay included
            Advance(t, (t.Independent ? clock.UnscaledDeltaTime : clock.DeltaTime) * t.Scale);
            if (!t.Alive) anyDead = true;
        }
        if (anyDead) {
            // The living keep their order at the front; the dead go behind them, emptied, as spares.
            std::size_t kept = 0;
            for (std::size_t i = 0; i < r.Count; ++i) {
                if (!r.List[i].Alive) continue;
                if (kept != i) {
                    std::swap(r.List[kept], r.List[i]);
                    r.Where[r.List[kept].Slot] = static_cast<std::uint32_t>(kept);
                }
                ++kept;
            }
            for (std::size_t i = kept; i < r.Count; ++i) Clear(r, r.List[i]);
            r.Count = kept;
        }
    }
    r.Join();
}

}  // namespace

// ---- Handle ----------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return Live(_slot, _generation) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    Core* t = Live(_slot, _generation);
    if (!t) return;
    if (complete)
        Finish(*t);
    else
        Die(*t);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Core* t = Live(_slot, _generation)) t->EaseType = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Core* t = Live(_slot, _generation); t && !t->Started) t->Delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool isIndependentUpdate) const {
    if (Core* t = Live(_slot, _generation)) t->Independent = isIndependentUpdate;
    return *this;
}

TweenHandle TweenHandle::SetTarget(Handle<Object> target) const {
    if (Core* t = Live(_slot, _generation)) t->Target = target;
    return *this;
}

TweenHandle TweenHandle::OnComplete(Action<> callback) const {
    if (Core* t = Live(_slot, _generation)) Reg().ExtrasOf(*t, false).Complete = std::move(callback);
    return *this;
}

namespace {
// What a speed-based duration divides: see "Speed-based" in the header.
double LengthOf(const Core& t) {
    switch (t.Kind) {
        case Sets::Float:
            return std::fabs(static_cast<double>(t.To.x) - t.From.x);
        case Sets::Path:
            return t.More->Cumulative.back();
        default:
            return Vector3::Distance(t.From, t.To);
    }
}
}  // namespace

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    Core* t = Live(_slot, _generation);
    if (!t || t->Started || t->Clock > 0) return *this;
    if (!speedBased) {
        t->Duration = t->Given > 0 ? t->Given : 0;
        return *this;
    }
    const double speed = t->Given;
    const double length = LengthOf(*t);
    const bool usable = speed > 0 && std::isfinite(speed) && length > 0 && std::isfinite(length);
    t->Duration = usable ? length / speed : 0;
    return *this;
}

TweenHandle TweenHandle::SetTimeScale(float scale) const {
    if (!(scale >= 0)) return *this;  // negative or NaN
    if (Core* t = Live(_slot, _generation)) t->Scale = scale;
    return *this;
}

float TweenHandle::Duration() const {
    Core* t = Live(_slot, _generation);
    return t ? static_cast<float>(t->Duration) : 0.0f;
}

float TweenHandle::TimeScale() const {
    Core* t = Live(_slot, _generation);
    return t ? static_cast<float>(t->Scale) : 0.0f;
}

// ---- Tween -----------------------------------------------------------------------------------

namespace {

// Lists a new tween with its ends and setter; returns its slot and generation.
std::pair<std::uint32_t, std::uint32_t> MakeCore(float duration, Vector3 from, Vector3 to, Sets kind,
                                                 std::function<void(float)> setFloat,
                                                 std::function<void(Vector3)> setVector) {
    World& world = World::Require();
    Registry& r = world.GetSystem<Registry>();
    auto [core, where] = r.NewEntry();  // an emptied spare or a new entry
    core->SetFloat = std::move(setFloat);
    if (kind == Sets::Vector) r.ExtrasOf(*core, false).SetVector = std::move(setVector);
    core->Kind = kind;
    core->From = from;
    core->To = to;
    core->Duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    core->Given = duration;
    core->CreatedFrame = world.GetClock().FrameCount;
    std::uint32_t slot;
    if (!r.Free.empty()) {
        slot = r.Free.back();
        r.Free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(r.Where.size());
        r.Where.push_back(NoSlot);
        r.Generations.push_back(0);
        r.Free.reserve(r.Where.size());  // so a tween's death, during a pass, never allocates
    }
    if (++gLastGeneration == 0) ++gLastGeneration;  // 0 marks a free slot
    r.Generations[slot] = gLastGeneration;
    core->Slot = slot;
    r.Where[slot] = where;
    return {slot, r.Generations[slot]};
}

}  // namespace

TweenHandle Tween::To(float from, float to, float duration, std::function<void(float)> setter) {
    auto [slot, generation] =
        MakeCore(duration, Vector3(from, 0, 0), Vector3(to, 0, 0), Sets::Float, std::move(setter), nullptr);
    return TweenHandle(slot, generation);
}

TweenHandle Tween::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    auto [slot, generation] = MakeCore(duration, from, to, Sets::Vector, nullptr, std::move(setter));
    return TweenHandle(slot, generation);
}

namespace {

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

}  // namespace

namespace {

// A move, local move or local scale: its node is set directly, with no setter to call through.
std::pair<std::uint32_t, std::uint32_t> MakeNodeTween(Sets kind, const Handle<Transform>& node, Vector3 from,
                                                      Vector3 to, float duration) {
    auto made = MakeCore(duration, from, to, kind, nullptr, nullptr);
    Registry& r = Reg();
    r.At(r.Where[made.first]).Node = node;
    return made;
}

}  // namespace

TweenHandle Tween::Move(Transform& transform, Vector3 to, float duration) {
    if (!IsFinite(to)) throw std::invalid_argument("A move needs a finite end point.");
    const Handle<Transform> h(transform);
    auto [slot, generation] = MakeNodeTween(Sets::Position, h, transform.Position(), to, duration);
    return TweenHandle(slot, generation).SetTarget(h);
}

TweenHandle Tween::Path(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                        PathOptions options) {
    for (const Vector3& w : waypoints)
        if (!IsFinite(w)) throw std::invalid_argument("A path needs finite waypoints.");
    const Vector3 start = transform.Position();
    const int subdivisions = std::max(1, options.Subdivisions);
    const std::size_t n = waypoints.size() + 1;  // control points: the start, then the waypoints
    auto control = [&](std::ptrdiff_t i) {
        i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1);
        return i == 0 ? start : waypoints[static_cast<std::size_t>(i) - 1];
    };
    Handle<Transform> h(transform);
    auto [slot, generation] = MakeCore(duration, start, start, Sets::Path, nullptr, nullptr);
    Registry& r = Reg();
    Core& core = r.At(r.Where[slot]);
    Extra& path = r.ExtrasOf(core, true);
    std::vector<Vector3>& points = path.Points;  // a reused tween's buffers keep their room
    // A buffer that must grow takes the room of the longest path so far (in a power of two), so the
    // reused buffers settle on it after a few paths and a steady walk of paths allocates nothing.
    const std::size_t samples = (n - 1) * static_cast<std::size_t>(subdivisions) + 1;
    r.PathRoom = std::max(r.PathRoom, std::bit_ceil(samples));
    if (points.capacity() < samples) points.reserve(r.PathRoom);
    if (path.Cumulative.capacity() < samples) path.Cumulative.reserve(r.PathRoom);
    points.push_back(start);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const Vector3 p0 = control(i - 1), p1 = control(i), p2 = control(i + 1), p3 = control(i + 2);
        for (int k = 1; k < subdivisions; ++k)
            points.push_back(
                CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(subdivisions)));
        points.push_back(p2);  // the curve passes through every waypoint exactly
    }
    std::vector<double>& cumulative = path.Cumulative;
    cumulative.assign(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(points[i - 1], points[i]);

    core.To = points.back();
    path.Node = h;
    path.Options = options;
    return TweenHandle(slot, generation).SetTarget(h);
}

TweenHandle Tween::LocalMove(Transform& transform, Vector3 from, Vector3 to, float duration) {
    const Handle<Transform> h(transform);
    auto [slot, generation] = MakeNodeTween(Sets::LocalPosition, h, from, to, duration);
    return TweenHandle(slot, generation).SetTarget(h);
}

TweenHandle Tween::LocalScale(Transform& transform, Vector3 from, Vector3 to, float duration) {
    const Handle<Transform> h(transform);
    auto [slot, generation] = MakeNodeTween(Sets::LocalScale, h, from, to, duration);
    return TweenHandle(slot, generation).SetTarget(h);
}

int Tween::KillAll(Handle<Object> target, bool complete) {
    Registry* found = Find();
    if (!target || !found) return 0;
    Registry& r = *found;
    // Those made by the completions below are left alone: they wait to join, past these counts.
    const std::size_t listed = r.Count;
    const std::size_t waiting = r.Waiting.size();
    int killed = 0;
    auto kill = [&](Core& t) {
        if (!t.Alive || !(t.Target == target)) return;
        ++killed;
        if (complete)
            Finish(t);
        else
            Die(t);
    };
    const BusyScope busy(r);  // keeps the list where it is until every completion has run
    for (std::size_t i = 0; i < listed; ++i) kill(r.List[i]);
    for (std::size_t i = 0; i < waiting; ++i) kill(r.Waiting[i]);
    return killed;
}

std::size_t Tween::StoredSize() {
    return sizeof(Core);
}

std::size_t Tween::ActiveCount() {
    Registry* r = Find();
    if (!r) return 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < r->Count; ++i)
        if (r->List[i].Alive && !TargetLost(r->List[i])) ++count;
    for (const Core& t : r->Waiting)
        if (t.Alive && !TargetLost(t)) ++count;
    return count;
}

float Tween::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float halfPi = Mathf::PI / 2;
    constexpr float s = BackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            t = 2 * t - 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4 * t * t * t;
            t = 2 * t - 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
    }
    return t;
}

}  // namespace engine
