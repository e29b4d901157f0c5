// Rotations. Most of the game turns about the screen normal (z), but templates may
// use full Euler angles (a 180° turn about y mirrors a sprite), so rotations are
// quaternions with Euler angles applied in z, x, y order and read back in [0, 360).
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static const Quaternion identity;

    /// Rotation by `degrees` about `axis` (need not be normalised).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    /// Rotation about the screen normal; the common case, cheaper than Euler().
    static Quaternion AroundZ(float degrees) {
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        return {0.0f, 0.0f, std::sin(h), std::cos(h)};
    }
    /// Euler angles in degrees: z first, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez) {
        if (ex == 0.0f && ey == 0.0f) return AroundZ(ez);
        return AngleAxis(ey, Vector3::up) * AngleAxis(ex, Vector3::right) * AngleAxis(ez, Vector3::forward);
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q×v) + 2 q×(q×v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        if (m < 1e-8f) return identity;
        return {x / m, y / m, z / m, w / m};
    }
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::fabs(Dot(a, b));
        return d > 0.999999f ? 0.0f : std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
    }
    /// Spherical interpolation along the shortest arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
        float cosom = Dot(a, b);
        if (cosom < 0.0f) {
            cosom = -cosom;
            b = {-b.x, -b.y, -b.z, -b.w};
        }
        float s0, s1;
        if (cosom > 0.9995f) {
            s0 = 1.0f - t;
            s1 = t;
        } else {
            float omega = std::acos(cosom);
            float sinom = std::sin(omega);
            s0 = std::sin((1.0f - t) * omega) / sinom;
            s1 = std::sin(t * omega) / sinom;
        }
        return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
            .normalized();
    }
    static Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    /// Turns `from` towards `to` by at most `maxDegrees`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
    }
    /// The rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        Vector3 a = from.normalized(), b = to.normalized();
        float d = Vector3::Dot(a, b);
        if (d < -0.999999f) {
            Vector3 axis = Vector3::Cross(Vector3::right, a);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(a, b);
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
    }

    /// Euler angles in degrees, each in [0, 360), inverse of Euler().
    Vector3 eulerAngles() const {
        auto wrap = [](float a) {
            a = std::fmod(a, 360.0f);
            if (a < 0.0f) a += 360.0f;
            if (a >= 360.0f - 1e-4f) a = 0.0f;
            return a;
        };
        if (x == 0.0f && y == 0.0f) return {0.0f, 0.0f, wrap(2.0f * std::atan2(z, w) * Mathf::Rad2Deg)};
        // Rotation matrix entries for R = Ry * Rx * Rz.
        float sinX = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        if (std::fabs(sinX) > 0.99999f) {
            ex = std::copysign(90.0f, sinX);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0.0f;
        } else {
            ex = std::asin(sinX) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace engine
