// scene_kit.cpp
#include "scenes/scene_kit.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/scene_fields.h"
#include "presentation/gradient.h"

namespace scenes::kit {
namespace {

namespace palette = engine::palette;

// Clamps before scaling, because a channel above 1 would not fit a byte: 1.2 * 255 is 306. Halves
// round up, so 0.5 becomes 128.
engine::Color32 bytes(engine::Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The backdrop is a fixed rectangle larger than any canvas (a 21:9 phone is 2520 wide, a 4:3
// tablet 1440 high) rather than a stretched one, so its gradient spans real height.
constexpr engine::Vec2 kBackdropSize{3000, 1500};
constexpr engine::Color kBackdropTop = palette::kSlate;
constexpr engine::Color kBackdropBottom = palette::rgb(36, 30, 22);  // the accent, barely there

}  // namespace

// Overflow keeps its default, so a heading too long for its size shrinks and does not wrap.
LabelStyle titleStyle(engine::Vec2 size, engine::Color color) {
    LabelStyle s;
    s.role = engine::FontRole::Title;
    s.color = color;
    s.size = size;
    s.shadow = true;
    return s;
}

LabelStyle figureStyle(engine::Vec2 size, engine::Color color) {
    LabelStyle s;
    s.role = engine::FontRole::Figure;
    s.color = color;
    s.size = size;
    return s;
}

// Shares the title font with headings; the muted colour and the missing shadow set it apart.
LabelStyle captionStyle(engine::Vec2 size, engine::TextAlign align) {
    LabelStyle s;
    s.role = engine::FontRole::Title;
    s.color = palette::kTextMuted;
    s.align = align;
    s.size = size;
    return s;
}

// The role stays Body. WrapShrink replaces the default Shrink, so give a size tall enough for
// several lines.
LabelStyle sentenceStyle(engine::Vec2 size, engine::Color color) {
    LabelStyle s;
    s.color = color;
    s.overflow = engine::TextOverflow::WrapShrink;
    s.size = size;
    return s;
}

// The common base of cards, labels, icons and buttons. It sets only position and size and leaves
// the anchors as createUi made them; pin or pinUnderBanner can move them afterwards.
engine::GameObject& uiObject(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size) {
    engine::GameObject& o = scene.createUi(std::move(name), parent);
    o.rect()->anchoredPosition = {pos.x, pos.y, 0};
    o.rect()->size = size;
    return o;
}

engine::GameObject& canvas(engine::Scene& scene, std::string name) {
    engine::GameObject& o = scene.createUi(std::move(name), nullptr);
    o.rect()->stretch();
    return o;
}

// Like canvas it stretches over its parent, so a panel directly under a canvas fills the screen
// and children pinned to its corners land in the screen's corners.
engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject* parent, bool shown) {
    engine::GameObject& o = scene.createUi(std::move(name), parent);
    o.rect()->stretch();
    o.setActive(shown);
    return o;
}

engine::GameObject& modal(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 cardSize,
                          bool shown) {
    // Built first because the next line moves name away.
    const std::string cardName = name + "Card";
    engine::GameObject& o = panel(scene, std::move(name), parent, shown);
    auto& scrim = o.addComponent<engine::Image>();
    scrim.color = palette::kScrim;
    scrim.raycastTarget = true;
    // card() switches raycastTarget off for decoration, so it is switched on again below and the
    // card itself takes the clicks that land on it. The empty position leaves it at the centre.
    engine::Image& c = card(scene, cardName, &o, {}, cardSize, palette::kSlate, kModalRadius);
    c.raycastTarget = true;
    // The panel is returned, not the card, so hiding the result hides scrim, card and content
    // together. Content added later is a sibling of the card.
    return o;
}

std::string indexed(std::string_view field, std::size_t i) { return engine::indexedName(field, i); }

// Only anchors above 0.75 flip the sign. With inset {40, 40}, {1, 1} gives {-40, -40} and {0, 0}
// gives {40, 40}; a middle anchor of 0.5 is not flipped, so there a positive inset moves right or
// up.
void pin(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 inset) {
    engine::RectTransform& r = *object.rect();
    r.anchorTo(anchor);
    // Inwards from a right or top edge is towards smaller coordinates.
    auto inwards = [](float a, float v) { return a > 0.75f ? -v : v; };
    r.anchoredPosition = {inwards(anchor.x, inset.x), inwards(anchor.y, inset.y), 0};
}

// The anchor is a share of the parent's height, so the parent has to fill the screen. With a
// parent 1080 high the object's top edge lies 113.4 + 12 = 125.4 pixels down. The pivot at the top
// makes a taller object grow downwards, away from the banner.
void pinUnderBanner(engine::GameObject& object, float anchorX, float insetX) {
    engine::RectTransform& r = *object.rect();
    r.anchorMin = r.anchorMax = {anchorX, 1 - kBannerShare};
    r.pivot = {anchorX, 1};
    r.anchoredPosition = {anchorX > 0.75f ? -insetX : insetX, -kBannerGap, 0};
}

// Callers that need the graphic to take clicks, as modal does, turn raycastTarget back on. An
// empty sprite name leaves the image's sprite untouched, so the plain rounded rectangle is drawn.
engine::Image& card(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, engine::Color color, float cornerRadius, std::string_view sprite) {
    auto& image = uiObject(scene, std::move(name), parent, pos, size).addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = false;
    if (!sprite.empty()) image.sprite = engine::Texture{std::string(sprite), 64, 64};
    return image;
}

// Built as a card with square corners, which also keeps it from taking clicks. The gradient
// component sits on the same object as the image.
engine::Image& backdrop(engine::Scene& scene, std::string name, engine::GameObject* parent) {
    engine::Image& image = card(scene, std::move(name), parent, {}, kBackdropSize, palette::kBackdrop, 0);
    auto& gradient = image.gameObject().addComponent<presentation::Gradient>();
    gradient.GradientType = presentation::Gradient::Type::Vertical;
    gradient.StartColor = bytes(kBackdropTop);
    gradient.EndColor = bytes(kBackdropBottom);
    return image;
}

// Uses the default LabelStyle, so the text gets a centred 600 x 80 rectangle.
engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos, int fontSize) {
    return label(scene, std::move(name), parent, std::move(text), pos, fontSize, LabelStyle{});
}

// The size of the style goes to the rectangle and the rest to the text. The shadow, when asked
// for, falls 4 pixels straight down.
engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos, int fontSize, const LabelStyle& style) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, pos, style.size);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.role = style.role;
    t.color = style.color;
    t.alignment = style.align;
    t.overflow = style.overflow;
    if (style.shadow) t.shadowOffset = {0, -4};
    return t;
}

// The font size equals the side of the square box, rounded to whole pixels.
engine::Text& icon(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string_view glyph,
                   engine::Vec2 pos, float size, engine::Color color) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, pos, {size, size});
    auto& t = o.addComponent<engine::Text>();
    t.text = std::string(glyph);
    t.fontSize = static_cast<int>(std::lround(size));
    t.role = engine::FontRole::Icon;
    t.color = color;
    return t;
}

// The icon and figure are children of the pill, so pinning the pill places all three. The returned
// label is the one to update when the amount changes; it starts at "$ 0".
engine::Text& coinCounter(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 inset,
                          float height) {
    const engine::Vec2 kPill{300, height};
    constexpr float kIcon = 48;
    constexpr float kPad = 20;
    // A radius of half the height makes the ends full half circles. The name is copied here and
    // for the icon, and moved only into the final label.
    engine::Image& pill = card(scene, name + "Pill", parent, {}, kPill, palette::kSlateRaised, kPill.y / 2);
    pin(pill.gameObject(), {1, 1}, inset);
    // Measured from the pill's centre: -150 + 20 + 24 = -106.
    const float iconX = -kPill.x / 2 + kPad + kIcon / 2;
    icon(scene, name + "Icon", &pill.gameObject(), engine::kIconCoin, {iconX, 0}, kIcon, palette::kCoin);
    // The figure starts just right of the icon and may take the rest of the pill.
    const float figureLeft = iconX + kIcon / 2 + 4;
    // The figure runs from -106 + 24 + 4 = -78 to 150 - 20 = 130, so it is 208 wide and centred at
    // 26. Left alignment keeps it beside the icon however many digits it has.
    const float figureRight = kPill.x / 2 - kPad;
    LabelStyle figure = figureStyle({figureRight - figureLeft, 60}, palette::kCoin);
    figure.align = engine::TextAlign::MiddleLeft;
    return label(scene, std::move(name), &pill.gameObject(), "$ 0", {(figureLeft + figureRight) / 2, 0}, 44, figure);
}

// Graphic, button and caption share one object, which is where setLook searches for them. An empty
// caption adds no text component at all.
engine::Button& button(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Component& target,
                       std::string operation, std::optional<int> arg, std::string caption, engine::Vec2 pos,
                       engine::Vec2 size) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, pos, size);
    auto& image = o.addComponent<engine::Image>();
    image.cornerRadius = kButtonRadius;
    auto& b = o.addComponent<engine::Button>();
    b.bind(target, std::move(operation), arg);
    if (!caption.empty()) {
        auto& t = o.addComponent<engine::Text>();
        t.text = std::move(caption);
        t.role = engine::FontRole::Title;
        // Captions fill about half the button's height; long ones shrink to its width.
        t.fontSize = static_cast<int>(std::lround(std::fmin(size.y * 0.5f, 48.0f)));
    }
    // Comes last, since the image and caption must already exist to be coloured.
    setLook(b, Look::Secondary);
    return b;
}

engine::Button& primaryButton(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Component& target, std::string operation, std::optional<int> arg,
                              std::string caption, engine::Vec2 pos, engine::Vec2 size) {
    engine::Button& b =
        button(scene, std::move(name), parent, target, std::move(operation), arg, std::move(caption), pos, size);
    // Replaces the secondary look button() has just given, and turns Enter on.
    setLook(b, Look::Primary);
    return b;
}

// May be called again at any time to change a look. A missing image or caption is skipped.
void setLook(engine::Button& button, Look look) {
    engine::GameObject& o = button.gameObject();
    engine::Color fill = palette::kOlive;
    engine::Color text = palette::kText;
    switch (look) {
        case Look::Primary:
            fill = palette::kAccent;
            text = palette::kTextOnAccent;
            break;
        case Look::Secondary:
            break;
        case Look::Quiet:
            fill = palette::kSlateLine;
            break;
        case Look::Danger:
            fill = palette::kDanger;
            break;
    }
    if (auto* image = o.getComponent<engine::Image>()) image->color = fill;
    if (auto* caption = o.getComponent<engine::Text>()) caption->color = text;
    // Assigned for every look, so a button that stops being primary also gives up Enter. Other
    // buttons are not touched: the caller keeps to one primary per panel.
    button.isDefault = look == Look::Primary;
}

// Each call makes a new clip, even for a name used before.
std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// Names must match exactly. An unlisted one falls through to Effects, so a new voice or theme has
// to be added to its list to land in the right category.
engine::SoundCategory categoryOf(std::string_view clipName) {
    static constexpr std::string_view kVoices[] = {"goodtogo", "go_go_go", "ready", "enemy_down", "all_enemies_down"};
    static constexpr std::string_view kMusic[] = {"intro_theme", "splash_theme", "menu_theme", "mission_theme"};
    for (std::string_view v : kVoices)
        if (v == clipName) return engine::SoundCategory::Voices;
    for (std::string_view m : kMusic)
        if (m == clipName) return engine::SoundCategory::Music;
    if (clipName == "battlefield_ambience") return engine::SoundCategory::Ambience;
    return engine::SoundCategory::Effects;
}

engine::AudioSource& sound(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string clipName,
                           float seconds, bool playWhenShown) {
    engine::GameObject& o = scene.create(std::move(name), parent);
    auto& s = o.addComponent<engine::AudioSource>();
    // Read before the next line moves clipName into the clip.
    s.category = categoryOf(clipName);
    s.clip = clip(std::move(clipName), seconds);
    s.playOnEnable = playWhenShown;
    return s;
}

}  // namespace scenes::kit
