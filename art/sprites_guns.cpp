// sprites_guns.cpp: a flat side view of each of the six guns, and the HUD's gun badge.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>

#include "art/sprite_painters.h"
#include "platform/engine/palette.h"

namespace art::sprites {
namespace pal = engine::palette;
namespace {

// Pieces of a gun in the unit coordinates of its box.
struct Gun {
    // Borrowed, so a Gun must not outlive the list; gunSilhouette builds one for a single drawing.
    engine::DrawList& d;
    Box b;
    // The two darker tones are derived from body in gunSilhouette, so one base colour tints the
    // whole gun.
    engine::Color body, detail, dark;
    float px;

    // The corner radius is a fraction of the box height, not of the piece: 0.02 in a box 100 high
    // gives 2, so corners keep their proportion at every size.
    void rect(float u0, float v0, float u1, float v1, float round = 0.02f) const {
        roundRect(d, b.at(u0, v0), b.at(u1, v1), body, round * b.h);
    }
    // Grips, magazines and stocks: a shade darker than the metal, so the parts read apart.
    void part(float u0, float v0, float u1, float v1, float round = 0.02f) const {
        roundRect(d, b.at(u0, v0), b.at(u1, v1), detail, round * b.h);
    }
    void darkRect(float u0, float v0, float u1, float v1) const {
        roundRect(d, b.at(u0, v0), b.at(u1, v1), dark, 0.01f * b.h);
    }
    // Takes at most eight points, the capacity of pts, listed in order round a convex outline. The
    // default tone is the one for grips and stocks; passing true gives the metal's tone.
    void quad(std::initializer_list<engine::Vec2> uv, bool metal = false) const {
        engine::Vec2 pts[8];
        int n = 0;
        for (engine::Vec2 p : uv) pts[n++] = b.at(p.x, p.y);
        convex(d, pts, n, metal ? body : detail);
    }
    // The ends scale with both sides of the box but the thickness with its height alone, so a wide
    // box doesn't fatten the line.
    void stroke(float u0, float v0, float u1, float v1, float width) const {
        line(d, b.at(u0, v0), b.at(u1, v1), body, width * b.h);
    }
    // Only an outline, so the background shows through the trigger opening. The thickness has a
    // floor of 1.5 to stay visible on small icons: a box 20 high would give 0.7 and gets 1.5, one
    // 100 high gets 3.5.
    void guard(float u0, float v0, float u1, float v1) const {
        d.strokeRect(b.at(u0, v0), b.at(u1, v1), c32(body), 0.05f * b.h, engine::kCornersBottom,
                     std::max(1.5f, 0.035f * b.h));
    }
};

// Later pieces cover earlier ones, so the serrations and muzzle must follow the slide they mark.
// The same holds for the dark details of the other guns.
void pistol(const Gun& g) {
    g.rect(0.24f, 0.16f, 0.78f, 0.4f, 0.04f);                                 // slide
    g.rect(0.28f, 0.38f, 0.74f, 0.5f);                                        // frame
    g.quad({{0.28f, 0.46f}, {0.45f, 0.46f}, {0.4f, 0.96f}, {0.22f, 0.96f}});  // grip
    g.guard(0.44f, 0.48f, 0.58f, 0.66f);
    for (float u : {0.28f, 0.31f, 0.34f}) g.darkRect(u, 0.2f, u + 0.012f, 0.36f);  // slide serrations
    g.darkRect(0.72f, 0.25f, 0.78f, 0.3f);                                         // muzzle
}

void magnum(const Gun& g) {
    g.rect(0.44f, 0.2f, 0.9f, 0.33f);                                               // barrel
    g.rect(0.44f, 0.15f, 0.9f, 0.21f, 0.01f);                                       // top rib
    g.rect(0.88f, 0.1f, 0.9f, 0.16f, 0.0f);                                         // front sight
    g.rect(0.26f, 0.18f, 0.42f, 0.46f);                                             // frame
    g.rect(0.34f, 0.16f, 0.52f, 0.44f, 0.06f);                                      // cylinder
    // The last flute ends at 0.38 + 0.025 = 0.405, inside the cylinder's lower edge at 0.44.
    for (float v : {0.22f, 0.3f, 0.38f}) g.darkRect(0.36f, v, 0.5f, v + 0.025f);    // flutes
    // The only quad drawn in the metal's tone, as the hammer belongs with the frame and not with
    // the grip.
    g.quad({{0.22f, 0.12f}, {0.28f, 0.12f}, {0.3f, 0.22f}, {0.24f, 0.24f}}, true);  // hammer
    g.quad({{0.26f, 0.42f}, {0.38f, 0.44f}, {0.3f, 0.96f}, {0.14f, 0.9f}});         // grip
    g.guard(0.38f, 0.44f, 0.5f, 0.62f);
}

void smg(const Gun& g) {
    g.rect(0.24f, 0.24f, 0.7f, 0.46f, 0.03f);                               // receiver
    g.rect(0.3f, 0.19f, 0.6f, 0.25f, 0.01f);                                // rail
    g.rect(0.7f, 0.28f, 0.86f, 0.4f);                                       // barrel shroud
    g.rect(0.86f, 0.31f, 0.93f, 0.37f);                                     // muzzle
    g.part(0.5f, 0.44f, 0.59f, 0.94f, 0.02f);                               // magazine
    g.quad({{0.34f, 0.44f}, {0.44f, 0.44f}, {0.41f, 0.8f}, {0.3f, 0.8f}});  // grip
    g.guard(0.42f, 0.46f, 0.5f, 0.6f);
    // Stroked directly because part() would fill it. It runs to 0.25, just past the receiver's
    // edge at 0.24, so no gap opens between them.
    g.d.strokeRect(g.b.at(0.1f, 0.3f), g.b.at(0.25f, 0.4f), c32(g.detail), 0.03f * g.b.h, engine::kCornersAll,
                   std::max(1.5f, 0.035f * g.b.h));                                // folding wire stock
    for (float u : {0.74f, 0.78f, 0.82f}) g.darkRect(u, 0.31f, u + 0.02f, 0.37f);  // vents
}

void assaultRifle(const Gun& g) {
    g.quad({{0.02f, 0.28f}, {0.2f, 0.3f}, {0.22f, 0.48f}, {0.03f, 0.6f}});  // stock
    g.rect(0.2f, 0.27f, 0.56f, 0.46f, 0.02f);                               // receiver
    g.rect(0.3f, 0.2f, 0.46f, 0.28f, 0.01f);                                // rear sight
    g.rect(0.56f, 0.29f, 0.8f, 0.42f, 0.03f);                               // handguard
    // The last slot ends at 0.775, short of the handguard's end at 0.8.
    for (float u : {0.6f, 0.65f, 0.7f, 0.75f}) g.darkRect(u, 0.33f, u + 0.025f, 0.38f);
    g.rect(0.8f, 0.33f, 0.97f, 0.38f, 0.0f);                                   // barrel
    g.rect(0.77f, 0.2f, 0.8f, 0.3f, 0.0f);                                     // front sight
    g.quad({{0.44f, 0.45f}, {0.53f, 0.45f}, {0.58f, 0.82f}, {0.48f, 0.86f}});  // curved magazine
    g.quad({{0.3f, 0.44f}, {0.38f, 0.44f}, {0.35f, 0.74f}, {0.26f, 0.74f}});   // grip
    g.guard(0.37f, 0.46f, 0.45f, 0.58f);
}

void machineGun(const Gun& g) {
    g.quad({{0.02f, 0.28f}, {0.16f, 0.28f}, {0.18f, 0.5f}, {0.02f, 0.56f}});  // stock
    g.rect(0.16f, 0.22f, 0.54f, 0.5f, 0.03f);                                 // receiver
    g.d.strokeRect(g.b.at(0.38f, 0.1f), g.b.at(0.52f, 0.23f), c32(g.body), 0.04f * g.b.h, engine::kCornersTop,
                   std::max(1.5f, 0.04f * g.b.h));  // carry handle
    g.rect(0.54f, 0.28f, 0.84f, 0.43f, 0.03f);      // barrel jacket
    // The centre 0.355 is midway between the jacket's edges, 0.28 and 0.43. The radius uses the
    // height alone, so the holes stay round in a wide box.
    for (float u : {0.58f, 0.64f, 0.7f, 0.76f}) disc(g.d, g.b.at(u + 0.015f, 0.355f), 0.035f * g.b.h, g.dark);
    g.rect(0.84f, 0.33f, 0.99f, 0.38f, 0.0f);                                 // barrel
    g.part(0.28f, 0.5f, 0.46f, 0.76f, 0.03f);                                 // box magazine
    g.quad({{0.2f, 0.48f}, {0.28f, 0.48f}, {0.26f, 0.76f}, {0.17f, 0.76f}});  // grip
    // Both legs start at the same point, just inside the jacket's lower edge at 0.43, and spread
    // 0.07 to either side.
    g.stroke(0.8f, 0.42f, 0.73f, 0.94f, 0.04f);                               // bipod
    g.stroke(0.8f, 0.42f, 0.87f, 0.94f, 0.04f);
}

void sniper(const Gun& g) {
    g.quad({{0.02f, 0.34f}, {0.26f, 0.38f}, {0.28f, 0.52f}, {0.03f, 0.62f}});  // stock
    g.rect(0.26f, 0.37f, 0.52f, 0.49f, 0.02f);                                 // receiver
    g.rect(0.52f, 0.4f, 0.99f, 0.44f, 0.0f);                                   // long barrel
    g.rect(0.94f, 0.38f, 0.99f, 0.46f, 0.0f);                                  // muzzle brake
    g.part(0.3f, 0.17f, 0.56f, 0.27f, 0.03f);                                  // scope tube
    g.part(0.25f, 0.14f, 0.32f, 0.3f, 0.02f);                                  // eyepiece
    g.part(0.54f, 0.12f, 0.62f, 0.32f, 0.02f);                                 // objective bell
    // The mounts bridge the gap between the tube, ending at 0.27, and the receiver, starting at
    // 0.37; they overlap each by 0.01 so no seam shows.
    g.rect(0.36f, 0.26f, 0.39f, 0.38f, 0.0f);                                  // mounts
    g.rect(0.48f, 0.26f, 0.51f, 0.38f, 0.0f);
    g.stroke(0.38f, 0.48f, 0.35f, 0.58f, 0.035f);  // bolt handle
    // The knob is centred 0.02 below the handle's end, and its radius of 0.05 covers that end.
    disc(g.d, g.b.at(0.35f, 0.6f), 0.05f * g.b.h, g.body);
    g.part(0.42f, 0.48f, 0.48f, 0.6f, 0.02f);  // magazine
    g.guard(0.3f, 0.48f, 0.38f, 0.6f);
}

// Walks back over the digits at the end of the name, so "gun_3" and "gun_badge_3" both give 3.
int trailingNumber(std::string_view name) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    int n = 0;
    // The result needs no check: from_chars leaves n alone when there are no digits or the number
    // overflows, so such names give 0, the pistol.
    std::from_chars(name.data() + start, name.data() + name.size(), n);
    return n;
}

}  // namespace

void gunSilhouette(engine::DrawList& d, Box b, int index, engine::Color base, float px) {
    const Gun g{d, b, base, scaled(base, 0.8f), scaled(base, 0.42f), px};
    // Clamping lets every index draw something: -1 becomes the pistol, and 9 becomes 5, which
    // lands in the default case.
    switch (std::clamp(index, 0, 5)) {
        case 0:
            pistol(g);
            break;
        case 1:
            magnum(g);
            break;
        case 2:
            smg(g);
            break;
        case 3:
            assaultRifle(g);
            break;
        case 4:
            machineGun(g);
            break;
        default:
            sniper(g);
            break;
    }
}

// Dereferences the draw list, so it must not be null; GameArt::paintSprite checks that before
// calling. Fitting to 2.6 : 1 keeps the gun's proportions in an image of another shape.
void gun(const SpriteCanvas& c) {
    gunSilhouette(*c.draw, boxOf(c).fit(2.6f), trailingNumber(c.name), toned(c, engine::palette::rgb(200, 206, 198)),
                  c.scale);
}

void gunBadge(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    // Half the height turns the short ends into half circles, which makes the pill.
    const float rounding = 0.5f * b.h;
    // Spelled out in full because the plain name would find this namespace's own card, which takes
    // a canvas.
    engine::paint::card(d, b.min(), b.max(), alpha(toned(c, pal::kSlateRaised), 0.9f), {0, 0, 0, 0}, rounding, c.scale);
    // The rim takes only the tint's alpha, so it fades with the badge but stays olive whatever the
    // tint's colour.
    d.strokeRect(b.min(), b.max(), c32(alpha(pal::kOlive, c.tint.a)), rounding, engine::kCornersAll,
                 std::max(1.5f, 2.5f * c.scale));
    // The silhouette at the left end, clear of the centred name.
    const float gh = 0.62f * b.h, gw = std::min(2.4f * gh, 0.3f * b.w);
    // The 0.19 offset centres the slot vertically: (1 - 0.62) / 2. In a badge 400 by 100, gh is 62
    // and gw is min(148.8, 120) = 120, so the slot spans 45 to 165 from the left.
    const Box slot{{b.o.x + 0.45f * b.h, b.o.y + 0.19f * b.h}, gw, gh};
    gunSilhouette(d, slot.fit(2.6f), trailingNumber(c.name), alpha(pal::kText, c.tint.a), c.scale);
}

}  // namespace art::sprites
