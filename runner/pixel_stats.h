// pixel_stats.h: what the pixel probes measure on a patch of the drawn frame. Pure arithmetic on
// RGB bytes, so the probes' verdicts can be tested on a handful of hand-made pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/frame_driver.h"
#include "platform/engine/math.h"

namespace runner {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// "#rrggbb", either case; anything else is nothing.
std::optional<Rgb> parseHexColor(std::string_view text);
// "#rrggbb" in lower case.
std::string formatHexColor(Rgb c);
// The largest difference of one channel: 0 for the same colour, 255 for black against white.
int colorDistance(Rgb a, Rgb b);

using Pixels = backend::FrameDriver::Pixels;

// The share of the pixels (0 to 1) within `tolerance` of `c`; 0 for an empty patch.
double fractionNear(const Pixels& pixels, Rgb c, int tolerance);
// The share of the pixels further than `threshold` from `c`: drawn detail on a plain ground.
double fractionFar(const Pixels& pixels, Rgb c, int threshold);

// How bright a pixel looks, 0 to 255: the channels weighed as the eye weighs them (Rec. 709).
double luminance(Rgb c);

// The share of a patch's pixels (0 to 1) further than `threshold` from the pixel at the same
// place of `before`, a patch that holds the whole of it (a kept frame); nothing when it does not,
// or the patch is empty.
std::optional<double> fractionChangedFrom(const Pixels& patch, const Pixels& before, int threshold);

// The most common colour, with the share of the pixels that have it. Pixels are counted in
// bins of 16 levels a channel, so a soft gradient or a dithered fill still has one colour,
// reported as the mean of the pixels in the winning bin.
struct Dominant {
    Rgb color;
    double fraction = 0;
};
Dominant dominantColor(const Pixels& pixels);

// The whole pixels a probe reads inside a screen rectangle: `inset` pixels in from each edge,
// clear of anti-aliased borders and rounded corners, yet never less than the middle pixel.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelBox probeBox(const engine::Rect& rect, int inset);

// A point along one side of the screen: whole pixels from the top-left corner (`640`), or a
// share of the side (`50%`, `12.5%`, 0 to 100), so one probe fits every screen size.
struct ScreenCoordinate {
    double value = 0;
    bool percent = false;
    // The pixel on a side of `side` pixels; a share lands on the pixel it falls in, 100% on the last.
    int pixelOn(int side) const;
};
std::optional<ScreenCoordinate> parseScreenCoordinate(std::string_view text, int maxPixel);

// "37.5%", for the probes' messages.
std::string formatPercent(double fraction);

}  // namespace runner
