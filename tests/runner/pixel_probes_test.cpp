// The pixel probes: the arithmetic on a patch of pixels, their refusal where nothing is drawn,
// and their verdicts on a frame painted by a stand-in window.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/exit_codes.h"
#include "runner/game_commands.h"
#include "runner/pixel_stats.h"
#include "runner/scenario_runner.h"
#include "runner/text_format.h"
#include "tests/runner/fixture.h"
#include "tests/runner/parse_fixture.h"
#include "tests/runner/scenario_support.h"

namespace {

using runner::Pixels;
using runner::Rgb;

// The painted frame uses these colours. Slate and accent differ by 218 in red (0xf5 - 0x1b), far
// beyond the probes' default tolerance of 24, so neither can pass for the other.
constexpr Rgb kSlate{0x1b, 0x22, 0x29};
constexpr Rgb kAccent{0xf5, 0xa6, 0x23};
constexpr Rgb kWhite{0xff, 0xff, 0xff};

// Builds a patch one pixel high, in the order given. Its origin is not set here; the kept-frame
// test sets x and y itself because positions matter there.
Pixels patch(const std::vector<Rgb>& colors) {
    Pixels p;
    p.width = static_cast<int>(colors.size());
    p.height = 1;
    // Three bytes per pixel in the order r, g, b, the same layout PaintedWindow::readPixels fills.
    for (Rgb c : colors) p.rgb.insert(p.rgb.end(), {c.r, c.g, c.b});
    return p;
}

TEST(PixelStats, ColoursReadAsHashAndSixHexDigits) {
    struct Case {
        const char* text;
        std::optional<Rgb> color;
    };
    // An empty pair of braces means the text must be refused, while Rgb{} is black, a valid
    // colour. "# f5a62" and "#-1a623" have the right length, so they catch a reader that lets a
    // number parser skip a space or take a sign.
    const Case cases[] = {
        {"#f5a623", kAccent}, {"#F5A623", kAccent}, {"#000000", Rgb{}},
        {"#ffffff", kWhite},  {"f5a623", {}},       {"#f5a62", {}},
        {"#f5a6233", {}},     {"#f5a62g", {}},      {"", {}},
        {"# f5a62", {}},      {"#-1a623", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(runner::parseHexColor(c.text), c.color) << c.text;
    EXPECT_EQ(runner::formatHexColor(kAccent), "#f5a623");
    // Small channels keep their leading zero: 1, 2, 255 becomes 0102ff, not 12ff.
    EXPECT_EQ(runner::formatHexColor(Rgb{1, 2, 255}), "#0102ff");
}

TEST(PixelStats, ScreenPointsArePixelsOrSharesOfTheScreen) {
    struct Case {
        const char* text;
        // An empty onWide means the text must not parse. onTiny is compared for shares alone,
        // since a plain pixel number does not depend on the side.
        std::optional<int> onWide, onTiny;  // the pixel on a side of 1280, and of 1 (a share)
    };
    // A share is rounded down and held inside the screen: 99.99% of 1280 is 1279.87 and gives
    // 1279, and 100% gives 1279 instead of 1280, which would be one past the end. On a side of 1
    // every accepted share lands on pixel 0.
    const Case cases[] = {
        {"0", 0, 0},     {"640", 640, 640},  {"16384", 16384, 16384}, {"50%", 640, 0},   {"12.5%", 160, 0},
        {"0%", 0, 0},    {"100%", 1279, 0},  {"99.99%", 1279, 0},     {"16385", {}, {}}, {"-1", {}, {}},
        {"+5", {}, {}},  {"100.5%", {}, {}}, {"-5%", {}, {}},         {"%", {}, {}},     {"", {}, {}},
        {"5.5", {}, {}}, {"50 %", {}, {}},   {"1e2%", {}, {}},
    };
    for (const Case& c : cases) {
        const std::optional<runner::ScreenCoordinate> at = runner::parseScreenCoordinate(c.text, 16384);
        ASSERT_EQ(at.has_value(), c.onWide.has_value()) << c.text;
        if (!at) continue;
        EXPECT_EQ(at->pixelOn(1280), *c.onWide) << c.text;
        // A plain pixel number is returned as written even when the side is smaller: 640 stays 640
        // on a side of 1. Whether it lies on the screen is settled later, when the pixels are
        // read.
        EXPECT_EQ(at->pixelOn(1), at->percent ? *c.onTiny : *c.onWide) << c.text;
    }
}

TEST(PixelStats, DistanceIsTheLargestChannelDifference) {
    EXPECT_EQ(runner::colorDistance(kAccent, kAccent), 0);
    EXPECT_EQ(runner::colorDistance(Rgb{}, kWhite), 255);
    // The channel differences are 10, 50 and 5, so the distance is 50. The next line swaps the
    // colours to show that the sign does not matter.
    EXPECT_EQ(runner::colorDistance(Rgb{10, 200, 30}, Rgb{20, 150, 35}), 50);
    EXPECT_EQ(runner::colorDistance(Rgb{20, 150, 35}, Rgb{10, 200, 30}), 50);
}

TEST(PixelStats, SharesCountThePixelsNearAndFarFromAColour) {
    // Eight pixels: five accent (two a little off), two slate, one white.
    const Pixels p =
        patch({kAccent, kAccent, kAccent, Rgb{0xe5, 0xb0, 0x23}, Rgb{0xf5, 0xa6, 0x3f}, kSlate, kSlate, kWhite});
    EXPECT_DOUBLE_EQ(runner::fractionNear(p, kAccent, 0), 3.0 / 8);
    // The tolerance is inclusive: 0xe5 is exactly 16 below 0xf5, and its green is 10 off, so that
    // pixel counts.
    EXPECT_DOUBLE_EQ(runner::fractionNear(p, kAccent, 16), 4.0 / 8);  // 0x3f is 28 off
    EXPECT_DOUBLE_EQ(runner::fractionNear(p, kAccent, 28), 5.0 / 8);
    // Far from slate are the five accent-like pixels and the white one, 6 of 8. Far from accent,
    // below, are the two slate and the white, 3 of 8, because the two slightly off pixels are
    // still within 60.
    EXPECT_DOUBLE_EQ(runner::fractionFar(p, kSlate, 60), 6.0 / 8);
    EXPECT_DOUBLE_EQ(runner::fractionFar(p, kAccent, 60), 3.0 / 8);
    // A patch without pixels gives 0 in both directions instead of dividing by zero, even at a
    // tolerance that would accept any colour.
    EXPECT_DOUBLE_EQ(runner::fractionNear(Pixels{}, kAccent, 255), 0);
    EXPECT_DOUBLE_EQ(runner::fractionFar(Pixels{}, kAccent, 0), 0);
}

TEST(PixelStats, TheDominantColourIsTheFullestBinsMean) {
    // A soft gradient (one bin of 16 levels) outnumbers a flat colour that has more equal pixels.
    const Pixels p = patch({Rgb{0x20, 0x20, 0x20}, Rgb{0x22, 0x24, 0x26}, Rgb{0x2e, 0x2c, 0x2a}, Rgb{0x24, 0x24, 0x24},
                            kAccent, kAccent, kAccent});
    const runner::Dominant d = runner::dominantColor(p);
    // The four greys share the bin 0x20 to 0x2f in each channel. Their reds, 32 + 34 + 46 + 36,
    // add up to 148, and 148 / 4 = 37 = 0x25; green and blue give the same sum. The bin holds four
    // pixels against three equal accents, so it wins with 4/7.
    EXPECT_EQ(d.color, (Rgb{0x25, 0x25, 0x25}));
    EXPECT_DOUBLE_EQ(d.fraction, 4.0 / 7);

    const runner::Dominant flat = runner::dominantColor(patch({kWhite, kSlate, kSlate}));
    // For a flat colour the mean of the bin is the colour itself, so nothing is lost by averaging.
    EXPECT_EQ(flat.color, kSlate);
    EXPECT_DOUBLE_EQ(flat.fraction, 2.0 / 3);
    EXPECT_DOUBLE_EQ(runner::dominantColor(Pixels{}).fraction, 0);
}

TEST(PixelStats, TheProbeBoxStaysClearOfTheEdgesButNeverVanishes) {
    struct Case {
        engine::Rect rect;
        int inset;
        int x, y, width, height;
    };
    // Edges are rounded inwards before the inset is taken. In the third case the top 596.667
    // becomes 597 and then 600, and the bottom 656.667 becomes 656 and then 653, which leaves 53
    // rows. A side 6 wide has nothing left after 3 from each end, so one middle pixel is kept; an
    // empty rectangle still gives a box of 1 x 1.
    const Case cases[] = {
        {{1320, 895, 280, 90}, 3, 1323, 898, 274, 84},
        {{1320, 895, 280, 90}, 0, 1320, 895, 280, 90},
        // Fractional edges are drawn blended: the box starts at the first whole pixel inside.
        {{880, 596.667f, 186.667f, 60}, 3, 883, 600, 180, 53},
        // Too thin for the inset along one side: only its middle pixels there.
        {{10, 20, 6, 100}, 3, 13, 23, 1, 94},
        {{10, 20, 100, 2.5f}, 3, 13, 21, 94, 1},
        {{0, 0, 0, 0}, 3, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const runner::PixelBox b = runner::probeBox(c.rect, c.inset);
        // Comparing the four numbers as vectors makes a failure print the whole box at once.
        EXPECT_EQ((std::vector<int>{b.x, b.y, b.width, b.height}), (std::vector<int>{c.x, c.y, c.width, c.height}))
            << runner::formatRect(c.rect) << " inset " << c.inset;
    }
}

TEST_F(ScriptParse, PixelProbesNeedAWindowAndAColourThatReads) {
    const struct {
        const char* script;
        const char* error;
    } headless[] = {
        {"expect-drawn-color A #f5a623\n", "t.scn:1: expect-drawn-color: needs a window (run without --headless)"},
        {"expect-ink A\n", "t.scn:1: expect-ink: needs a window (run without --headless)"},
        {"expect-pixel 1 2 #000000\n", "t.scn:1: expect-pixel: needs a window (run without --headless)"},
        {"expect-cover #000000 10 0.9\n", "t.scn:1: expect-cover: needs a window (run without --headless)"},
        {"expect-mixed 0 0 10% 10%\n", "t.scn:1: expect-mixed: needs a window (run without --headless)"},
    };
    // The fixture's default state does not draw, so these scripts, whose arguments are well
    // formed, are refused when read and not when run.
    for (const auto& c : headless) EXPECT_EQ(errorOf(c.script), c.error);

    runner::ScriptState drawn;
    // With drawing declared, the window check passes and the argument checks below are reached.
    drawn.draws = true;
    runner::Script s;
    std::string error;
    // Each probe is read without its optional numbers and with them, so leaving out a tolerance or
    // fraction must be accepted. Upper-case digits and shares of the screen are covered as well.
    EXPECT_TRUE(runner::parseScript(
        "expect-drawn-color A #F5A623\nexpect-drawn-color A #f5a623 0 1\n"
        "expect-ink A\nexpect-ink A 0.1\nexpect-pixel 0 0 #000000 255\nexpect-pixel 50% 12.5% #273039 6\n"
        "expect-cover #0e1216\nexpect-cover #0e1216 40 0.75\n"
        "expect-mixed 30% 30% 40% 40%\nexpect-mixed 0 0 200 100 0.5\n",
        "t.scn", table, s, error, drawn))
        << error;
    // Each message names the argument and the range it must lie in. Values just outside a range
    // (256, 1.5, -0.1, 101%) pin where the range ends.
    const struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"expect-drawn-color A red\n", "t.scn:1: expect-drawn-color: COLOR must be #rrggbb, got \"red\""},
        {"expect-cover #fff\n", "t.scn:1: expect-cover: COLOR must be #rrggbb, got \"#fff\""},
        {"expect-pixel 1 2 0xffffff\n", "t.scn:1: expect-pixel: COLOR must be #rrggbb, got \"0xffffff\""},
        {"expect-drawn-color A #f5a623 256\n",
         "t.scn:1: expect-drawn-color: TOLERANCE must be a whole number from 0 to 255, got \"256\""},
        {"expect-cover #f5a623 24 1.5\n", "t.scn:1: expect-cover: FRACTION must be a number from 0 to 1, got \"1.5\""},
        {"expect-ink A -0.1\n", "t.scn:1: expect-ink: MIN_FRACTION must be a number from 0 to 1, got \"-0.1\""},
        {"expect-pixel -1 0 #000000\n",
         "t.scn:1: expect-pixel: X must be a whole number from 0 to 16384 or a share from 0% to 100%, got \"-1\""},
        {"expect-pixel 10 101% #000000\n",
         "t.scn:1: expect-pixel: Y must be a whole number from 0 to 16384 or a share from 0% to 100%, got \"101%\""},
        {"expect-mixed 0 0 wide 10\n",
         "t.scn:1: expect-mixed: WIDTH must be a whole number from 0 to 16384 or a share from 0% to 100%, got "
         "\"wide\""},
        {"expect-mixed 0 0 10 10 2\n", "t.scn:1: expect-mixed: MAX_SHARE must be a number from 0 to 1, got \"2\""},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(runner::parseScript(c.script, "t.scn", table, s, error, drawn)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

// A window as far as the probes can tell: its frame is slate, with the Board's PlayButton
// (1320, 895, 280 x 90 at 1920 x 1080) filled with the accent inside a 3-pixel blended rim,
// and white strokes across the middle of the Corner (0, 0, 200 x 100), as text would be.
Rgb paintedAt(int x, int y) {
    // The bounds are half-open, so the button covers columns 1320 to 1599 and rows 895 to 984,
    // exactly 280 x 90.
    if (x >= 1320 && x < 1600 && y >= 895 && y < 985) {
        // The rim is as wide as the edge that the object probes leave out. What remains is 274 x
        // 84 of pure accent, which is why the tests can ask for a fraction of 1 at tolerance 0.
        const bool rim = x < 1323 || x >= 1597 || y < 898 || y >= 982;
        return rim ? Rgb{0x88, 0x64, 0x26} : kAccent;
    }
    // Two columns in every ten over 20 rows make 40 * 20 = 800 white pixels, 4% of the 200 x 100
    // corner. The expected percentages below depend on these numbers.
    if (x < 200 && y >= 40 && y < 60 && x % 10 < 2) return kWhite;
    return kSlate;
}

// Runs the real world frame by frame but draws nothing: readPixels computes the colours when
// asked, from paintedAt and the number of frames run. This makes the expected shares exact and
// independent of a graphics driver. canScreenshot answers true because the class plays the part of
// a driver that draws.
class PaintedWindow final : public backend::FrameDriver {
public:
    explicit PaintedWindow(engine::World& world) : world_(world) {}
    engine::World& world() override { return world_; }
    double frameTime() const override { return 1.0 / 60.0; }
    bool setFrameTime(double) override { return true; }
    void setScreenSize(int width, int height) override { world_.setScreenSize(width, height); }
    void runFrame() override {
        world_.runFrame(1.0 / 60.0);
        ++frames_;
    }
    // The interface returns a reference, so an empty list has to live in the object; a local one
    // would dangle.
    const std::vector<engine::GuiDrawCommand>& guiCommands() const override { return none_; }
    bool canScreenshot() const override { return true; }
    bool screenshot(const std::string&, std::string&) override { return true; }
    bool readPixels(int x, int y, int width, int height, Pixels& out, std::string& error) override {
        // The rectangle is cut at the right and bottom edges of the screen. If nothing is left,
        // the read fails: for column 1920 of a screen 1920 wide, x1 is 1920, not greater than x.
        const int x1 = std::min(x + width, world_.screenWidth()), y1 = std::min(y + height, world_.screenHeight());
        if (x1 <= x || y1 <= y) {
            error = "the rectangle lies off the screen";
            return false;
        }
        // The patch carries its position and the cut size, not the size asked for. The position is
        // what lets a later patch be matched with the same place in a kept frame.
        out = Pixels{x, y, x1 - x, y1 - y, {}};
        // Pixels are appended row by row from the top, left to right within a row; a consumer that
        // finds a pixel by its index depends on this order.
        for (int row = y; row < y1; ++row)
            for (int col = x; col < x1; ++col) {
                // From the third frame on a white square stands at 100, 300 (100 x 100): what
                // came into the view since a kept frame.
                const bool arrived = frames_ >= 3 && col >= 100 && col < 200 && row >= 300 && row < 400;
                // The square is laid over the painted scene, so it wins wherever the two overlap.
                const Rgb c = arrived ? kWhite : paintedAt(col, row);
                out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
            }
        return true;
    }
    bool closeRequested() const override { return false; }

private:
    // A reference to the world that makeDriver is given; the window does not own it, and the world
    // has to outlive it.
    engine::World& world_;
    std::vector<engine::GuiDrawCommand> none_;
    // Raised once the world's frame is done, so after "frames 1" it is 1, and the square appears
    // with the third frame.
    int frames_ = 0;
};

// Runs a script on the Board with the painted window as its driver and collects the exit code and
// both outputs. It writes the script to a temporary file because the runner reads scripts by path.
runner_test::RunResult runPainted(const std::string& script) {
    const std::string path = runner_test::tempPath("scenario");
    runner::ScenarioStart start;
    start.scene = "Board";
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before the runner opens the file.
    std::ofstream(path) << script;
    runner::ScenarioGame setup;
    setup.registerScenes = runner_test::registerFixtureScenes;
    setup.registerCommands = runner::registerGameCommands;
    // Declares that this driver draws, in step with makeDriver below; pixel probes are refused for
    // a run that does not draw.
    setup.driverDraws = true;
    setup.makeDriver = [](engine::World& world, std::string&) { return std::make_unique<PaintedWindow>(world); };
    std::ostringstream out, err;
    runner_test::RunResult r;
    r.code = app::exitStatus(runner::runScriptFile(path, start, out, err, setup));
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(PixelProbes, PassOnWhatTheFrameShows) {
    // The tolerant forms sit close to the truth on purpose: #e8a030 is 13 off the accent, inside
    // the default 24. Button and strokes together take 280 * 90 + 800 = 26000 of 2073600 pixels,
    // about 1.3%, so slate covers more than the 0.98 asked for. Pixel (0, 40) is the first one of
    // the first stroke.
    runner_test::RunResult r = runPainted(
        "frames 1\n"
        // Every pixel clear of the rim is the accent.
        "expect-drawn-color PlayButton #f5a623 0 1\nexpect-drawn-color PlayButton #e8a030\n"
        "expect-ink Corner 0.04\nexpect-pixel 1330 900 #f5a623 0\nexpect-pixel 0 40 #ffffff 0\n"
        // Shares of 1920 x 1080: (1324, 901) inside the rim, the middle, the last pixel.
        "expect-pixel 69% 83.5% #f5a623 0\nexpect-pixel 50% 50% #1b2229 0\nexpect-pixel 100% 100% #1b2229 0\n"
        "expect-cover #1b2229 0 0.98\n"
        // A box over the PlayButton and the slate round it (a quarter accent); the Corner's
        // strokes are 4% of it, under a 0.97 limit.
        "expect-mixed 1200 850 500 200\nexpect-mixed 0 0 200 100 0.97\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Eleven probe lines and eleven checks: a probe that was skipped without a word would lower
    // the count.
    EXPECT_EQ(runner_test::lastLine(r.out), "scenario passed: 11 checks");
}

TEST(PixelProbes, FailuresSayWhatWasDrawnInstead) {
    // The object probes measure the box inside the edges, while expect-mixed takes its box as
    // written. So the Corner's strokes are 760 of 18236 pixels (4.2%) for expect-ink, yet 800 of
    // 20000 (4%) for expect-mixed. In the cover case the rim is too far from the accent to count:
    // 274 * 84 = 23016 pixels make 1.1%. A share of 68.8% is 1320.96 and rounds down to column
    // 1320, which is still rim.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-drawn-color PlayButton #56633a\n",
         "FAIL line 2: expect-drawn-color PlayButton #56633a: 0% of the pixels are within 24 of #56633a, wanted 50%; "
         "the most common colour is #f5a623 (100%)"},
        // Shares are of the box inside the edges: 760 stroke pixels of 194 x 94.
        {"frames 1\nexpect-drawn-color Corner #1b2229 0 0.99\n",
         "FAIL line 2: expect-drawn-color Corner #1b2229 0 0.99: 95.8% of the pixels are within 0 of #1b2229, wanted "
         "99%; the most common colour is #1b2229 (95.8%)"},
        {"frames 1\nexpect-ink PlayButton\n",
         "FAIL line 2: expect-ink PlayButton: 0% of the pixels stand out from the most common colour #f5a623, wanted "
         "2%"},
        {"frames 1\nexpect-ink Corner 0.05\n",
         "FAIL line 2: expect-ink Corner 0.05: 4.2% of the pixels stand out from the most common colour #1b2229, "
         "wanted 5%"},
        {"frames 1\nexpect-pixel 1321 896 #f5a623 24\n",
         "FAIL line 2: expect-pixel 1321 896 #f5a623 24: the pixel at 1321 896 is #886426"},
        {"frames 1\nexpect-pixel 68.8% 83% #f5a623\n",
         "FAIL line 2: expect-pixel 68.8% 83% #f5a623: the pixel at 1320 896 is #886426"},
        {"frames 1\nexpect-pixel 1920 0 #000000\n",
         "FAIL line 2: expect-pixel 1920 0 #000000: the rectangle lies off the screen"},
        {"frames 1\nexpect-cover #f5a623\n",
         "FAIL line 2: expect-cover #f5a623: 1.1% of the pixels are within 24 of #f5a623, wanted 50%; the most "
         "common colour is #1b2229 (98.7%)"},
        {"frames 1\nexpect-mixed 0 200 10% 10%\n",
         "FAIL line 2: expect-mixed 0 200 10% 10%: the most common colour #1b2229 covers 100% of the box, wanted at "
         "most 90%"},
        {"frames 1\nexpect-mixed 0 0 200 100\n",
         "FAIL line 2: expect-mixed 0 0 200 100: the most common colour #1b2229 covers 96% of the box, wanted at "
         "most 90%"},
        {"frames 1\nexpect-mixed 1920 0 10 10\n",
         "FAIL line 2: expect-mixed 1920 0 10 10: the rectangle lies off the screen"},
        {"frames 1\nexpect-ink PanelButton\n", "FAIL line 2: expect-ink PanelButton: it is hidden"},
        {"frames 1\nexpect-drawn-color Plain #000000\n",
         "FAIL line 2: expect-drawn-color Plain #000000: it is not an interface object"},
    };
    for (const auto& c : cases) {
        runner_test::RunResult r = runPainted(c.script);
        // Code 1 stands for a check that failed; a script that could not be read ends with 2
        // instead.
        EXPECT_EQ(r.code, 1) << c.script << r.out << r.err;
        EXPECT_EQ(runner_test::lastLine(r.out), c.failLine);
    }
}

TEST(PixelStats, LuminanceAndChangeFromAKeptFrame) {
    EXPECT_DOUBLE_EQ(runner::luminance(kWhite), 255.0);
    EXPECT_DOUBLE_EQ(runner::luminance(Rgb{}), 0.0);
    // Equal channel values do not weigh the same: full green must count as brighter than full red.
    EXPECT_GT(runner::luminance(Rgb{0, 255, 0}), runner::luminance(Rgb{255, 0, 0}));
    // A 4 x 1 kept frame at 10, 5, and a patch of its last two pixels, one of them changed.
    Pixels kept = patch({kSlate, kSlate, kSlate, kSlate});
    // The kept frame now covers columns 10 to 13 of row 5. The patch placed at 12 lines up with
    // its last two pixels, where one of two has changed, hence 0.5.
    kept.x = 10;
    kept.y = 5;
    Pixels now = patch({kSlate, kWhite});
    now.x = 12;
    now.y = 5;
    EXPECT_EQ(runner::fractionChangedFrom(now, kept, 24), 0.5);
    // White and slate differ by at most 228, and a pixel has to differ by more than the tolerance
    // to count, so 255 lets nothing through.
    EXPECT_EQ(runner::fractionChangedFrom(now, kept, 255), 0.0);
    now.x = 13;  // reaches past the kept frame
    EXPECT_EQ(runner::fractionChangedFrom(now, kept, 24), std::nullopt);
    // An empty patch has no share to report, so the result is empty. This differs from
    // fractionNear, which gives 0 for the same input.
    EXPECT_EQ(runner::fractionChangedFrom(Pixels{}, kept, 24), std::nullopt);
}

TEST_F(ScriptParse, FrameComparisonsNeedAWindow) {
    const struct {
        const char* script;
        const char* error;
    } headless[] = {
        {"keep-frame\n", "t.scn:1: keep-frame: needs a window (run without --headless)"},
        {"expect-changed 0 0 10 10\n", "t.scn:1: expect-changed: needs a window (run without --headless)"},
        {"expect-darker 0 0 1 1 5\n", "t.scn:1: expect-darker: needs a window (run without --headless)"},
    };
    // keep-frame is refused as well, although it checks nothing itself: it has to read the drawn
    // frame.
    for (const auto& c : headless) EXPECT_EQ(errorOf(c.script), c.error);
    runner::ScriptState drawn;
    drawn.draws = true;
    runner::Script s;
    std::string error;
    // With drawing declared, the arguments themselves are judged. The two points of expect-darker
    // take pixels or shares as expect-pixel does, while its difference is on the luminance scale
    // from 0 to 255.
    const struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"expect-darker 0 0 1 101%\n",
         "t.scn:1: expect-darker: Y2 must be a whole number from 0 to 16384 or a share from 0% to 100%, got \"101%\""},
        {"expect-darker 0 0 1 1 256\n",
         "t.scn:1: expect-darker: MIN_DIFFERENCE must be a number from 0 to 255, got \"256\""},
        {"expect-changed 0 0 10 10 2\n",
         "t.scn:1: expect-changed: MIN_FRACTION must be a number from 0 to 1, got \"2\""},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(runner::parseScript(c.script, "t.scn", table, s, error, drawn)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST(PixelProbes, AKeptFrameShowsWhatCameIntoTheView) {
    // The frame is kept after frame 1 and compared after frame 3, when the square has arrived. The
    // box at (50, 250) overlaps it by 50 x 50, which is 2500 of 10000 pixels and just meets the
    // default 25%. Accent and slate are 173.3 and 33 in luminance, 140.3 apart, so 140 passes here
    // and 141 fails below.
    runner_test::RunResult r = runPainted(
        "frames 1\nkeep-frame\nframes 2\n"
        // The square came; the corner beside it is as it was, and nothing at all must change there.
        "expect-changed 100 300 100 100 1\nexpect-changed 50 250 100 100\nexpect-changed 0 0 50 50 0\n"
        // Slate is darker than the accent, by 140 of luminance.
        "expect-darker 50% 50% 1330 900 140\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Three expect-changed and one expect-darker make four; keep-frame is not counted as a check.
    EXPECT_EQ(runner_test::lastLine(r.out), "scenario passed: 4 checks");

    // The first case compares without a kept frame and must say so instead of reporting a share.
    // The box at (0, 300) is 200 wide with the square filling its right half, hence 50%. Swapping
    // the points of expect-darker shows that the first one has to be the darker. The last two need
    // a soldier or a player, and fail on the missing object before any pixels are judged.
    const runner_test::FailCase cases[] = {
        {"frames 3\nexpect-changed 0 0 10 10\n",
         "FAIL line 2: expect-changed 0 0 10 10: no frame is kept to compare with (keep-frame first)"},
        {"frames 1\nkeep-frame\nframes 2\nexpect-changed 0 0 50 50\n",
         "FAIL line 4: expect-changed 0 0 50 50: 0% of the box differs from the kept frame, wanted 25%"},
        {"frames 1\nkeep-frame\nframes 2\nexpect-changed 0 300 200 100 0.6\n",
         "FAIL line 4: expect-changed 0 300 200 100 0.6: 50% of the box differs from the kept frame, wanted 60%"},
        {"frames 1\nexpect-darker 1330 900 50% 50%\n",
         "FAIL line 2: expect-darker 1330 900 50% 50%: the pixel at 1330 900 is #f5a623 (luminance 173.3), the one "
         "at 960 540 #1b2229 (luminance 33), wanted it darker by 10"},
        {"frames 1\nexpect-darker 50% 50% 1330 900 141\n",
         "FAIL line 2: expect-darker 50% 50% 1330 900 141: the pixel at 960 540 is #1b2229 (luminance 33), the one at "
         "1330 900 #f5a623 (luminance 173.3), wanted it darker by 141"},
        // The board has neither soldiers nor a player.
        {"frames 1\nkeep-frame\nexpect-soldier-drawn 1\n",
         "FAIL line 3: expect-soldier-drawn 1: 0 soldiers are alive, wanted soldier 1"},
        {"frames 1\nkeep-frame\nexpect-gun-drawn\n",
         "FAIL line 3: expect-gun-drawn: 0 active objects tagged \"Player\" carry a PlayerDamageHandler, wanted 1"},
    };
    for (const auto& c : cases) {
        runner_test::RunResult f = runPainted(c.script);
        // The driver is made anew for each script, so neither the frame count nor a kept frame
        // carries over from one case to the next.
        EXPECT_EQ(f.code, 1) << c.script << f.out << f.err;
        EXPECT_EQ(runner_test::lastLine(f.out), c.failLine);
    }
}

}  // namespace
