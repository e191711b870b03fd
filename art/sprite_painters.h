// sprite_painters.h: one function per painted image (see the table in sprite_names.h).
#pragma once

#include <string_view>

#include "platform/engine/paint.h"

namespace art::sprites {

using namespace engine::paint;

// Surfaces (sprites_interface.cpp).
void panel(const SpriteCanvas& c);
void card(const SpriteCanvas& c);
void button(const SpriteCanvas& c);
void levelButton(const SpriteCanvas& c);
void panelBackground(const SpriteCanvas& c);
void banner(const SpriteCanvas& c);
void objectiveBackground(const SpriteCanvas& c);
void tutorialStrip(const SpriteCanvas& c);
void hint(const SpriteCanvas& c);
void howToPlay(const SpriteCanvas& c);
void arrow(const SpriteCanvas& c);
void priceTag(const SpriteCanvas& c);

// Icons and hands (sprites_icons.cpp).
void coin(const SpriteCanvas& c);
void lock(const SpriteCanvas& c);
void star(const SpriteCanvas& c);
void play(const SpriteCanvas& c);
void pause(const SpriteCanvas& c);
void back(const SpriteCanvas& c);
void gear(const SpriteCanvas& c);
void soundOn(const SpriteCanvas& c);
void soundOff(const SpriteCanvas& c);
void crosshair(const SpriteCanvas& c);
void handPoint(const SpriteCanvas& c);
void handSwipe(const SpriteCanvas& c);
// A control's symbol, centred, about 2r across: fire/shoot, reload, zoom, jump, run, move, look.
void symbol(engine::DrawList& d, std::string_view what, engine::Vec2 centre, float r, engine::Color c);
// A fingertip with a sweeping arrow, inside `b`.
void swipeGesture(engine::DrawList& d, Box b, engine::Color finger, engine::Color outline, engine::Color arrowColor);

// The mission's HUD (sprites_hud.cpp).
void pad(const SpriteCanvas& c);
void scope(const SpriteCanvas& c);
void radarBackground(const SpriteCanvas& c);
void radarEnemy(const SpriteCanvas& c);
void radarCompass(const SpriteCanvas& c);

// Guns (sprites_guns.cpp).
void gun(const SpriteCanvas& c);
void gunBadge(const SpriteCanvas& c);
// Gun `index` (0..5) side on, muzzle to the right, filling `b` (best at 2.6 : 1).
void gunSilhouette(engine::DrawList& d, Box b, int index, engine::Color base, float px);

}  // namespace art::sprites
