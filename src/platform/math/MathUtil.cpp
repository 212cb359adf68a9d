/*
 * Stateless helpers for clamping, stepping, blending, rounding and angles. The blends go through
 * clamp01() except the unclamped one, the float-to-int roundings end in saturateToInt(), and the
 * angle functions share angleFromParts(), which returns degrees.
 */
#include "platform/math/MathUtil.hpp"

#include <cmath>
#include <limits>

namespace skid {
namespace {

// Below this length a vector has no usable direction (the same limit as Vec3::normalized).
constexpr float kMinLength = 1e-5f;

// Converting a NaN or out-of-range float to int is undefined in C++, so those cases are settled
// before the cast.
int saturateToInt(float integral) {
    if (std::isnan(integral))
        return 0;
    // 2^31 is exact in float; anything at or beyond it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (integral >= kLimit)
        return std::numeric_limits<int>::max();
    // Strict, because -2^31 itself fits in an int.
    if (integral < -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

// Both inputs carry the same factor, the product of the two vector lengths, so the vectors need no
// normalizing; atan2 also stays accurate near 0 and 180 degrees, where acos does not.
float angleFromParts(float crossLength, float dotValue) {
    return std::atan2(crossLength, dotValue) * kRadToDeg;
}

}  // namespace

// NaN fails both comparisons and comes back unchanged.
float clamp(float value, float min, float max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    if (maxDelta <= 0)
        return current;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float length = delta.magnitude();
    if (length <= maxDistance || length == 0)
        return target;
    if (maxDistance <= 0)
        return current;
    return current + delta * (maxDistance / length);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpAngle(float a, float b, float t) {
    float delta = b - a;
    // Wraps the difference into 0 to 360: from 350 to 10 it is -340, which becomes 20, while a
    // wrapped 270 becomes -90 below.
    delta -= std::floor(delta / 360.0f) * 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * clamp01(t);
}

float clampAngle(float angle, float min, float max) {
    // One turn only: 800 becomes 440 and is then clamped, not reduced to 80.
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    return clamp(angle, min, max);
}

int floorToInt(float value) {
    return saturateToInt(std::floor(value));
}

int roundHalfToEven(float value) {
    float below = std::floor(value);
    float fraction = value - below;
    float rounded = below;
    if (fraction > 0.5f) {
        rounded = below + 1;
    } else if (fraction == 0.5f) {
        // On a tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
        rounded = std::fmod(below, 2.0f) == 0 ? below : below + 1;
    }
    return saturateToInt(rounded);
}

int roundToNearest(float value) {
    return saturateToInt(std::round(value));
}

float floatRemainder(float dividend, float divisor) {
    return std::fmod(dividend, divisor);
}

int intRemainder(int dividend, int divisor) {
    // INT_MIN % -1 overflows in C++; mathematically the remainder is 0.
    if (divisor == 0 || divisor == -1)
        return 0;
    return dividend % divisor;
}

float angle(Vec3 a, Vec3 b) {
    if (a.magnitude() < kMinLength || b.magnitude() < kMinLength)
        return 0;
    return angleFromParts(cross(a, b).magnitude(), dot(a, b));
}

float angle(Vec2 a, Vec2 b) {
    return std::fabs(signedAngle2D(a, b));
}

float signedAngle2D(Vec2 from, Vec2 to) {
    if (from.magnitude() < kMinLength || to.magnitude() < kMinLength)
        return 0;
    float crossZ = from.x * to.y - from.y * to.x;
    float dotValue = from.x * to.x + from.y * to.y;
    float unsignedAngle = angleFromParts(std::fabs(crossZ), dotValue);
    return crossZ < 0 ? -unsignedAngle : unsignedAngle;
}

float signedAngleXZ(Vec3 from, Vec3 to) {
    // Turning from +z to +x gives -90, the opposite sign to a positive yaw.
    return signedAngle2D({from.x, from.z}, {to.x, to.z});
}

}  // namespace skid
