#pragma once
// 2D colliders: flat shapes in the world's XY plane that 2D queries find (see Physics2D.h).
//
// Contract:
// - A 2D collider takes part while it is enabled on an object active in hierarchy. It is a static
//   shape: nothing simulates or pushes it; it stands where its transform puts it.
// - The shape sits at Offset in the object's local XY plane, at the object's world position (x, y),
//   turned by its world rotation about z, scaled by its lossy scale: a circle's radius by the larger
//   of |x| and |y| scale, a box per axis. A box's Size is its whole width and height.
// - Sizes refuse values that are not finite or are negative, and an offset that is not finite
//   (logged, unchanged). A shape of zero size (a box of zero width or height) is found by no query.
// - The collider's layer is its object's layer, read when a query runs. Triggers are found like
//   any other collider.
// - Changes (settings, moves, scale) are taken in by the next query.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    enum class Kind { Circle, Box };

    Kind ShapeKind() const { return _kind; }
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(Kind kind) : _kind(kind) {}
    void Changed();
    static bool ValidSize(float value, const char* what);

private:
    friend class Physics2D;
    Kind _kind;
    Vector2 _offset{0, 0};
    bool _isTrigger = false;
    std::uint32_t _entry = 0xffffffffu;  // the collider's entry in its 2D world while it takes part
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

private:
    Vector2 _size{1, 1};
};

}  // namespace engine
