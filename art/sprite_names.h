// sprite_names.h: the game's images, painted: every image name the scenes use is drawn here
// from shapes, into the image's rectangle and tinted by its colour (see engine::paint::SpriteCanvas).
//
//   name                      what it draws
//   ------------------------  ---------------------------------------------------------------
//   panel                     a slate card with a soft shadow and a rim
//   card                      a raised card, smaller corners
//   button                    a rounded button with a darker lip (accent unless tinted)
//   level_button              a square level tile with an olive rim
//   <name>_background         a scrim over the whole screen and a centred slate card with an
//                             accent strip (pauseMenu, exitpanel, rebirthPanel, adsbreak,
//                             loading, ...)
//   <name>_banner             a wide victory banner with three stars (missionComplete,
//                             welplayed, ...)
//   objective_background      the briefing card with an olive header
//   tutorial_<step>           a hint strip with the step's symbol (move, look, run, jump, zoom,
//                             shoot, reload)
//   hint_<what>               a call-out card with an accent border (hint_map, hint_enemy)
//   how_to_play               the controls diagram: a stick on the left, pads on the right
//   control_<Pad>             an on-screen pad: a translucent disc with its symbol (Fire, Reload,
//                             Zoom, Jump, Run; Fire is red)
//   gun_<n>                   the side silhouette of gun n: 0 pistol, 1 revolver, 2 SMG,
//                             3 assault rifle, 4 machine gun, 5 sniper rifle
//   gun_badge_<n>             a pill with gun n's silhouette at its left end
//   scope_overlay             black around a clear circle with a crosshair, over the screen
//   crosshair                 four ticks and a dot
//   radar_background          the radar's rounded square with rings and a cross
//   radar_enemy               a red dot
//   radar_compass[_<deg>]     the player's view, a wedge <deg> degrees wide (90 without),
//                             pointing up from a badge with a chevron at its centre
//   arrow                     a chevron pointing right (the shop's selected gun)
//   priceTag                  a price tag with a gold rim and hole
//   hand, hand_point          a pointing hand
//   hand_swipe                a fingertip with a sweeping arrow
//   coin                      a gold disc with a darker rim and a "$"
//   lock                      a padlock
//   star                      a gold star
//   play, pause, back, gear,  the icons of the icon font, drawn as shapes when that font is
//   sound-on, sound-off       missing
//
// Any other name is not the game's: the backend draws it as a rounded rectangle of its colour.
#pragma once

#include <string_view>

#include "platform/engine/paint.h"

namespace art {

using SpritePainter = void (*)(const engine::paint::SpriteCanvas&);

// The painter for a name, or nothing.
SpritePainter findSpritePainter(std::string_view name);

}  // namespace art
