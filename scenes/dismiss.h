// dismiss.h: a card the player closes by its own button.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace scenes {

// On the card itself; its close button calls Close, which hides the card until whatever opened
// it shows it again.
class Dismiss : public engine::Behaviour<Dismiss> {
public:
    static constexpr std::string_view kClassName = "Dismiss";
    void Close();
    void listOperations(engine::Operations& ops) override;
};

}  // namespace scenes
