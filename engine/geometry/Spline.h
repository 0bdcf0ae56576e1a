#pragma once
// Splines: a smooth curve through knots, evaluated by normalised arc length.
//
// Contract:
// - A Spline is a value: a list of knots (positions) and a closed flag. The curve passes through
//   every knot; between two knots it is a uniform Catmull-Rom segment. An open spline's end segments
//   use their end knot doubled as the missing neighbour; a closed spline also joins its last knot to
//   its first, smoothly.
// - The parameter t is normalised arc length: t = 0 is the start, t = 1 the end (a closed spline's end
//   is its start again), and the point at distance d along the curve has t = d / Length(). Position(t)
//   and Tangent(t) clamp t to [0, 1]. Length is measured on a table of SamplesPerSegment chords per
//   segment, so a position's distance along the curve is exact to that table's resolution.
// - A zero-length spline (no knots, one knot, or every knot at one place) is a valid value: Length() is
//   0, Position(t) is the first knot (the zero vector without knots) and Tangent(t) is the zero vector;
//   no NaN comes out of any call. A non-finite knot is refused when set (std::invalid_argument).
// - Tangent(t) is the curve's unit direction at t (the zero vector where the curve has none).
// - Knots are set as a whole; the arc-length table is rebuilt then, never during evaluation.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Spline {
public:
    static constexpr int SamplesPerSegment = 32;

    Spline() = default;
    Spline(std::vector<Vector3> knots, bool closed);

    const std::vector<Vector3>& Knots() const { return _knots; }
    bool Closed() const { return _closed; }
    void SetKnots(std::vector<Vector3> knots, bool closed);

    float Length() const { return static_cast<float>(_length); }
    Vector3 Position(float t) const;
    Vector3 Tangent(float t) const;

private:
    std::size_t SegmentCount() const;
    // The segment and its local parameter u in [0, 1] at distance d along the curve.
    void Locate(double d, std::size_t& segment, float& u) const;
    Vector3 SegmentPoint(std::size_t segment, float u) const;
    Vector3 SegmentDerivative(std::size_t segment, float u) const;
    Vector3 KnotAt(std::ptrdiff_t index) const;
    void Rebuild();

    std::vector<Vector3> _knots;
    bool _closed = false;
    // Cumulative length at each table sample: SegmentCount() * SamplesPerSegment + 1 entries.
    std::vector<double> _table;
    double _length = 0;
};

}  // namespace engine
