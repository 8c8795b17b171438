/*
 * Plain value arithmetic with no shared state, so a result depends on its inputs alone. Affine2
 * carries placement: FromTrs builds a matrix from position, angle and scale, operator* chains a
 * parent's matrix with a child's, and Inverse leads back from world to local. TransformPoint and
 * TransformVector then apply the result. Colours stay in floats through blending and tinting,
 * which do not clamp; ToByte brings them into byte range at the end.
 */
#pragma once
// Small value types of the engine: 2D and 3D vectors, RGBA colours and the 2D affine matrix that
// places a transform in the world (x, y in the plane, z the depth: more negative is nearer).

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: s must not be 0 if the result is to be finite.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the components, without tolerance; a vector holding NaN is not even
    // equal to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; compare it with a squared radius. (3,
    // 4) gives 25 here and 5 from Length.
    constexpr float SqrLength() const { return x * x + y * y; }
    // (3, 4) becomes (0.6, 0.8). A length of 1e-12 or less, or NaN, fails the test and gives the
    // zero vector instead of a division by almost nothing, so callers can't count on a length of
    // 1.
    Vec2 Normalized() const
    {
        float l = Length();
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from x 0 to x 10, a t of 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vec2 passes wherever a Vec3 is expected and lands at depth 0.
    constexpr Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec2 XY() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const
    {
        float l = Length();
        return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, unlike Dot, which sums the products.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Components from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // From 0..255 components.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255)
    {
        // The float divisor avoids integer division, which would turn 128 into 0 instead of about
        // 0.502. Inputs outside 0..255 are not clamped here.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: a Lerp from here to White passes through grey,
    // (0.5, 0.5, 0.5, 0.5) at the middle.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Tints: White leaves the other colour unchanged, and the alphas multiply too.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // 0..255, clamped and rounded; for the renderer.
    static constexpr unsigned char ToByte(float v)
    {
        // NaN counts as 0 (casting it would be undefined).
        float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        // The cast truncates, so adding 0.5 first rounds to nearest: 0.5 gives 128. The clamped
        // maximum of 1 gives 255.5, which truncates to 255 and still fits a byte.
        return static_cast<unsigned char>(c * 255.0f + 0.5f);
    }
};

// x' = a x + c y + tx, y' = b x + d y + ty, z' = zScale z + tz. Rotation is about z only, so depth
// never mixes with the plane.
struct Affine2 {
    // (a, b) is where the x axis goes and (c, d) where the y axis goes. The defaults form the
    // identity, which FromTrs and Inverse start from.
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
    float zScale = 1.0f;
    float tz = 0.0f;

    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2 FromTrs(Vec3 position, float rotationDegrees, Vec3 scale)
    {
        float rad = rotationDegrees * DEG_TO_RAD;
        float cs = std::cos(rad);
        float sn = std::sin(rad);
        Affine2 m;
        // Scale acts before rotation, so each axis column carries its own factor. 90 degrees with
        // scale (2, 3) gives about a 0, b 2, c -3, d 0: (1, 0) goes to (0, 2) and (0, 1) to (-3,
        // 0).
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
        m.tx = position.x;
        m.ty = position.y;
        m.zScale = scale.z;
        m.tz = position.z;
        return m;
    }

    constexpr Vec3 TransformPoint(Vec3 p) const
    {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zScale * p.z + tz};
    }
    // Leaves out tx, ty and tz: a direction or offset turns and scales but does not move.
    constexpr Vec3 TransformVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zScale * v.z}; }

    // this * o: apply o first.
    constexpr Affine2 operator*(const Affine2& o) const
    {
        Affine2 m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        // o's translation is a point in this matrix's space, so it goes through the whole
        // transform. A parent with scale 2 at x 10 puts a child at x 3 at 2 * 3 + 10 = 16.
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        m.zScale = zScale * o.zScale;
        m.tz = zScale * o.tz + tz;
        return m;
    }

    // A degenerate matrix (zero scale) inverts to the identity's translation-only inverse rather
    // than to infinities, so a collapsed parent does not poison its children's positions.
    Affine2 Inverse() const
    {
        Affine2 m;
        float det = a * d - b * c;
        // The determinant is negative for a mirrored matrix, hence the absolute value. In this
        // branch a to d keep their identity defaults.
        if (std::fabs(det) < 1e-20f) {
            m.tx = -tx;
            m.ty = -ty;
        } else {
            float inv = 1.0f / det;
            m.a = d * inv;
            m.b = -b * inv;
            m.c = -c * inv;
            m.d = a * inv;
            // Uses the inverted a to d, so they must be set first. For scale 2 at x 10, m.a is 0.5
            // and m.tx is -5, which takes 16 back to 3.
            m.tx = -(m.a * tx + m.c * ty);
            m.ty = -(m.b * tx + m.d * ty);
        }
        // Depth is inverted on its own, so a zero z scale does not spoil the inverse in the plane,
        // nor the reverse.
        if (std::fabs(zScale) < 1e-20f) {
            m.zScale = 1.0f;
            m.tz = -tz;
        } else {
            m.zScale = 1.0f / zScale;
            m.tz = -tz / zScale;
        }
        return m;
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000, neighbouring floats are about 6e-5 apart, so
// the default accepts only equal values there; pass a larger epsilon for big numbers.
inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }

} // namespace engine
