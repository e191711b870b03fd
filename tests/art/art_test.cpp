// art_test.cpp: the game's art paints plain draw lists, with no window behind it: images inside
// their box, names it does not know left to the backend, adverts laid out by the fonts it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/game_art.h"

namespace {

using engine::DrawList;

// Has the art paint into plain draw lists and then examines the recorded commands. One helper
// gathers how far the shapes reach, another the texts, and a font with simple made-up widths makes
// text positions computable by hand. For sprites the tests check the box and the refusal of
// unknown names; for adverts they check the wording, the screen bounds and the distance between
// two texts.
struct Extent {
    // Starts inside out so that the first point added sets all four sides; with none added, x0
    // stays greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(engine::Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};

// Where the list's rectangles, polygons and text pens reach.
Extent extentOf(const DrawList& list) {
    Extent e;
    for (const DrawList::Command& c : list.commands()) {
        switch (c.kind) {
            case DrawList::Kind::FillRect:
            case DrawList::Kind::StrokeRect:
                e.add(c.a), e.add(c.b);
                break;
            case DrawList::Kind::FillConvex:
                for (int i = 0; i < c.count; ++i) e.add(list.points(c)[i]);
                break;
            case DrawList::Kind::Text:
                // A text adds its pen position alone; its width is not counted.
                e.add(c.a);
                break;
            default:
                break;
        }
    }
    return e;
}

std::vector<std::string> textsOf(const DrawList& list) {
    std::vector<std::string> texts;
    for (const DrawList::Command& c : list.commands())
        if (c.kind == DrawList::Kind::Text) texts.emplace_back(list.text(c));
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Letters half as wide as they are tall.
class HalfWidthLetters final : public backend::TextMetrics {
public:
    // Counts bytes, not characters: "AdMob" at 32 pixels is 0.5 * 32 * 5 = 80 wide, and the
    // two-byte dot in the banner's label counts as two letters.
    engine::Vec2 textSize(engine::FontRole, float pixelSize, std::string_view text) const override {
        ++asked;
        return {0.5f * pixelSize * static_cast<float>(text.size()), pixelSize};
    }
    // Mutable because textSize() is const; a count above 0 shows that the painter did ask for
    // measurements.
    mutable int asked = 0;
};

TEST(GameArt, PaintsItsImagesInsideTheirBoxAndLeavesOtherNamesToTheBackend) {
    const art::GameArt art;
    for (const char* name : {"gun_3", "gun_badge_5", "coin", "button", "radar_enemy"}) {
        SCOPED_TRACE(name);
        DrawList list;
        engine::paint::SpriteCanvas canvas;
        canvas.draw = &list;
        canvas.min = {100, 100};
        canvas.max = {500, 300};
        canvas.name = name;
        ASSERT_TRUE(art.paintSprite(canvas));
        ASSERT_FALSE(list.empty());
        // Shadows may reach a little past the box.
        const Extent e = extentOf(list);
        // The 30 allowed on each side turns the box of 100 to 500 by 100 to 300 into 70 to 530 by
        // 70 to 330.
        EXPECT_GE(e.x0, 100 - 30);
        EXPECT_GE(e.y0, 100 - 30);
        EXPECT_LE(e.x1, 500 + 30);
        EXPECT_LE(e.y1, 300 + 30);
    }
    // One list serves all the refused names, so a refusal must leave no command behind.
    DrawList list;
    engine::paint::SpriteCanvas unknown;
    unknown.draw = &list;
    unknown.max = {10, 10};
    for (const char* name : {"no_such_image", "gun_x", "gun_", "_background"}) {
        SCOPED_TRACE(name);
        unknown.name = name;
        EXPECT_FALSE(art.paintSprite(unknown));
        EXPECT_TRUE(list.empty());
    }
}

TEST(GameArt, AnAdvertCardIsLaidOutByTheFontsItIsGiven) {
    backend::CardOnShow card;
    card.layout = {{0, 0, 1280, 720},    {53, 40, 1173, 640}, {53, 40, 1173, 73},
                   {53, 113, 1173, 567}, {1171, 46, 56, 56},  0.667f};
    card.network = "AdMob";
    card.videoLength = 5;
    card.status.kind = ads::AdKind::Interstitial;
    card.status.countdown = 2;
    backend::AdvertsOnShow adverts;
    adverts.card = card;
    adverts.banners.push_back({{0, 0, 320, 50}, "ironSource", "Banner \xC2\xB7 320x50"});

    const art::GameArt art;
    HalfWidthLetters metrics;
    DrawList list;
    art.paintAdverts(adverts, metrics, list);
    const std::vector<std::string> texts = textsOf(list);
    for (const char* text : {"AdMob", "Advertisement", "INSTALL", "2", "ironSource", "Banner \xC2\xB7 320x50"})
        EXPECT_TRUE(has(texts, text)) << text;
    EXPECT_GT(metrics.asked, 0);
    const Extent e = extentOf(list);
    EXPECT_GE(e.x0, 0);
    EXPECT_GE(e.y0, 0);
    EXPECT_LE(e.x1, 1280);
    EXPECT_LE(e.y1, 720);

    // Text is placed by the measured widths: the line after the network's name starts past it.
    float nameX = -1, whatX = -1;
    for (const DrawList::Command& c : list.commands()) {
        if (c.kind != DrawList::Kind::Text) continue;
        if (list.text(c) == "AdMob") nameX = c.a.x;
        if (list.text(c) == "Advertisement") whatX = c.a.x;
    }
    // Still -1 if no such text was painted.
    ASSERT_GE(nameX, 0);
    // Name width plus gap: 0.5 * 48 * 0.667 * 5 = 80.04 for the five letters of "AdMob", and 24 *
    // 0.667 = 16.008, together 96.048.
    EXPECT_NEAR(whatX - nameX, 0.5f * 48 * 0.667f * 5 + 24 * 0.667f, 0.01f);

    // A rewarded video once played through says so, and has no countdown.
    adverts.card->status = {ads::AdKind::Rewarded, ads::Network::AdMob, 5.2, true, true, 0, 1};
    // Without this the first card's texts would still be in the list and mix with those of the
    // video.
    list.clear();
    art.paintAdverts(adverts, metrics, list);
    const std::vector<std::string> video = textsOf(list);
    EXPECT_TRUE(has(video, "REWARD EARNED"));
    EXPECT_TRUE(has(video, "Rewarded video"));
    // Compares the beginning only, so a countdown with whatever number would be caught.
    EXPECT_FALSE(
        std::any_of(video.begin(), video.end(), [](const std::string& t) { return t.starts_with("Reward in"); }));
}

}  // namespace
