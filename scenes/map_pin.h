// map_pin.h: a run that fights every mission on one map, whatever its level, so a benchmark or a
// screenshot can put level 30's squad on any map. The pin is the world's, so two worlds in one
// process (tests) each keep their own, and a player's run, which sets none, plays as always.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/world.h"
#include "scenes/map_table.h"

namespace scenes {

struct MapPin : engine::WorldService {
    explicit MapPin(engine::World&) {}
    std::optional<MapId> map;  // unset: each level on its own map
};

// The short names a command line gives the maps by.
inline constexpr std::array<std::pair<std::string_view, MapId>, 3> kMapShortNames{{
    {"compound", MapId::SupplyCompound},
    {"village", MapId::VillageStreet},
    {"outpost", MapId::DesertOutpost},
}};

constexpr std::optional<MapId> mapNamed(std::string_view shortName) {
    for (const auto& [name, id] : kMapShortNames)
        if (name == shortName) return id;
    return std::nullopt;
}

// The map a mission at `level` is fought on in `world`: the pinned one, else the level's own.
inline const MapInfo& missionMap(engine::World& world, int level) {
    const std::optional<MapId>& pinned = world.service<MapPin>().map;
    return pinned ? mapInfo(*pinned) : mapOfLevel(level);
}

}  // namespace scenes
