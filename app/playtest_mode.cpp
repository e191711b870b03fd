// playtest_mode.cpp
#include "app/playtest_mode.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "app/exit_codes.h"
#include "runner/playtest/playtest_run.h"

namespace app {

// Plays a batch of simulated missions in parallel and prints a summary for each level. Levels and
// profile are checked before any thread starts, so a bad one costs no playing time. Workers then
// draw run numbers from one shared counter and write to separate result slots, and the printing
// waits until they have all joined. Missions that go badly do not change the exit status.
int runPlaytest(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup) {
    std::vector<int> levels;
    std::string error;
    if (!playtest::parseLevels(options.playtestLevels.value_or(""), levels, error)) {
        err << "squadstrike: " << error << '\n';
        return kExitUsage;
    }
    const std::optional<playtest::Profile> profile =
        playtest::profileNamed(options.playtestProfile.value_or("average"));
    if (!profile) {
        err << "squadstrike: --profile must be novice, average or skilled\n";
        return kExitUsage;
    }
    playtest::PlaytestSetup play;
    play.registerScenes = setup.registerScenes;
    play.profile = *profile;
    if (options.frameTime) play.frameTime = *options.frameTime;
    // The screen size is taken only as a pair; a width or height alone leaves both defaults.
    if (options.width && options.height) play.screenWidth = *options.width, play.screenHeight = *options.height;
    const int runs = options.playtestRuns.value_or(kDefaultPlaytestRuns);
    const std::uint32_t seed = options.seed.value_or(kDefaultPlaytestSeed);

    // Every run is a world of its own, so they share nothing and go side by side; each result
    // lands in its own slot, so the table is the same on one core or many.
    const std::size_t total = levels.size() * static_cast<std::size_t>(runs);
    std::vector<playtest::RunResult> results(total);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one worker. With 20 runs, index 45 is the third
        // level's run 5, seeded seed + 5.
        for (std::size_t i = next++; i < total; i = next++) {
            const int level = levels[i / static_cast<std::size_t>(runs)];
            const auto run = static_cast<std::uint32_t>(i % static_cast<std::size_t>(runs));
            results[i] = playtest::playMission(play, level, seed + run);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 8 cores and 3 missions make two extra
    // threads.
    for (unsigned c = 1; c < std::min<std::size_t>(cores, total); ++c) workers.emplace_back(work);
    work();
    // Results may be read only after every worker has finished.
    for (std::thread& t : workers) t.join();

    out << "playtest: " << profile->name << ", " << runs << " runs per level, seeds " << seed << " to "
        << seed + static_cast<std::uint32_t>(runs - 1) << '\n';
    for (std::size_t l = 0; l < levels.size(); ++l) {
        // A level's runs lie side by side, so with 20 runs level index 2 owns slots 40 to 59.
        const auto first = results.begin() + static_cast<std::ptrdiff_t>(l * static_cast<std::size_t>(runs));
        const std::vector<playtest::RunResult> mine(first, first + runs);
        out << playtest::summaryLine(playtest::summarise(levels[l], mine)) << '\n';
    }
    out.flush();
    return kExitPassed;
}

}  // namespace app
