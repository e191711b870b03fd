// scene_names.h: the names and build indices of the game's five scenes.
#pragma once

#include <string_view>

namespace progress::scenes {

inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view GunSelection = "Gun Selection";
inline constexpr std::string_view LevelSelection = "Level Selection";
inline constexpr std::string_view GamePlay = "Game Play";
inline constexpr std::string_view GameOver = "Game Over";

inline constexpr int SplashIndex = 0;
inline constexpr int GunSelectionIndex = 1;
inline constexpr int LevelSelectionIndex = 2;
inline constexpr int GamePlayIndex = 3;
inline constexpr int GameOverIndex = 4;

}  // namespace progress::scenes
