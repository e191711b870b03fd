// gun_ownership_marks.h: the shop's marks of what the player has: each row of the gun list says
// OWNED or shows a lock with the price, and an owned gun's card shows OWNED where the price was.
// They follow the owned keys every frame, so a purchase or an advert unlock shows at once.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace scenes {

class GunOwnershipMarks : public engine::Behaviour<GunOwnershipMarks> {
public:
    static constexpr std::string_view kClassName = "GunOwnershipMarks";

    // One per gun, in gun order; a missing piece is skipped.
    struct Gun {
        engine::Text* rowStatus = nullptr;       // under the name in the list: "OWNED" or the price
        engine::GameObject* rowLock = nullptr;   // the lock beside a locked gun's price
        engine::Text* cardPrice = nullptr;       // the card's tag: the price, or "OWNED"
        engine::GameObject* cardCoin = nullptr;  // the coin before the card's price
    };
    std::vector<Gun> guns;

    void onUpdate() override;
};

}  // namespace scenes
