// movement_sounds.cpp: jump, run and zoom, in the order the sounds and log lines expect.
#include "presentation/movement_sounds.h"

#include "platform/engine/control_names.h"
#include "platform/engine/world.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_event_handler.h"
#include "presentation/manual_sound.h"

namespace presentation {

namespace {
// Polls jump, run and zoom in turn, starting or stopping each activity and showing or hiding its
// numbered sound slots. Jump and run follow the button's state on every call, while zoom flips
// between on and off. Once installed as the input handler's movementButtons, movementSounds does
// this whole job.
void show(ManualSound* ms, std::size_t slot) {
    if (ms) ms->showSound(slot);
}
void hide(ManualSound* ms, std::size_t slot) {
    if (ms) ms->hideSound(slot);
}
}  // namespace

void movementSounds(fps::MobileInputHandler& input, fps::PlayerEventHandler& events) {
    namespace controls = engine::controls;
    engine::World& world = input.world();
    engine::Log& log = world.log();
    ManualSound* ms = ManualSound::MS(world);

    if (input.buttonAnyState(controls::kJump)) {
        events.jump.tryStart();
        log.write("jump btn sound");
        show(ms, 1);
        show(ms, 3);
    } else {
        events.jump.stop();
        hide(ms, 1);
        hide(ms, 3);
    }

    // Slot 3 is shared with jump; this block runs second, so its choice stands for the frame.
    if (input.buttonAnyState(controls::kRun)) {
        if (input.globalQuery(fps::MobileInputHandler::kSimulateTouchWithMouse)) {
            input.setMoveInput({0, 1});
            log.write("runner sound");
            show(ms, 0);
            show(ms, 3);
            show(ms, 4);
        } else {
            log.write("runner 2");
            input.setMoveInput({input.axisRaw(controls::kHorizontal), input.axisRaw(controls::kVertical)});
        }
        events.run.tryStart();
    } else {
        hide(ms, 0);
        hide(ms, 3);
        events.run.stop();
    }

    // With simulated touch a button in any state counts, so only the time test below holds back
    // another flip on the next frame.
    const bool zoomTrigger = input.globalQuery(fps::MobileInputHandler::kSimulateTouchWithMouse)
                                 ? input.buttonAnyState(controls::kZoom)
                                 : input.buttonPressed(controls::kZoom);
    // Returning here skips zoom alone, because jump and run are already handled; keep zoom last.
    if (!zoomTrigger || world.time().time < events.zoom.nextAllowedStartTime()) return;
    // The state is read before it is flipped, so this branch is the one that ends a zoom.
    if (events.zoom.active()) {
        log.write("zoom true");
        show(ms, 2);
        events.zoom.stop();
        show(ms, 4);
    } else {
        log.write("zoom false");
        hide(ms, 2);
        events.zoom.tryStart();
    }
}

void installMovementSounds(fps::MobileInputHandler& input) { input.movementButtons = movementSounds; }

}  // namespace presentation
