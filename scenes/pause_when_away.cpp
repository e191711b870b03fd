// pause_when_away.cpp
#include "scenes/pause_when_away.h"

#include "platform/engine/ui_pointer.h"
#include "platform/engine/world.h"

namespace scenes {

void PauseWhenAway::onUpdate() {
    const bool away = world().device().inBackground();
    // True only on the first frame away, so one departure gives at most one press; storing away_
    // before the return re-arms it.
    const bool left = away && !away_;
    away_ = away;
    if (!left) return;
    if (engine::Button* button = pauseButton.get()) world().service<engine::UiPointer>().press(*button);
}

}  // namespace scenes
