// A 3D affine transform (3×3 linear part and a translation), the cached world
// matrix of every Transform. Kept to 12 floats because it sits on the hot path.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Affine {
    // Column-major linear part: columns are the images of the x, y and z axes.
    Vector3 cx{1, 0, 0};
    Vector3 cy{0, 1, 0};
    Vector3 cz{0, 0, 1};
    Vector3 t{0, 0, 0};

    static Affine TRS(Vector3 pos, const Quaternion& rot, Vector3 scale) {
        Affine m;
        m.cx = rot * Vector3{scale.x, 0, 0};
        m.cy = rot * Vector3{0, scale.y, 0};
        m.cz = rot * Vector3{0, 0, scale.z};
        m.t = pos;
        return m;
    }
    constexpr Vector3 MultiplyPoint(Vector3 p) const { return cx * p.x + cy * p.y + cz * p.z + t; }
    constexpr Vector3 MultiplyVector(Vector3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
    constexpr Affine operator*(const Affine& o) const {
        Affine m;
        m.cx = MultiplyVector(o.cx);
        m.cy = MultiplyVector(o.cy);
        m.cz = MultiplyVector(o.cz);
        m.t = MultiplyPoint(o.t);
        return m;
    }
    float Determinant() const { return Vector3::Dot(cx, Vector3::Cross(cy, cz)); }
    /// Inverse; a singular matrix (a zero scale) yields the identity rather than NaNs.
    Affine Inverse() const {
        float det = Determinant();
        if (det > -1e-12f && det < 1e-12f) return Affine{};
        float inv = 1.0f / det;
        // Rows of the inverse are the cross products of the columns.
        Vector3 r0 = Vector3::Cross(cy, cz) * inv;
        Vector3 r1 = Vector3::Cross(cz, cx) * inv;
        Vector3 r2 = Vector3::Cross(cx, cy) * inv;
        Affine m;
        m.cx = {r0.x, r1.x, r2.x};
        m.cy = {r0.y, r1.y, r2.y};
        m.cz = {r0.z, r1.z, r2.z};
        m.t = -(m.cx * t.x + m.cy * t.y + m.cz * t.z);
        return m;
    }
};

}  // namespace engine
