// ad_cards.cpp: the simulated ad service's adverts on screen.
#include "platform/backend/sdl/ad_cards.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/engine/palette.h"

namespace sdl {
namespace {

namespace palette = engine::palette;

// Paints banners and the full-screen advert card into an ImGui draw list and turns SDL events into
// calls on AdCardState, which decides what a press means. Each frame, draw() hands the current
// canvas to that state, then reads back the banners and the card status to paint; events arriving
// between frames are tested against the canvas stored there. The drawing methods change no advert:
// closing happens only through handle(). Sizes derive from the banner's height or the card's
// scale, so the pictures keep their proportions at any resolution.
constexpr float kPi = 3.14159265f;

// The extra alpha multiplies the colour's own: an opaque colour at 0.5 gives lround(127.5) = 128.
// Clamping comes first because IM_COL32 packs each channel into eight bits, and a value above 255
// would spill into its neighbour.
ImU32 col(engine::Color c, float alpha = 1.0f) {
    auto channel = [](float v) { return static_cast<int>(std::lround(engine::clamp01(v) * 255.0f)); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

ImVec2 v(float x, float y) { return {x, y}; }
ImVec2 topLeft(const engine::Rect& r) { return {r.x, r.y}; }
ImVec2 bottomRight(const engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }

ImVec2 textSize(ImFont* font, float size, const std::string& text) {
    // The huge maximum width and the wrap width of 0 make ImGui measure the string unwrapped and
    // uncut, at the given size instead of the font's own.
    return font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
}

void text(ImDrawList& draw, ImFont* font, float size, ImVec2 at, ImU32 colour, const std::string& s) {
    draw.AddText(font, size, at, colour, s.c_str());
}

// Text centred on a point.
void textCentred(ImDrawList& draw, ImFont* font, float size, ImVec2 centre, ImU32 colour, const std::string& s) {
    const ImVec2 extent = textSize(font, size, s);
    text(draw, font, size, v(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour, s);
}

// The small label every network puts on its adverts.
float adBadge(ImDrawList& draw, ImFont* font, float height, ImVec2 at) {
    const float size = height * 0.72f;
    // The text gets 0.3 of the height as padding on each side, 12 pixels each for a badge 40 high.
    // The width is returned because it depends on the font, and callers place the network's name
    // after it.
    const float width = textSize(font, size, "AD").x + height * 0.6f;
    draw.AddRectFilled(at, v(at.x + width, at.y + height), col(palette::kAccent), height * 0.2f);
    textCentred(draw, font, size, v(at.x + width * 0.5f, at.y + height * 0.5f), col(palette::kTextOnAccent), "AD");
    return width;
}

// A five-pointed star: a fan of triangles from its centre, which keeps the concave outline.
void star(ImDrawList& draw, ImVec2 centre, float radius, ImU32 colour) {
    std::array<ImVec2, 10> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        // Starts at the top, as y grows downwards, and goes clockwise in steps of 36 degrees. Even
        // points are tips and odd ones notches: a radius of 22 puts the notches 9.9 from the
        // centre.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        points[i] = v(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        draw.AddTriangleFilled(centre, points[i], points[(i + 1) % points.size()], colour);
}

// The advertised game's mascot: a flat tank, `length` long, facing right, treads on `ground`.
void tank(ImDrawList& draw, float x, float ground, float length, engine::Color body) {
    // All heights are multiples of h, counted up from the ground. A length of 100 gives h = 22,
    // the tread top 12.1 above the ground, the hull top 24.2 and the turret top 37.4. The barrel
    // ends at 1.12 lengths, so the drawing reaches past x + length.
    const float h = length * 0.22f;
    const float treadTop = ground - h * 0.55f;
    draw.AddRectFilled(v(x, treadTop), v(x + length, ground), col(palette::kBackdrop), h * 0.27f);
    for (int i = 0; i < 5; ++i) {
        const float cx = x + length * (0.12f + 0.19f * static_cast<float>(i));
        draw.AddCircleFilled(v(cx, ground - h * 0.27f), h * 0.19f, col(palette::kSlateLine));
    }
    const float hullTop = treadTop - h * 0.55f;
    draw.AddQuadFilled(v(x + length * 0.04f, treadTop), v(x + length * 0.1f, hullTop), v(x + length * 0.9f, hullTop),
                       v(x + length * 0.98f, treadTop), col(body));
    const float turretTop = hullTop - h * 0.6f;
    draw.AddRectFilled(v(x + length * 0.3f, turretTop), v(x + length * 0.68f, hullTop + 1), col(body), h * 0.25f,
                       ImDrawFlags_RoundCornersTop);
    draw.AddLine(v(x + length * 0.62f, turretTop + h * 0.3f), v(x + length * 1.12f, turretTop + h * 0.22f), col(body),
                 h * 0.16f);
    draw.AddRectFilled(v(x + length * 0.38f, turretTop + h * 0.14f), v(x + length * 0.5f, turretTop + h * 0.3f),
                       col(palette::kAccent), h * 0.05f);
}

// Rolling dunes along the bottom of a picture.
void hills(ImDrawList& draw, const engine::Rect& area, float ground, float shift, engine::Color colour) {
    // Strips side by side: anti-aliased edges would show every seam as a faint line.
    const ImDrawListFlags flags = draw.Flags;
    // Cleared only for these strips; the caller's flags are put back after the loop, since
    // everything drawn later shares this draw list.
    draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    const int steps = 32;
    for (int i = 0; i < steps; ++i) {
        const float x0 = area.x + area.width * static_cast<float>(i) / steps;
        const float x1 = area.x + area.width * static_cast<float>(i + 1) / steps;
        // The crest lies between 0.01 of the area's height below `ground` and 0.09 above it.
        // Neighbouring strips compute the same height at their shared edge, so the outline has no
        // steps. A growing shift moves the dunes left, the two waves at different speeds, so the
        // outline also changes shape. The area's width must not be zero.
        auto height = [&](float x) {
            const float t = (x - area.x) / area.width * 2 * kPi;
            return ground -
                   area.height * (0.04f + 0.03f * std::sin(t * 1.5f + shift) + 0.02f * std::sin(t * 3.7f + shift));
        };
        draw.AddQuadFilled(v(x0, height(x0)), v(x1, height(x1)), v(x1, area.y + area.height),
                           v(x0, area.y + area.height), col(colour));
    }
    draw.Flags = flags;
}

}  // namespace

// The state keeps a reference to the service, so the service has to outlive this object.
AdCards::AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input)
    : renderer_(renderer), input_(input), state_(service) {}

ImFont* AdCards::font(engine::FontRole role) const {
    // A role without a font of its own falls back to ImGui's current font, so the callers can use
    // the result without a test. The fallback needs a live ImGui context.
    ImFont* f = renderer_.font(role);
    return f ? f : ImGui::GetFont();
}

// True means the event is taken by an advert. Under a card that covers the wheel and the other
// mouse buttons too, though those do nothing to it; over a mere banner they pass through.
bool AdCards::handle(const SDL_Event& e) {
    // The mouse needs no id of its own: the `finger` flag keeps it apart from a finger whose SDL
    // id happens to be 0.
    const PointerId mouse{false, 0};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return modal();
            const engine::Vec2 at = input_.toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return e.type == SDL_MOUSEBUTTONDOWN ? state_.pointerDown(mouse, at) : state_.pointerUp(mouse, at);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return modal();
            return state_.pointerMove(mouse,
                                      input_.toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        case SDL_MOUSEWHEEL:
            return modal();
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window; the canvas drawn is the whole of it.
            const engine::CanvasScale& c = state_.canvas();
            // size times scale is the canvas in pixels: with a width of 1920 units at scale 2, a
            // finger at 0.5 lands on pixel 1920 of 3840.
            const engine::Vec2 at{e.tfinger.x * c.size.x * c.scale, e.tfinger.y * c.size.y * c.scale};
            const PointerId finger{true, static_cast<std::int64_t>(e.tfinger.fingerId)};
            if (e.type == SDL_FINGERDOWN) return state_.pointerDown(finger, at);
            if (e.type == SDL_FINGERMOTION) return state_.pointerMove(finger, at);
            return state_.pointerUp(finger, at);
        }
        case SDL_KEYDOWN:
            // Other keys are not taken, even while a card is up.
            if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
            // Key repeats are swallowed under a card but never act, so Escape held down from
            // before the close delay ran out does not close the advert; it takes a fresh press.
            return e.key.repeat ? modal() : state_.back();
        default:
            return false;
    }
}

void AdCards::draw(const engine::CanvasScale& canvas, ImDrawList& draw, double unscaledDt) {
    // A NaN added once would stay in the sum for good, so odd frame times are skipped. This clock
    // only drives the install button's pulse; the countdown and the video follow the service's
    // seconds.
    if (std::isfinite(unscaledDt) && unscaledDt > 0) clock_ += unscaledDt;
    // Has to come before banners() and drawCard(), which take their geometry from the stored
    // canvas.
    state_.setCanvas(canvas);
    state_.sync();
    // Banners go first, so that the card and its scrim lie over them.
    for (const ShownBanner& banner : state_.banners()) drawBanner(banner, draw);
    if (auto status = state_.status()) drawCard(*status, draw);
}

void AdCards::drawBanner(const ShownBanner& banner, ImDrawList& draw) const {
    const engine::Rect& r = banner.rect;
    const float h = r.height;
    // One pixel at least, so the outline does not fade away on a small banner; a height of 100
    // gives 2.
    const float border = std::max(1.0f, h / 50.0f);
    draw.AddRectFilled(topLeft(r), bottomRight(r), col(palette::kText));
    draw.AddRect(topLeft(r), bottomRight(r), col(palette::kSlateLine), 0, 0, border);

    const float pad = h * 0.2f;
    const float badgeHeight = h * 0.38f;
    const float badgeWidth =
        adBadge(draw, font(engine::FontRole::Title), badgeHeight, v(r.x + pad, r.y + (h - badgeHeight) * 0.5f));
    const float textX = r.x + pad * 2 + badgeWidth;
    const float nameSize = h * 0.38f;
    const float captionSize = h * 0.26f;
    // Centres the two text lines as one block: with a height of 100 they take 38 + 26 = 64, which
    // leaves 18 above and below.
    const float top = r.y + (h - nameSize - captionSize) * 0.5f;
    text(draw, font(engine::FontRole::Title), nameSize, v(textX, top), col(palette::kSlate),
         std::string(networkDisplayName(banner.network)));
    text(draw, font(engine::FontRole::Body), captionSize, v(textX, top + nameSize), col(palette::kSlateLine),
         bannerCaption(banner.state.size, state_.canvas()));

    // The call to action every banner ends with; a picture only, like the rest of it.
    ImFont* title = font(engine::FontRole::Title);
    const float openSize = h * 0.34f;
    const float openWidth = textSize(title, openSize, "OPEN").x + h * 0.6f;
    const float openHeight = h * 0.5f;
    const ImVec2 openAt{r.x + r.width - pad - openWidth, r.y + (h - openHeight) * 0.5f};
    // The button is left out unless it starts more than four banner heights right of the text's
    // start, room set aside for the name and caption. At a height of 50 that is 200 pixels.
    if (openAt.x > textX + h * 4) {
        draw.AddRectFilled(openAt, v(openAt.x + openWidth, openAt.y + openHeight), col(palette::kOlive),
                           openHeight * 0.5f);
        textCentred(draw, title, openSize, v(openAt.x + openWidth * 0.5f, openAt.y + openHeight * 0.5f),
                    col(palette::kText), "OPEN");
    }
}

void AdCards::drawCard(const CardStatus& status, ImDrawList& draw) const {
    const CardLayout l = cardLayout(state_.canvas());
    const float s = l.scale;
    const float rounding = 24 * s;
    draw.AddRectFilled(topLeft(l.screen), bottomRight(l.screen), col(palette::kScrim));
    draw.AddRectFilled(topLeft(l.card), bottomRight(l.card), col(palette::kSlate), rounding);
    // Only the top corners are rounded, to follow the card's; the lower edge stays straight where
    // the media area begins.
    draw.AddRectFilled(topLeft(l.header), bottomRight(l.header), col(palette::kSlateRaised), rounding,
                       ImDrawFlags_RoundCornersTop);
    draw.AddLine(v(l.header.x, l.header.y + l.header.height),
                 v(l.header.x + l.header.width, l.header.y + l.header.height), col(palette::kSlateLine),
                 std::max(1.0f, 2 * s));

    // Header: the badge, the network, what this is.
    const float badgeHeight = 40 * s;
    const float pad = 32 * s;
    const float midY = l.header.y + l.header.height * 0.5f;
    const float badgeWidth =
        adBadge(draw, font(engine::FontRole::Title), badgeHeight, v(l.header.x + pad, midY - badgeHeight * 0.5f));
    ImFont* title = font(engine::FontRole::Title);
    ImFont* body = font(engine::FontRole::Body);
    const std::string network(networkDisplayName(status.network));
    const float nameSize = 48 * s;
    const float nameX = l.header.x + pad + badgeWidth + 20 * s;
    // Measured rather than assumed, since the name's width sets where the label after it starts
    // and its height centres it on the header's middle line.
    const ImVec2 nameExtent = textSize(title, nameSize, network);
    text(draw, title, nameSize, v(nameX, midY - nameExtent.y * 0.5f), col(palette::kText), network);
    const std::string what = status.kind == ads::AdKind::Rewarded ? "Rewarded video" : "Advertisement";
    const float whatSize = 30 * s;
    const ImVec2 whatExtent = textSize(body, whatSize, what);
    text(draw, body, whatSize, v(nameX + nameExtent.x + 24 * s, midY - whatExtent.y * 0.5f), col(palette::kTextMuted),
         what);

    if (status.kind == ads::AdKind::Interstitial) {
        drawInterstitialMedia(l, draw);
    } else {
        drawVideoMedia(status, l, draw);
    }
    drawClose(status, l, draw);
    // Comes last, so the header and media fills cannot cover the card's outline.
    draw.AddRect(topLeft(l.card), bottomRight(l.card), col(palette::kSlateLine), rounding, 0, std::max(1.0f, 2 * s));
}

void AdCards::drawInterstitialMedia(const CardLayout& l, ImDrawList& draw) const {
    const float s = l.scale;
    const float pad = 32 * s;
    const engine::Rect m{l.media.x + pad, l.media.y + pad, l.media.width - 2 * pad, l.media.height - 2 * pad};
    ImFont* title = font(engine::FontRole::Title);
    ImFont* body = font(engine::FontRole::Body);

    // The picture, left: a tank on the dunes at sunset.
    const engine::Rect pic{m.x, m.y, m.width * 0.52f, m.height};
    // Everything up to PopClipRect is cut to the picture. `true` intersects it with the clip
    // already in force, and the push and pop must stay paired on this draw list.
    draw.PushClipRect(topLeft(pic), bottomRight(pic), true);
    // The four colours run clockwise from the top-left corner, so equal pairs make a vertical
    // fade.
    draw.AddRectFilledMultiColor(topLeft(pic), bottomRight(pic), col(palette::kSlateRaised), col(palette::kSlateRaised),
                                 col(palette::kAccentDark), col(palette::kAccentDark));
    const float ground = pic.y + pic.height * 0.8f;
    draw.AddCircleFilled(v(pic.x + pic.width * 0.74f, pic.y + pic.height * 0.42f), pic.height * 0.16f,
                         col(palette::kCoin, 0.9f));
    hills(draw, pic, ground + pic.height * 0.04f, 1.3f, palette::kOlive);
    tank(draw, pic.x + pic.width * 0.16f, ground + pic.height * 0.02f, pic.width * 0.56f, palette::kOliveLight);
    // Drawn after the tank to stand in front of it. Its crest stays between 0.87 and 0.97 of the
    // picture's height while the treads end at 0.82, so it does not bury them.
    hills(draw, pic, ground + pic.height * 0.16f, 0.2f, palette::kSlate);
    draw.PopClipRect();
    draw.AddRect(topLeft(pic), bottomRight(pic), col(palette::kSlateLine), 0, 0, std::max(1.0f, 2 * s));

    // The pitch, right: name, line, rating, install.
    const float x = pic.x + pic.width + 56 * s;
    const float right = m.x + m.width;
    // y runs down the column as the top of the next item, so changing one step moves everything
    // below it except the button, which is placed from the bottom edge.
    float y = m.y + 40 * s;
    text(draw, title, 104 * s, v(x, y), col(palette::kText), "TANK");
    y += 100 * s;
    text(draw, title, 104 * s, v(x, y), col(palette::kAccent), "LEGENDS");
    y += 130 * s;
    text(draw, body, 36 * s, v(x, y), col(palette::kTextMuted), "Lead your armour to victory.");
    y += 48 * s;
    text(draw, body, 36 * s, v(x, y), col(palette::kTextMuted), "Free to play.");
    y += 84 * s;
    const float starRadius = 22 * s;
    for (int i = 0; i < 5; ++i)
        star(draw, v(x + starRadius + static_cast<float>(i) * starRadius * 2.4f, y + starRadius), starRadius,
             col(palette::kCoin));
    // The last star ends at 4 * 2.4 + 2 = 11.6 radii, so 12.6 leaves a gap of one radius before
    // the figure.
    text(draw, body, 34 * s, v(x + starRadius * 12.6f, y + starRadius - 18 * s), col(palette::kText), "4.8");

    // The install button breathes, as store adverts' buttons do; it is only a picture here.
    const float pulse = 1.0f + 0.03f * static_cast<float>(std::sin(clock_ * 2 * kPi / 1.2));
    const float bw = std::min(right - x, 440 * s) * pulse;
    const float bh = 112 * s * pulse;
    // Uses the width without the pulse, so the button swells evenly about a fixed point. At scale
    // 1 with room to spare, its width swings between 426.8 and 453.2 around 440.
    const ImVec2 centre{x + std::min(right - x, 440 * s) * 0.5f, m.y + m.height - 56 * s - 20 * s};
    // The same shape in a darker colour, 8 reference pixels lower, shows as an edge under the
    // button; it has to be drawn before the face.
    draw.AddRectFilled(v(centre.x - bw / 2, centre.y - bh / 2 + 8 * s), v(centre.x + bw / 2, centre.y + bh / 2 + 8 * s),
                       col(palette::kAccentDark), bh * 0.5f);
    draw.AddRectFilled(v(centre.x - bw / 2, centre.y - bh / 2), v(centre.x + bw / 2, centre.y + bh / 2),
                       col(palette::kAccent), bh * 0.5f);
    textCentred(draw, title, 56 * s * pulse, centre, col(palette::kTextOnAccent), "INSTALL");
}

void AdCards::drawVideoMedia(const CardStatus& status, const CardLayout& l, ImDrawList& draw) const {
    const float s = l.scale;
    const float pad = 32 * s;
    const engine::Rect m{l.media.x + pad, l.media.y + pad, l.media.width - 2 * pad, l.media.height - 2 * pad};
    ImFont* title = font(engine::FontRole::Title);
    ImFont* body = font(engine::FontRole::Body);
    const float barHeight = 14 * s;
    // Leaves the bar's height plus a gap of 20 reference pixels below the video.
    const engine::Rect frame{m.x, m.y, m.width, m.height - barHeight - 20 * s};

    // The video: a tank crossing the dunes while the scenery scrolls, on the advert's own clock.
    const float t = static_cast<float>(status.seconds);
    draw.PushClipRect(topLeft(frame), bottomRight(frame), true);
    draw.AddRectFilledMultiColor(topLeft(frame), bottomRight(frame), col(palette::kBackdrop), col(palette::kBackdrop),
                                 col(palette::kSlateRaised), col(palette::kSlateRaised));
    const float ground = frame.y + frame.height * 0.78f;
    draw.AddCircleFilled(v(frame.x + frame.width * 0.8f, frame.y + frame.height * 0.3f), frame.height * 0.1f,
                         col(palette::kText, 0.85f));
    // The far dunes shift at 0.4 per second and the near ones, drawn after the tank, at 1.1; the
    // difference gives the picture its depth.
    hills(draw, frame, ground + frame.height * 0.02f, t * 0.4f, palette::kOlive);
    const float length = frame.height * 0.62f;
    // The extra 1.2 lengths let the hull start wholly left of the frame and finish 0.2 lengths
    // beyond its right edge. Halfway through, at 2.5 s, its left end is at half the frame's width
    // less 0.4 lengths. After 5 s fmod starts the crossing again, beneath the end card.
    const float travel = frame.width + length * 1.2f;
    const float tankX = frame.x - length + std::fmod(t / static_cast<float>(kRewardedVideoLength), 1.0f) * travel;
    tank(draw, tankX, ground, length, palette::kOliveLight);
    // A muzzle flash every second and a half.
    if (std::fmod(t, 1.5f) < 0.12f)
        draw.AddCircleFilled(v(tankX + length * 1.18f, ground - length * 0.37f), length * 0.08f, col(palette::kCoin));
    hills(draw, frame, ground + frame.height * 0.14f, t * 1.1f, palette::kBackdrop);
    draw.PopClipRect();

    if (!status.rewardEarned) {
        // The countdown, in a pill at the top-left of the video.
        const std::string note = "Reward in " + std::to_string(status.countdown);
        const float noteSize = 40 * s;
        const ImVec2 extent = textSize(title, noteSize, note);
        const ImVec2 pillAt{frame.x + 24 * s, frame.y + 24 * s};
        // The text plus 24 reference pixels on either side and 10 above and below; the offsets
        // where the note is drawn have to match. Half the pill's height as radius makes its ends
        // semicircles.
        const ImVec2 pillEnd{pillAt.x + extent.x + 48 * s, pillAt.y + extent.y + 20 * s};
        const float round = (pillEnd.y - pillAt.y) * 0.5f;
        draw.AddRectFilled(pillAt, pillEnd, col(palette::kSlateRaised, 0.9f), round);
        draw.AddRect(pillAt, pillEnd, col(palette::kAccent), round, 0, std::max(1.0f, 2 * s));
        text(draw, title, noteSize, v(pillAt.x + 24 * s, pillAt.y + 10 * s), col(palette::kText), note);
    } else {
        // The end card: the reward is there, the close button collects it.
        draw.AddRectFilled(topLeft(frame), bottomRight(frame), col(palette::kScrim));
        const ImVec2 centre{frame.x + frame.width * 0.5f, frame.y + frame.height * 0.5f};
        draw.AddCircleFilled(v(centre.x, centre.y - 110 * s), 64 * s, col(palette::kSuccess));
        // Seen from the disc's centre, the tick runs from (-30, 0) through (-6, 26) to (34, -26)
        // in reference pixels, within the radius of 64. Disc and tick share the offset of 110, so
        // they have to be moved together.
        draw.AddLine(v(centre.x - 30 * s, centre.y - 110 * s), v(centre.x - 6 * s, centre.y - 84 * s),
                     col(palette::kText), 12 * s);
        draw.AddLine(v(centre.x - 6 * s, centre.y - 84 * s), v(centre.x + 34 * s, centre.y - 136 * s),
                     col(palette::kText), 12 * s);
        textCentred(draw, title, 88 * s, v(centre.x, centre.y + 20 * s), col(palette::kText), "REWARD EARNED");
        textCentred(draw, body, 36 * s, v(centre.x, centre.y + 100 * s), col(palette::kTextMuted),
                    "Close the video to collect it");
    }

    const engine::Rect bar{m.x, m.y + m.height - barHeight, m.width, barHeight};
    draw.AddRectFilled(topLeft(bar), bottomRight(bar), col(palette::kSlateLine), barHeight * 0.5f);
    // Never narrower than the bar is high, so the rounded ends keep their shape and a sliver shows
    // from the start: on a bar 1536 by 14, progress 0.005 would give 7.68 and is drawn as 14,
    // while 0.5 gives 768.
    draw.AddRectFilled(topLeft(bar), v(bar.x + std::max(barHeight, bar.width * status.progress), bar.y + bar.height),
                       col(status.rewardEarned ? palette::kSuccess : palette::kAccent), barHeight * 0.5f);
}

void AdCards::drawClose(const CardStatus& status, const CardLayout& l, ImDrawList& draw) const {
    const ImVec2 centre{l.close.x + l.close.width * 0.5f, l.close.y + l.close.height * 0.5f};
    const float radius = l.close.width * 0.5f;
    const float line = std::max(1.5f, 6 * l.scale);
    // Only an interstitial still in its delay gets here, as status() makes a rewarded video
    // closable throughout.
    if (!status.closable) {
        // The close button is on its way: a ring that fills up around the seconds left.
        draw.AddCircle(centre, radius - line * 0.5f, col(palette::kSlateLine), 0, line);
        // Starts at twelve o'clock and runs clockwise: progress 0.25 ends at angle 0, three
        // o'clock. The radius gives up half the line's width so the ring's outer edge meets the
        // button's. PathStroke draws the collected points and empties the path for the next shape.
        draw.PathArcTo(centre, radius - line * 0.5f, -kPi / 2, -kPi / 2 + 2 * kPi * status.progress);
        draw.PathStroke(col(palette::kTextMuted), 0, line);
        textCentred(draw, font(engine::FontRole::Figure), radius * 1.1f, centre, col(palette::kTextMuted),
                    std::to_string(status.countdown));
        return;
    }
    // Stays true while the pointer that pressed is down, even if it has slid off the button; the
    // position is tested again only on release.
    const bool held = state_.closeHeld();
    const engine::Color fill = status.rewardEarned ? palette::kSuccess : palette::kSlateLine;
    draw.AddCircleFilled(centre, held ? radius * 0.92f : radius, col(held ? palette::kSlate : fill));
    draw.AddCircle(centre, radius, col(palette::kText, 0.5f), 0, std::max(1.0f, 2 * l.scale));
    // Each arm ends about 0.54 of the radius from the centre, so the cross also fits the disc when
    // it shrinks to 0.92 while held.
    const float arm = radius * 0.38f;
    draw.AddLine(v(centre.x - arm, centre.y - arm), v(centre.x + arm, centre.y + arm), col(palette::kText), line);
    draw.AddLine(v(centre.x - arm, centre.y + arm), v(centre.x + arm, centre.y - arm), col(palette::kText), line);
}

}  // namespace sdl
