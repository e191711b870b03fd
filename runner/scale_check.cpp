// scale_check.cpp: `expect-scale OBJECT X [Y Z]`, so the pulsing effects can be checked.
#include <cmath>

#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Compares an object's local scale with the numbers given, axis by axis, and fails at the first
// axis outside the tolerance. The validator turns away an argument count the handler could not
// interpret, so the handler deals with X alone or all three.
constexpr double kScaleTolerance = 1e-3;
constexpr double kSlack = 1e-9;  // 0.001 off is within the tolerance, though not in binary

}  // namespace

void registerScaleCheck(CommandTable& table) {
    table.add(
        command("expect-scale")
            .withArgs({textArg("OBJECT"), numberArg("X"), optionalArg(numberArg("Y")), optionalArg(numberArg("Z"))})
            .withHelp("OBJECT's local scale: X alone for x and y (an interface object), or X Y Z; within 1e-3")
            .asCheck()
            .validatedBy([](const Args& a, ScriptState&) -> std::string {
                if (a.size() == 3) return "give X alone (x and y) or X Y Z, got two numbers";
                return "";
            })
            .executing([](RunContext& ctx, const Args& a) {
                engine::GameObject* o = ctx.findObject(a.text(0));
                if (!o) return;
                const engine::Vec3 s = o->transform().localScale();
                const float actual[3] = {s.x, s.y, s.z};
                // With X alone, as in 1.2, both x and y are held to 1.2; the 0 for z is just a
                // filler, as axes is then 2.
                const double wanted[3] = {a.number(1), a.has(2) ? a.number(2) : a.number(1),
                                          a.has(3) ? a.number(3) : 0};
                const int axes = a.has(3) ? 3 : 2;
                for (int i = 0; i < axes; ++i) {
                    // Only a difference within tolerance moves on, so a NaN scale fails too,
                    // because a comparison with NaN is false.
                    if (std::fabs(static_cast<double>(actual[i]) - wanted[i]) <= kScaleTolerance + kSlack) continue;
                    ctx.fail("the local scale is " + formatVector(s.x, s.y, s.z));
                    return;
                }
            }));
}

}  // namespace runner
