// sprites_interface.cpp: panels, cards, buttons, banners and the tutorial's cards.
#include <algorithm>
#include <string>

#include "art/sprite_painters.h"
#include "platform/engine/palette.h"

namespace art::sprites {
namespace pal = engine::palette;
namespace {

// A rim that follows the fill: the palette's line on design colours, a darker tint otherwise.
engine::Color rimFor(const SpriteCanvas& c, engine::Color design) {
    // A white tint means the design colours apply. In both cases the opacity is the tint's, so the
    // rim fades together with its panel.
    return isWhite(c.tint) ? alpha(design, c.tint.a) : alpha(scaled(c.tint, 0.7f), c.tint.a);
}

}  // namespace

// panel() and card() differ in fill and corner radius (24 against 16 design units); c.scale turns
// such units into canvas size.
void panel(const SpriteCanvas& c) {
    engine::paint::card(*c.draw, c.min, c.max, toned(c, pal::kSlate), rimFor(c, pal::kSlateLine), 24 * c.scale,
                        c.scale);
}

void card(const SpriteCanvas& c) {
    engine::paint::card(*c.draw, c.min, c.max, toned(c, pal::kSlateRaised), rimFor(c, pal::kSlateLine), 16 * c.scale,
                        c.scale);
}

void button(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const engine::Color base = toned(c, pal::kAccent);
    // The cap at half of b.side() keeps the corners from outgrowing a small button.
    const float rounding = std::min(18 * c.scale, 0.5f * b.side());
    const float lip = std::max(2.0f, 0.07f * b.h);
    // The shadow's strength is tied to the button's own opacity, so a fading button does not leave
    // a dark patch behind.
    softShadow(d, b.min(), b.max(), rounding, 6 * c.scale, 4 * c.scale, 0.35f * base.a);
    // The dark shape has the full height and the face stops a lip short of the bottom, which makes
    // the button look raised. At a height of 100 the lip is 7; it never drops below 2.
    roundRect(d, b.min(), b.max(), scaled(base, 0.7f), rounding);
    roundRect(d, b.min(), {b.max().x, b.max().y - lip}, base, rounding);
    // A soft sheen on the upper half.
    roundRect(d, {b.o.x + 2, b.o.y + 2}, {b.max().x - 2, b.o.y + 0.48f * b.h}, {1, 1, 1, 0.1f * base.a}, rounding - 2,
              engine::kCornersTop);
}

void levelButton(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const float rounding = std::min(20 * c.scale, 0.25f * b.side());
    const engine::Color fill = toned(c, pal::kSlateRaised);
    // The card gets a fully transparent rim because this tile strokes its own, thicker one next.
    engine::paint::card(d, b.min(), b.max(), fill, {0, 0, 0, 0}, rounding, c.scale);
    const engine::Color rim = rimFor(c, pal::kOlive);
    d.strokeRect(b.min(), b.max(), c32(rim), rounding, engine::kCornersAll, std::max(2.0f, 4 * c.scale));
    // An inner bevel line keeps the tile from looking flat.
    const Box inner = b.inset(std::max(4.0f, 9 * c.scale));
    // A smaller radius keeps this line roughly parallel to the outer corner: at scale 1, a
    // rounding of 20 gives 12 here, 9 further in. The tint changes only its opacity, not its
    // colour.
    d.strokeRect(inner.min(), inner.max(), c32(alpha(pal::kOliveLight, 0.25f * c.tint.a)), rounding * 0.6f,
                 engine::kCornersAll, std::max(1.0f, 1.5f * c.scale));
}

void panelBackground(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    // The scrim reaches every edge of the screen, whatever the canvas aspect.
    d.fillRect(c.screenMin, c.screenMax, c32(alpha(pal::kScrim, c.tint.a)));
    const Box b = boxOf(c);
    // At most 1150 by 860 design units, and at least 20 units clear of the box on every side: at
    // scale 1, a box 1000 wide gives a panel of 960.
    const float w = std::min(1150 * c.scale, b.w - 40 * c.scale);
    const float h = std::min(860 * c.scale, b.h - 40 * c.scale);
    // A box of 40 units or less in either direction has no room for the panel. The scrim is
    // already drawn by then, so the screen is still dimmed.
    if (w <= 0 || h <= 0) return;
    const engine::Vec2 min{b.centre().x - w / 2, b.centre().y - h / 2}, max{b.centre().x + w / 2, b.centre().y + h / 2};
    const float rounding = 28 * c.scale;
    engine::paint::card(d, min, max, toned(c, pal::kSlate), rimFor(c, pal::kSlateLine), rounding, c.scale);
    // The accent strip along the top edge.
    const float strip = std::max(3.0f, 8 * c.scale);
    // Inset by the corner radius at both ends, so the strip lies along the straight part of the
    // edge and does not stick out past the rounded corners.
    roundRect(d, {min.x + rounding, min.y}, {max.x - rounding, min.y + strip}, alpha(pal::kAccent, c.tint.a), strip,
              engine::kCornersBottom);
}

void banner(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const float rounding = 26 * c.scale;
    const engine::Color fill = toned(c, pal::kSlate);
    // No rim yet: the band below would paint over its upper half, so the gold one is stroked after
    // the band.
    engine::paint::card(d, b.min(), b.max(), fill, {0, 0, 0, 0}, rounding, c.scale);
    // The olive band carries the title; the gold rim and the stars say "won".
    const engine::Color band = isWhite(c.tint) ? alpha(pal::kOlive, c.tint.a) : alpha(scaled(c.tint, 0.8f), c.tint.a);
    // Only the top corners are rounded, to match the card; the lower edge is straight and ends
    // under the gold line at half height.
    roundRect(d, b.min(), b.at(1, 0.5f), band, rounding, engine::kCornersTop);
    line(d, b.at(0, 0.5f), b.at(1, 0.5f), alpha(pal::kCoin, c.tint.a), std::max(1.5f, 3 * c.scale));
    const engine::Color gold = alpha(pal::kCoin, c.tint.a);
    d.strokeRect(b.min(), b.max(), c32(gold), rounding, engine::kCornersAll, std::max(1.5f, 3 * c.scale));
    const float s = std::min(b.h * 0.12f, 44 * c.scale);
    // The spacing is 1.9 s, divided by the width here because at() multiplies by it again. The
    // stars therefore keep their distance however wide the banner is: with s = 36 they stand 68.4
    // apart.
    const float xs[3] = {0.5f - 1.9f * s / b.w, 0.5f, 0.5f + 1.9f * s / b.w};
    for (int i = 0; i < 3; ++i) {
        const float r = i == 1 ? s * 1.25f : s;
        // The centres lie close to the top edge, so the stars straddle the rim. The middle one is
        // a quarter larger and sits 0.25 s higher than its neighbours.
        const engine::Vec2 at{b.at(xs[i], 0).x, b.o.y + (i == 1 ? -0.1f * s : 0.15f * s)};
        // A dark star 1.18 times as large goes under each gold one and separates it from the band
        // and the rim, which are gold and olive too.
        engine::paint::star(d, at, r * 1.18f, alpha(pal::kBackdrop, 0.9f * c.tint.a));
        engine::paint::star(d, at, r, gold);
    }
}

void objectiveBackground(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const float rounding = 24 * c.scale;
    engine::paint::card(d, b.min(), b.max(), alpha(toned(c, pal::kSlate), 0.96f), rimFor(c, pal::kSlateLine), rounding,
                        c.scale);
    // The header takes 30 percent of the height up to 175 units: at scale 1, a card 500 high gets
    // 150 and one 700 high gets 175.
    const float header = std::min(175 * c.scale, 0.3f * b.h);
    roundRect(d, b.min(), {b.max().x, b.o.y + header}, alpha(pal::kOlive, c.tint.a), rounding, engine::kCornersTop);
    // Drawn after the header, so it covers the seam between the band and the card.
    line(d, {b.o.x, b.o.y + header}, {b.max().x, b.o.y + header}, alpha(pal::kAccent, c.tint.a),
         std::max(2.0f, 4 * c.scale));
}

void tutorialStrip(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    // Half the height as radius turns the strip into a pill with semicircular ends.
    const float rounding = 0.5f * b.h;
    engine::paint::card(d, b.min(), b.max(), toned(c, pal::kSlate), rimFor(c, pal::kSlateLine), rounding, c.scale);
    // The step's symbol on an accent disc at the left end, clear of the centred caption.
    const float r = 0.34f * b.h;
    // Half a height in from the left is the centre of the round end, so the disc sits concentric
    // with it.
    const engine::Vec2 centre{b.o.x + 0.5f * b.h, b.centre().y};
    disc(d, centre, r, alpha(pal::kAccent, c.tint.a));
    std::string_view step = c.name;
    // Drops everything up to the first underscore: a name such as "step_jump" selects "jump". A
    // name without one is used whole, and whatever symbol() does not know becomes a dot.
    if (const auto cut = step.find('_'); cut != std::string_view::npos) step.remove_prefix(cut + 1);
    // At a height of 100 the disc has radius 34 and the symbol about 21, which leaves accent
    // colour around it.
    symbol(d, step, centre, r * 0.62f, alpha(pal::kTextOnAccent, c.tint.a));
}

void hint(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const float rounding = 22 * c.scale;
    engine::paint::card(d, b.min(), b.max(), alpha(toned(c, pal::kSlate), 0.94f), {0, 0, 0, 0}, rounding, c.scale);
    // This accent stroke stands in for the card's own rim, which is passed as transparent above.
    d.strokeRect(b.min(), b.max(), c32(alpha(pal::kAccent, c.tint.a)), rounding, engine::kCornersAll,
                 std::max(2.0f, 3 * c.scale));
}

void howToPlay(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const float a = c.tint.a;
    engine::paint::card(d, b.min(), b.max(), toned(c, pal::kSlate), rimFor(c, pal::kSlateLine), 28 * c.scale, c.scale);
    const float px = c.scale;
    const engine::Color ink = alpha(pal::kText, 0.9f * a), faint = alpha(pal::kTextMuted, 0.6f * a);
    // The divide between the walking half and the looking half, dashed.
    for (float v = 0.1f; v < 0.76f; v += 0.06f) line(d, b.at(0.5f, v), b.at(0.5f, v + 0.03f), faint, 3 * px);
    // Left: a thumb stick with its four directions.
    const engine::Vec2 stick = b.at(0.25f, 0.42f);
    const float r = 0.2f * b.h;
    disc(d, stick, r, alpha(pal::kSlateRaised, a));
    ring(d, stick, r, faint, 4 * px);
    // The knob is off centre, up and to the right, as if pushed. Its offset of about 0.32 r plus
    // its radius of 0.42 r keeps it within the ring.
    disc(d, {stick.x + 0.25f * r, stick.y - 0.2f * r}, 0.42f * r, alpha(pal::kOliveLight, a));
    for (int i = 0; i < 4; ++i) {
        // The index sets both the heading and the offset below: 0 up, 1 right, 2 down, 3 left,
        // with y growing downwards. The two must stay in step, or an arrow would point along the
        // ring instead of away from it.
        const float deg = 90.0f * static_cast<float>(i);
        const engine::Vec2 off = i == 0   ? engine::Vec2{0, -1.3f}
                                 : i == 1 ? engine::Vec2{1.3f, 0}
                                 : i == 2 ? engine::Vec2{0, 1.3f}
                                          : engine::Vec2{-1.3f, 0};
        triangle(d, {stick.x + off.x * r, stick.y + off.y * r}, 0.14f * r, deg, ink);
    }
    // Right: a swipe to look, and the pads.
    swipeGesture(d, b.sub(0.54f, 0.16f, 0.72f, 0.62f), alpha(pal::kText, a), alpha(pal::kBackdrop, a), ink);
    // Positions are fractions of the card; fire marks the pad drawn in the danger colour.
    struct Dot {
        float u, v;
        bool fire;
    };
    const Dot dots[] = {
        {0.9f, 0.56f, true}, {0.8f, 0.68f, false}, {0.92f, 0.36f, false}, {0.8f, 0.44f, false}, {0.9f, 0.18f, false}};
    for (const Dot& dot : dots) {
        const engine::Vec2 at = b.at(dot.u, dot.v);
        // Sized by the height alone, so the pads stay the same size when the card gets wider.
        const float pr = 0.065f * b.h;
        disc(d, at, pr, alpha(dot.fire ? pal::kDanger : pal::kSlateRaised, a));
        ring(d, at, pr, alpha(engine::Color::white(), 0.5f * a), 2.5f * px);
    }
}

void arrow(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const float r = 0.46f * b.side();
    const engine::Vec2 centre{b.centre().x - 0.1f * r, b.centre().y};
    // The larger dark triangle shares the centre of the accent one and shows round it as an edge.
    triangle(d, centre, r * 1.2f, 90, alpha(pal::kBackdrop, 0.8f * c.tint.a));
    triangle(d, centre, r, 90, toned(c, pal::kAccent));
}

void priceTag(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    // The point is never longer than half the height, so its sides are at least as steep as 45
    // degrees. A tag of 300 by 80 gets min(60, 40) = 40.
    const float notch = std::min(0.2f * b.w, 0.5f * b.h);
    // Goes round the tag from its left tip. The order matters, as the fill, the shadow and the
    // outline all use these points as they stand.
    const engine::Vec2 shape[] = {
        {b.o.x, b.centre().y}, {b.o.x + notch, b.o.y}, b.at(1, 0), b.at(1, 1), {b.o.x + notch, b.max().y}};
    // Its shadow is its own shape, dropped.
    const float drop = std::max(2.0f, 5 * c.scale);
    engine::Vec2 shadow[5];
    for (int i = 0; i < 5; ++i) shadow[i] = {shape[i].x, shape[i].y + drop};
    convex(d, shadow, 5, {0, 0, 0, 0.35f * c.tint.a});
    convex(d, shape, 5, toned(c, pal::kSlateRaised));
    const engine::Color gold = alpha(pal::kCoin, c.tint.a);
    // Closed, so the last point joins back to the tip.
    d.polyline(shape, 5, c32(gold), true, std::max(1.5f, 3 * c.scale));
    // At 0.7 of the notch the tag already extends 0.35 of its height above and below the middle,
    // enough room for an eyelet of radius 0.1.
    ring(d, {b.o.x + notch * 0.7f, b.centre().y}, 0.1f * b.h, gold, std::max(1.5f, 3 * c.scale));
}

}  // namespace art::sprites
