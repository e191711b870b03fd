// level_count.h: how many missions the game has. The level selection's buttons, the level
// table's rows and the unlock rules all count to it.
#pragma once

namespace progress {

inline constexpr int kLevelCount = 30;

}  // namespace progress
