// coin_update.h: a label that shows the player's coins.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/ui.h"

namespace presentation {

class CoinUpdate : public engine::Behaviour<CoinUpdate> {
public:
    static constexpr std::string_view kClassName = "CoinUpdate";

    engine::WeakRef<engine::Text> coin;

    // Every frame, so coins earned anywhere show at once.
    void onUpdate() override;
    void listSceneFields(engine::SceneFields& fields) const override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace presentation
