// map_table.h: which map each level is fought on. Ten levels to a map, so a player meets a new
// place at levels 11 and 21; level 1's tutorial walks the supply compound.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/palette.h"
#include "progress/level_count.h"

namespace scenes {

enum class MapId { SupplyCompound, VillageStreet, DesertOutpost };

struct MapInfo {
    MapId id;
    std::string_view name;  // as the level selection shows it
    int firstLevel, lastLevel;
    engine::Color badge;  // the level selection's mark for the map's levels: its ground or sky
};

inline constexpr std::array<MapInfo, 3> kMaps{{
    {MapId::SupplyCompound, "SUPPLY COMPOUND", 1, 10, engine::palette::rgb(132, 150, 92)},
    {MapId::VillageStreet, "VILLAGE AT DUSK", 11, 20, engine::palette::rgb(206, 120, 132)},
    {MapId::DesertOutpost, "DESERT OUTPOST", 21, 30, engine::palette::rgb(232, 192, 112)},
}};

// The map of `level`, clamped into the levels there are (a stored level out of range is played
// on the nearest real level's map, as mission setup plays the nearest real level).
constexpr const MapInfo& mapOfLevel(int level) {
    for (const MapInfo& m : kMaps)
        if (level <= m.lastLevel) return m;
    return kMaps.back();
}

constexpr const MapInfo& mapInfo(MapId id) {
    for (const MapInfo& m : kMaps)
        if (m.id == id) return m;
    return kMaps.front();
}

static_assert(kMaps.front().firstLevel == 1 && kMaps.back().lastLevel == progress::kLevelCount);

}  // namespace scenes
