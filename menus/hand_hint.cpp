// hand_hint.cpp
#include "menus/hand_hint.h"

#include "platform/engine/game_object.h"

namespace menus {

// The caller undoes both steps, as LevelSelectionNew::HideHand does: hide the hand, cancel the
// tween by id.
tween::TweenId startHandSwing(engine::World& world, engine::GameObject& hand) {
    hand.show();
    return tween::Tweens::of(world).moveX(hand, kHandSwingX, kHandSwingSeconds).pingPong().id();
}

}  // namespace menus
