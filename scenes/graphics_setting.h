// graphics_setting.h: the graphics setting for the whole run: the saved one (or a run's pin)
// put on the world for the renderer and the effects, chosen from the first frame times on a
// fresh install, and stepped down when a mission's frames stay slow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/graphics_quality.h"
#include "platform/engine/world.h"
#include "scenes/frame_pace.h"

namespace scenes {

// "LOW", "MEDIUM", "HIGH": the setting as the screens show it.
std::string graphicsCaption(engine::GraphicsQuality quality);
// The one line a step down shows and logs: "Graphics lowered to MEDIUM to keep the game smooth".
std::string loweredNotice(engine::GraphicsQuality quality);

// A world service, made when the scenes are registered (or on first use), that steps once a
// frame after the frame steps and before drawing, so a press or a step down is drawn in the
// frame it happens in.
//
// - Fresh install (neither "GraphicsQuality" nor "GraphicsChosen" stored): in the first mission
//   in play (time scale 1; not paused, frozen, loading or under an advert) with its world shown,
//   the frames after the first kSettleSeconds are gathered for kChoiceSeconds and their median
//   picks the setting, which is saved as chosen by frame times. A stored setting, say a
//   script's `set GraphicsQuality 0`, is never overridden.
// - Once chosen, in a mission in play, frames whose median over kWatchSeconds is slow step the
//   setting down one level, saved, with a notice for kNoticeSeconds and the same line in the
//   log. Each stretch out of play starts the watch again. Nothing here ever raises the setting.
// - A run's pin (engine::GraphicsPin) holds the setting: no choice, no step down, and the saved
//   one is not read.
class GraphicsSetting : public engine::WorldService {
public:
    explicit GraphicsSetting(engine::World& world);

    static GraphicsSetting& of(engine::World& world) { return world.service<GraphicsSetting>(); }

    // The pin, else the saved setting, clamped.
    engine::GraphicsQuality current() const;
    bool pinned() const;
    // The player's pick: saved as chosen by the player (and the run's setting, when pinned);
    // the watch of the mission starts again from it.
    void choose(engine::GraphicsQuality quality);
    // The notice of the last step down while it is to be shown; empty otherwise.
    const std::string& notice() const { return notice_; }

    void step();

private:
    bool chosen() const;
    bool outOfPlay() const;  // a load pending or an advert on show
    bool inMissionPlay() const;
    bool drawsWorld() const;
    void measureForChoice(double dt);
    void watchMission(double dt);
    void stepDownNow();
    void apply();

    engine::World& world_;
    std::uint64_t loads_ = 0;
    bool newScene_ = false;
    bool applied_ = false;
    double choiceSettle_ = 0;
    FrameTimeWindow choice_{pace::kChoiceSeconds};
    double watchSettle_ = 0;
    FrameTimeWindow watch_{pace::kWatchSeconds};
    std::string notice_;
    double noticeUntil_ = 0;
};

}  // namespace scenes
