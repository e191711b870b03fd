// game_art.cpp
#include "art/game_art.h"

#include "art/advert_look.h"
#include "art/sprite_names.h"

namespace art {

// Resolves an image name to its painter and runs it; true means the name is known, even when a
// missing draw list or zero alpha leaves nothing drawn.
bool GameArt::paintSprite(const engine::paint::SpriteCanvas& canvas) const {
    const SpritePainter paint = findSpritePainter(canvas.name);
    if (!paint) return false;
    if (canvas.draw && canvas.tint.a > 0) paint(canvas);
    return true;
}

void GameArt::paintAdverts(const backend::AdvertsOnShow& adverts, const backend::TextMetrics& metrics,
                           engine::DrawList& draw) const {
    // The art:: qualifier reaches the free function; unqualified, the name would find this member
    // and recurse.
    art::paintAdverts(adverts, metrics, draw);
}

}  // namespace art
