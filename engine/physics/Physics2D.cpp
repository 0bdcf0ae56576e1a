/*
 * Answers 2D circle queries by mirroring each enabled collider as a static Box2D body. Enabling a
 * collider gives it an entry and a body without a shape; setting changes only mark the entry
 * dirty. The next valid query runs Sync, which builds shapes and moves bodies to match the
 * transforms, then collects candidates from Box2D and measures each one exactly. The Box2D world
 * is never stepped here: it serves as a spatial index. Collider and entry point at each other,
 * through the entry's pointer and the collider's index, and Add and Remove must keep the two in
 * agreement.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Must equal the initial value of Collider2D::_entry, which marks a collider that is not
// registered.
constexpr std::uint32_t NoEntry = 0xffffffffu;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

struct Physics2D::Impl {
    struct Entry {
        Collider2D* Collider = nullptr;  // null: a free entry
        b2Body* Body = nullptr;
        b2Fixture* Fixture = nullptr;
        // Rises with each Add and fixes the order of query results; the index cannot, since freed
        // entries are reused.
        std::uint64_t Order = 0;
        bool Dirty = true;
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
        float Radius = 0;  // the circle's scaled radius (the core distance it adds)
    };

    b2World World{b2Vec2(0.0f, 0.0f)};
    std::vector<Entry> Entries;
    std::vector<std::uint32_t> Free;
    std::uint64_t NextOrder = 1;
    std::size_t Live = 0;
    std::vector<std::uint32_t> Found;

    // Replaces the fixture with one for the current settings and e.Scale, which the caller must
    // have updated first. It may leave the entry without a fixture, and queries then pass it over.
    // The local shapes may go out of scope because CreateFixture clones them.
    void Rebuild(Entry& e) {
        if (e.Fixture) {
            e.Body->DestroyFixture(e.Fixture);
            e.Fixture = nullptr;
        }
        const Vector2 offset = e.Collider->Offset();
        // The offset keeps the sign of the scale, so mirroring moves the shape across: offset 1 at
        // scale -2 gives -2. Sizes use the absolute scale.
        const b2Vec2 centre(offset.x * e.Scale.x, offset.y * e.Scale.y);
        b2FixtureDef def;
        if (e.Collider->ShapeKind() == Collider2D::Kind::Circle) {
            const auto& circle = static_cast<const CircleCollider2D&>(*e.Collider);
            b2CircleShape shape;
            shape.m_p = centre;
            shape.m_radius = circle.Radius() * std::max(std::fabs(e.Scale.x), std::fabs(e.Scale.y));
            if (!std::isfinite(shape.m_radius)) return;
            e.Radius = shape.m_radius;
            def.shape = &shape;
            e.Fixture = e.Body->CreateFixture(&def);
        } else {
            const auto& box = static_cast<const BoxCollider2D&>(*e.Collider);
            // Box2D takes half extents: width 2 at scale -3 gives hx = 2 * 3 / 2 = 3.
            const float hx = box.Size().x * std::fabs(e.Scale.x) / 2,
                        hy = box.Size().y * std::fabs(e.Scale.y) / 2;
            // A box without area has no polygon Box2D can hold: no query finds it.
            if (!(hx > 0) || !(hy > 0) || !std::isfinite(hx) || !std::isfinite(hy)) return;
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy, centre, 0.0f);
            e.Radius = 0;
            def.shape = &shape;
            e.Fixture = e.Body->CreateFixture(&def);
        }
    }

    // Brings every live entry up to date with its collider. Transforms send no notice here, so
    // each is read and compared with the values of the last pass. Only a setting or scale change
    // rebuilds the shape; a move or turn just sets the body's transform. Must run before the Box2D
    // world is queried.
    void Sync() {
        for (std::uint32_t i = 0; i < Entries.size(); ++i) {
            Entry& e = Entries[i];
            if (!e.Collider) continue;
            const Transform& tf = e.Collider->GetTransform();
            const Vector3 position = tf.Position();
            const Quaternion rotation = tf.Rotation();
            const Vector3 scale = tf.LossyScale();
            const bool scaled = !(scale == e.Scale);
            if (e.Dirty || scaled) {
                e.Scale = scale;
                Rebuild(e);
                // An index, not an address: Entries may reallocate as it grows, which would leave
                // a pointer to an entry dangling.
                if (e.Fixture) e.Fixture->GetUserData().pointer = i;
            }
            if (e.Dirty || !(position == e.Position) || !(rotation == e.Rotation)) {
                e.Position = position;
                e.Rotation = rotation;
                const float angle = rotation.EulerAngles().z * Mathf::Deg2Rad;
                // With a position or angle that is not finite the body keeps its last transform.
                if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle))
                    e.Body->SetTransform(b2Vec2(position.x, position.y), angle);
            }
            e.Dirty = false;
        }
    }
};

Physics2D::Physics2D(World&) : _impl(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Get() {
    return World::Require().GetSystem<Physics2D>();
}

void Physics2D::Add(Collider2D& collider) {
    std::uint32_t index;
    if (!_impl->Free.empty()) {
        index = _impl->Free.back();
        _impl->Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_impl->Entries.size());
        _impl->Entries.emplace_back();
    }
    Impl::Entry& e = _impl->Entries[index];
    // Clears whatever a reused entry held and leaves it dirty, so the next Sync builds the shape
    // and places the body.
    e = Impl::Entry{};
    e.Collider = &collider;
    e.Order = _impl->NextOrder++;
    b2BodyDef def;
    def.type = b2_staticBody;
    e.Body = _impl->World.CreateBody(&def);
    collider._entry = index;
    ++_impl->Live;
}

void Physics2D::Remove(Collider2D& collider) {
    if (collider._entry == NoEntry || collider._entry >= _impl->Entries.size()) return;
    Impl::Entry& e = _impl->Entries[collider._entry];
    // The index alone does not prove ownership, since an entry can be reused; only the collider it
    // names may free it.
    if (e.Collider != &collider) return;
    // Destroys the body's fixture too, so no later query can report this index through it.
    _impl->World.DestroyBody(e.Body);
    e = Impl::Entry{};
    _impl->Free.push_back(collider._entry);
    collider._entry = NoEntry;
    --_impl->Live;
}

void Physics2D::Changed(Collider2D& collider) {
    if (collider._entry == NoEntry || collider._entry >= _impl->Entries.size()) return;
    Impl::Entry& e = _impl->Entries[collider._entry];
    if (e.Collider == &collider) e.Dirty = true;
}

std::size_t Physics2D::ColliderCount() const {
    return _impl->Live;
}

std::size_t Physics2D::OverlapCircleAll(Vector2 centre, float radius, std::span<Collider2D*> results,
                                        int layerMask) {
    // Bad input or no room for results ends the query before any syncing.
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0 || results.empty()) return 0;
    _impl->Sync();

    struct Collect final : b2QueryCallback {
        std::vector<std::uint32_t>* Out;
        bool ReportFixture(b2Fixture* fixture) override {
            Out->push_back(static_cast<std::uint32_t>(fixture->GetUserData().pointer));
            return true;
        }
    } collect;
    _impl->Found.clear();
    collect.Out = &_impl->Found;
    b2AABB box;
    // The square around the disc only narrows the search. For radius 1 at the origin it holds
    // (0.9, 0.9), which is about 1.27 away, so each candidate is measured below.
    box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
    box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
    _impl->World.QueryAABB(&collect, box);

    b2CircleShape disc;
    disc.m_p.SetZero();
    disc.m_radius = radius;
    std::vector<std::uint32_t>& found = _impl->Found;
    // Box2D reports in tree order; sorting by Order makes results follow the order of enabling,
    // and a short span receives the earliest enabled matches.
    std::sort(found.begin(), found.end(), [this](std::uint32_t a, std::uint32_t b) {
        return _impl->Entries[a].Order < _impl->Entries[b].Order;
    });
    std::size_t written = 0;
    for (std::uint32_t index : found) {
        if (written == results.size()) break;
        const Impl::Entry& e = _impl->Entries[index];
        if (!e.Collider || !e.Fixture) continue;
        const int layer = e.Collider->GetGameObject().Layer();
        // A mask of -1 accepts every layer, even one outside 0 to 31. Otherwise the layer's bit
        // must be set: layer 3 needs 8. The range test comes first because shifting by a negative
        // or too large count is undefined.
        if (layerMask != -1 && (layer < 0 || layer > 31 || !(layerMask & (1 << layer)))) continue;
        b2DistanceInput input;
        input.proxyA.Set(&disc, 0);
        input.proxyB.Set(e.Fixture->GetShape(), 0);
        input.transformA.Set(b2Vec2(centre.x, centre.y), 0.0f);
        input.transformB = e.Body->GetTransform();
        input.useRadii = false;  // core shapes: a box's skin is not part of it
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        // The distance runs from the disc's centre to the circle's centre or to the box itself (0
        // inside it), so the radii are added here. Radius 1 and a circle of 0.5 match up to 1.5
        // apart; touching counts.
        if (output.distance <= radius + e.Radius) results[written++] = e.Collider;
    }
    return written;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    // Each live collider has at most one fixture, so this size always suffices and the span
    // version cannot cut the results short.
    std::vector<Collider2D*> out(ColliderCount());
    out.resize(OverlapCircleAll(centre, radius, out, layerMask));
    return out;
}

// ---- Colliders ----------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    Physics2D::Get().Add(*this);
}

void Collider2D::OnDisable() {
    World* world = World::Current();
    if (Physics2D* physics = world ? world->FindSystem<Physics2D>() : nullptr) physics->Remove(*this);
    // Resets the index even when there was no world or 2D system to remove it from.
    _entry = NoEntry;
}

void Collider2D::Changed() {
    World* world = World::Current();
    if (Physics2D* physics = world ? world->FindSystem<Physics2D>() : nullptr) physics->Changed(*this);
}

bool Collider2D::ValidSize(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Error(std::string("A 2D collider's ") + what + " must be finite and not negative; it is unchanged.");
    return false;
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!Finite(offset)) {
        Log::Error("A 2D collider's offset must be finite; it is unchanged.");
        return;
    }
    _offset = offset;
    Changed();
}

void CircleCollider2D::SetRadius(float radius) {
    if (!ValidSize(radius, "radius")) return;
    _radius = radius;
    Changed();
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Both sides are checked before storing, so a bad height leaves the width unchanged too.
    if (!ValidSize(size.x, "width") || !ValidSize(size.y, "height")) return;
    _size = size;
    Changed();
}

}  // namespace engine
