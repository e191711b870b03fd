// scene_kit.h: small helpers the scene builders share to make interface objects, and the one
// look they share: rounded slate cards on a dark backdrop, olive buttons, one accent action per
// panel, coins in the coin colour with the coin icon.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/audio.h"
#include "platform/engine/palette.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"

namespace scenes::kit {

// The name of element `i` of an array field, as scene objects are named: "gunsList[2]". It is
// the name the scene-field check (platform/engine/scene_fields.h) gives a missing element.
std::string indexed(std::string_view field, std::size_t i);

// Corner radii and margins of the look, in reference pixels.
inline constexpr float kButtonRadius = 20;
inline constexpr float kCardRadius = 24;
inline constexpr float kModalRadius = 28;
inline constexpr float kEdgeMargin = 40;  // edge-bound things keep this far from the screen edge
// The least a player can press and read. A phone's browser held sideways is 360 CSS px tall
// (740 x 360, 640 x 360), which draws the canvas at a third of these pixels whatever the device
// pixel ratio, and a CSS px is about the same length on every phone: a thumb needs 44 of them
// and letters 12, so no side of anything pressed is shorter than kThumb and no label's font is
// smaller than kSmallestFont.
inline constexpr float kThumb = 132;
inline constexpr int kSmallestFont = 36;
inline constexpr engine::Vec2 kButtonSize{280, kThumb};
// A button that pulses to draw the eye shrinks a little at the low point of each beat.
inline constexpr float kPulsingHeight = kThumb + 12;
// The menus show a smart banner hanging from the top edge: 96 reference pixels on a phone or a
// 16:9 screen (an eleventh of the height), 150 on a 4:3 tablet (a tenth). What the menus bind to
// the top edge sits under this share of the screen height, so that banner never covers it; under a
// taller one (a standard banner on a wide screen) BannerClearance lays the screen out below it.
inline constexpr float kBannerShare = 0.105f;
inline constexpr float kBannerGap = 12;

// How a button reads: the panel's main action (accent, pressed by Enter), an ordinary action
// (olive), a quiet one on a card (slate), or one that means danger (red).
enum class Look { Primary, Secondary, Quiet, Danger };

// How a label reads. The defaults are running text in the light text colour, centred, shrunk to
// fit a 600 x 80 rectangle.
struct LabelStyle {
    engine::FontRole role = engine::FontRole::Body;
    engine::Color color = engine::palette::kText;
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
    engine::TextOverflow overflow = engine::TextOverflow::Shrink;
    engine::Vec2 size{600, 80};
    bool shadow = false;  // a soft drop shadow, for big headings
};

// Ready-made styles: a heading in the title font; a figure (coins, timers); a muted caption; a
// sentence that wraps and shrinks inside `size`.
LabelStyle titleStyle(engine::Vec2 size, engine::Color color = engine::palette::kText);
LabelStyle figureStyle(engine::Vec2 size, engine::Color color = engine::palette::kText);
LabelStyle captionStyle(engine::Vec2 size, engine::TextAlign align = engine::TextAlign::MiddleCenter);
LabelStyle sentenceStyle(engine::Vec2 size, engine::Color color = engine::palette::kText);

// An interface object with a rectangle at `pos` (anchored position) of `size` pixels.
engine::GameObject& uiObject(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos = {},
                             engine::Vec2 size = {100, 100});
// A root of the interface that fills the screen, so anchors under it reach the real edges.
engine::GameObject& canvas(engine::Scene& scene, std::string name);
// A hidden panel (most panels start hidden and are shown by the controller); it fills its parent.
engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject* parent, bool shown = false);
// A modal panel: a full-screen scrim that takes every click under it, with a centred card
// (`<name>Card`) of `cardSize`. Content added to the panel is centred on the card.
engine::GameObject& modal(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 cardSize,
                          bool shown = false);

// Binds `object` to one point of its parent ({0,1} top-left, {1,1} top-right, {0.5,1} top
// middle, ...) with its pivot there, `inset` reference pixels inwards from that point.
void pin(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 inset = {});
// Binds `object` under the menus' banner: its top edge kBannerGap below the banner's share of
// the screen, at `anchorX` across the top (0 left, 0.5 middle, 1 right), `insetX` in from it.
void pinUnderBanner(engine::GameObject& object, float anchorX, float insetX = 0);

// A decorative rounded rectangle (a sprite name draws that sprite instead). It takes no clicks.
engine::Image& card(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, engine::Color color = engine::palette::kSlateRaised,
                    float cornerRadius = kCardRadius, std::string_view sprite = {});
// The backdrop behind a screen: dark slate blending into the backdrop colour with a faint warm
// glow at the bottom. It covers the screen at every aspect and takes no clicks.
engine::Image& backdrop(engine::Scene& scene, std::string name, engine::GameObject* parent);

engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos = {}, int fontSize = 32);
engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos, int fontSize, const LabelStyle& style);
// One glyph of the icon font (engine::kIcon*), `size` reference pixels high.
engine::Text& icon(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string_view glyph,
                   engine::Vec2 pos, float size, engine::Color color = engine::palette::kText);
// The coin counter: a pill with the coin icon and the "$ N" figure (the label is `name`), pinned
// to the top-right corner of `parent`, `inset` in from it; `height` matches the buttons beside it.
engine::Text& coinCounter(engine::Scene& scene, std::string name, engine::GameObject* parent,
                          engine::Vec2 inset = {kEdgeMargin, kEdgeMargin}, float height = 80);

// A button with a rounded graphic and its caption in the title font; secondary (olive) look.
engine::Button& button(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Component& target,
                       std::string operation, std::optional<int> arg = std::nullopt, std::string caption = {},
                       engine::Vec2 pos = {}, engine::Vec2 size = kButtonSize);
// The main action of a panel: the accent look, and Enter presses it.
engine::Button& primaryButton(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Component& target, std::string operation, std::optional<int> arg = std::nullopt,
                              std::string caption = {}, engine::Vec2 pos = {}, engine::Vec2 size = kButtonSize);
// Gives a button one of the looks (graphic colour, caption colour, Enter for the primary one).
void setLook(engine::Button& button, Look look);

std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds);
// The mix category of one of the game's clips: the radio calls are voices, the themes are music,
// the battlefield's bed is ambience, everything else is an effect.
engine::SoundCategory categoryOf(std::string_view clipName);
// A sound object, in its clip's category; with playWhenShown it plays each time it is shown.
engine::AudioSource& sound(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string clipName,
                           float seconds, bool playWhenShown = false);

}  // namespace scenes::kit
