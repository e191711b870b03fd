// gun_ownership_marks.cpp
#include "scenes/gun_ownership_marks.h"

#include <string>

#include "menus/gun_shop_table.h"
#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace scenes {

namespace {

// A null label is skipped. The string is assigned only when it differs, so an unchanged tag costs
// one comparison a frame.
void setText(engine::Text* label, const std::string& text, engine::Color color) {
    if (!label) return;
    if (label->text != text) label->text = text;
    label->color = color;
}

// Runs each frame with the wanted state, so setActive is called only when the object's own flag
// differs from it.
void setShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

void GunOwnershipMarks::onUpdate() {
    namespace palette = engine::palette;
    const engine::SettingsStore& settings = world().settings();
    // The index doubles as the gun number: guns[3] takes its owned key and its price from gun 3,
    // so a reordered list would mark the wrong guns.
    for (std::size_t g = 0; g < guns.size(); ++g) {
        const int gun = static_cast<int>(g);
        // Only 0 puts a gun on sale (the purchase refuses any other value), so only 0 is locked.
        const bool owned = settings.readInt(progress::ownedGunKey(gun), 0) != 0;
        const Gun& marks = guns[g];
        const std::string tag = menus::priceTag(gun, owned);
        setText(marks.rowStatus, tag, owned ? palette::kSuccess : palette::kCoin);
        setShown(marks.rowLock, !owned);
        setText(marks.cardPrice, tag, owned ? palette::kSuccess : palette::kCoin);
        // Lock and coin go together: a stored 0 or an unset key shows both, and 1 or -1 hides
        // both.
        setShown(marks.cardCoin, !owned);
    }
}

}  // namespace scenes
