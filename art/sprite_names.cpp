// sprite_names.cpp: image names to painters.
#include "art/sprite_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "art/sprite_painters.h"

namespace art {
namespace {

// Turns an image name into the function that paints it. A lookup tries the table of whole names
// first, then numbered and open-ended prefixes, then suffixes, and the first match wins. A name
// that fits none of them yields a null pointer, which callers must test before calling.
struct Named {
    std::string_view name;
    SpritePainter paint;
};

// The size must cover the rows: too many fail to compile. Two names may share a painter, as hand
// and hand_point do.
constexpr std::array<Named, 25> kExact{{
    {"panel", sprites::panel},
    {"card", sprites::card},
    {"button", sprites::button},
    {"level_button", sprites::levelButton},
    {"objective_background", sprites::objectiveBackground},
    {"how_to_play", sprites::howToPlay},
    {"scope_overlay", sprites::scope},
    {"crosshair", sprites::crosshair},
    {"radar_background", sprites::radarBackground},
    {"radar_enemy", sprites::radarEnemy},
    {"radar_compass", sprites::radarCompass},
    {"arrow", sprites::arrow},
    {"priceTag", sprites::priceTag},
    {"hand", sprites::handPoint},
    {"hand_point", sprites::handPoint},
    {"hand_swipe", sprites::handSwipe},
    {"coin", sprites::coin},
    {"lock", sprites::lock},
    {"star", sprites::star},
    {"play", sprites::play},
    {"pause", sprites::pause},
    {"back", sprites::back},
    {"gear", sprites::gear},
    {"sound-on", sprites::soundOn},
    {"sound-off", sprites::soundOff},
}};

bool numbered(std::string_view name, std::string_view prefix) {
    // A bare prefix is refused here because all_of is true for an empty range, so "gun_" would
    // otherwise pass as numbered.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    const std::string_view rest = name.substr(prefix.size());
    // The cast keeps isdigit defined for negative char values.
    return std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool named(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix) && name.size() > prefix.size();
}

bool suffixed(std::string_view name, std::string_view suffix) {
    return name.ends_with(suffix) && name.size() > suffix.size();
}

}  // namespace

SpritePainter findSpritePainter(std::string_view name) {
    // Whole names must go first: "radar_background" and "objective_background" also end in
    // "_background" and would otherwise get the generic panel.
    for (const Named& n : kExact)
        if (n.name == name) return n.paint;
    if (numbered(name, "gun_badge_")) return sprites::gunBadge;
    // "gun_12" matches too, since only digits are checked; gunSilhouette clamps the index later.
    if (numbered(name, "gun_")) return sprites::gun;
    if (numbered(name, "radar_compass_")) return sprites::radarCompass;
    if (named(name, "control_")) return sprites::pad;
    if (named(name, "tutorial_")) return sprites::tutorialStrip;
    if (named(name, "hint_")) return sprites::hint;
    if (suffixed(name, "_background")) return sprites::panelBackground;
    if (suffixed(name, "_banner")) return sprites::banner;
    return nullptr;
}

}  // namespace art
