// transform_checks.cpp: where an object stands and which way it faces, in world space.
#include <cmath>

#include "platform/engine/game_object.h"
#include "runner/game_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

constexpr double kDefaultPositionTolerance = 0.01;
constexpr double kAngleTolerance = 0.1;  // degrees
constexpr double kSlack = 1e-9;
constexpr double kRadToDeg = 57.295779513082320876;

// The difference of two angles in degrees, brought into -180..180.
double angleBetween(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

bool anglesWithin(const double (&actual)[3], const double (&wanted)[3]) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(angleBetween(actual[i], wanted[i])) > kAngleTolerance + kSlack) return false;
    return true;
}

// The angle of the turn that takes one rotation to the other, in degrees. From the vector part
// rather than acos of the dot product, which loses its digits for small angles.
double turnBetween(engine::Quat a, engine::Quat b) {
    engine::Quat d = a.inverse() * b;
    double vx = d.x, vy = d.y, vz = d.z, w = std::fabs(static_cast<double>(d.w));
    return 2.0 * std::atan2(std::sqrt(vx * vx + vy * vy + vz * vz), w) * kRadToDeg;
}

// Euler angles name one rotation in more than one way: (x, y, z) and (180 - x, y + 180,
// z + 180) are the same, and at a pitch of +-90 yaw and roll trade off freely. Either triple
// may match; where they cannot tell, the rotations themselves are compared.
bool sameRotation(engine::Quat actual, double x, double y, double z) {
    engine::Vec3 e = actual.eulerAngles();
    const double shown[3] = {e.x, e.y, e.z};
    const double wanted[3] = {x, y, z};
    const double other[3] = {180 - x, y + 180, z + 180};
    if (anglesWithin(shown, wanted) || anglesWithin(shown, other)) return true;
    engine::Quat asked =
        engine::Quat::euler(static_cast<float>(std::fmod(x, 360.0)), static_cast<float>(std::fmod(y, 360.0)),
                            static_cast<float>(std::fmod(z, 360.0)));
    return turnBetween(actual, asked) <= kAngleTolerance + kSlack;
}

}  // namespace

void registerTransformChecks(CommandTable& table) {
    table.add(command("expect-position")
                  .withArgs({textArg("OBJECT"), numberArg("X"), numberArg("Y"), numberArg("Z"),
                             optionalArg(numberArg("TOL", 0))})
                  .withHelp("OBJECT's world position is X Y Z, each coordinate within TOL (default 0.01)")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      if (!o) return;
                      double tol = a.has(4) ? a.number(4) : kDefaultPositionTolerance;
                      engine::Vec3 p = o->transform().position();
                      const double actual[3] = {p.x, p.y, p.z};
                      for (int i = 0; i < 3; ++i) {
                          if (std::fabs(actual[i] - a.number(static_cast<std::size_t>(i) + 1)) <= tol + kSlack)
                              continue;
                          ctx.fail("the position is " + formatVector(p.x, p.y, p.z));
                          return;
                      }
                  }));
    table.add(command("expect-rotation")
                  .withArgs({textArg("OBJECT"), numberArg("X"), numberArg("Y"), numberArg("Z")})
                  .withHelp("OBJECT's world rotation is X Y Z in Euler degrees, each within 0.1 modulo 360")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      if (!o) return;
                      engine::Quat r = o->transform().rotation();
                      if (sameRotation(r, a.number(1), a.number(2), a.number(3))) return;
                      engine::Vec3 e = r.eulerAngles();
                      ctx.fail("the rotation is " + formatVector(e.x, e.y, e.z));
                  }));
}

}  // namespace runner
