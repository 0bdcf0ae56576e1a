#pragma once
// The 2D colliders of one World, on Box2D, and the queries over them.
//
// Contract:
// - One Physics2D per World (World::GetSystem<Physics2D>(), made by the first 2D collider that
//   becomes enabled, or by a query). There is no 2D simulation: colliders are static shapes.
// - A query first takes in what changed since the last one: colliders added, removed or edited, and
//   the poses and scales of their transforms (each taking-part collider's transform is compared with
//   what the last query saw, so a query costs the number of 2D colliders, not of scene objects).
// - OverlapCircleAll(centre, radius, layerMask) reports every 2D collider whose shape overlaps, or
//   touches, the disc of that centre and radius in the XY plane, once each, in the order the
//   colliders began to take part (oldest first). A layer mask selects the colliders whose object's
//   layer bit is set (-1: all). A negative or non-finite radius, or a non-finite centre, finds
//   nothing. The buffer form stops at the buffer's size and returns how many it wrote.
// - Shapes are tested exactly: Box2D's distance between the disc's centre and the shape's core, with
//   no skin added to boxes.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

class Collider2D;

class Physics2D final : public WorldSystem {
public:
    explicit Physics2D(World& world);
    ~Physics2D() override;

    // The live World's 2D physics (made when missing); throws when no World exists.
    static Physics2D& Get();

    std::size_t OverlapCircleAll(Vector2 centre, float radius, std::span<Collider2D*> results,
                                 int layerMask = -1);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = -1);

    std::size_t ColliderCount() const;

    // The Box2D side, defined in the source file only.
    struct Impl;

private:
    friend class Collider2D;
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Changed(Collider2D& collider);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
