// playtest_run.cpp
#include "runner/playtest/playtest_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "mission/game_play_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/world.h"
#include "platform/store/memory_settings_store.h"
#include "progress/keys.h"
#include "progress/level_count.h"
#include "progress/mission_result.h"
#include "progress/scene_names.h"
#include "runner/playtest/sim_player.h"
#include "runner/text_format.h"

namespace playtest {
namespace {

namespace keys = progress::keys;

// The longest mission clock is under seven minutes; a run that has not ended by then is stuck.
constexpr double kLongestRunSeconds = 600;

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: 2, 4, 8, 10 gives 6.
std::optional<double> median(std::vector<double> v) {
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// True only when the whole text is one integer. On false the level may already have been
// overwritten, as "12x" stores 12 before the end test fails.
bool parseLevel(std::string_view text, int& level) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, level);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Counts 0 when the world has no manager, which is why playMission keeps the highest count it has
// seen.
int killsIn(engine::World& world) {
    if (const mission::GamePlayManager* gpm = mission::GamePlayManager::Instacne(world)) return gpm->enmieCounter;
    return 0;
}

}  // namespace

// Treats each earlier level as one win: level 3 has two wins behind it and gets gun 1, level 10
// has nine and gets gun 3. The result counts from 0.
int gunForLevel(int level) {
    // A win pays 420 to 450 coins with time to spare; the shop's prices are 500, 1200, 2500
    // and 4000 coins, so the guns come within reach after about 2, 4, 9 and 19 wins.
    if (level <= 2) return 0;
    if (level <= 4) return 1;
    if (level <= 9) return 2;
    if (level <= 19) return 3;
    return 4;
}

// Each run builds its own world over an in-memory settings store, so no progress carries over from
// one run to the next.
RunResult playMission(const PlaytestSetup& setup, int level, std::uint32_t seed) {
    engine::World world(std::make_unique<engine::MemorySettingsStore>());
    world.errorSink = [](const std::string&) {};
    // Seeded before the scenes are registered and loaded, so random draws made while loading come
    // from this seed too.
    world.random().seed(seed);
    if (setup.registerScenes) setup.registerScenes(world);
    headless::HeadlessBackend driver(world, setup.screenWidth, setup.screenHeight);
    driver.setFrameTime(setup.frameTime);
    // The level and gun are written before the scene is loaded, so they are already in place when
    // it starts.
    world.settings().writeInt(keys::Level, level);
    world.settings().writeInt(keys::UnlockedLevel, level);
    // The stored value counts from 1, while gunForLevel counts from 0.
    world.settings().writeInt(keys::Vehicle, gunForLevel(level) + 1);
    RunResult result;
    if (!world.loadSceneNow(progress::scenes::GamePlay)) return result;

    // Gives the player a seed different from the world's, so the two do not start from the same
    // number. The unsigned multiplication may wrap, which is well defined.
    SimPlayer player(setup.profile, seed * 2654435761u + 12345u);
    int kills = 0;
    // If the limit is reached, neither branch below has set an outcome and the result keeps its
    // default one.
    while (world.time().unscaledTime < kLongestRunSeconds) {
        // The player acts first and the frame then runs with those actions. Its death is checked
        // between the two, so a dead player ends the run without another frame.
        player.beforeFrame(world);
        if (player.playerDead()) {
            result.outcome = Outcome::Died;
            break;
        }
        // Sampled before the frame, because the frame may switch scenes and take the manager away,
        // and the count would then read 0.
        kills = std::max(kills, killsIn(world));
        driver.runFrame();
        const engine::Scene* scene = world.activeScene();
        if (scene && scene->name() == progress::scenes::GameOver) {
            const progress::MissionResult r = progress::readMissionResult(world.settings());
            // Any outcome other than a completed level or a crash is counted as time up.
            result.outcome = r.outcome == progress::MissionOutcome::LevelCompleted ? Outcome::Won
                             : r.outcome == progress::MissionOutcome::Crash        ? Outcome::Died
                                                                                   : Outcome::TimeUp;
            result.secondsLeft = r.secondsLeft;
            break;
        }
    }
    result.healthLost = player.healthLost();
    result.shots = player.shotsFired();
    result.kills = kills;
    (void)world.shutDown();
    return result;
}

// The three medians cover different runs: time left only the wins, health lost every run, and
// shots per kill only runs with a kill, which also avoids dividing by zero.
LevelSummary summarise(int level, const std::vector<RunResult>& runs) {
    LevelSummary s;
    s.level = level;
    s.runs = static_cast<int>(runs.size());
    std::vector<double> left, lost, perKill;
    for (const RunResult& r : runs) {
        if (r.outcome == Outcome::Won) {
            ++s.wins;
            left.push_back(r.secondsLeft);
        }
        lost.push_back(r.healthLost);
        if (r.kills > 0) perKill.push_back(static_cast<double>(r.shots) / r.kills);
    }
    s.medianSecondsLeft = median(left);
    // Without any runs the health lost is reported as 0, while the other two medians stay empty.
    s.medianHealthLost = median(lost).value_or(0);
    s.medianShotsPerKill = median(perKill);
    return s;
}

std::string summaryLine(const LevelSummary& s) {
    char buf[200];
    // Guards against dividing by zero when there are no runs. Two wins of three give 66.7, shown
    // as 67.
    const int percent = s.runs > 0 ? static_cast<int>(std::lround(100.0 * s.wins / s.runs)) : 0;
    // A dash stands for a missing median, so that no wins is not mistaken for wins with 0 seconds
    // left.
    std::string left =
        s.medianSecondsLeft ? std::to_string(static_cast<long>(std::lround(*s.medianSecondsLeft))) + " s" : "-";
    std::string perKill = "-";
    if (s.medianShotsPerKill) {
        char k[32];
        std::snprintf(k, sizeof k, "%.1f", *s.medianShotsPerKill);
        perKill = k;
    }
    std::snprintf(buf, sizeof buf, "level %d: won %d/%d (%d%%), time left %s, health lost %.0f, shots per kill %s",
                  s.level, s.wins, s.runs, percent, left.c_str(), s.medianHealthLost, perKill.c_str());
    return buf;
}

// On success `levels` holds distinct levels in the order first named; on failure it is empty and
// `error` says why.
bool parseLevels(const std::string& text, std::vector<int>& levels, std::string& error) {
    levels.clear();
    const int last = progress::kLevelCount;
    if (text == "all") {
        for (int l = 1; l <= last; ++l) levels.push_back(l);
        return true;
    }
    auto bad = [&](const std::string& why) {
        error = "--playtest takes levels from 1 to " + std::to_string(last) + " such as 2, 1-10, 1,2,30 or all: " + why;
        levels.clear();
        return false;
    };
    std::size_t at = 0;
    // The <= lets an empty last part through to be refused: for "1,2," the position reaches 4, the
    // text's length, and the part is "". For "1,2" it goes to 4, past the length of 3, and the
    // loop ends.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(at, comma - at);
        const std::string shownPart = runner::printable(part);
        // Splits at the first dash, so "-3" has an empty left side and "2-5-7" a right side of
        // "5-7"; neither parses.
        const std::size_t dash = part.find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!parseLevel(part, from)) return bad("\"" + shownPart + "\" is not a level");
            to = from;
        } else if (!parseLevel(std::string_view(part).substr(0, dash), from) ||
                   !parseLevel(std::string_view(part).substr(dash + 1), to) || to < from) {
            return bad("\"" + shownPart + "\" is not a range of levels");
        }
        // `from` is not above `to` here, so testing the lower end of one and the upper end of the
        // other covers the whole range.
        if (from < 1 || to > last) return bad("\"" + shownPart + "\" is outside 1 to " + std::to_string(last));
        // A level named twice is kept at its first place: "3,1-4" gives 3, 1, 2, 4.
        for (int l = from; l <= to; ++l)
            if (std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
        at = comma + 1;
    }
    return true;
}

}  // namespace playtest
