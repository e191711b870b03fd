// advert_look.cpp: the simulated adverts, painted.
#include "art/advert_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/engine/palette.h"

namespace art {
namespace {

namespace palette = engine::palette;
using backend::CardLayout;
using backend::CardStatus;
using engine::FontRole;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

// The alpha argument scales the colour's own alpha instead of replacing it, so col(c, 0.5f) on a
// colour that is already half transparent gives a quarter.
engine::Color32 col(engine::Color c, float alpha = 1.0f) { return engine::toColor32({c.r, c.g, c.b, c.a * alpha}); }

Vec2 v(float x, float y) { return {x, y}; }
Vec2 topLeft(const engine::Rect& r) { return {r.x, r.y}; }
Vec2 bottomRight(const engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }

// The page being painted and the fonts that measure its text.
struct Page {
    // Both members are references, so a Page must not outlive the draw list and metrics it was
    // built from. They also let the const methods below draw through a const Page&.
    engine::DrawList& draw;
    const backend::TextMetrics& metrics;

    Vec2 textSize(FontRole role, float size, const std::string& s) const { return metrics.textSize(role, size, s); }
    void text(FontRole role, float size, Vec2 at, engine::Color32 colour, const std::string& s) const {
        draw.text(role, size, at, colour, s);
    }
    // Text centred on a point.
    void textCentred(FontRole role, float size, Vec2 centre, engine::Color32 colour, const std::string& s) const {
        // text() places a string by its top-left corner, so the string is measured first and moved
        // back by half its extent on each axis.
        const Vec2 extent = textSize(role, size, s);
        text(role, size, v(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour, s);
    }
    void polygon(std::initializer_list<Vec2> points, engine::Color32 colour) const {
        // A fully transparent colour would leave no mark, so the shape is dropped here.
        if (colour.a == 0) return;
        // The outline handed over must be convex; a concave shape has to be split by the caller,
        // as star() does. The points live in the caller's initializer list, which lasts just for
        // the duration of this call.
        draw.fillConvex(points.begin(), static_cast<int>(points.size()), colour);
    }
};

// The small label every network puts on its adverts.
float adBadge(const Page& p, float height, Vec2 at) {
    // Lettering and box both follow from the height: the width is the measured text plus 0.6 of
    // the height, which leaves 0.3 of it free on either side.
    const float size = height * 0.72f;
    const float width = p.textSize(FontRole::Title, size, "AD").x + height * 0.6f;
    p.draw.fillRect(at, v(at.x + width, at.y + height), col(palette::kAccent), height * 0.2f);
    p.textCentred(FontRole::Title, size, v(at.x + width * 0.5f, at.y + height * 0.5f), col(palette::kTextOnAccent),
                  "AD");
    // The width depends on the font, so callers need it returned to place whatever follows the
    // badge.
    return width;
}

// A five-pointed star: a fan of triangles from its centre, which keeps the concave outline.
void star(const Page& p, Vec2 centre, float radius, engine::Color32 colour) {
    // Ten points alternate between tips (even indices) and notches at 0.45 of the radius (odd
    // indices).
    std::array<Vec2, 10> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        // With y growing downwards, -pi/2 points straight up, so point 0 is the top tip. Each step
        // of pi/5 turns 36 degrees, which puts neighbouring tips 72 degrees apart.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        points[i] = v(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    // The modulo closes the shape: the last triangle joins point 9 back to point 0.
    for (std::size_t i = 0; i < points.size(); ++i)
        p.polygon({centre, points[i], points[(i + 1) % points.size()]}, colour);
}

// The advertised game's mascot: a flat tank, `length` long, facing right, treads on `ground`.
void tank(const Page& p, float x, float ground, float length, engine::Color body) {
    engine::DrawList& draw = p.draw;
    // Each part is sized from the length, stacked upwards from the ground. For a length of 100, h
    // is 22, the treads reach 12.1 above the ground, the hull 24.2 and the turret 37.4.
    const float h = length * 0.22f;
    const float treadTop = ground - h * 0.55f;
    draw.fillRect(v(x, treadTop), v(x + length, ground), col(palette::kBackdrop), h * 0.27f);
    for (int i = 0; i < 5; ++i) {
        // The wheel centres fall at 0.12, 0.31, 0.50, 0.69 and 0.88 of the length, so the row is
        // equally far from both ends.
        const float cx = x + length * (0.12f + 0.19f * static_cast<float>(i));
        draw.fillCircle(v(cx, ground - h * 0.27f), h * 0.19f, col(palette::kSlateLine));
    }
    const float hullTop = treadTop - h * 0.55f;
    p.polygon({v(x + length * 0.04f, treadTop), v(x + length * 0.1f, hullTop), v(x + length * 0.9f, hullTop),
               v(x + length * 0.98f, treadTop)},
              col(body));
    const float turretTop = hullTop - h * 0.6f;
    // The turret reaches one unit into the hull, so that no gap shows between two shapes of the
    // same colour.
    draw.fillRect(v(x + length * 0.3f, turretTop), v(x + length * 0.68f, hullTop + 1), col(body), h * 0.25f,
                  engine::kCornersTop);
    // The barrel starts inside the turret and ends at 1.12 lengths, beyond the nominal length.
    // Callers must leave room for it, and the video's muzzle flash at 1.18 lengths, with a radius
    // of 0.08, is placed to overlap its tip.
    draw.line(v(x + length * 0.62f, turretTop + h * 0.3f), v(x + length * 1.12f, turretTop + h * 0.22f), col(body),
              h * 0.16f);
    draw.fillRect(v(x + length * 0.38f, turretTop + h * 0.14f), v(x + length * 0.5f, turretTop + h * 0.3f),
                  col(palette::kAccent), h * 0.05f);
}

// Rolling dunes along the bottom of a picture.
void hills(const Page& p, const engine::Rect& area, float ground, float shift, engine::Color colour) {
    // Strips side by side: smoothed edges would show every seam as a faint line.
    p.draw.beginHardEdges();
    const int steps = 32;
    for (int i = 0; i < steps; ++i) {
        // The right edge of one strip comes from the same expression as the left edge of the next,
        // so the strips meet exactly, with neither gap nor overlap.
        const float x0 = area.x + area.width * static_cast<float>(i) / steps;
        const float x1 = area.x + area.width * static_cast<float>(i + 1) / steps;
        // Returns the y of the crest at x. The two waves add up to at most 0.05, so the crest
        // stays between 0.09 of the area's height above `ground` and 0.01 below it.
        auto height = [&](float x) {
            // t goes from 0 to 2 pi across the area, so the picture holds 1.5 long waves and 3.7
            // short ones. A growing `shift` moves both to the left, the long one faster, so the
            // outline changes as it scrolls.
            const float t = (x - area.x) / area.width * 2 * kPi;
            return ground -
                   area.height * (0.04f + 0.03f * std::sin(t * 1.5f + shift) + 0.02f * std::sin(t * 3.7f + shift));
        };
        // Each strip has upright sides and runs down to the area's bottom, which keeps it convex
        // as long as the crest lies above that bottom. The lowest `ground` passed in, 0.96 of the
        // picture's height, puts the crest at 0.97 at worst.
        p.polygon({v(x0, height(x0)), v(x1, height(x1)), v(x1, area.y + area.height), v(x0, area.y + area.height)},
                  col(colour));
    }
    // Must pair with the begin above, or shapes drawn after the hills would lose their smoothed
    // edges too.
    p.draw.endHardEdges();
}

void paintInterstitialMedia(const Page& p, const CardLayout& l, double clock);
void paintVideoMedia(const Page& p, const CardStatus& status, const CardLayout& l, double videoLength);
void paintClose(const Page& p, const CardStatus& status, const CardLayout& l, bool held);

// Lays the banner out from left to right, with each size a share of its height: the badge, then
// the network's name over the caption, then the button against the right edge if there is room.
void paintBanner(const Page& p, const backend::BannerOnShow& banner) {
    engine::DrawList& draw = p.draw;
    const engine::Rect& r = banner.rect;
    const float h = r.height;
    // A fiftieth of the height, but at least 1: a banner 100 high gets a border of 2, one of 50 or
    // less gets 1.
    const float border = std::max(1.0f, h / 50.0f);
    draw.fillRect(topLeft(r), bottomRight(r), col(palette::kText));
    draw.strokeRect(topLeft(r), bottomRight(r), col(palette::kSlateLine), 0, engine::kCornersAll, border);

    const float pad = h * 0.2f;
    const float badgeHeight = h * 0.38f;
    const float badgeWidth = adBadge(p, badgeHeight, v(r.x + pad, r.y + (h - badgeHeight) * 0.5f));
    const float textX = r.x + pad * 2 + badgeWidth;
    const float nameSize = h * 0.38f;
    const float captionSize = h * 0.26f;
    // Name and caption are centred as one block. At a height of 100 they take 38 and 26, so the
    // block starts 18 below the top.
    const float top = r.y + (h - nameSize - captionSize) * 0.5f;
    p.text(FontRole::Title, nameSize, v(textX, top), col(palette::kSlate), std::string(banner.network));
    p.text(FontRole::Body, captionSize, v(textX, top + nameSize), col(palette::kSlateLine), banner.caption);

    // The call to action every banner ends with; a picture only, like the rest of it.
    const FontRole title = FontRole::Title;
    const float openSize = h * 0.34f;
    const float openWidth = p.textSize(title, openSize, "OPEN").x + h * 0.6f;
    const float openHeight = h * 0.5f;
    const Vec2 openAt{r.x + r.width - pad - openWidth, r.y + (h - openHeight) * 0.5f};
    // The button needs more than four banner heights between the start of the text and its own
    // left edge. On a narrower banner it is left out, so the name and caption keep that room.
    if (openAt.x > textX + h * 4) {
        draw.fillRect(openAt, v(openAt.x + openWidth, openAt.y + openHeight), col(palette::kOlive), openHeight * 0.5f);
        p.textCentred(title, openSize, v(openAt.x + openWidth * 0.5f, openAt.y + openHeight * 0.5f),
                      col(palette::kText), "OPEN");
    }
}

// Paints from back to front, since later shapes cover earlier ones: the scrim over the whole
// screen, the card, its header, the media, the close button and last the outline.
void paintCard(const Page& p, const backend::CardOnShow& shown, double clock) {
    engine::DrawList& draw = p.draw;
    const CardStatus& status = shown.status;
    const CardLayout& l = shown.layout;
    const float s = l.scale;
    const float rounding = 24 * s;
    draw.fillRect(topLeft(l.screen), bottomRight(l.screen), col(palette::kScrim));
    draw.fillRect(topLeft(l.card), bottomRight(l.card), col(palette::kSlate), rounding);
    // Uses the card's own rounding on the top corners so that the two outlines coincide; the lower
    // edge stays square where the media begins.
    draw.fillRect(topLeft(l.header), bottomRight(l.header), col(palette::kSlateRaised), rounding, engine::kCornersTop);
    draw.line(v(l.header.x, l.header.y + l.header.height), v(l.header.x + l.header.width, l.header.y + l.header.height),
              col(palette::kSlateLine), std::max(1.0f, 2 * s));

    // Header: the badge, the network, what this is.
    const float badgeHeight = 40 * s;
    const float pad = 32 * s;
    const float midY = l.header.y + l.header.height * 0.5f;
    const float badgeWidth = adBadge(p, badgeHeight, v(l.header.x + pad, midY - badgeHeight * 0.5f));
    const FontRole title = FontRole::Title, body = FontRole::Body;
    const std::string network(shown.network);
    const float nameSize = 48 * s;
    // The header's texts flow from measured widths, so a longer network name pushes the
    // description to the right.
    const float nameX = l.header.x + pad + badgeWidth + 20 * s;
    const Vec2 nameExtent = p.textSize(title, nameSize, network);
    p.text(title, nameSize, v(nameX, midY - nameExtent.y * 0.5f), col(palette::kText), network);
    const std::string what = status.kind == ads::AdKind::Rewarded ? "Rewarded video" : "Advertisement";
    const float whatSize = 30 * s;
    const Vec2 whatExtent = p.textSize(body, whatSize, what);
    p.text(body, whatSize, v(nameX + nameExtent.x + 24 * s, midY - whatExtent.y * 0.5f), col(palette::kTextMuted),
           what);

    if (status.kind == ads::AdKind::Interstitial) {
        // This picture runs on the clock shared by all adverts, while the video takes its time
        // from the card's own status.
        paintInterstitialMedia(p, l, clock);
    } else {
        paintVideoMedia(p, status, l, shown.videoLength);
    }
    // Comes after the media so that the button stays on top wherever the two overlap.
    paintClose(p, status, l, shown.closeHeld);
    draw.strokeRect(topLeft(l.card), bottomRight(l.card), col(palette::kSlateLine), rounding, engine::kCornersAll,
                    std::max(1.0f, 2 * s));
}

void paintInterstitialMedia(const Page& p, const CardLayout& l, double clock) {
    engine::DrawList& draw = p.draw;
    const float s = l.scale;
    const float pad = 32 * s;
    const engine::Rect m{l.media.x + pad, l.media.y + pad, l.media.width - 2 * pad, l.media.height - 2 * pad};
    const FontRole title = FontRole::Title, body = FontRole::Body;

    // The picture, left: a tank on the dunes at sunset.
    const engine::Rect pic{m.x, m.y, m.width * 0.52f, m.height};
    // Must be matched by the popClip below, or the pitch beside the picture would be clipped away.
    draw.pushClip(topLeft(pic), bottomRight(pic));
    draw.fillRectShaded(topLeft(pic), bottomRight(pic), col(palette::kSlateRaised), col(palette::kSlateRaised),
                        col(palette::kAccentDark), col(palette::kAccentDark));
    const float ground = pic.y + pic.height * 0.8f;
    draw.fillCircle(v(pic.x + pic.width * 0.74f, pic.y + pic.height * 0.42f), pic.height * 0.16f,
                    col(palette::kCoin, 0.9f));
    // Depth comes from the order: far dunes, tank, near dunes. In shares of the picture's height
    // the far crest lies between 0.75 and 0.85, the treads stand at 0.82, and the near crest,
    // between 0.87 and 0.97, leaves them visible.
    hills(p, pic, ground + pic.height * 0.04f, 1.3f, palette::kOlive);
    tank(p, pic.x + pic.width * 0.16f, ground + pic.height * 0.02f, pic.width * 0.56f, palette::kOliveLight);
    hills(p, pic, ground + pic.height * 0.16f, 0.2f, palette::kSlate);
    draw.popClip();
    draw.strokeRect(topLeft(pic), bottomRight(pic), col(palette::kSlateLine), 0, engine::kCornersAll,
                    std::max(1.0f, 2 * s));

    // The pitch, right: name, line, rating, install.
    const float x = pic.x + pic.width + 56 * s;
    const float right = m.x + m.width;
    // y is a running cursor: each step moves it to the top of the next row, so changing one step
    // moves the rows below it. The button is placed from the bottom instead.
    float y = m.y + 40 * s;
    p.text(title, 104 * s, v(x, y), col(palette::kText), "TANK");
    y += 100 * s;
    p.text(title, 104 * s, v(x, y), col(palette::kAccent), "LEGENDS");
    y += 130 * s;
    p.text(body, 36 * s, v(x, y), col(palette::kTextMuted), "Lead your armour to victory.");
    y += 48 * s;
    p.text(body, 36 * s, v(x, y), col(palette::kTextMuted), "Free to play.");
    y += 84 * s;
    const float starRadius = 22 * s;
    for (int i = 0; i < 5; ++i)
        star(p, v(x + starRadius + static_cast<float>(i) * starRadius * 2.4f, y + starRadius), starRadius,
             col(palette::kCoin));
    // Star centres are 2.4 radii apart and the last star ends at 11.6 radii, so starting at 12.6
    // leaves one radius of space before the figure.
    p.text(body, 34 * s, v(x + starRadius * 12.6f, y + starRadius - 18 * s), col(palette::kText), "4.8");

    // The install button breathes, as store adverts' buttons do; it is only a picture here.
    const float pulse = 1.0f + 0.03f * static_cast<float>(std::sin(clock * 2 * kPi / 1.2));
    // The pulse swings between 0.97 and 1.03 once every 1.2 seconds. The width is capped by the
    // space left in the media before the pulse is applied.
    const float bw = std::min(right - x, 440 * s) * pulse;
    const float bh = 112 * s * pulse;
    // Worked out from the width without the pulse, so the button swells evenly around a fixed
    // point. Its resting height is 112, so taking off 56 and 20 leaves a margin of 20, all times
    // the scale.
    const Vec2 centre{x + std::min(right - x, 440 * s) * 0.5f, m.y + m.height - 56 * s - 20 * s};
    draw.fillRect(v(centre.x - bw / 2, centre.y - bh / 2 + 8 * s), v(centre.x + bw / 2, centre.y + bh / 2 + 8 * s),
                  col(palette::kAccentDark), bh * 0.5f);
    draw.fillRect(v(centre.x - bw / 2, centre.y - bh / 2), v(centre.x + bw / 2, centre.y + bh / 2),
                  col(palette::kAccent), bh * 0.5f);
    p.textCentred(title, 56 * s * pulse, centre, col(palette::kTextOnAccent), "INSTALL");
}

void paintVideoMedia(const Page& p, const CardStatus& status, const CardLayout& l, double videoLength) {
    engine::DrawList& draw = p.draw;
    const float s = l.scale;
    const float pad = 32 * s;
    const engine::Rect m{l.media.x + pad, l.media.y + pad, l.media.width - 2 * pad, l.media.height - 2 * pad};
    const FontRole title = FontRole::Title, body = FontRole::Body;
    const float barHeight = 14 * s;
    // The frame gives up the height of the progress bar and a gap of 20 scaled units at the
    // bottom.
    const engine::Rect frame{m.x, m.y, m.width, m.height - barHeight - 20 * s};

    // The video: a tank crossing the dunes while the scenery scrolls, on the advert's own clock.
    const float t = static_cast<float>(status.seconds);
    draw.pushClip(topLeft(frame), bottomRight(frame));
    draw.fillRectShaded(topLeft(frame), bottomRight(frame), col(palette::kBackdrop), col(palette::kBackdrop),
                        col(palette::kSlateRaised), col(palette::kSlateRaised));
    const float ground = frame.y + frame.height * 0.78f;
    draw.fillCircle(v(frame.x + frame.width * 0.8f, frame.y + frame.height * 0.3f), frame.height * 0.1f,
                    col(palette::kText, 0.85f));
    hills(p, frame, ground + frame.height * 0.02f, t * 0.4f, palette::kOlive);
    const float length = frame.height * 0.62f;
    const float travel = frame.width + length * 1.2f;
    // The fraction of the video played moves the tank from one length left of the frame to 0.2
    // lengths past its right edge, then wraps. With a frame 1000 wide and a length of 200, travel
    // is 1240 and x runs from -200 to 1040, passing 420 halfway. videoLength must be above zero
    // and in the same unit as t.
    const float tankX = frame.x - length + std::fmod(t / static_cast<float>(videoLength), 1.0f) * travel;
    tank(p, tankX, ground, length, palette::kOliveLight);
    // A muzzle flash every second and a half.
    if (std::fmod(t, 1.5f) < 0.12f)
        draw.fillCircle(v(tankX + length * 1.18f, ground - length * 0.37f), length * 0.08f, col(palette::kCoin));
    // The near dunes shift at 1.1 per second against 0.4 for the far ones, which gives the scene
    // its depth.
    hills(p, frame, ground + frame.height * 0.14f, t * 1.1f, palette::kBackdrop);
    draw.popClip();

    if (!status.rewardEarned) {
        // The countdown, in a pill at the top-left of the video.
        const std::string note = "Reward in " + std::to_string(status.countdown);
        const float noteSize = 40 * s;
        const Vec2 extent = p.textSize(title, noteSize, note);
        const Vec2 pillAt{frame.x + 24 * s, frame.y + 24 * s};
        // The pill is the measured text plus 24 on each side and 10 above and below, times the
        // scale. The text's own offset further down must match these figures.
        const Vec2 pillEnd{pillAt.x + extent.x + 48 * s, pillAt.y + extent.y + 20 * s};
        const float round = (pillEnd.y - pillAt.y) * 0.5f;
        draw.fillRect(pillAt, pillEnd, col(palette::kSlateRaised, 0.9f), round);
        draw.strokeRect(pillAt, pillEnd, col(palette::kAccent), round, engine::kCornersAll, std::max(1.0f, 2 * s));
        p.text(title, noteSize, v(pillAt.x + 24 * s, pillAt.y + 10 * s), col(palette::kText), note);
    } else {
        // The end card: the reward is there, the close button collects it.
        draw.fillRect(topLeft(frame), bottomRight(frame), col(palette::kScrim));
        const Vec2 centre{frame.x + frame.width * 0.5f, frame.y + frame.height * 0.5f};
        draw.fillCircle(v(centre.x, centre.y - 110 * s), 64 * s, col(palette::kSuccess));
        // The tick is two strokes sharing the point (-6, -84), so both lines have to change
        // together if it is moved.
        draw.line(v(centre.x - 30 * s, centre.y - 110 * s), v(centre.x - 6 * s, centre.y - 84 * s), col(palette::kText),
                  12 * s);
        draw.line(v(centre.x - 6 * s, centre.y - 84 * s), v(centre.x + 34 * s, centre.y - 136 * s), col(palette::kText),
                  12 * s);
        p.textCentred(title, 88 * s, v(centre.x, centre.y + 20 * s), col(palette::kText), "REWARD EARNED");
        p.textCentred(body, 36 * s, v(centre.x, centre.y + 100 * s), col(palette::kTextMuted),
                      "Close the video to collect it");
    }

    const engine::Rect bar{m.x, m.y + m.height - barHeight, m.width, barHeight};
    draw.fillRect(topLeft(bar), bottomRight(bar), col(palette::kSlateLine), barHeight * 0.5f);
    // The filled part is at least as wide as the bar is high, so its rounded ends keep their shape
    // near zero. A bar 1000 wide and 14 high shows 14 at progress 0.01 and 500 at 0.5.
    draw.fillRect(topLeft(bar), v(bar.x + std::max(barHeight, bar.width * status.progress), bar.y + bar.height),
                  col(status.rewardEarned ? palette::kSuccess : palette::kAccent), barHeight * 0.5f);
}

void paintClose(const Page& p, const CardStatus& status, const CardLayout& l, bool held) {
    engine::DrawList& draw = p.draw;
    const Vec2 centre{l.close.x + l.close.width * 0.5f, l.close.y + l.close.height * 0.5f};
    const float radius = l.close.width * 0.5f;
    const float line = std::max(1.5f, 6 * l.scale);
    if (!status.closable) {
        // The close button is on its way: a ring that fills up around the seconds left.
        draw.strokeCircle(centre, radius - line * 0.5f, col(palette::kSlateLine), line);
        // Starts at the top and runs clockwise: a progress of 0.25 ends at angle 0, on the right.
        // Taking half the line off the radius keeps the ring's outer edge on the button's edge.
        const engine::DrawArc done{centre, radius - line * 0.5f, -kPi / 2, -kPi / 2 + 2 * kPi * status.progress};
        draw.strokeArcs(&done, 1, col(palette::kTextMuted), false, line);
        p.textCentred(FontRole::Figure, radius * 1.1f, centre, col(palette::kTextMuted),
                      std::to_string(status.countdown));
        // Until the card can be closed there is no cross, so the button does not look ready to
        // press.
        return;
    }
    const engine::Color fill = status.rewardEarned ? palette::kSuccess : palette::kSlateLine;
    // While held, the disc shrinks to 0.92 of its radius and turns slate, overriding the reward
    // colour. The ring drawn next keeps the full radius, so the button looks pressed in without
    // changing its outline.
    draw.fillCircle(centre, held ? radius * 0.92f : radius, col(held ? palette::kSlate : fill));
    draw.strokeCircle(centre, radius, col(palette::kText, 0.5f), std::max(1.0f, 2 * l.scale));
    const float arm = radius * 0.38f;
    draw.line(v(centre.x - arm, centre.y - arm), v(centre.x + arm, centre.y + arm), col(palette::kText), line);
    draw.line(v(centre.x - arm, centre.y + arm), v(centre.x + arm, centre.y - arm), col(palette::kText), line);
}

}  // namespace

// Banners go first so that the card's scrim, which covers the screen, dims them as well. The card
// is optional; without banners or a card nothing is drawn.
void paintAdverts(const backend::AdvertsOnShow& adverts, const backend::TextMetrics& metrics, engine::DrawList& draw) {
    const Page page{draw, metrics};
    for (const backend::BannerOnShow& banner : adverts.banners) paintBanner(page, banner);
    if (adverts.card) paintCard(page, *adverts.card, adverts.clock);
}

}  // namespace art
