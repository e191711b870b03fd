// keys.h: every settings-store key the game reads or writes, and the texts of the mission result.
#pragma once

#include <array>
#include <string_view>

namespace progress {

// The names are the stored keys themselves, odd casing included: old saves depend on them.
namespace keys {

inline constexpr std::string_view TotalEarning = "TotalEarning";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view UnlockedLevel = "UnlockedLevel";
inline constexpr std::string_view FullUnlock = "FullUnlock";
inline constexpr std::string_view Vehicle = "Vehicle";
inline constexpr std::string_view Vehicle1 = "Vehicle1";
inline constexpr std::string_view Vehicle2 = "Vehicle2";
inline constexpr std::string_view Vehicle3 = "Vehicle3";
inline constexpr std::string_view Vehicle4 = "Vehicle4";
inline constexpr std::string_view Vehicle5 = "Vehicle5";
inline constexpr std::string_view Vehicle6 = "Vehicle6";
inline constexpr std::string_view soundoff = "soundoff";
inline constexpr std::string_view soundon = "soundon";
inline constexpr std::string_view Hand = "Hand";
inline constexpr std::string_view Hand1 = "Hand1";
inline constexpr std::string_view ShowRateUsPanel = "ShowRateUsPanel";
inline constexpr std::string_view skipStartScene = "skipStartScene";
// The one text key: holds one of the game_over texts below.
inline constexpr std::string_view GameOver = "GameOver";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Earning = "Earning";
inline constexpr std::string_view BannerValue = "BannerValue";
inline constexpr std::string_view rewardvdo = "rewardvdo";
// Request keys of the rewarded-video handshake: 1 while a paid video is awaited.
inline constexpr std::string_view FreeCashMainMenu = "FreeCashMainMenu";
inline constexpr std::string_view UnlockGun = "UnlockGun";
inline constexpr std::string_view FreeCashLevelSelection = "FreeCashLevelSelection";
inline constexpr std::string_view UnlockLevelAds = "UnlockLevelAds";
inline constexpr std::string_view Rebirth = "Rebirth";
inline constexpr std::string_view skiplevel = "skiplevel";
inline constexpr std::string_view counterValue5 = "counterValue5";

// The player's look settings (ints, read through the clamps in namespace look below).
inline constexpr std::string_view LookSensitivity = "LookSensitivity";  // percent of the base speed
inline constexpr std::string_view InvertY = "InvertY";                  // 1: mouse/thumb up looks down
inline constexpr std::string_view AimAssist = "AimAssist";              // 1: thumbs get aim assist
// The graphics setting: 0 low, 1 medium, 2 high, read through engine::clampedGraphicsQuality.
inline constexpr std::string_view GraphicsQuality = "GraphicsQuality";
// Who set it: see namespace graphics below. Missing (with no setting stored) on a fresh install,
// which is when the game chooses one from the first mission's frame times.
inline constexpr std::string_view GraphicsChosen = "GraphicsChosen";

inline constexpr std::array<std::string_view, 6> OwnedGun = {Vehicle1, Vehicle2, Vehicle3,
                                                             Vehicle4, Vehicle5, Vehicle6};

inline constexpr std::array<std::string_view, 34> All = {
    TotalEarning,    Level,          UnlockedLevel,    FullUnlock,    Vehicle,
    Vehicle1,        Vehicle2,       Vehicle3,         Vehicle4,      Vehicle5,
    Vehicle6,        soundoff,       soundon,          Hand,          Hand1,
    ShowRateUsPanel, skipStartScene, GameOver,         Time,          Earning,
    BannerValue,     rewardvdo,      FreeCashMainMenu, UnlockGun,     FreeCashLevelSelection,
    UnlockLevelAds,  Rebirth,        skiplevel,        counterValue5, LookSensitivity,
    InvertY,         AimAssist,      GraphicsQuality,  GraphicsChosen};

}  // namespace keys

// The look settings as stored, and what a hand-edited save is clamped to when read.
namespace look {

inline constexpr int kSensitivityDefault = 100;
inline constexpr int kSensitivityMin = 25;
inline constexpr int kSensitivityMax = 300;
inline constexpr int kSensitivityStep = 25;
inline constexpr int kAimAssistDefault = 1;  // on: it only ever helps thumbs

constexpr int clampSensitivity(int stored) {
    return stored < kSensitivityMin ? kSensitivityMin : stored > kSensitivityMax ? kSensitivityMax : stored;
}
// Any value but 0 is on, so a stray 2 in a save does not read as off.
constexpr bool flagOn(int stored) { return stored != 0; }

}  // namespace look

// What "GraphicsChosen" holds.
namespace graphics {

inline constexpr int kChosenByFrameTimes = 1;  // picked from the first mission's frame times, or lowered since
inline constexpr int kChosenByPlayer = 2;      // the player's own pick on the pause card or the menu
// Stored as "GraphicsQuality" before anything is chosen: the world starts at high.
inline constexpr int kQualityDefault = 2;

}  // namespace graphics

// The texts stored under keys::GameOver by the mission for the results screen.
namespace game_over {

inline constexpr std::string_view LevelCompleted = "LevelCompleted";
inline constexpr std::string_view Crash = "Crash";
inline constexpr std::string_view TimeUp = "TimeUp";

}  // namespace game_over

// The key that records ownership of gun `gunIndex` (0 to 5): "Vehicle1" to "Vehicle6".
// Any other index, say from a hand-edited save, gives the empty key: no gun is owned under it,
// and callers must not write it. Clamping instead would hand out the first or last gun.
constexpr std::string_view ownedGunKey(int gunIndex) {
    if (gunIndex < 0 || gunIndex >= static_cast<int>(keys::OwnedGun.size())) {
        return {};
    }
    return keys::OwnedGun[static_cast<std::size_t>(gunIndex)];
}

}  // namespace progress
