// sprites_icons.cpp: coins, locks, stars, the icon shapes, the hands and the control symbols.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/sprite_painters.h"
#include "platform/engine/palette.h"

namespace art::sprites {
namespace pal = engine::palette;
namespace {

// An arrow head at the end of an arc drawn clockwise, pointing along it.
void arcHead(engine::DrawList& d, engine::Vec2 centre, float radius, float atDegrees, float size, engine::Color c) {
    // Angles run clockwise from the top, so the direction of travel along the arc is a quarter
    // turn ahead of the radius: at 0 degrees the head points to 90, which is right.
    triangle(d, polar(centre, radius, atDegrees), size, atDegrees + 90.0f, c);
}

}  // namespace

// Painted from the back forwards: later shapes cover earlier ones, so the order of the calls is
// what makes the rim, face, groove and sign read as layers.
void coin(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const float r = 0.5f * b.side();
    const engine::Vec2 o = b.centre();
    const engine::Color base = toned(c, pal::kCoin);
    // The darker disc has the full radius and the face 0.86 of it, which leaves a rim 0.14 r wide.
    disc(d, o, r, scaled(base, 0.72f));
    disc(d, o, 0.86f * r, base);
    ring(d, o, 0.7f * r, scaled(base, 0.82f), std::max(1.0f, 0.06f * r));
    // A highlight along the upper left of the face.
    arc(d, o, 0.78f * r, 280, 350, alpha(engine::Color::white(), 0.45f * base.a), std::max(1.0f, 0.06f * r));
    // The "$": two bowls of an S and a bar through them.
    const engine::Color ink = scaled(base, 0.5f);
    // The bowls have radius a and their centres lie a above and a below o, so the two circles
    // touch exactly at o. With r = 100, a is 17 and the stroke 11.
    const float a = 0.17f * r, t = std::max(1.5f, 0.11f * r);
    // Runs backwards from the upper right over the top and the left side to the bowl's lowest
    // point, which is o.
    arc(d, {o.x, o.y - a}, a, 60, -180, ink, t);
    // Starts at o, where the upper bowl ended, and goes clockwise round the right side to the
    // lower left. Changing either the radius or the centre offset alone would break the S at the
    // middle.
    arc(d, {o.x, o.y + a}, a, 0, 240, ink, t);
    // The bar overshoots the bowls by 0.12 r at both ends: with r = 100 it reaches 46 above and 46
    // below o.
    line(d, {o.x, o.y - 2 * a - 0.12f * r}, {o.x, o.y + 2 * a + 0.12f * r}, ink, std::max(1.0f, 0.07f * r));
}

void lock(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(0.8f);
    const engine::Color base = toned(c, engine::palette::rgb(208, 213, 216));
    const float w = b.w;
    // The shackle, then the body over its feet.
    const engine::Vec2 top = b.at(0.5f, 0.44f);
    // The sizes are fractions of the width, so the shackle's half circle stays round; its legs
    // come down at top.x - sr and top.x + sr.
    const float sr = 0.28f * w, st = 0.12f * w;
    arc(d, top, sr, -90, 90, scaled(base, 0.78f), st);
    // The legs run on to 0.5 of the height although the body starts at 0.44. The body, drawn
    // afterwards, hides their ends, so no gap can open at the joint.
    line(d, {top.x - sr, top.y}, {top.x - sr, b.at(0, 0.5f).y}, scaled(base, 0.78f), st);
    line(d, {top.x + sr, top.y}, {top.x + sr, b.at(0, 0.5f).y}, scaled(base, 0.78f), st);
    // A darker body at full height, then the face ending at 0.95: the uncovered twentieth at the
    // bottom reads as the lock's thickness.
    roundRect(d, b.at(0.04f, 0.44f), b.at(0.96f, 1), scaled(base, 0.8f), 0.14f * w);
    roundRect(d, b.at(0.04f, 0.44f), b.at(0.96f, 0.95f), base, 0.14f * w);
    const engine::Color hole = scaled(base, 0.4f);
    disc(d, b.at(0.5f, 0.66f), 0.09f * w, hole);
    // The slot starts inside the disc above it and widens downwards from 0.08 to 0.14 of the
    // width, so the two shapes merge into one keyhole.
    convex(d, {b.at(0.46f, 0.68f), b.at(0.54f, 0.68f), b.at(0.57f, 0.84f), b.at(0.43f, 0.84f)}, hole);
}

void star(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o{b.centre().x, b.centre().y + 0.04f * b.side()};
    const float r = 0.5f * b.side();
    const engine::Color base = toned(c, pal::kCoin);
    // The darker star lies underneath at full size; the one on top has 0.8 of its radius, so the
    // border comes from the difference and needs no stroke.
    engine::paint::star(d, o, r, scaled(base, 0.62f));
    engine::paint::star(d, o, 0.8f * r, base);
}

void play(const SpriteCanvas& c) {
    const Box b = boxOf(c).fit(1);
    // A heading of 90 degrees points the triangle right; back() uses 270 for left.
    triangle(*c.draw, {b.centre().x + 0.05f * b.side(), b.centre().y}, 0.42f * b.side(), 90, toned(c, pal::kText));
}

void pause(const SpriteCanvas& c) {
    const Box b = boxOf(c).fit(1);
    const engine::Color ink = toned(c, pal::kText);
    // The bars mirror each other about 0.5: both are 0.18 wide, with a gap of 0.16 between them.
    // Moving one edge means moving its counterpart.
    roundRect(*c.draw, b.at(0.24f, 0.18f), b.at(0.42f, 0.82f), ink, 0.04f * b.side());
    roundRect(*c.draw, b.at(0.58f, 0.18f), b.at(0.76f, 0.82f), ink, 0.04f * b.side());
}

void back(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Color ink = toned(c, pal::kText);
    // The shaft starts just to the right of the head's centre, so the head overlaps its blunt end.
    line(d, b.at(0.36f, 0.5f), b.at(0.84f, 0.5f), ink, 0.13f * b.side());
    triangle(d, b.at(0.32f, 0.5f), 0.26f * b.side(), 270, ink);
}

void gear(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o = b.centre();
    const float outer = 0.48f * b.side(), inner = 0.36f * b.side();
    constexpr int kTeeth = 8;
    // Four outline points a tooth: root, tip, tip, root, in order of rising angle.
    engine::Vec2 pts[kTeeth * 4];
    for (int i = 0; i < kTeeth; ++i) {
        // With eight teeth the step is 45 degrees. A tooth takes 32 degrees at its root and 20 at
        // its tip, so the first root ends at 16 and the next starts at 29. From twelve teeth on,
        // the step is 30 degrees or less and neighbouring roots would cross, unless the 16 and 10
        // shrink too.
        const float a = 360.0f / kTeeth * static_cast<float>(i);
        pts[i * 4 + 0] = polar(o, inner, a - 16);
        pts[i * 4 + 1] = polar(o, outer, a - 10);
        pts[i * 4 + 2] = polar(o, outer, a + 10);
        pts[i * 4 + 3] = polar(o, inner, a + 16);
    }
    const engine::Color ink = toned(c, pal::kText);
    // The outline goes in and out and is not convex, but every point is visible from o, which is
    // why it is filled from the centre and not with convex().
    starShaped(d, o, pts, kTeeth * 4, ink);
    disc(d, o, 0.16f * b.side(), scaled(ink, 0.3f));
}

namespace {
// The body that soundOn() and soundOff() share, so the two icons differ only in what stands to its
// right. The cone starts at 0.3, inside the box that ends at 0.32, which hides the seam.
void speaker(engine::DrawList& d, const Box& b, engine::Color ink) {
    roundRect(d, b.at(0.12f, 0.38f), b.at(0.32f, 0.62f), ink, 0.02f * b.side());
    convex(d, {b.at(0.3f, 0.38f), b.at(0.52f, 0.16f), b.at(0.52f, 0.84f), b.at(0.3f, 0.62f)}, ink);
}
}  // namespace

void soundOn(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Color ink = toned(c, pal::kText);
    speaker(d, b, ink);
    const engine::Vec2 o = b.at(0.5f, 0.5f);
    // Both waves are centred on heading 90, to the right. Their radii put them at about 0.68 and
    // 0.83 of the width, clear of the cone's mouth at 0.52.
    arc(d, o, 0.18f * b.side(), 45, 135, ink, 0.07f * b.side());
    arc(d, o, 0.33f * b.side(), 40, 140, ink, 0.07f * b.side());
}

void soundOff(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Color ink = toned(c, pal::kText);
    speaker(d, b, ink);
    // The cross takes the place of the waves, between 0.62 and 0.88 of the width.
    line(d, b.at(0.62f, 0.36f), b.at(0.88f, 0.64f), ink, 0.08f * b.side());
    line(d, b.at(0.88f, 0.36f), b.at(0.62f, 0.64f), ink, 0.08f * b.side());
}

// Four thin ticks round an open centre: what is aimed at stays in sight between them, however
// small it is in the distance. No centre dot, for the same reason.
void crosshair(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o = b.centre();
    const float r = 0.5f * b.side(), t = std::max(1.5f, 0.05f * r);
    constexpr float kGap = 0.55f;  // of the half side: the open centre
    // All four rims go down before the first light tick.
    for (int pass = 0; pass < 2; ++pass) {
        // A dark rim first, so the ticks read on snow and on sky alike.
        const engine::Color ink = pass == 0 ? alpha(pal::kBackdrop, 0.7f * c.tint.a) : toned(c, pal::kText);
        const float w = pass == 0 ? t + 2.0f : t;
        // The light tick is 1 shorter at both ends and 2 thinner than the rim, so 1 unit of dark
        // shows all round. With r = 100 the rim runs from 55 to 100 at width 7, the tick from 56
        // to 99 at width 5.
        const float from = kGap * r + (pass == 0 ? 0 : 1.0f), to = r - (pass == 0 ? 0 : 1.0f);
        for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) line(d, polar(o, from, deg), polar(o, to, deg), ink, w);
    }
}

void handPoint(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    // Remembers where the hand begins in the draw list, so the turn at the end moves the hand and
    // nothing drawn earlier.
    const int mark = d.mark();
    // Drawn upright in a square, then turned to point right and a little up, at what it shows.
    const Box b = boxOf(c).fit(1).sub(0.16f, 0.06f, 0.84f, 0.94f);
    const float o = std::max(1.5f, 0.04f * b.w);
    const engine::Color skin = toned(c, pal::kText), edge = alpha(pal::kBackdrop, 0.9f * c.tint.a);
    // Corners as fractions of the box b; round is a fraction of its width.
    struct Part {
        float u0, v0, u1, v1, round;
    };
    const Part parts[] = {
        {0.38f, 0.0f, 0.6f, 0.6f, 0.11f},    // the index finger
        {0.2f, 0.42f, 0.88f, 0.88f, 0.16f},  // the fist
        {0.04f, 0.5f, 0.36f, 0.66f, 0.08f},  // the thumb
    };
    // The edges of all parts come first, then all the skin. Outlining part by part would draw the
    // fist's edge across the finger; this way the overlaps merge into one silhouette.
    for (int pass = 0; pass < 2; ++pass)
        for (const Part& p : parts) {
            // The corner radius grows by the same amount as the sides, so the edge keeps an even
            // width round the corners.
            const float grow = pass == 0 ? o : 0;
            roundRect(d, {b.at(p.u0, p.v0).x - grow, b.at(p.u0, p.v0).y - grow},
                      {b.at(p.u1, p.v1).x + grow, b.at(p.u1, p.v1).y + grow}, pass == 0 ? edge : skin,
                      p.round * b.w + grow);
        }
    // The folded fingers' creases and the cuff.
    for (float v : {0.56f, 0.68f}) line(d, b.at(0.6f, v), b.at(0.84f, v), alpha(edge, 0.5f), o * 0.8f);
    // The cuff's edge grows to the left, right and bottom but not upwards, where the cuff overlaps
    // the end of the fist (0.86 against 0.88).
    roundRect(d, {b.at(0.24f, 0.86f).x - o, b.at(0.24f, 0.86f).y}, {b.at(0.84f, 1).x + o, b.at(0.84f, 1).y + o}, edge,
              0.05f * b.w);
    roundRect(d, b.at(0.24f, 0.86f), b.at(0.84f, 1), alpha(pal::kAccent, c.tint.a), 0.05f * b.w);
    // Must stay last, since only shapes already in the list are turned. Upright is 0, so 70
    // degrees clockwise ends 20 degrees above the horizontal.
    d.transformSince(mark, rotateAbout(boxOf(c).centre(), 70.0f));
}

// Takes its colours and box from the caller, because handSwipe() draws it as an icon and
// howToPlay() as one part of a larger card.
void swipeGesture(engine::DrawList& d, Box b, engine::Color finger, engine::Color outline, engine::Color arrowColor) {
    const float s = b.side();
    const engine::Vec2 tip = b.at(0.32f, 0.62f);
    ring(d, tip, 0.3f * s, alpha(finger, 0.35f), std::max(1.5f, 0.04f * s));
    disc(d, tip, 0.2f * s, outline);
    disc(d, tip, 0.17f * s, finger);
    // The sweep: an arc over the fingertip to the right, with its head.
    const engine::Vec2 centre = b.at(0.5f, 0.95f);
    // The radius follows the height, not s: the arc's top lies at 0.95 - 0.62 = 0.33 of the
    // height. It spans about 0.76 of the height, so in a narrower box it reaches past the sides.
    const float r = 0.62f * b.h;
    arc(d, centre, r, -38, 38, arrowColor, std::max(2.0f, 0.06f * s));
    // The head sits 2 degrees beyond the stroke's end and covers it; its heading is 130, right and
    // downwards.
    arcHead(d, centre, r, 40, 0.11f * s, arrowColor);
}

void handSwipe(const SpriteCanvas& c) {
    swipeGesture(*c.draw, boxOf(c).fit(1), toned(c, pal::kText), alpha(pal::kBackdrop, 0.9f * c.tint.a),
                 alpha(pal::kAccent, c.tint.a));
}

// Names are matched exactly, case included, and an unknown one still draws a plain dot. r is the
// half size the shapes are laid out in.
void symbol(engine::DrawList& d, std::string_view what, engine::Vec2 o, float r, engine::Color c) {
    const float t = std::max(1.5f, 0.16f * r);
    if (what == "fire" || what == "shoot") {
        ring(d, o, 0.62f * r, c, t);
        // The ticks cross the ring, from 0.34 r inside it to r outside it.
        for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) line(d, polar(o, 0.34f * r, deg), polar(o, r, deg), c, t);
        disc(d, o, 0.13f * r, c);
    } else if (what == "reload") {
        // Three quarters of a turn, open from 310 through the top to 40. The head at 318 stands in
        // that opening and points up and to the right, as if to close the loop.
        arc(d, o, 0.7f * r, 40, 310, c, t);
        arcHead(d, o, 0.7f * r, 318, 0.34f * r, c);
    } else if (what == "zoom") {
        ring(d, o, 0.8f * r, c, t);
        line(d, {o.x - 0.8f * r, o.y}, {o.x + 0.8f * r, o.y}, c, t * 0.6f);
        line(d, {o.x, o.y - 0.8f * r}, {o.x, o.y + 0.8f * r}, c, t * 0.6f);
        disc(d, o, 0.14f * r, c);
    } else if (what == "jump") {
        // Two chevrons stacked upwards: up, and up again.
        for (float dy : {-0.38f, 0.3f})
            d.polyline(std::array<engine::Vec2, 3>{engine::Vec2{o.x - 0.62f * r, o.y + (dy + 0.32f) * r},
                                                   engine::Vec2{o.x, o.y + (dy - 0.32f) * r},
                                                   engine::Vec2{o.x + 0.62f * r, o.y + (dy + 0.32f) * r}}
                           .data(),
                       3, c32(c), false, t * 1.2f);
    } else if (what == "run") {
        // The same chevrons as for jump, turned to point right. The temporary array lives until
        // the end of the call, so passing its data() is valid.
        for (float dx : {-0.42f, 0.3f})
            d.polyline(std::array<engine::Vec2, 3>{engine::Vec2{o.x + (dx - 0.32f) * r, o.y - 0.62f * r},
                                                   engine::Vec2{o.x + (dx + 0.32f) * r, o.y},
                                                   engine::Vec2{o.x + (dx - 0.32f) * r, o.y + 0.62f * r}}
                           .data(),
                       3, c32(c), false, t * 1.2f);
    } else if (what == "move") {
        disc(d, o, 0.2f * r, c);
        // One angle serves as both place and heading, so the triangles point outwards.
        for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) triangle(d, polar(o, 0.72f * r, deg), 0.26f * r, deg, c);
    } else if (what == "look") {
        const float w = 0.95f * r;
        // These angles are in radians with -kPi / 2 as up, unlike the degrees used elsewhere here.
        // The circle centred below gives the upper lid, 1.3 - 0.9 = 0.4 r above o, and the one
        // above gives the lower. Both end about 0.95 r to the side, since 1.3 * sin(0.82) is 0.95.
        const engine::DrawArc lids[] = {{{o.x, o.y + 0.9f * r}, 1.3f * r, -kPi / 2 - 0.82f, -kPi / 2 + 0.82f},
                                        {{o.x, o.y - 0.9f * r}, 1.3f * r, kPi / 2 - 0.82f, kPi / 2 + 0.82f}};
        // The first arc runs left to right and the second back again, so together they form one
        // closed outline. Reversing one would draw lines across the eye.
        d.strokeArcs(lids, 2, c32(c), true, t);
        disc(d, o, 0.3f * w, c);
    } else {
        disc(d, o, 0.3f * r, c);
    }
}

}  // namespace art::sprites
