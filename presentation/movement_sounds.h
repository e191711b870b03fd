// movement_sounds.h: the game's steps for the player's jump, run and zoom buttons, with their sounds.
#pragma once

namespace fps {
class MobileInputHandler;
class PlayerEventHandler;
}  // namespace fps

namespace presentation {

// Runs in place of the kit's own movement buttons, every frame, through ManualSound::MS. With no
// ManualSound started in the scene the activities and log lines still happen; only the sounds
// are left out.
void movementSounds(fps::MobileInputHandler& input, fps::PlayerEventHandler& events);

// Puts movementSounds into the player's input handler.
void installMovementSounds(fps::MobileInputHandler& input);

}  // namespace presentation
