// shop_display_window.cpp
#include "scenes/shop_display_window.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace scenes {

void ShopDisplayWindow::show(bool display) {
    if (backdrop) backdrop->setActive(!display);
    if (card) {
        // Saved before the next line overwrites it, so hiding can restore it. Shows and hides must
        // alternate, or the glass alpha itself would be saved.
        if (display) cardAlpha_ = card->color.a;
        card->color.a = display ? glassAlpha : cardAlpha_;
    }
    for (engine::Image* picture : silhouettes)
        if (picture) picture->setEnabled(!display);
}

}  // namespace scenes
