// palette.h: the game's colours, in one place. Scenes colour their interface from it, the game's
// art paints its images and advert cards with it and the windowed backend its loading card, so every screen
// reads as one game: dark slate and olive, one warm accent for actions and coins, red for
// danger, green for success.
#pragma once

#include "platform/engine/math.h"

namespace engine::palette {

constexpr Color rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// Surfaces, darkest first.
inline constexpr Color kBackdrop = rgb(14, 18, 22);      // behind everything
inline constexpr Color kSlate = rgb(27, 34, 41);         // panels
inline constexpr Color kSlateRaised = rgb(39, 48, 57);   // cards on panels
inline constexpr Color kSlateLine = rgb(62, 74, 86);     // outlines, dividers, empty bars
inline constexpr Color kOlive = rgb(86, 99, 58);         // secondary buttons, headers
inline constexpr Color kOliveLight = rgb(128, 142, 84);  // highlights on olive
inline constexpr Color kScrim = rgb(6, 8, 10, 0.72f);    // dims what lies under a modal panel

// Text.
inline constexpr Color kText = rgb(236, 239, 231);       // on dark surfaces
inline constexpr Color kTextMuted = rgb(150, 160, 152);  // captions, hints
inline constexpr Color kTextOnAccent = rgb(30, 22, 8);   // on the accent

// The one warm accent: main actions and coins.
inline constexpr Color kAccent = rgb(245, 166, 35);
inline constexpr Color kAccentDark = rgb(184, 112, 14);
inline constexpr Color kCoin = rgb(255, 196, 48);

// Meaning.
inline constexpr Color kDanger = rgb(214, 64, 52);
inline constexpr Color kSuccess = rgb(82, 184, 92);
inline constexpr Color kLocked = rgb(96, 104, 112);

// ---- The world ---------------------------------------------------------------------------
// The 3D compound, flat-shaded: dusty earth tones for the ground and buildings, so the
// soldiers' darker uniforms and the glowing pickups stand out against them.
namespace world {
inline constexpr Color kGroundSand = rgb(178, 158, 120);
inline constexpr Color kGroundOlive = rgb(118, 126, 80);
inline constexpr Color kConcrete = rgb(186, 180, 166);
inline constexpr Color kConcreteDark = rgb(150, 144, 132);  // the perimeter, blast walls
inline constexpr Color kRoof = rgb(150, 92, 66);
inline constexpr Color kCrateWood = rgb(170, 120, 66);
inline constexpr Color kSandbag = rgb(184, 160, 112);
inline constexpr Color kUniform = rgb(72, 88, 52);      // torso and arms
inline constexpr Color kUniformDark = rgb(48, 56, 36);  // trousers, the vest
inline constexpr Color kBoots = rgb(38, 32, 26);
inline constexpr Color kSkin = rgb(214, 168, 128);
inline constexpr Color kHelmet = rgb(70, 80, 52);
// The enemy's mark: a band round the helmet and across the vest, warm against the olive kit
// and unlike any wall or the sand, so a soldier reads as one at a glance and in the shade.
inline constexpr Color kEnemyBand = rgb(214, 84, 44);
// The enemy's kit in two clear tones, lighter than the plain uniform: a soldier with the sun
// behind him is lit by the sky alone, and the darker cloth went black there.
inline constexpr Color kEnemyUniform = rgb(112, 132, 74);
inline constexpr Color kEnemyUniformDark = rgb(74, 86, 52);
inline constexpr Color kMuzzleFlash = rgb(255, 226, 130);  // glowing, a shot's instant
inline constexpr Color kGunMetal = rgb(68, 73, 82);
inline constexpr Color kGunMetalLight = rgb(112, 118, 128);
inline constexpr Color kGunWood = rgb(124, 80, 44);
inline constexpr Color kMarkerPost = rgb(220, 220, 214);
inline constexpr Color kMarkerGlow = rgb(255, 210, 60);     // checkpoints' tops
inline constexpr Color kPickupHealth = rgb(110, 240, 120);  // glowing
inline constexpr Color kPickupAmmo = rgb(255, 196, 60);     // glowing
inline constexpr Color kStand = rgb(60, 66, 74);            // the shop's gun stand
// The mission's sky and light: a hazy blue that the fog fades into, a warm low sun, and a
// cool sky light strong enough that the walls in shade keep their shape.
inline constexpr Color kSky = rgb(138, 176, 212);
inline constexpr Color kSunlight = rgb(206, 196, 176);
inline constexpr Color kSkyLight = rgb(140, 148, 164);
}  // namespace world

}  // namespace engine::palette
