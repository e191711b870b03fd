// interface_renderer.cpp: the interface models on an ImGui draw list.
#include "platform/backend/sdl/interface_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/backend/sdl/draw_edit.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/sprite_drawer.h"
#include "platform/backend/sdl/text_fit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/paint.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui_pointer.h"

namespace sdl {
namespace pal = engine::palette;
using engine::paint::alpha;
using engine::paint::mixed;
using engine::paint::times;
namespace {

// How long a press takes to sink in (and to come back), and a look change to fade.
constexpr float kPressSeconds = 0.08f;
constexpr float kTintSeconds = 0.1f;
// Labels keep this far from their rectangle's edges, so ImGui's pixel rounding cannot push a
// fitted letter outside.
constexpr float kTextPad = 1.0f;

ImVec2 minOf(const engine::Rect& r) { return {r.x, r.y}; }
ImVec2 maxOf(const engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }
// The smaller of the two axis scales, so a corner radius sized by it does not outgrow the tighter
// axis of an unevenly scaled node.
float minScale(const engine::UiNode& n) { return std::min(n.scale.x, n.scale.y); }

ImVec4 vec4(engine::Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

engine::Color32 color32(engine::Color c) {
    const auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(engine::clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The corner colours a mesh effect gave the graphic's quad (top-left, top-right, bottom-right,
// bottom-left), or none when the quad is plainly its colour.
std::optional<std::array<ImVec4, 4>> meshShade(engine::Graphic& graphic) {
    // Without a mesh effect the quad is plainly its colour; no need to build it.
    if (!graphic.gameObject().getComponent<engine::MeshEffect>()) return std::nullopt;
    const std::vector<engine::UIVertex>& mesh = graphic.rebuildMesh();
    // Four corner colours can describe a single quad and nothing else; a mesh of any other size is
    // drawn in the graphic's plain colour.
    if (mesh.size() != 4) return std::nullopt;
    const engine::Color32 plain = color32(graphic.color);
    // A mesh effect that left the colours alone counts as no shade, so the caller keeps the
    // cheaper path with the graphic's own colour as tint.
    if (std::all_of(mesh.begin(), mesh.end(), [&](const engine::UIVertex& v) { return v.color == plain; }))
        return std::nullopt;
    // The quad runs bottom-left, top-left, top-right, bottom-right (Y up).
    return std::array<ImVec4, 4>{vec4(mesh[1].color), vec4(mesh[2].color), vec4(mesh[3].color), vec4(mesh[0].color)};
}

engine::Color lerp(engine::Color a, engine::Color b, float t) { return mixed(a, b, std::clamp(t, 0.0f, 1.0f)); }

// The half-planes that keep the filled part of an image.
std::vector<std::vector<HalfPlane>> fillPieces(const engine::Image& image, ImVec2 min, ImVec2 max) {
    // A half-plane {a, b, c} keeps the points where a*x + b*y <= c. With x from 100 to 300 and f =
    // 0.25, the horizontal fill keeps x <= 150; reversed it is -x <= -250, which keeps x >= 250,
    // the right-hand quarter.
    const float f = image.fillAmount();
    const bool reversed = image.fillOrigin == 1;
    switch (image.fillMethod) {
        case engine::FillMethod::Horizontal:
            return {{reversed ? HalfPlane{-1, 0, -(max.x - f * (max.x - min.x))}
                              : HalfPlane{1, 0, min.x + f * (max.x - min.x)}}};
        // Screen Y runs down, so the plain fill grows from the bottom edge (y >= max.y - f *
        // height) and the reversed one from the top.
        case engine::FillMethod::Vertical:
            return {{reversed ? HalfPlane{0, 1, min.y + f * (max.y - min.y)}
                              : HalfPlane{0, -1, -(max.y - f * (max.y - min.y))}}};
        case engine::FillMethod::Radial360: {
            const ImVec2 centre{0.5f * (min.x + max.x), 0.5f * (min.y + max.y)};
            // The sweep is the same both ways; reversed, it starts early enough to end at 0. For f
            // = 0.25 the sector runs from 0 to 90 degrees, or from -90 to 0.
            return sectorPieces(centre, reversed ? -360.0f * f : 0.0f, 360.0f * f);
        }
        case engine::FillMethod::None:
            break;
    }
    return {};
}

// Both helpers rely on the enumerators of TextAlign being numbered row by row in threes: value 5
// gives row 1 and column 2, middle right. Reordering the enum would silently move labels.
int row(engine::TextAlign a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
int column(engine::TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

InterfaceRenderer::InterfaceRenderer(std::ostream& err, const backend::ArtSource* art)
    : InterfaceRenderer(err, FontFiles::forThisProgram(), art) {}

InterfaceRenderer::InterfaceRenderer(std::ostream& err, const FontFiles& files, const backend::ArtSource* art)
    : err_(err),
      fonts_(std::make_unique<FontLibrary>(err, files)),
      sprites_(std::make_unique<SpriteDrawer>(err, art)) {}

// Defined here, where FontLibrary and SpriteDrawer are complete types, because destroying a
// unique_ptr needs the full type.
InterfaceRenderer::~InterfaceRenderer() = default;

// The shared paint code records the shape into shapes_, which is then replayed onto the draw list.
// shapes_ is scratch space that card uses too, so it is cleared first; otherwise the previous
// shape would be drawn again.
void InterfaceRenderer::roundRect(ImDrawList& draw, ImVec2 min, ImVec2 max, engine::Color c, float rounding,
                                  std::uint8_t corners) {
    shapes_.clear();
    engine::paint::roundRect(shapes_, {min.x, min.y}, {max.x, max.y}, c, rounding, corners);
    replay_.replay(shapes_, draw);
}

void InterfaceRenderer::card(ImDrawList& draw, ImVec2 min, ImVec2 max, engine::Color fill, engine::Color rim,
                             float rounding, float px) {
    shapes_.clear();
    engine::paint::card(shapes_, {min.x, min.y}, {max.x, max.y}, fill, rim, rounding, px);
    replay_.replay(shapes_, draw);
}

bool InterfaceRenderer::prepareFonts(float canvasScale) { return fonts_->prepare(canvasScale); }

ImFont* InterfaceRenderer::font(engine::FontRole role) const { return fonts_->font(role); }

// The same product fitLabel starts from, but with the canvas scale in place of the node's own:
// size 36 at scale 0.5 with 1.2 pixels per em unit gives 21.6.
float InterfaceRenderer::pixelSize(engine::FontRole role, float fontSize, float canvasScale) const {
    return fontSize * canvasScale * fonts_->emToPixels(role);
}

// Walks the laid-out nodes once, drawing each object's graphic and then its text, while presses_
// carries the state of enclosing buttons down to their children. It also stores canvas_, which
// drawImage reads for the screen size and drawGuiCommands falls back on, so it has to run before
// them in a frame.
void InterfaceRenderer::drawInterface(engine::World& world, const engine::UiLayout& layout, ImDrawList& draw) {
    ++frame_;
    canvas_ = layout.canvas();
    // The cap of 0.1 s still completes either animation in one frame (0.1 / kTintSeconds is 1, 0.1
    // / kPressSeconds is 1.25), and a negative step counts as no time.
    const double dt = std::clamp(world.time().unscaledDeltaTime, 0.0, 0.1);
    presses_.clear();

    // Nodes must come parent first, with children directly after at a greater depth. A button at
    // depth 1 stays on presses_ for its child at depth 2 and is popped when the next node at depth
    // 1 arrives, so a sibling does not inherit its press.
    for (const engine::UiNode& node : layout.nodes()) {
        // One draw command per object, so the frame cache can tell which objects changed.
        draw.AddDrawCmd();
        while (!presses_.empty() && presses_.back().depth >= node.depth) presses_.pop_back();
        engine::GameObject& object = *node.object;
        NodeStyle style;
        // What is left on the stack belongs to enclosing buttons; this node's own press is pushed
        // later by styleButton. Two nested disabled buttons with alpha 0.5 therefore give their
        // contents 0.25.
        for (const Press& p : presses_) style.inheritedAlpha *= p.alpha;

        engine::Button* button = object.getComponent<engine::Button>();
        if (button) {
            // styleButton also pushes this button's press, so the sinking below applies to the
            // button itself as well as its children. Its result is copied field by field because
            // assigning it whole would reset the inherited alpha gathered above.
            const NodeStyle looks = styleButton(world, node, *button, dt);
            style.lookTint = looks.lookTint;
            style.ownAlpha = looks.ownAlpha;
        }
        // Taken before anything of this node is drawn, so the press transforms move its vertices
        // and no earlier ones. They are applied innermost button first: an inner button's centre
        // is in unsunk layout coordinates, which hold only until the outer button has moved the
        // drawing.
        const DrawMark mark = markOf(draw);

        engine::Image* image = object.getComponent<engine::Image>();
        if (image && !image->enabled()) image = nullptr;
        const engine::Slider* slider = object.getComponent<engine::Slider>();
        if (slider && !slider->enabled()) slider = nullptr;

        // A slider takes precedence over an image on the same object; the image is then not drawn
        // itself but lends its colour to the filled part.
        if (slider) {
            drawSlider(node, *slider, image, style.inheritedAlpha, draw);
        } else if (image) {
            engine::Color looks = style.lookTint;
            looks.a *= style.inheritedAlpha;
            // Looks the component up again because image is also null when the component is merely
            // disabled. A button whose image is switched off gets no background, while one without
            // any image gets the default one.
            drawImage(node, *image, looks, draw);
        } else if (button && !object.getComponent<engine::Image>()) {
            engine::Color tint = style.lookTint;
            tint.a *= style.inheritedAlpha;
            drawButtonBackground(node, *button, tint, draw);
        }
        // Text comes after the graphic so that it lies on top. It takes ownAlpha, which the
        // graphic does not: the graphic's tint already carries the disabled colour's alpha and
        // would fade twice.
        if (engine::Text* text = object.getComponent<engine::Text>(); text && text->enabled())
            drawText(node, *text, style.inheritedAlpha * style.ownAlpha, draw);

        // What a pressed button and its children drew sinks about the button's centre.
        for (auto it = presses_.rbegin(); it != presses_.rend(); ++it)
            if (it->scale != 1.0f)
                transformSince(draw, mark, Affine::scaleAbout({it->centreX, it->centreY}, it->scale));
    }

    // Buttons gone from the screen start afresh when they come back.
    for (auto it = buttons_.begin(); it != buttons_.end();)
        it = it->second.seen == frame_ ? std::next(it) : buttons_.erase(it);
}

// Picks the colour for the button's state, moves its stored animation one step towards it and
// pushes the resulting press onto presses_. Disabled wins over pressed and pressed over hover, and
// a disabled button does not count as pressed, so one disabled while held rises again.
InterfaceRenderer::NodeStyle InterfaceRenderer::styleButton(engine::World& world, const engine::UiNode& node,
                                                            engine::Button& button, double dt) {
    const engine::UiPointer& pointer = world.service<engine::UiPointer>();
    const engine::Button::Looks& looks = button.looks;
    const bool disabled = !button.interactable;
    const bool pressed = !disabled && pointer.isPressed(button);
    engine::Color target = looks.normal;
    if (disabled)
        target = looks.disabled;
    else if (pressed)
        target = looks.pressed;
    else if (pointer.isHovered(button))
        target = looks.hover;

    auto [it, fresh] = buttons_.try_emplace(button.serial());
    ButtonAnim& anim = it->second;
    const float step = static_cast<float>(dt);
    // A button seen for the first time starts settled in its present state, so a newly opened
    // screen does not fade in from a default colour.
    if (fresh) {
        anim.tint = target;
        anim.press = pressed ? 1.0f : 0.0f;
    } else {
        // Pointer feedback fades; a button becoming usable (or not) shows at once.
        anim.tint = disabled != anim.disabled ? target : lerp(anim.tint, target, step / kTintSeconds);
        // Moves linearly and turns back from wherever it is, so a quick tap does not jump. A frame
        // of 0.016 s moves it by 0.2, which makes five frames for the full press.
        anim.press = std::clamp(anim.press + (pressed ? 1.0f : -1.0f) * step / kPressSeconds, 0.0f, 1.0f);
    }
    // Marks the button as drawn in this frame; the sweep at the end of drawInterface erases
    // entries that lack the mark.
    anim.seen = frame_;
    // Stored after the tint step above, which compares it with the new state to notice a change of
    // usability.
    anim.disabled = disabled;

    // Eases out: fast at first, slow near the end, with 0 and 1 unchanged. Half a press gives 0.5
    // * 1.5 = 0.75, so a pressedScale of 0.9 then yields a scale of 0.925.
    const float eased = anim.press * (2.0f - anim.press);
    Press press;
    press.depth = node.depth;
    press.centreX = node.rect.center().x;
    press.centreY = node.rect.center().y;
    press.scale = 1.0f + (looks.pressedScale - 1.0f) * eased;
    // A disabled button's caption and children fade with its graphic.
    press.alpha = disabled ? looks.disabled.a : 1.0f;
    // drawInterface has already popped entries at this depth or deeper, so depths on the stack
    // stay strictly increasing.
    presses_.push_back(press);

    NodeStyle style;
    style.lookTint = anim.tint;
    style.ownAlpha = press.alpha;
    return style;
}

// Draws the sprite, or a rounded rectangle when there is none, over the whole rectangle, then
// recolours and cuts those vertices in place for a gradient and a partial fill. Working on the
// finished vertices lets both effects apply to sprites and plain shapes alike.
void InterfaceRenderer::drawImage(const engine::UiNode& node, engine::Image& image, engine::Color looks,
                                  ImDrawList& draw) {
    if (image.fillMethod != engine::FillMethod::None && image.fillAmount() <= 0) return;
    const ImVec2 min = minOf(node.rect), max = maxOf(node.rect);
    if (max.x <= min.x || max.y <= min.y) return;
    const auto shade = meshShade(image);
    // A gradient replaces the graphic's colour at the corners; the looks and alpha still apply.
    const engine::Color paint = shade ? looks : times(image.color, looks);
    if (paint.a <= 0) return;

    const DrawMark mark = markOf(draw);
    if (image.sprite.valid()) {
        SpriteCanvas canvas;
        canvas.draw = &draw;
        canvas.min = min;
        canvas.max = max;
        canvas.tint = paint;
        canvas.scale = minScale(node);
        canvas.screenMin = {0, 0};
        // The canvas size is in reference units; multiplied by the scale it gives the screen in
        // pixels, the unit of min and max.
        canvas.screenMax = {canvas_.size.x * canvas_.scale, canvas_.size.y * canvas_.scale};
        canvas.name = image.sprite.name;
        sprites_->draw(canvas);
    } else {
        roundRect(draw, min, max, paint, image.cornerRadius * minScale(node));
    }
    // The gradient is spread over the full rectangle, not the filled part, so a half-filled bar
    // shows half of the gradient instead of a squeezed copy.
    if (shade) shadeSince(draw, mark, min, max, *shade);
    // A full image needs no cut, and an empty one has already returned above.
    if (image.fillMethod != engine::FillMethod::None && image.fillAmount() < 1)
        cutSince(draw, mark, fillPieces(image, min, max));
}

// Stands in for the graphic of a button that has no image component, using the accent colour for
// the default button and olive for the others.
void InterfaceRenderer::drawButtonBackground(const engine::UiNode& node, const engine::Button& button,
                                             engine::Color tint, ImDrawList& draw) {
    SpriteCanvas canvas;
    canvas.draw = &draw;
    canvas.min = minOf(node.rect);
    canvas.max = maxOf(node.rect);
    canvas.tint = times(button.isDefault ? pal::kAccent : pal::kOlive, tint);
    canvas.scale = minScale(node);
    canvas.name = "button";
    if (canvas.max.x > canvas.min.x && canvas.max.y > canvas.min.y) sprites_->draw(canvas);
}

void InterfaceRenderer::drawSlider(const engine::UiNode& node, const engine::Slider& slider, const engine::Image* image,
                                   float alphaMul, ImDrawList& draw) {
    const ImVec2 min = minOf(node.rect), max = maxOf(node.rect);
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return;
    // Half the shorter side makes the ends of the track full semicircles.
    const float rounding = 0.5f * std::min(h, w);
    roundRect(draw, min, max, alpha(pal::kSlateLine, alphaMul), rounding);
    // A darker top edge sets the track into the surface.
    roundRect(draw, min, {max.x, min.y + 0.35f * h}, alpha(pal::kBackdrop, 0.25f * alphaMul), rounding,
              engine::kCornersTop);
    const float range = slider.maxValue() - slider.minValue();
    // When minimum and maximum coincide there is nothing to divide by, and the slider shows as
    // empty.
    const float t = range > 0 ? std::clamp((slider.value() - slider.minValue()) / range, 0.0f, 1.0f) : 0.0f;
    if (t <= 0) return;
    engine::Color fill = image ? image->color : pal::kAccent;
    fill.a *= alphaMul;
    // The fill is drawn at least as wide as the track is high, so that its rounded ends have room.
    // On a 200 by 20 track, t = 0.05 wants 10 pixels: 20 are drawn and then cut back to 10.
    const ImVec2 end{min.x + std::max(t * w, std::min(h, w)), max.y};
    // Marked after the track, so the cut below shortens the fill and its highlight but leaves the
    // track whole.
    const DrawMark mark = markOf(draw);
    roundRect(draw, min, end, fill, rounding);
    roundRect(draw, {min.x + 1, min.y + 1}, {end.x - 1, min.y + 0.45f * h}, {1, 1, 1, 0.16f * fill.a}, rounding,
              engine::kCornersTop);
    // A value too small for the rounded end is cut back to its true length.
    if (t * w < end.x - min.x) cutSince(draw, mark, {{HalfPlane{1, 0, min.x + t * w}}});
}

// Works out the size the label asks for and lets fitText fit it to the rectangle less the padding
// on both sides: a width of 100 leaves 98 for the letters.
FittedText InterfaceRenderer::fitLabel(const engine::UiNode& node, const engine::Text& text,
                                       std::string_view content) const {
    const float wanted = static_cast<float>(text.fontSize) * node.scale.y * fonts_->emToPixels(text.role);
    const engine::Rect& r = node.rect;
    return fitText(FontMeasure(*fonts_, text.role), content, wanted, r.width - 2 * kTextPad, r.height - 2 * kTextPad,
                   text.overflow);
}

void InterfaceRenderer::drawText(const engine::UiNode& node, engine::Text& text, float alphaMul, ImDrawList& draw) {
    if (text.text.empty()) return;
    engine::Color color = text.color;
    color.a *= alphaMul;
    if (color.a <= 0) return;
    std::string content = text.text;
    if (text.role == engine::FontRole::Icon) {
        const auto glyph = FontLibrary::iconGlyph(text.text);
        if (!glyph) {
            // insert reports true the first time a name is seen, so an unknown icon is logged once
            // and not on every frame.
            if (unknownIcons_.insert(text.text).second)
                err_ << "icon \"" << text.text << "\" is not one of the game's icons; not drawn\n";
            return;
        }
        // Without an icon font the icon's name, not its glyph, goes to the sprite drawer, which
        // draws a shape for it.
        if (!fonts_->hasIconFont()) {
            drawIconShape(node, text, color, draw);
            return;
        }
        content = *glyph;
    }
    const PlacedText placed = placeText(node, text, content);
    // placeText leaves the font null when the text has no ink or no font is available at the
    // fitted size.
    if (!placed.font) return;
    drawTextPasses(node, text, placed, color, alphaMul, draw);
}

void InterfaceRenderer::drawIconShape(const engine::UiNode& node, const engine::Text& text, engine::Color color,
                                      ImDrawList& draw) {
    // The icon as a generated shape, em-sized, where the glyph would sit.
    const float em = static_cast<float>(text.fontSize) * node.scale.y;
    const engine::Rect& r = node.rect;
    // Keeps the shape square and inside the rectangle: an em of 40 in a 30 by 50 rectangle gives a
    // side of 30.
    const float side = std::min({em, r.width, r.height});
    const int col = column(text.alignment), rw = row(text.alignment);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - side) / 2 : r.x + r.width - side;
    const float y = rw == 0 ? r.y : rw == 1 ? r.y + (r.height - side) / 2 : r.y + r.height - side;
    SpriteCanvas canvas;
    canvas.draw = &draw;
    canvas.min = {x, y};
    canvas.max = {x + side, y + side};
    canvas.tint = color;
    canvas.scale = node.scale.y;
    canvas.name = text.text;
    sprites_->draw(canvas);
}

// Turns a fitted label into one pen position per visible line. The font is set last, so a result
// with a null font means there is nothing to draw.
InterfaceRenderer::PlacedText InterfaceRenderer::placeText(const engine::UiNode& node, const engine::Text& text,
                                                           std::string_view content) const {
    PlacedText placed;
    placed.fit = fitLabel(node, text, content);
    if (!placed.fit.hasInk) return placed;
    const FittedText& fit = placed.fit;
    const engine::FontRole role = text.role;
    ImFont* font = fonts_->font(role, fit.pixelSize);
    if (!font) return placed;
    const engine::Rect& r = node.rect;
    const float innerW = r.width - 2 * kTextPad, innerH = r.height - 2 * kTextPad;
    const float size = fit.pixelSize;
    const float lineHeight = FontMeasure(*fonts_, role).lineHeight(size);
    const float n = static_cast<float>(fit.lines.size());

    // Lines sit on a common baseline, so captions in a row line up whatever their letters; the
    // band from the capital height to the last baseline is what is aligned. Icons align by ink.
    float bandTop = fit.top, bandBottom = fit.bottom;
    if (role != engine::FontRole::Icon) {
        // Glyph metrics are stored at the font's own size, so they are scaled to the drawn one: a
        // font built at 32 and drawn at 24 gives 0.75.
        const float k = size / font->FontSize;
        const ImFontGlyph* capital = font->FindGlyph('H');
        bandTop = capital ? capital->Y0 * k : fit.top;
        // The last baseline, measured from the top of the first line. Two lines of height 24 with
        // a scaled ascent of 18 put it at 24 + 18 = 42.
        bandBottom = (n - 1) * lineHeight + font->Ascent * k;
    }
    float y0 = 0;
    switch (row(text.alignment)) {
        case 0:
            y0 = r.y + kTextPad - bandTop;
            break;
        case 1:
            // Puts the middle of the band on the middle of the rectangle. With r.y = 100, height
            // 50 and a band from 6 to 22, y0 is 125 - 14 = 111, and the band covers 117 to 133.
            y0 = r.y + 0.5f * r.height - 0.5f * (bandTop + bandBottom);
            break;
        default:
            y0 = r.y + r.height - kTextPad - bandBottom;
            break;
    }
    // Whatever fits is kept wholly inside.
    if (fit.height() <= innerH) y0 = std::clamp(y0, r.y + kTextPad - fit.top, r.y + r.height - kTextPad - fit.bottom);

    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        const FittedLine& line = fit.lines[i];
        // A blank line gets no pen but still takes up its height, because the vertical position
        // below counts by index.
        if (line.ink.empty()) continue;
        float x = 0;
        switch (column(text.alignment)) {
            case 0:
                // Aligns the ink rather than the pen: subtracting ink.left takes out the gap
                // before the first letter, so lines starting with different letters share an edge.
                x = r.x + kTextPad - line.ink.left;
                break;
            case 1:
                x = r.x + 0.5f * r.width - 0.5f * (line.ink.left + line.ink.right);
                break;
            default:
                x = r.x + r.width - kTextPad - line.ink.right;
                break;
        }
        // A line wider than the inner width is not clamped: the lower bound would exceed the
        // upper, which std::clamp does not allow. It keeps its alignment and runs over the edge.
        if (line.ink.right - line.ink.left <= innerW)
            x = std::clamp(x, r.x + kTextPad - line.ink.left, r.x + r.width - kTextPad - line.ink.right);
        placed.pens.push_back({{x, y0 + lineHeight * static_cast<float>(i)}, line.text});
    }
    placed.font = font;
    return placed;
}

// Draws the same pens several times, back to front: shadow, outline copies, then the label. color
// already includes alphaMul; the shadow, the outline and a gradient label apply it themselves.
void InterfaceRenderer::drawTextPasses(const engine::UiNode& node, engine::Text& text, const PlacedText& placed,
                                       engine::Color color, float alphaMul, ImDrawList& draw) {
    const float size = placed.fit.pixelSize;
    const auto pass = [&](ImVec2 offset, engine::Color c) {
        const ImU32 col = imColor(c);
        for (const PlacedText::Pen& p : placed.pens)
            draw.AddText(placed.font, size, {p.at.x + offset.x, p.at.y + offset.y}, col, p.text.data(),
                         p.text.data() + p.text.size());
    };

    // Offsets are reference pixels with Y up, as the interface is laid out.
    if (text.shadowOffset.x != 0 || text.shadowOffset.y != 0)
        pass({text.shadowOffset.x * node.scale.x, -text.shadowOffset.y * node.scale.y},
             alpha(text.shadowColor, alphaMul));
    if (text.outlineWidth > 0) {
        const float w = text.outlineWidth * node.scale.y;
        // The outline is a ring of shifted copies, and a wider ring needs more of them to look
        // closed. At w = 4, eight copies would lie about 3.1 pixels apart along the ring; sixteen
        // halve that.
        const int directions = w > 2.5f ? 16 : 8;
        for (int i = 0; i < directions; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(directions);
            pass({w * std::cos(a), w * std::sin(a)}, alpha(text.outlineColor, alphaMul));
        }
    }
    // A gradient's colours replace the label's own.
    const auto shade = meshShade(text);
    // Marked after shadow and outline, so the gradient recolours the label's own letters and
    // nothing beneath them.
    const DrawMark mark = markOf(draw);
    // shadeSince multiplies into the colours already there, so the letters are drawn white for the
    // gradient to come out unchanged, with just the inherited alpha kept.
    pass({0, 0}, shade ? engine::Color{1, 1, 1, alphaMul} : color);
    if (shade) shadeSince(draw, mark, minOf(node.rect), maxOf(node.rect), *shade);
}

// Draws each command's texture as a sprite, in order, then applies its matrix to the new vertices.
// Scale and screen size come from the current ImGui display when it has a size, otherwise from the
// canvas that drawInterface stored last.
void InterfaceRenderer::drawGuiCommands(const std::vector<engine::GuiDrawCommand>& commands, ImDrawList& draw) {
    float scale = canvas_.scale;
    ImVec2 screen{canvas_.size.x * canvas_.scale, canvas_.size.y * canvas_.scale};
    if (ImGui::GetCurrentContext()) {
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        if (display.x > 0 && display.y > 0) {
            screen = display;
            scale = engine::canvasScaleFor(static_cast<int>(display.x), static_cast<int>(display.y)).scale;
        }
    }
    for (const engine::GuiDrawCommand& cmd : commands) {
        // Commands without a texture name or with an empty rectangle draw nothing.
        if (cmd.texture.empty() || cmd.rect.width <= 0 || cmd.rect.height <= 0) continue;
        const DrawMark mark = markOf(draw);
        SpriteCanvas canvas;
        canvas.draw = &draw;
        canvas.min = minOf(cmd.rect);
        canvas.max = maxOf(cmd.rect);
        canvas.tint = cmd.tint;
        canvas.scale = scale;
        canvas.screenMax = screen;
        canvas.name = cmd.texture;
        sprites_->draw(canvas);
        // Drawn upright, then turned as the GUI state turned it.
        const engine::GuiMatrix& m = cmd.transform;
        if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != 0 || m.ty != 0)
            transformSince(draw, mark, Affine{m.a, m.b, m.c, m.d, m.tx, m.ty});
    }
}

// Draws a darkened screen with a card, a title, a bar and a percentage at full strength, and
// applies the opacity to all of it at the end, when the local Fade object is destroyed.
void InterfaceRenderer::drawLoadingOverlay(float progress, const engine::CanvasScale& canvas, ImDrawList& draw,
                                           float opacity) {
    // std::clamp lets NaN through, and the later conversion to an integer could not handle it, so
    // a non-finite progress is shown as 0.
    if (!std::isfinite(progress)) progress = 0;
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (!std::isfinite(opacity)) opacity = 1;
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity <= 0) return;
    const float s = canvas.scale;
    const ImVec2 screen{canvas.size.x * s, canvas.size.y * s};
    // The screen darkens first; the card comes up only in the second half of the fade, so a
    // short load never shows a ghost of it.
    struct Fade {
        ImDrawList& draw;
        DrawMark start, card;
        ImVec2 screen;
        float opacity;
        // Runs when the function returns, after everything has been added to the draw list. The
        // card lies after both marks and is faded twice: at opacity 0.75 it gets 0.5 and then
        // 0.75, so 0.375, while the backdrop gets 0.75. At 0.5 or less the card is invisible.
        ~Fade() {
            if (opacity >= 1) return;
            const float cardOpacity = std::clamp(2 * opacity - 1, 0.0f, 1.0f);
            const ImVec4 c(1, 1, 1, cardOpacity), k(1, 1, 1, opacity);
            shadeSince(draw, card, {0, 0}, screen, {c, c, c, c});
            shadeSince(draw, start, {0, 0}, screen, {k, k, k, k});
        }
    } fade{draw, markOf(draw), {}, screen, opacity};
    draw.AddRectFilled({0, 0}, screen, imColor(pal::kBackdrop));
    // Set once the backdrop is in the list, so the card's extra fade leaves the backdrop out.
    // Anything meant to appear with the card has to be drawn after this.
    fade.card = markOf(draw);
    const ImVec2 centre{screen.x * 0.5f, screen.y * 0.5f};

    // A card in the middle, the title over a bar.
    const float cw = std::min(760 * s, screen.x - 32), ch = 300 * s;
    const ImVec2 c0{centre.x - cw / 2, centre.y - ch / 2}, c1{centre.x + cw / 2, centre.y + ch / 2};
    card(draw, c0, c1, pal::kSlate, pal::kSlateLine, 28 * s, s);

    // Centres the ink of the string on the screen's middle and on y, which is therefore the centre
    // of the letters and not their top or baseline. Without a font at that size the text is left
    // out.
    const auto centredText = [&](engine::FontRole role, float fontSize, float y, engine::Color c, const char* str) {
        const float size = pixelSize(role, fontSize, s);
        ImFont* f = fonts_->font(role, size);
        if (!f) return;
        const FontMeasure measure(*fonts_, role);
        const LineInk ink = measure.measure(str, size);
        draw.AddText(f, size, {centre.x - 0.5f * (ink.left + ink.right), y - 0.5f * (ink.top + ink.bottom)}, imColor(c),
                     str);
    };
    centredText(engine::FontRole::Title, 84, centre.y - 55 * s, pal::kText, "LOADING");

    const float bw = cw - 120 * s, bh = 22 * s;
    const ImVec2 b0{centre.x - bw / 2, centre.y + 35 * s}, b1{centre.x + bw / 2, centre.y + 35 * s + bh};
    roundRect(draw, b0, b1, pal::kSlateLine, bh / 2);
    if (progress > 0) {
        const DrawMark mark = markOf(draw);
        // As in drawSlider, the fill is at least as long as it is high. At s = 1 on a wide screen
        // the bar is 640 by 22, so 1% is drawn 22 wide and cut back to 6.4; from about 3.5% on no
        // cut is needed.
        const float end = b0.x + std::max(bw * progress, bh);
        roundRect(draw, b0, {end, b1.y}, pal::kAccent, bh / 2);
        roundRect(draw, {b0.x + 1, b0.y + 1}, {end - 1, b0.y + 0.45f * bh}, {1, 1, 1, 0.18f}, bh / 2,
                  engine::kCornersTop);
        if (bw * progress < bh) cutSince(draw, mark, {{HalfPlane{1, 0, b0.x + bw * progress}}});
    }
    // Progress is clamped to 0..1, so the longest text is "100%", five characters with the
    // terminator.
    char percent[8];
    std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(std::lround(progress * 100)));
    centredText(engine::FontRole::Figure, 36, b1.y + 38 * s, pal::kTextMuted, percent);
}

}  // namespace sdl
