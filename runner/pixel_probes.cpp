// pixel_probes.cpp: checks on the frame as drawn, with tolerances rather than golden images:
// `expect-drawn-color`, `expect-ink`, `expect-pixel`, `expect-cover`, `expect-mixed` and
// `expect-darker`, and `keep-frame` for the probes that compare a later frame with it. They read
// the driver's pixels, so, like `screenshot`, a run whose frames are not drawn refuses them up front.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/ui_layout.h"
#include "runner/core_commands.h"
#include "runner/pixel_stats.h"
#include "runner/run_context.h"
#include "runner/text_format.h"

namespace runner {
namespace {

// Anti-aliased borders and rounded corners blend into whatever lies behind; a few pixels in
// from the edge the fill is the object's own.
constexpr int kEdgeInset = 3;
// The largest distance from the wanted colour that still passes when a script gives no TOLERANCE.
constexpr int kDefaultTolerance = 24;
constexpr double kDefaultFraction = 0.5;
// Glyphs fill little of their box, so 2 pixels in 100 are enough to count as detail.
constexpr double kDefaultInk = 0.02;
// A drawn 3D view has edges, light and shade; a box that is nine tenths one colour is a wall
// pressed against the eye, a sky with nothing under it, or nothing drawn at all.
constexpr double kDefaultMostlyOne = 0.9;
// Text against its ground: anti-aliasing makes every shade between them, the glyphs' cores
// stand further out than this.
constexpr int kInkContrast = 60;
// A shadow that reads as one: under this the two pixels look alike.
constexpr double kDefaultDarker = 10;
// A pixel is another than it was when a channel moved by more than this, and a box has changed
// when this share of it has: what was drawn into it covers it in part, as a figure does.
constexpr int kChangeThreshold = 24;
constexpr double kDefaultChanged = 0.25;

ArgDef colorArg() { return textArg("COLOR"); }
// Optional arguments may be missing, so the executors ask has() before they read one and otherwise
// use the matching default above.
ArgDef toleranceArg() { return optionalArg(intArg("TOLERANCE", 0, 255)); }
ArgDef fractionArg(const char* name) { return optionalArg(numberArg(name, 0, 1)); }

// The parse-time half of every probe: a drawn frame, and a colour that reads as one.
CommandDef::Validator needsFrameAndColor(std::optional<std::size_t> colorAt) {
    // The position is captured by value because the validator outlives this call. Probes that take
    // no colour pass nullopt and get the frame test alone.
    return [colorAt](const Args& a, ScriptState& s) -> std::string {
        // Comes first, so a run that draws nothing is told so whatever else is wrong with its
        // arguments.
        if (!s.draws) return "needs a window (run without --headless)";
        if (colorAt && !parseHexColor(a.text(*colorAt)))
            return "COLOR must be #rrggbb, got " + quoted(a.text(*colorAt));
        return "";
    };
}

// The black fallback is not meant to be reached: the validator has already parsed the same text
// and refused anything that is not a colour.
Rgb colorOf(const Args& a, std::size_t i) { return parseHexColor(a.text(i)).value_or(Rgb{}); }

// The pixels of a screen box, or a failed command.
std::optional<Pixels> read(RunContext& ctx, int x, int y, int width, int height) {
    Pixels pixels;
    std::string error;
    // The driver's own message becomes the command's failure. Callers only have to return on an
    // empty result; failing again would report the same trouble twice.
    if (!ctx.driver().readPixels(x, y, width, height, pixels, error)) {
        ctx.fail(error);
        return std::nullopt;
    }
    return pixels;
}

// The pixels inside an interface object, clear of its edges, or a failed command.
std::optional<Pixels> readObject(RunContext& ctx, const std::string& name) {
    engine::GameObject* o = ctx.findObject(name);
    if (!o) return std::nullopt;
    const std::optional<engine::Rect> rect = engine::screenRectOf(ctx.world(), *o);
    if (!rect) {
        // An object that has an interface rectangle but no place on the screen is hidden; one
        // without a rectangle was never part of the interface. The two need different corrections
        // in a script.
        ctx.fail(o->rect() ? "it is hidden" : "it is not an interface object");
        return std::nullopt;
    }
    const PixelBox box = probeBox(*rect, kEdgeInset);
    return read(ctx, box.x, box.y, box.width, box.height);
}

// Passes when enough of the pixels are near the colour; otherwise says what is there instead.
void checkShare(RunContext& ctx, const Pixels& pixels, const Args& a, std::size_t colorAt) {
    // COLOR, TOLERANCE and FRACTION must stand next to each other in the argument list, since the
    // last two are found by counting on from the first. Callers pass only where COLOR stands.
    const Rgb wanted = colorOf(a, colorAt);
    const int tolerance = a.has(colorAt + 1) ? a.integer(colorAt + 1) : kDefaultTolerance;
    const double needed = a.has(colorAt + 2) ? a.number(colorAt + 2) : kDefaultFraction;
    const double share = fractionNear(pixels, wanted, tolerance);
    // Exactly the wanted share passes: with the default, 50 matching pixels of 100 are enough and
    // 49 are not.
    if (share >= needed) return;
    // Worked out only for the message, so a passing check doesn't pay for it.
    const Dominant found = dominantColor(pixels);
    ctx.fail(formatPercent(share) + " of the pixels are within " + std::to_string(tolerance) + " of " +
             formatHexColor(wanted) + ", wanted " + formatPercent(needed) + "; the most common colour is " +
             formatHexColor(found.color) + " (" + formatPercent(found.fraction) + ")");
}

void registerExpectColor(CommandTable& table) {
    table.add(command("expect-drawn-color")
                  .withArgs({textArg("OBJECT"), colorArg(), toleranceArg(), fractionArg("FRACTION")})
                  .withHelp("at least FRACTION (default 0.5) of the drawn pixels inside OBJECT are within TOLERANCE "
                            "(default 24) of the #rrggbb COLOR (a window only)")
                  .asCheck()
                  .validatedBy(needsFrameAndColor(1))
                  .executing([](RunContext& ctx, const Args& a) {
                      // OBJECT takes position 0, so the colour is at 1, its tolerance at 2 and the
                      // fraction at 3. With no pixels the command has already failed and there is
                      // nothing left to check.
                      if (std::optional<Pixels> pixels = readObject(ctx, a.text(0))) checkShare(ctx, *pixels, a, 1);
                  }));
}

// Needs no colour from the script: the object's most common colour is taken as the ground, and
// whatever is far enough from it counts as ink. The probe therefore keeps working when a theme
// changes the colours.
void registerExpectInk(CommandTable& table) {
    table.add(command("expect-ink")
                  .withArgs({textArg("OBJECT"), fractionArg("MIN_FRACTION")})
                  .withHelp("OBJECT holds drawn detail: at least MIN_FRACTION (default 0.02) of its pixels stand out "
                            "from its most common colour (a window only)")
                  .asCheck()
                  .validatedBy(needsFrameAndColor(std::nullopt))
                  .executing([](RunContext& ctx, const Args& a) {
                      std::optional<Pixels> pixels = readObject(ctx, a.text(0));
                      if (!pixels) return;
                      const double needed = a.has(1) ? a.number(1) : kDefaultInk;
                      const Dominant ground = dominantColor(*pixels);
                      // Shades close to the ground, such as the soft rims of glyphs, are left out
                      // of the count. In a box of 1000 pixels the default asks for 20 that stand
                      // out; a box of a single colour has none and fails unless MIN_FRACTION is 0.
                      const double ink = fractionFar(*pixels, ground.color, kInkContrast);
                      if (ink >= needed) return;
                      ctx.fail(formatPercent(ink) + " of the pixels stand out from the most common colour " +
                               formatHexColor(ground.color) + ", wanted " + formatPercent(needed));
                  }));
}

void registerExpectPixel(CommandTable& table) {
    table.add(
        command("expect-pixel")
            .withArgs({textArg("X"), textArg("Y"), colorArg(), toleranceArg()})
            .withHelp("the drawn pixel at X Y (pixels from the top-left corner, or shares of the screen such "
                      "as 50%) is within TOLERANCE (default 24) of the #rrggbb COLOR (a window only)")
            .asCheck()
            .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                // Borrows the shared validator for its message alone. It is asked before the
                // coordinates are looked at, so a run without drawn frames gets the same answer
                // from every probe.
                if (!s.draws) return needsFrameAndColor(std::nullopt)(a, s);
                // X and Y are tested before the colour, and the first wrong argument is the one
                // reported.
                for (std::size_t i = 0; i < 2; ++i)
                    if (!parseScreenCoordinate(a.text(i), kMaxScreenSide))
                        return std::string(i == 0 ? "X" : "Y") + " must be a whole number from 0 to " +
                               std::to_string(kMaxScreenSide) + " or a share from 0% to 100%, got " + quoted(a.text(i));
                return needsFrameAndColor(2)(a, s);
            })
            .executing([](RunContext& ctx, const Args& a) {
                // The parse can be dereferenced because the validator accepted the same text with
                // the same limit. A share becomes a pixel only here, against the screen size at
                // this moment, so one script fits windows of different sizes.
                const int x = parseScreenCoordinate(a.text(0), kMaxScreenSide)->pixelOn(ctx.world().screenWidth());
                const int y = parseScreenCoordinate(a.text(1), kMaxScreenSide)->pixelOn(ctx.world().screenHeight());
                std::optional<Pixels> pixel = read(ctx, x, y, 1, 1);
                if (!pixel) return;
                const Rgb wanted = colorOf(a, 2);
                const int tolerance = a.has(3) ? a.integer(3) : kDefaultTolerance;
                // In a box of one pixel the most common colour is simply that pixel's colour.
                const Rgb found = dominantColor(*pixel).color;
                // The limit itself passes: with the default, a distance of 24 is accepted and 25
                // is not.
                if (colorDistance(found, wanted) <= tolerance) return;
                ctx.fail("the pixel at " + std::to_string(x) + " " + std::to_string(y) + " is " +
                         formatHexColor(found));
            }));
}

// The same share test as for an object, but over the full screen with no edge cut away, and with
// COLOR as the first argument.
void registerExpectCover(CommandTable& table) {
    table.add(command("expect-cover")
                  .withArgs({colorArg(), toleranceArg(), fractionArg("FRACTION")})
                  .withHelp("at least FRACTION (default 0.5) of the whole drawn screen is within TOLERANCE "
                            "(default 24) of the #rrggbb COLOR: a card or a scrim covers it (a window only)")
                  .asCheck()
                  .validatedBy(needsFrameAndColor(0))
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::World& w = ctx.world();
                      if (std::optional<Pixels> pixels = read(ctx, 0, 0, w.screenWidth(), w.screenHeight()))
                          checkShare(ctx, *pixels, a, 0);
                  }));
}

// A size along one side: whole pixels, or a share of the side, at least one pixel.
int lengthOn(const ScreenCoordinate& c, int side) {
    // A share of 40% on a side of 1280 gives 512 pixels. A size of 0 or 0% is raised to 1, so the
    // box handed to the driver is never without pixels.
    const double pixels = c.percent ? c.value / 100.0 * side : c.value;
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

// The reverse of the share tests: here the most common colour, whichever it is, may cover too
// much. The check passes at or below the limit and fails above it.
void registerExpectMixed(CommandTable& table) {
    table.add(command("expect-mixed")
                  .withArgs({textArg("X"), textArg("Y"), textArg("WIDTH"), textArg("HEIGHT"), fractionArg("MAX_SHARE")})
                  .withHelp("the drawn box at X Y of WIDTH x HEIGHT (pixels, or shares of the screen such as 40%) is "
                            "not one colour: its most common colour covers at most MAX_SHARE (default 0.9) of it "
                            "(a window only)")
                  .asCheck()
                  .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                      if (!s.draws) return needsFrameAndColor(std::nullopt)(a, s);
                      static const char* const kNames[] = {"X", "Y", "WIDTH", "HEIGHT"};
                      // The names stand in the order of the arguments, so one index serves both
                      // the text and the message about it.
                      for (std::size_t i = 0; i < 4; ++i)
                          if (!parseScreenCoordinate(a.text(i), kMaxScreenSide))
                              return std::string(kNames[i]) + " must be a whole number from 0 to " +
                                     std::to_string(kMaxScreenSide) + " or a share from 0% to 100%, got " +
                                     quoted(a.text(i));
                      return "";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      const int w = ctx.world().screenWidth(), h = ctx.world().screenHeight();
                      auto at = [&](std::size_t i) { return *parseScreenCoordinate(a.text(i), kMaxScreenSide); };
                      // X and WIDTH are measured against the screen's width, Y and HEIGHT against
                      // its height. Nothing here trims a box that reaches past the edge; it goes
                      // to the driver as asked.
                      std::optional<Pixels> pixels =
                          read(ctx, at(0).pixelOn(w), at(1).pixelOn(h), lengthOn(at(2), w), lengthOn(at(3), h));
                      if (!pixels) return;
                      const double allowed = a.has(4) ? a.number(4) : kDefaultMostlyOne;
                      const Dominant most = dominantColor(*pixels);
                      // A box that is exactly 90% one colour still passes with the default.
                      if (most.fraction <= allowed) return;
                      ctx.fail("the most common colour " + formatHexColor(most.color) + " covers " +
                               formatPercent(most.fraction) + " of the box, wanted at most " + formatPercent(allowed));
                  }));
}

// For messages only: 12.34 becomes 123.4, then 123, then 12.3. Comparisons use the full values, so
// luminances of 50.04 and 59.96 fail the default difference of 10 although they print as 50 and
// 60.
std::string oneDecimal(double v) { return formatNumber(std::round(v * 10) / 10); }

// A point given as pixels or shares of the screen, checked when the script is read.
std::string screenPointError(const Args& a, std::size_t from, std::size_t count, const char* const* names) {
    // The names are counted from 0 while the arguments are counted from `from`: with `from` at 2,
    // argument 2 is called names[0]. The array must hold at least `count` names. An empty result
    // means that every coordinate can be parsed.
    for (std::size_t i = from; i < from + count; ++i)
        if (!parseScreenCoordinate(a.text(i), kMaxScreenSide))
            return std::string(names[i - from]) + " must be a whole number from 0 to " +
                   std::to_string(kMaxScreenSide) + " or a share from 0% to 100%, got " + quoted(a.text(i));
    return "";
}

// Compares two pixels of the same frame with each other, not with fixed colours, so it holds under
// different lighting as long as the shadow stays darker than its surroundings.
void registerExpectDarker(CommandTable& table) {
    table.add(command("expect-darker")
                  .withArgs({textArg("X1"), textArg("Y1"), textArg("X2"), textArg("Y2"),
                             optionalArg(numberArg("MIN_DIFFERENCE", 0, 255))})
                  .withHelp("the drawn pixel at X1 Y1 is darker than the one at X2 Y2 by at least MIN_DIFFERENCE "
                            "(default 10) of luminance, 0 to 255: a shadow on lit ground (a window only)")
                  .asCheck()
                  .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                      if (!s.draws) return needsFrameAndColor(std::nullopt)(a, s);
                      static const char* const kNames[] = {"X1", "Y1", "X2", "Y2"};
                      return screenPointError(a, 0, 4, kNames);
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      const int w = ctx.world().screenWidth(), h = ctx.world().screenHeight();
                      // The side is passed in because the arguments alternate: positions 0 and 2
                      // are shares of the width, 1 and 3 of the height.
                      auto at = [&](std::size_t i, int side) {
                          return parseScreenCoordinate(a.text(i), kMaxScreenSide)->pixelOn(side);
                      };
                      const int x1 = at(0, w), y1 = at(1, h), x2 = at(2, w), y2 = at(3, h);
                      // Each point is read as a box of one pixel. The first failed read ends the
                      // command, so the second can't add another message.
                      std::optional<Pixels> dark = read(ctx, x1, y1, 1, 1);
                      if (!dark) return;
                      std::optional<Pixels> lit = read(ctx, x2, y2, 1, 1);
                      if (!lit) return;
                      const Rgb d = dominantColor(*dark).color, l = dominantColor(*lit).color;
                      const double wanted = a.has(4) ? a.number(4) : kDefaultDarker;
                      // The sign matters: the first point has to be the darker one. Luminances of
                      // 90 and 100 pass with the default, 95 and 100 do not, and 100 and 90 give
                      // -10, which fails even when MIN_DIFFERENCE is 0.
                      if (luminance(l) - luminance(d) >= wanted) return;
                      ctx.fail("the pixel at " + std::to_string(x1) + " " + std::to_string(y1) + " is " +
                               formatHexColor(d) + " (luminance " + oneDecimal(luminance(d)) + "), the one at " +
                               std::to_string(x2) + " " + std::to_string(y2) + " " + formatHexColor(l) +
                               " (luminance " + oneDecimal(luminance(l)) + "), wanted it darker by " +
                               oneDecimal(wanted));
                  }));
}

// Works in a pair with keep-frame, which must have run earlier in the same context. The kept frame
// is only read here, so several boxes can be checked against one kept frame.
void registerExpectChanged(CommandTable& table) {
    table.add(
        command("expect-changed")
            .withArgs({textArg("X"), textArg("Y"), textArg("WIDTH"), textArg("HEIGHT"), fractionArg("MIN_FRACTION")})
            .withHelp("at least MIN_FRACTION (default 0.25) of the drawn box at X Y of WIDTH x HEIGHT (pixels, "
                      "or shares of the screen) differs from the kept frame (keep-frame) (a window only)")
            .asCheck()
            .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                if (!s.draws) return needsFrameAndColor(std::nullopt)(a, s);
                static const char* const kNames[] = {"X", "Y", "WIDTH", "HEIGHT"};
                return screenPointError(a, 0, 4, kNames);
            })
            .executing([](RunContext& ctx, const Args& a) {
                // Tested when the command runs; the validator looks only at the arguments and does
                // not notice a script that lacks keep-frame.
                if (!ctx.keptFrame()) {
                    ctx.fail("no frame is kept to compare with (keep-frame first)");
                    return;
                }
                const int w = ctx.world().screenWidth(), h = ctx.world().screenHeight();
                auto at = [&](std::size_t i) { return *parseScreenCoordinate(a.text(i), kMaxScreenSide); };
                std::optional<Pixels> pixels =
                    read(ctx, at(0).pixelOn(w), at(1).pixelOn(h), lengthOn(at(2), w), lengthOn(at(3), h));
                if (!pixels) return;
                // Takes the box from the current frame and compares it with the same place in the
                // kept one. No value means the kept frame doesn't contain that place, which is a
                // failure of its own and not a change of 0%.
                const std::optional<double> changed = fractionChangedFrom(*pixels, *ctx.keptFrame(), kChangeThreshold);
                if (!changed) {
                    ctx.fail("the kept frame is " + std::to_string(ctx.keptFrame()->width) + " x " +
                             std::to_string(ctx.keptFrame()->height) + " and does not hold the box");
                    return;
                }
                // With the default, a box of 40 x 40 has 1600 pixels and needs 400 of them
                // changed.
                const double wanted = a.has(4) ? a.number(4) : kDefaultChanged;
                if (*changed >= wanted) return;
                ctx.fail(formatPercent(*changed) + " of the box differs from the kept frame, wanted " +
                         formatPercent(wanted));
            }));
}

// Prepares a later comparison and judges nothing itself, so unlike the probes it is not marked as
// a check.
void registerKeepFrame(CommandTable& table) {
    table.add(command("keep-frame")
                  .withHelp("keeps the last frame as drawn for the probes that compare a later frame with it "
                            "(a window only)")
                  .validatedBy(needsFrameAndColor(std::nullopt))
                  .executing([](RunContext& ctx, const Args&) {
                      engine::World& w = ctx.world();
                      // The whole screen is kept because the box to compare is not known until
                      // expect-changed runs. A new frame replaces the one kept before; if the read
                      // fails, the earlier frame stays and the command fails.
                      if (std::optional<Pixels> frame = read(ctx, 0, 0, w.screenWidth(), w.screenHeight()))
                          ctx.keptFrame() = std::move(*frame);
                  }));
}

}  // namespace

// The helpers above are private to this source, so a new probe has to be added to this list before
// scripts can use it.
void registerPixelProbes(CommandTable& table) {
    registerExpectColor(table);
    registerExpectInk(table);
    registerExpectPixel(table);
    registerExpectCover(table);
    registerExpectMixed(table);
    registerExpectDarker(table);
    registerExpectChanged(table);
    registerKeepFrame(table);
}

}  // namespace runner
