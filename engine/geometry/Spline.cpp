/*
 * Evaluates a smooth curve by distance travelled instead of by raw curve parameter. Setting knots
 * samples the cubic into a table of cumulative chord lengths; Position and Tangent scale t by the
 * total length, let Locate turn that distance into a segment and a local u, and evaluate the cubic
 * or its derivative there. Table and length must match the knots, so SetKnots changes them
 * together.
 */
#include "engine/geometry/Spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Spline::Spline(std::vector<Vector3> knots, bool closed) {
    SetKnots(std::move(knots), closed);
}

void Spline::SetKnots(std::vector<Vector3> knots, bool closed) {
    // Every knot is checked before a member changes, so a refused list leaves the previous curve
    // intact.
    for (const Vector3& k : knots)
        if (!std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z))
            throw std::invalid_argument("A spline knot must be a finite position.");
    _knots = std::move(knots);
    _closed = closed;
    Rebuild();
}

std::size_t Spline::SegmentCount() const {
    if (_knots.empty()) return 0;
    // Four knots give 3 segments when open and 4 when closed, the last running from knot 3 to knot
    // 0.
    return _closed ? _knots.size() : _knots.size() - 1;
}

Vector3 Spline::KnotAt(std::ptrdiff_t index) const {
    const auto n = static_cast<std::ptrdiff_t>(_knots.size());
    // % keeps the sign of a negative index, hence the second step: with n = 4, -1 becomes 3. Both
    // branches need at least one knot.
    if (_closed) return _knots[static_cast<std::size_t>(((index % n) + n) % n)];
    return _knots[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, n - 1))];
}

Vector3 Spline::SegmentPoint(std::size_t segment, float u) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const Vector3 p0 = KnotAt(i - 1), p1 = KnotAt(i), p2 = KnotAt(i + 1), p3 = KnotAt(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this leaves p1 and at u = 1 the terms sum to p2, so neighbouring segments meet at
    // their knot.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 Spline::SegmentDerivative(std::size_t segment, float u) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const Vector3 p0 = KnotAt(i - 1), p1 = KnotAt(i), p2 = KnotAt(i + 1), p3 = KnotAt(i + 2);
    // Derivative by u of the cubic in SegmentPoint; the two must change together.
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
           0.5f;
}

void Spline::Rebuild() {
    _table.clear();
    _length = 0;
    const std::size_t segments = SegmentCount();
    if (segments == 0) return;
    _table.reserve(segments * SamplesPerSegment + 1);
    _table.push_back(0);
    Vector3 previous = SegmentPoint(0, 0);
    for (std::size_t s = 0; s < segments; ++s)
        for (int k = 1; k <= SamplesPerSegment; ++k) {
            // k starts at 1 because u = 0 is the point where the previous segment ended.
            const Vector3 p = SegmentPoint(s, static_cast<float>(k) / SamplesPerSegment);
            const double dx = p.x - previous.x, dy = p.y - previous.y, dz = p.z - previous.z;
            _length += std::sqrt(dx * dx + dy * dy + dz * dz);
            _table.push_back(_length);
            previous = p;
        }
}

void Spline::Locate(double d, std::size_t& segment, float& u) const {
    const std::size_t segments = SegmentCount();
    d = std::clamp(d, 0.0, _length);
    // The first sample at or beyond d; the point lies on the chord that ends there.
    auto it = std::lower_bound(_table.begin() + 1, _table.end(), d);
    if (it == _table.end()) --it;
    const auto k = static_cast<std::size_t>(it - _table.begin());
    const double a = _table[k - 1], b = _table[k];
    // Coincident samples make a chord of length zero, which must not be divided by.
    const double f = b > a ? (d - a) / (b - a) : 0.0;
    const double sample = static_cast<double>(k - 1) + f;
    // Sample 40.5 gives 40.5 / 32 = 1.265625, so segment 1 and u = 0.265625. At the very end of 3
    // segments the quotient is 3, and min turns that into segment 2 with u = 1.
    segment = std::min(static_cast<std::size_t>(sample / SamplesPerSegment), segments - 1);
    u = static_cast<float>(std::clamp(sample / SamplesPerSegment - static_cast<double>(segment), 0.0, 1.0));
}

Vector3 Spline::Position(float t) const {
    if (_knots.empty()) return Vector3::Zero();
    if (!(_length > 0)) return _knots.front();
    std::size_t segment;
    float u;
    // NaN is replaced first because clamp would let it through.
    Locate(static_cast<double>(std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f)) * _length, segment, u);
    return SegmentPoint(segment, u);
}

Vector3 Spline::Tangent(float t) const {
    if (!(_length > 0)) return Vector3::Zero();
    std::size_t segment;
    float u;
    Locate(static_cast<double>(std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f)) * _length, segment, u);
    return SegmentDerivative(segment, u).Normalized();
}

}  // namespace engine
