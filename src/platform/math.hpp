#pragma once

#include <cmath>

namespace sprinkles {

// A point or offset in the plane.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// A position, rotation (Euler degrees) or scale; the game is 2D, z orders and is kept.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    // Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Linear blend from a to b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Distance between two points.
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
};

// A colour with red, green, blue and alpha from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color a, Color b) = default;
    // A colour from 0..255 channels.
    static Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // The same colour with another alpha.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// A 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    friend bool operator==(const Affine& x, const Affine& y) = default;

    // This transform applied after another (this * other).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A point through the transform.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse transform (identity when singular).
    Affine Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f)
            return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Translation, rotation (degrees) and scale composed as T * R * S.
    static Affine Trs(Vec3 position, float rotationDegrees, Vec3 scale) {
        const float r = rotationDegrees * 3.14159265358979f / 180.f;
        // Most objects never turn: sin and cos of a zero angle are exact (sin keeps the zero's sign).
        const float cs = r == 0 ? 1.f : std::cos(r), sn = r == 0 ? r : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
};

// Clamps a value to [lo, hi].
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Clamps a value to [0, 1].
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}

} // namespace sprinkles
