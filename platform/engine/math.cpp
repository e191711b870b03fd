// math.cpp: rotation maths that is too long to live in the header.
#include "platform/engine/math.h"

#include <algorithm>

namespace engine {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// axisAngle about a unit axis, which normalising would leave as it is, and with no sine or cosine
// worked out for a zero turn (sin(+-0) is +-0, cos(+-0) is 1): the same bits, for less.
Quat aboutUnitAxis(Vec3 n, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = half == 0 ? half : std::sin(half);
    float c = half == 0 ? 1.0f : std::cos(half);
    return {n.x * s, n.y * s, n.z * s, c};
}
}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return aboutUnitAxis({0, 1, 0}, yDeg) * aboutUnitAxis({1, 0, 0}, xDeg) * aboutUnitAxis({0, 0, 1}, zDeg);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    // Yaw about Y, then pitch about X: enough for heads, guns and cameras, which never roll.
    float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
    (void)up;
    return euler(pitch, yaw, 0);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;  // keep -0.0001 from showing as 359.9999
    return r;
}

namespace {
// Inverse of euler(): q = Y * X * Z. Near a quarter turn about X the yaw and roll are one.
float sinPitch(const Quat& q) { return std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f); }
bool gimbalLocked(float sinX) { return std::fabs(sinX) > 0.99999f; }
float yawOf(const Quat& q, bool locked) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return locked ? std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg
                  : std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    const float sinX = sinPitch(*this);
    const bool locked = gimbalLocked(sinX);
    const float ex = locked ? std::copysign(90.0f, sinX) : std::asin(sinX) * kRadToDeg;
    const float ey = yawOf(*this, locked);
    const float ez = locked ? 0.0f : std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

float Quat::yawDegrees() const { return wrap360(yawOf(*this, gimbalLocked(sinPitch(*this)))); }

Color32 lerpColor(Color32 a, Color32 b, float t) {
    t = clamp01(t);
    auto mix = [t](std::uint8_t p, std::uint8_t q) {
        float v = static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace engine
