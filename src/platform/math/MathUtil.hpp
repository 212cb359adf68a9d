#pragma once
// Scalar and vector helpers with the exact rules the game's formulas rely on: landing exactly on a
// target, clamped blends, short-way angle blends, sign-of-dividend remainders and rounding modes.
#include <numbers>

#include "platform/math/Vec3.hpp"

namespace skid {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

float clamp(float value, float min, float max);
float clamp01(float value);

// Moves by at most maxDelta and returns target itself once it is that close, so callers may compare
// the result with the target using ==. A negative maxDelta does not move.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

// a + (b - a)·t with t clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);

// Blends angles in degrees the short way round; t is clamped to 0..1 and the result is not wrapped,
// so lerpAngle(350, 10, 1) is 370.
float lerpAngle(float a, float b, float t);

// An angle below -360 gains 360 once, one above 360 loses 360 once; then it is clamped.
float clampAngle(float angle, float min, float max);

// Float to int conversions saturate at the int range; NaN gives 0.
int floorToInt(float value);
int roundHalfToEven(float value);
int roundToNearest(float value);  // halves away from zero

// Floating remainder with the sign of the dividend: floatRemainder(-0.25, 60) is -0.25.
float floatRemainder(float dividend, float divisor);
// Integer remainder with the sign of the dividend; a zero divisor gives 0 instead of a crash.
int intRemainder(int dividend, int divisor);

// Unsigned angle in degrees, 0 when either vector is too short to have a direction.
float angle(Vec3 a, Vec3 b);
float angle(Vec2 a, Vec2 b);
// Signed angle in degrees from one 2-D direction to another, in (-180, 180]: positive
// counter-clockwise, turning the first axis toward the second. 0 when either is zero.
float signedAngle2D(Vec2 from, Vec2 to);
// The same in the ground plane, with x as the first axis and z as the second.
float signedAngleXZ(Vec3 from, Vec3 to);

}  // namespace skid
