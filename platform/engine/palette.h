// palette.h: the game's colours, in one place. Scenes colour their interface from it and the
// windowed backend draws its own cards (adverts, loading, dialogs) with it, so every screen
// reads as one game: dark slate and olive, one warm accent for actions and coins, red for
// danger, green for success.
#pragma once

#include "platform/engine/math.h"

namespace engine::palette {

constexpr Color rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// Surfaces, darkest first.
inline constexpr Color kBackdrop = rgb(14, 18, 22);       // behind everything
inline constexpr Color kSlate = rgb(27, 34, 41);          // panels
inline constexpr Color kSlateRaised = rgb(39, 48, 57);    // cards on panels
inline constexpr Color kSlateLine = rgb(62, 74, 86);      // outlines, dividers, empty bars
inline constexpr Color kOlive = rgb(86, 99, 58);          // secondary buttons, headers
inline constexpr Color kOliveLight = rgb(128, 142, 84);   // highlights on olive
inline constexpr Color kScrim = rgb(6, 8, 10, 0.72f);     // dims what lies under a modal panel

// Text.
inline constexpr Color kText = rgb(236, 239, 231);        // on dark surfaces
inline constexpr Color kTextMuted = rgb(150, 160, 152);   // captions, hints
inline constexpr Color kTextOnAccent = rgb(30, 22, 8);    // on the accent

// The one warm accent: main actions and coins.
inline constexpr Color kAccent = rgb(245, 166, 35);
inline constexpr Color kAccentDark = rgb(184, 112, 14);
inline constexpr Color kCoin = rgb(255, 196, 48);

// Meaning.
inline constexpr Color kDanger = rgb(214, 64, 52);
inline constexpr Color kSuccess = rgb(82, 184, 92);
inline constexpr Color kLocked = rgb(96, 104, 112);

}  // namespace engine::palette
