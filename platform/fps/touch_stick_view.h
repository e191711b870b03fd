// touch_stick_view.h: the floating movement stick on screen, a ring where the thumb landed and
// a knob under the thumb, shown only while a thumb holds the stick.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"

namespace engine {
class GameObject;
}

namespace fps {

// The ring is an interface object anchored at the canvas' bottom-left corner with a centred
// pivot; the knob is its child. Both are placed from engine::Input::touchStick() each frame, so
// the one layout rule draws them where the thumb is.
class TouchStickView : public engine::Behaviour<TouchStickView> {
public:
    static constexpr std::string_view kClassName = "TouchStickView";

    engine::WeakRef<engine::GameObject> ring;
    engine::WeakRef<engine::GameObject> knob;
    float radius = 110.0f;  // reference pixels the knob travels from the centre

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace fps
