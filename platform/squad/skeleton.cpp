// skeleton.cpp: pose arithmetic and the limb reach.
#include "platform/squad/skeleton.h"

#include <algorithm>
#include <cmath>

namespace squad {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 57.2957795f;

// Looked up by the enum's value, so the order here must follow Joint exactly; a joint added there
// needs its entry in this table and in kParents.
constexpr std::array<std::string_view, kJointCount> kNames = {
    joints::kPelvis,    joints::kSpine,         joints::kNeck,       joints::kShoulders, joints::kShoulderLeft,
    joints::kElbowLeft, joints::kShoulderRight, joints::kElbowRight, joints::kHipLeft,   joints::kKneeLeft,
    joints::kAnkleLeft, joints::kHipRight,      joints::kKneeRight,  joints::kAnkleRight};
// The pelvis is its own parent, so a loop that climbs the joints has to stop there itself.
constexpr std::array<Joint, kJointCount> kParents = {
    Joint::Pelvis,       Joint::Pelvis,    Joint::Spine,         Joint::Spine,    Joint::Shoulders,
    Joint::ShoulderLeft, Joint::Shoulders, Joint::ShoulderRight, Joint::Pelvis,   Joint::HipLeft,
    Joint::KneeLeft,     Joint::Pelvis,    Joint::HipRight,      Joint::KneeRight};
}  // namespace

std::string_view jointName(Joint j) { return kNames[static_cast<std::size_t>(j)]; }
Joint jointParent(Joint j) { return kParents[static_cast<std::size_t>(j)]; }

// Angles are mixed as plain numbers, not along the shorter way round: halfway from 350 to 10
// degrees is 180, not 0. Poses meant to be mixed should keep their angles in the same turn.
Pose mix(const Pose& a, const Pose& b, float t) {
    t = engine::clamp01(t);
    Pose out;
    for (std::size_t i = 0; i < out.turn.size(); ++i) out.turn[i] = engine::lerp(a.turn[i], b.turn[i], t);
    out.pelvisShift = engine::lerp(a.pelvisShift, b.pelvisShift, t);
    out.shouldersShift = engine::lerp(a.shouldersShift, b.shouldersShift, t);
    return out;
}

Pose blend(std::span<const Pose> poses, std::span<const float> weights) {
    const std::size_t n = std::min(poses.size(), weights.size());
    float total = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (weights[i] > 0) total += weights[i];
    Pose out;
    // An infinite weight would make the shares below meaningless, so it gives the rest pose as
    // well.
    if (!(total > 0) || !std::isfinite(total)) return out;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(weights[i] > 0)) continue;
        // Starting from the rest pose, each share is added on: weights 1 and 3 become 0.25 and
        // 0.75, so turns of 20 and 40 degrees give 5 + 30 = 35.
        out = addLayer(out, poses[i], weights[i] / total);
    }
    return out;
}

// The weight is not clamped here: 0 returns the base unchanged, and a negative one takes the layer
// away.
Pose addLayer(const Pose& base, const Pose& layer, float weight) {
    Pose out = base;
    for (std::size_t i = 0; i < out.turn.size(); ++i) out.turn[i] = out.turn[i] + layer.turn[i] * weight;
    out.pelvisShift = out.pelvisShift + layer.pelvisShift * weight;
    out.shouldersShift = out.shouldersShift + layer.shouldersShift * weight;
    return out;
}

LimbTurn reachInPlane(float forward, float down, float upperLength, float lowerLength) {
    const float a = upperLength, b = lowerLength;
    const float reach = std::sqrt(forward * forward + down * down);
    // Holds the distance to what the two bones can span, so they always form a triangle and the
    // divisor 2 * a * d stays above zero. For thigh 0.43 and shin 0.42 that is about 0.01 to 0.85
    // m.
    const float d = std::clamp(reach, std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
    const float toward = std::atan2(forward, down);  // from straight down, forward positive
    // Law of cosines: atFirst is the angle between the upper bone and the line to the target,
    // atMiddle the inner angle of the middle joint. The clamps keep rounding from pushing acos out
    // of its range.
    const float atFirst = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
    const float atMiddle = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
    // A positive x turn swings a limb hanging along -Y backwards, so forward angles are negated.
    LimbTurn t;
    // For a foot 0.6 m straight below the hip, with the thigh and shin lengths, the upper turn is
    // about -44 degrees and the lower about 90: knee forward, shin folded back.
    t.upper = -(toward + atFirst) * kDegrees;
    t.lower = (kPi - atMiddle) * kDegrees;
    return t;
}

engine::Quat rotationBetween(engine::Vec3 from, engine::Vec3 to) {
    from = from.normalized();
    to = to.normalized();
    const float c = std::clamp(engine::dot(from, to), -1.0f, 1.0f);
    engine::Vec3 axis = engine::cross(from, to);
    // The cross product vanishes for parallel directions. The same way needs no turn; opposite
    // ways need a half turn about any perpendicular axis, built from X unless `from` lies nearly
    // along X itself.
    if (axis.length() < 1e-6f) {
        if (c > 0) return {};
        axis = engine::cross(from, std::fabs(from.x) < 0.9f ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0});
    }
    const float degrees = std::acos(c) * kDegrees;
    // Whichever way round the engine turns about an axis, the answer takes `from` onto `to`.
    const engine::Quat one = engine::Quat::axisAngle(axis, degrees);
    const engine::Quat other = engine::Quat::axisAngle(axis, -degrees);
    return engine::dot(one * from, to) >= engine::dot(other * from, to) ? one : other;
}

FootPlace footPlace(float cycle, float stride, float stance, float liftHeight) {
    // Wraps any running count into one step: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    cycle -= std::floor(cycle);
    // Keeps both parts of the step longer than zero, as each is divided by below.
    stance = std::clamp(stance, 0.05f, 0.95f);
    const float planted = stance * stride;  // ground walked past while the foot stands
    FootPlace p;
    if (cycle < stance) {
        // The planted foot slides back evenly. With stride 1.2 and stance 0.6 it covers 0.72 m:
        // 0.36 ahead at cycle 0, under the hip at 0.3, 0.36 behind at 0.6.
        p.ahead = planted * (0.5f - cycle / stance);
        return p;
    }
    const float s = (cycle - stance) / (1 - stance);
    // Eases in and out, so the swing starts where the stance left the foot and ends where the next
    // one plants it, with no jump. The lift is zero at both ends and highest midway.
    const float eased = s * s * (3 - 2 * s);
    p.ahead = planted * (eased - 0.5f);
    p.lift = liftHeight * std::sin(kPi * s);
    return p;
}

}  // namespace squad
