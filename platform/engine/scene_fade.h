// scene_fade.h: the dark a new scene comes up out of, so one screen does not jump into the next.
// A model the backend draws over everything of the game's own (adverts stay above it).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/world.h"

namespace engine {

// The frame a scene replaces another is covered; the cover lifts over kInSeconds of unscaled
// time, easing out, so the first frames of the new screen (its panels settling) are hidden and
// the rest shows at once. The old scene's own way out is the loading overlay of a background
// load; a waiting load cuts to the dark. It never holds a load back or changes what a scene
// does: only what is drawn. Off until a window for a player turns it on, so scripted
// screenshots taken a frame after a load show the screen itself.
class SceneFade : public WorldService {
public:
    static constexpr double kInSeconds = 0.3;

    explicit SceneFade(World& world);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // 0 (clear) to 1 (dark) for this frame; worked out once a frame.
    float alpha();
    // The cover `seconds` of unscaled time after the load's first frame (1 at 0, 0 from
    // kInSeconds on).
    static float alphaAt(double seconds);

private:
    World& world_;
    bool enabled_ = false;
    std::uint64_t loads_;
    std::uint64_t frame_ = ~std::uint64_t{0};
    std::optional<double> loadedAt_;  // unscaled time of the first frame drawn since the last load
    float alpha_ = 0;
};

}  // namespace engine
