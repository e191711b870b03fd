// A run that pins its missions to one map: any level is fought there, briefed as there, and a
// run without a pin plays each level on its own map.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "mission_world.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "scenes/map_pin.h"

namespace {

using gameplay_test::Mission;
using scenes::MapId;

// What tells one built map from another: how many pieces it has, the sky it is seen against,
// and the map the briefing names.
struct Look {
    std::size_t pieces = 0;
    engine::Color sky{};
    std::string kicker;
};

std::size_t countUnder(const engine::GameObject& o) {
    std::size_t n = 1;
    for (const engine::GameObject* c : o.children()) n += countUnder(*c);
    return n;
}

Look lookOf(Mission& m) {
    Look look;
    look.pieces = countUnder(m.obj("map"));
    look.sky = m.obj("_cam").getComponent<engine::Camera>()->clearColor;
    look.kicker = m.obj("objectivepanelKicker").getComponent<engine::Text>()->text;
    return look;
}

Look builtLook(int level, std::optional<MapId> pin) {
    Mission m;
    m.world.service<scenes::MapPin>().map = pin;
    m.open(level);
    m.frames(1);
    return lookOf(m);
}

TEST(MapPin, EveryLevelIsFoughtOnThePinnedMap) {
    for (const scenes::MapInfo& info : scenes::kMaps) {
        SCOPED_TRACE(std::string(info.name));
        const Look own = builtLook(info.firstLevel, std::nullopt);
        EXPECT_EQ(own.kicker, "MISSION BRIEFING - " + std::string(info.name));
        for (int level : {1, 15, 30}) {
            SCOPED_TRACE("level " + std::to_string(level));
            const Look pinned = builtLook(level, info.id);
            EXPECT_EQ(pinned.pieces, own.pieces);
            EXPECT_EQ(pinned.sky.r, own.sky.r);
            EXPECT_EQ(pinned.sky.g, own.sky.g);
            EXPECT_EQ(pinned.sky.b, own.sky.b);
            EXPECT_EQ(pinned.kicker, own.kicker);
        }
    }
    // The maps differ, so the comparison above can tell them apart.
    EXPECT_NE(builtLook(2, std::nullopt).pieces, builtLook(12, std::nullopt).pieces);
    EXPECT_NE(builtLook(12, std::nullopt).pieces, builtLook(22, std::nullopt).pieces);
}

TEST(MapPin, ShortNamesNameEachMapOnce) {
    EXPECT_EQ(scenes::mapNamed("compound"), MapId::SupplyCompound);
    EXPECT_EQ(scenes::mapNamed("village"), MapId::VillageStreet);
    EXPECT_EQ(scenes::mapNamed("outpost"), MapId::DesertOutpost);
    for (const char* wrong : {"", "Village", "desert", "compound "}) EXPECT_FALSE(scenes::mapNamed(wrong)) << wrong;
}

}  // namespace
