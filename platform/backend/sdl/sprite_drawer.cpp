// sprite_drawer.cpp
#include "platform/backend/sdl/sprite_drawer.h"

#include "platform/engine/paint.h"

namespace sdl {

// Has the art paint a named image into a scratch list reused between calls, then replays that list
// onto the ImGui one. When there is no art, or it refuses the name, a flat card takes its place. A
// null target or zero alpha returns before anything is painted or reported.
void SpriteDrawer::draw(const SpriteCanvas& canvas) {
    if (!canvas.draw || canvas.tint.a <= 0) return;
    list_.clear();
    engine::paint::SpriteCanvas paint;
    paint.draw = &list_;
    paint.min = {canvas.min.x, canvas.min.y};
    paint.max = {canvas.max.x, canvas.max.y};
    paint.tint = canvas.tint;
    paint.scale = canvas.scale;
    paint.screenMin = {canvas.screenMin.x, canvas.screenMin.y};
    paint.screenMax = {canvas.screenMax.x, canvas.screenMax.y};
    paint.name = canvas.name;
    if (!art_ || !art_->paintSprite(paint)) {
        if (!art_) {
            if (!reportedNoArt_) err_ << "no game art was given: images are drawn as flat cards\n";
            reportedNoArt_ = true;
        } else if (reported_.insert(std::string(canvas.name)).second) {
            err_ << "sprite \"" << canvas.name << "\" is not one of the generated sprites; drawn as a flat card\n";
        }
        // Drops whatever paintSprite may have added before refusing, so the card stands alone.
        list_.clear();
        engine::paint::roundRect(list_, paint.min, paint.max, canvas.tint, 12 * canvas.scale);
    }
    replay_.replay(list_, *canvas.draw);
}

}  // namespace sdl
