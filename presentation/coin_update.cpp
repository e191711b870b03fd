// coin_update.cpp: a label that shows the player's coins.
#include "presentation/coin_update.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "progress/coins.h"
#include "progress/keys.h"

namespace presentation {

void CoinUpdate::listSceneFields(engine::SceneFields& fields) const { fields.add("coin", coin); }

// The label can be destroyed during play; the counter then has nothing to write.
void CoinUpdate::onUpdate() {
    engine::Text* label = coin.get();
    if (!label) return;
    label->text = progress::coinLabel(world().settings());
}

void CoinUpdate::remapReferences(const engine::CloneMap& map) { coin = map.map(coin); }

}  // namespace presentation
