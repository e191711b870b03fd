// pixel_stats.cpp
#include "runner/pixel_stats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "runner/text_format.h"

namespace runner {
namespace {

// Measures patches of drawn pixels and converts the text that names colours and screen points. The
// measuring functions are built on pixelAt, which reads three bytes per pixel, and colorDistance,
// which reduces two colours to a single number. fractionNear and fractionFar pass a test to
// fractionWhere, while dominantColor and fractionChangedFrom walk the pixels themselves. The
// parsers return nothing on malformed text instead of a default. No state is kept between calls.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t pixelCount(const Pixels& p) { return p.rgb.size() / 3; }

Rgb pixelAt(const Pixels& p, std::size_t i) { return {p.rgb[3 * i], p.rgb[3 * i + 1], p.rgb[3 * i + 2]}; }

template <class Keep>
double fractionWhere(const Pixels& pixels, Keep keep) {
    const std::size_t n = pixelCount(pixels);
    // An empty patch has no share to report, and this also keeps the division below from dividing
    // by zero.
    if (n == 0) return 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (keep(pixelAt(pixels, i))) ++kept;
    return static_cast<double>(kept) / static_cast<double>(n);
}

// One side of the box: [first, last) in whole pixels inside [from, to).
void probeSpan(float from, float to, int inset, int& first, int& size) {
    // Rounding inwards keeps only pixels that lie wholly inside the span: 10.2 to 20.8 gives 11 to
    // 20.
    const int lo = static_cast<int>(std::ceil(from));
    const int hi = static_cast<int>(std::floor(to));
    const int middle = static_cast<int>(std::floor((from + to) * 0.5f));
    // When the insets would use up the whole span, fall back to the middle pixel so the size is
    // never below 1. From 10.2 to 12.9 with inset 1, lo is 11 and hi is 12, so the result is the
    // single pixel 11.
    if (hi - lo <= 2 * inset) {
        first = middle;
        size = 1;
        return;
    }
    first = lo + inset;
    size = hi - lo - 2 * inset;
}

}  // namespace

double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

std::optional<double> fractionChangedFrom(const Pixels& patch, const Pixels& before, int threshold) {
    // The patch must be non-empty and lie wholly inside `before`. The subtractions and indexing
    // below rely on this, since a negative offset would wrap to a huge unsigned value.
    if (patch.width < 1 || patch.height < 1 || patch.x < before.x || patch.y < before.y ||
        patch.x + patch.width > before.x + before.width || patch.y + patch.height > before.y + before.height)
        return std::nullopt;
    std::size_t changed = 0;
    const auto width = static_cast<std::size_t>(patch.width), keptWidth = static_cast<std::size_t>(before.width);
    // Both patches carry screen positions, so the difference is where the patch starts inside
    // `before`. With the patch at (10, 5) and `before` at (0, 0) and 100 wide, its first pixel is
    // compared with index 5 * 100 + 10 = 510.
    const auto left = static_cast<std::size_t>(patch.x - before.x), top = static_cast<std::size_t>(patch.y - before.y);
    for (std::size_t row = 0; row < static_cast<std::size_t>(patch.height); ++row)
        for (std::size_t col = 0; col < width; ++col)
            if (colorDistance(pixelAt(patch, row * width + col),
                              pixelAt(before, (top + row) * keptWidth + left + col)) > threshold)
                ++changed;
    return static_cast<double>(changed) / (static_cast<double>(patch.width) * patch.height);
}

std::optional<Rgb> parseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Channel i has its digits at positions 1 + 2i and 2 + 2i, just past the '#'.
        const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

std::string formatHexColor(Rgb c) {
    // Seven characters and the terminating zero fill this exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The bytes are promoted to int before subtracting, so a difference can go negative and abs sees
// its true size.
int colorDistance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

double fractionNear(const Pixels& pixels, Rgb c, int tolerance) {
    return fractionWhere(pixels, [&](Rgb p) { return colorDistance(p, c) <= tolerance; });
}

double fractionFar(const Pixels& pixels, Rgb c, int threshold) {
    return fractionWhere(pixels, [&](Rgb p) { return colorDistance(p, c) > threshold; });
}

Dominant dominantColor(const Pixels& pixels) {
    const std::size_t n = pixelCount(pixels);
    if (n == 0) return {};
    // Keeps the top four bits of each channel and packs them into 12 bits, hence the 4096
    // counters. The colour 12 34 56 in hex falls in bin 0x135.
    auto bin = [](Rgb p) { return (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4); };
    std::vector<std::size_t> counts(4096, 0);
    for (std::size_t i = 0; i < n; ++i) ++counts[static_cast<std::size_t>(bin(pixelAt(pixels, i)))];
    // On a tie max_element returns the first maximum, so the lowest bin number wins.
    const auto winner = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    std::array<std::size_t, 3> sum{};
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb p = pixelAt(pixels, i);
        if (bin(p) != winner) continue;
        sum[0] += p.r;
        sum[1] += p.g;
        sum[2] += p.b;
    }
    const std::size_t count = counts[static_cast<std::size_t>(winner)];
    // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    // The count cannot be zero, because with at least one pixel the winning bin holds one.
    auto mean = [&](std::size_t s) { return static_cast<std::uint8_t>((s + count / 2) / count); };
    return {{mean(sum[0]), mean(sum[1]), mean(sum[2])}, static_cast<double>(count) / static_cast<double>(n)};
}

PixelBox probeBox(const engine::Rect& rect, int inset) {
    PixelBox box;
    probeSpan(rect.x, rect.x + rect.width, inset, box.x, box.width);
    probeSpan(rect.y, rect.y + rect.height, inset, box.y, box.height);
    return box;
}

int ScreenCoordinate::pixelOn(int side) const {
    // A whole-pixel value is returned as it is, without regard to `side`; its upper limit is the
    // one given when it was parsed.
    if (!percent) return static_cast<int>(value);
    const int at = static_cast<int>(std::floor(value / 100.0 * side));
    // 100% of 640 computes to 640, one past the end, and is brought back to 639. The inner max
    // keeps the clamp range valid when the side is 0.
    return std::clamp(at, 0, std::max(side - 1, 0));
}

std::optional<ScreenCoordinate> parseScreenCoordinate(std::string_view text, int maxPixel) {
    ScreenCoordinate c;
    c.percent = !text.empty() && text.back() == '%';
    if (c.percent) text.remove_suffix(1);
    // Checked after the '%' is removed, so a lone "%" is refused too. Refusing signs here means
    // the branches below need only an upper limit.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const char* end = text.data() + text.size();
    if (c.percent) {
        if (!parseFixedDecimal(text, c.value) || c.value > 100) return std::nullopt;
    } else {
        int pixel = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, pixel);
        // Requiring the parse to reach the end refuses trailing characters, as in "12px".
        if (ec != std::errc() || ptr != end || pixel > maxPixel) return std::nullopt;
        c.value = pixel;
    }
    return c;
}

// Rounds to a tenth of a percent: 0.3754 becomes 375.4, then 375, then 37.5.
std::string formatPercent(double fraction) { return formatNumber(std::round(fraction * 1000.0) / 10.0) + "%"; }

}  // namespace runner
