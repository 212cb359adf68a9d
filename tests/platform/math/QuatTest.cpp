/*
 * Fixes the rotation conventions of the quaternion type: the sign and order of Euler angles, how
 * they are read back, look rotations and two kinds of interpolation. Results are mostly checked by
 * rotating known vectors or comparing axes, since different quaternions or angle triples can
 * describe the same rotation. Plain trigonometric axis rotations serve as the independent
 * reference for the Euler order. The helpers at the top hold the tolerances used by most tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathUtil.hpp"
#include "platform/math/Quat.hpp"

namespace skid {
namespace {

// Absolute tolerance per component, applied to unit vectors and to angles in degrees alike.
constexpr float kEps = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// A quaternion and its negation rotate identically, so the sign of the dot product is dropped.
// Both inputs must have unit length. The dot is the cosine of half the angle between them, so the
// tolerance admits about half a degree.
void expectSameRotation(Quat a, Quat b, const char* what) {
    EXPECT_NEAR(std::fabs(dot(a, b)), 1.0f, 1e-5f) << what;
}

// The axis rotations written out from their matrices, independent of the quaternion code.
Vec3 rx(float deg, Vec3 v) {
    float a = deg * kDegToRad;
    // A positive angle carries +y toward +z, and therefore +z toward -y: forward turned by 30
    // degrees gets y = -0.5, which is the nose dipping.
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
Vec3 ry(float deg, Vec3 v) {
    float a = deg * kDegToRad;
    // A positive angle carries +z toward +x, so forward turned by 90 degrees becomes right.
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}
Vec3 rz(float deg, Vec3 v) {
    float a = deg * kDegToRad;
    // A positive angle carries +x toward +y, so right turned by 90 degrees becomes up.
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

TEST(Euler, PositiveYawTurnsRightPositivePitchLooksDownPositiveRollLiftsRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right(), "yaw 90: forward becomes right");
    expectNear(Quat::euler(30, 0, 0) * Vec3::forward(), {0, -0.5f, 0.8660254f}, "pitch 30 looks down");
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up(), "roll 90: right becomes up");
    expectNear(Quat::euler(0, -90, 0) * Vec3::forward(), -Vec3::right(), "negative yaw turns left");
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
    const Vec3 angles[] = {{30, 90, 0}, {10, 20, 30}, {-45, 200, 15}, {80, -30, 170}};
    const Vec3 probes[] = {Vec3::forward(), Vec3::right(), Vec3::up(), {0.3f, -0.7f, 0.2f}};
    for (Vec3 e : angles) {
        for (Vec3 v : probes) {
            // The innermost call acts first: roll about z, then pitch about x, then yaw about y.
            // Swapping any two would change the result for the mixed angles above.
            Vec3 expected = ry(e.y, rx(e.x, rz(e.z, v)));
            expectNear(Quat::euler(e) * v, expected, "Euler(x, y, z) = yaw · pitch · roll");
        }
    }
    // Pitched down and then turned right: the nose points right and down.
    expectNear(Quat::euler(30, 90, 0) * Vec3::forward(), {0.8660254f, -0.5f, 0}, "pitch then yaw");
}

TEST(Euler, ReadBackLiesIn0To360AndRoundTrips) {
    // Read-back angles are wrapped into 0..360, so code that compares a pitch with negative limits
    // has to unwrap this 350 first.
    Vec3 up10 = Quat::euler(-10, 0, 0).eulerAngles();
    EXPECT_NEAR(up10.x, 350, kEps) << "a camera pitched up 10 degrees reads 350";
    EXPECT_NEAR(up10.y, 0, kEps);
    EXPECT_NEAR(up10.z, 0, kEps);

    // Each pitch lies within 90 degrees of level (285 is -75). Beyond that the triple is not
    // unique: (100, 0, 0) is the same rotation as (80, 180, 180), and an exact round trip could
    // not be expected.
    const Vec3 angles[] = {{0, 0, 0},    {10, 20, 30},  {350, 200, 5}, {45, 315, 270},
                           {80, 123, 0}, {285, 359, 1}, {0, 180, 180}, {30, 0.5f, 359.5f}};
    for (Vec3 e : angles) {
        Vec3 back = Quat::euler(e).eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
        expectNear(back, e, "round trip");
    }
    // Negative and over-turned inputs read back as the same rotation inside 0..360.
    expectNear(Quat::euler(-20, -90, 370).eulerAngles(), {340, 270, 10}, "wrapped read-back");
}

TEST(Euler, ReadBackAtStraightUpOrDownStillDescribesTheRotation) {
    expectNear(Quat::euler(90, 30, 0).eulerAngles(), {90, 30, 0}, "straight down, no roll");
    expectNear(Quat::euler(-90, 0, 0).eulerAngles(), {270, 0, 0}, "straight up");
    expectNear(Quat::euler(89.9f, 0, 0).eulerAngles(), {89.9f, 0, 0}, "next to straight down");
    // At a pitch of 90 degrees either way, yaw and roll turn about the same line, so the original
    // pair cannot be recovered. The test compares rotations here instead of angles.
    for (Vec3 e : {Vec3{90, 30, 0}, Vec3{-90, 45, 20}}) {
        Quat q = Quat::euler(e);
        expectSameRotation(Quat::euler(q.eulerAngles()), q, "gimbal lock");
    }
}

TEST(Quat, AxesOfATurnedRotation) {
    Quat q = Quat::euler(0, 90, 0);
    expectNear(q.forward(), {1, 0, 0}, "forward");
    expectNear(q.right(), {0, 0, -1}, "right");
    expectNear(q.up(), {0, 1, 0}, "up");
    expectNear(Quat::identity().forward(), Vec3::forward(), "identity forward");
}

TEST(Quat, RotatingInOwnAxesDiffersFromWorldAxes) {
    Quat facingRight = Quat::euler(0, 90, 0);
    // Own x is the car's right: pitching about it tips the nose down.
    expectNear(facingRight.rotatedInOwnAxes({30, 0, 0}).forward(), {0.8660254f, -0.5f, 0}, "own axes");
    // World x is the car's forward here: the nose stays put and the car rolls.
    expectNear(facingRight.rotatedInWorldAxes({30, 0, 0}).forward(), {1, 0, 0}, "world axes");
    // Starting from identity, own and world axes coincide, so the added angles read back
    // unchanged.
    expectNear(Quat::identity().rotatedInWorldAxes({0, 0, 10}).eulerAngles(), {0, 0, 10}, "plus 10 about z");
}

TEST(LookRotation, PointsForwardAlongTheDirectionWithoutRoll) {
    // The lengths vary on purpose of coverage: the direction need not be normalised by the caller,
    // which is why the check compares against d.normalized().
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 1}, {3, 0, -3}, {-1, 0.5f, -2}, {0.01f, 0, -5}};
    for (Vec3 d : directions) {
        Quat q = Quat::lookRotation(d);
        expectNear(q.forward(), d.normalized(), "forward is the direction");
        EXPECT_NEAR(q.right().y, 0, kEps) << "no roll: right stays level";
        EXPECT_GT(q.up().y, 0) << "up stays on the world's up side";
        EXPECT_NEAR(std::sqrt(dot(q, q)), 1, 1e-5f);
    }
    expectNear(Quat::lookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0}, "look right is yaw 90");
    expectNear(Quat::lookRotation({0, -1, 1}).eulerAngles(), {45, 0, 0}, "look down is positive pitch");
}

TEST(LookRotation, ZeroOrVerticalDirectionsAreDecidedNotUndefined) {
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    // A length of 1e-7 counts as no direction, so the result is exactly identity and not a turn
    // built from noise.
    EXPECT_EQ(Quat::lookRotation({0, 0, 0.0000001f}), Quat::identity());

    // The direction is parallel to the default up, so their cross product gives no right axis. The
    // fallback keeps the world's right, which makes this a pure pitch.
    Quat upward = Quat::lookRotation({0, 4, 0});
    expectNear(upward.forward(), Vec3::up(), "straight up");
    expectNear(upward.right(), Vec3::right(), "keeps the world's right");
    expectNear(upward.eulerAngles(), {270, 0, 0}, "pitched up 90");
    expectNear(Quat::lookRotation({0, -1, 0}).eulerAngles(), {90, 0, 0}, "pitched down 90");

    // The same degenerate case with a caller's up vector. Which roll comes out is left open; the
    // axes must just be valid and perpendicular.
    Quat alongUp = Quat::lookRotation({1, 0, 0}, {1, 0, 0});
    expectNear(alongUp.forward(), {1, 0, 0}, "a custom up parallel to the direction");
    EXPECT_NEAR(dot(alongUp.right(), Vec3{1, 0, 0}), 0, kEps);
}

TEST(LookRotation, HonoursACustomUp) {
    // The requested up is already perpendicular to forward, so it can be met exactly.
    Quat q = Quat::lookRotation(Vec3::forward(), Vec3::right());
    expectNear(q.up(), Vec3::right(), "up follows the given up");
    expectNear(q.forward(), Vec3::forward(), "forward unchanged");
}

TEST(Slerp, MovesAtConstantAngularSpeedAlongTheShortArc) {
    Quat a = Quat::identity();
    Quat b = Quat::euler(0, 120, 0);
    // Constant speed means the angle covered is proportional to t: 30 degrees at 0.25 and 108 at
    // 0.9.
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(Quat::angleBetween(a, Quat::slerp(a, b, t)), 120 * t, 1e-2f) << "t = " << t;
    expectNear(Quat::slerp(a, b, 0.5f).forward(), Quat::euler(0, 60, 0).forward(), "halfway is yaw 60");

    expectSameRotation(Quat::slerp(a, b, 2), b, "t above 1 is clamped");
    expectSameRotation(Quat::slerp(a, b, -1), a, "t below 0 is clamped");
    Quat minusB{-b.w, -b.x, -b.y, -b.z};
    // Without flipping the sign, the path toward the negated target would run the other way round
    // and be at yaw -120 half way instead of 60.
    expectSameRotation(Quat::slerp(a, minusB, 0.5f), Quat::euler(0, 60, 0),
                       "the same rotation written negated");
    // For such a small arc the sine that spherical interpolation divides by nearly vanishes; a NaN
    // from that division would fail the comparison.
    Quat tiny = Quat::euler(0, 0.01f, 0);
    expectSameRotation(Quat::slerp(a, tiny, 0.5f), Quat::euler(0, 0.005f, 0), "nearly equal rotations");
}

TEST(Nlerp, FlipsToTheShortArcAndStaysNormalised) {
    Quat a = Quat::identity();
    Quat b = Quat::euler(0, 90, 0);
    Quat minusB{-b.w, -b.x, -b.y, -b.z};
    // Half way is the one inner point where normalised linear blending agrees with constant speed,
    // by symmetry, so the test samples there and not at 0.25.
    for (Quat target : {b, minusB}) {
        Quat half = Quat::nlerp(a, target, 0.5f);
        expectNear(half.forward(), Quat::euler(0, 45, 0).forward(), "halfway is yaw 45, not the long way");
        // The raw average of these two quaternions has length cos(22.5 degrees), about 0.924, so a
        // missing normalisation would show here.
        EXPECT_NEAR(std::sqrt(dot(half, half)), 1, 1e-6f);
    }
    expectSameRotation(Quat::nlerp(a, b, 1), b, "t = 1 lands on the target");
    expectSameRotation(Quat::nlerp(a, b, 5), b, "clamped");
    expectSameRotation(Quat::nlerp(a, b, 0), a, "t = 0 stays");
}

}  // namespace
}  // namespace skid
