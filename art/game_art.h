// game_art.h: the game's look, handed to a window backend: its painted images (panels, buttons,
// the HUD, gun silhouettes, icons) and its simulated adverts.
#pragma once

#include "platform/backend/art_source.h"

namespace art {

class GameArt : public backend::ArtSource {
public:
    bool paintSprite(const engine::paint::SpriteCanvas& canvas) const override;
    void paintAdverts(const backend::AdvertsOnShow& adverts, const backend::TextMetrics& metrics,
                      engine::DrawList& draw) const override;
};

}  // namespace art
