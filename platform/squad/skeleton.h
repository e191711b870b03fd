// skeleton.h: a soldier's joints, poses as joint turns, their blends, and the leg and arm
// reach worked out from where a foot or a hand has to be.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/engine/math.h"

namespace squad {

// The joints in hierarchy order: each one's parent comes before it (jointParent).
enum class Joint : int {
    Pelvis,
    Spine,
    Neck,
    Shoulders,  // the shoulder line: it carries both arms and the rifle
    ShoulderLeft,
    ElbowLeft,
    ShoulderRight,
    ElbowRight,
    HipLeft,
    KneeLeft,
    AnkleLeft,
    HipRight,
    KneeRight,
    AnkleRight,
    Count
};
inline constexpr int kJointCount = static_cast<int>(Joint::Count);

// Names of the joint objects the soldier template builds under its Model.
namespace joints {
inline constexpr std::string_view kPelvis = "jointPelvis";
inline constexpr std::string_view kSpine = "jointSpine";
inline constexpr std::string_view kNeck = "jointNeck";
inline constexpr std::string_view kShoulders = "jointShoulders";
inline constexpr std::string_view kShoulderLeft = "jointShoulderLeft";
inline constexpr std::string_view kElbowLeft = "jointElbowLeft";
inline constexpr std::string_view kShoulderRight = "jointShoulderRight";
inline constexpr std::string_view kElbowRight = "jointElbowRight";
inline constexpr std::string_view kHipLeft = "jointHipLeft";
inline constexpr std::string_view kKneeLeft = "jointKneeLeft";
inline constexpr std::string_view kAnkleLeft = "jointAnkleLeft";
inline constexpr std::string_view kHipRight = "jointHipRight";
inline constexpr std::string_view kKneeRight = "jointKneeRight";
inline constexpr std::string_view kAnkleRight = "jointAnkleRight";
inline constexpr std::string_view kMuzzleFlash = "lookMuzzleFlash";  // under the shoulders
}  // namespace joints

// Limb lengths, joint to joint, and the ankle's height over the sole of the boot.
inline constexpr float kThigh = 0.43f;
inline constexpr float kShin = 0.42f;
inline constexpr float kUpperArm = 0.28f;
inline constexpr float kForearm = 0.26f;
inline constexpr float kAnkleHeight = 0.07f;

std::string_view jointName(Joint j);
// The joint a joint hangs from; the pelvis hangs from the Model and answers itself.
Joint jointParent(Joint j);

// A pose: each joint's turn away from its rest rotation (degrees, Quat::euler order), and how
// far the pelvis and the shoulder line are shifted from where they rest (metres, parent space).
struct Pose {
    std::array<engine::Vec3, kJointCount> turn{};
    engine::Vec3 pelvisShift{};
    engine::Vec3 shouldersShift{};

    engine::Vec3& operator[](Joint j) { return turn[static_cast<std::size_t>(j)]; }
    const engine::Vec3& operator[](Joint j) const { return turn[static_cast<std::size_t>(j)]; }
};

// a at t = 0, b at t = 1, every angle and shift in between; t is clamped to 0..1.
Pose mix(const Pose& a, const Pose& b, float t);
// The poses weighted by `weights` scaled to sum to one (negative or non-number weights count as
// 0); the rest pose when no weight is left. Sizes must match; extra entries are ignored.
Pose blend(std::span<const Pose> poses, std::span<const float> weights);
// `layer` added on top of `base`, scaled by `weight`: recoil, flinch and breath are such layers.
Pose addLayer(const Pose& base, const Pose& layer, float weight);

// A two-bone limb hanging along its joint's -Y, bending its middle joint forward (+Z side
// first): the hip and knee pitches (degrees, as Quat::euler x) that put the end `forward`
// metres ahead of and `down` metres below the first joint. Out of reach, the limb points
// straight at the target.
struct LimbTurn {
    float upper = 0;
    float lower = 0;
};
LimbTurn reachInPlane(float forward, float down, float upperLength, float lowerLength);

// The shortest rotation taking direction `from` onto `to` (both non-zero).
engine::Quat rotationBetween(engine::Vec3 from, engine::Vec3 to);

// The stepping cycle of one leg. `cycle` is the leg's place in its step (0..1: planted from 0
// to `stance`, then swinging forward); `stride` the ground one full cycle covers. Gives the
// ankle's offset from under the hip: ahead (+) or behind, and its lift off the ground.
struct FootPlace {
    float ahead = 0;
    float lift = 0;
};
FootPlace footPlace(float cycle, float stride, float stance, float liftHeight);

}  // namespace squad
