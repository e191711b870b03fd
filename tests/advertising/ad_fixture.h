// ad_fixture.h: a small world with advertising objects, and a screen that uses the hooks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "advertising/eassy_ads_manager.h"
#include "advertising/screen_ads.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "tests/advertising/recording_ad_service.h"
#include "tests/support/case_name.h"

namespace advertising::testing {

namespace keys = progress::keys;

// Pays 100 coins when its request completes; runs its advert steps the way every screen does.
class FixtureScreen final : public engine::Behaviour<FixtureScreen, ScreenAds> {
public:
    static constexpr std::string_view kClassName = "FixtureScreen";
    static constexpr int kPayout = 100;

    explicit FixtureScreen(AdScreen screen, std::string requestKey = std::string(keys::FreeCashMainMenu))
        : Behaviour(screen), requestKey_(std::move(requestKey)) {}

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    // The ad operations, plus "Request" (a paid video) and "Unpaid" (a video that pays nothing).
    void listOperations(engine::Operations& ops) override;

    bool rewardFlag() const { return static_cast<bool>(shouldReward); }
    void setRewardFlag(bool on) { shouldReward = on; }

private:
    std::string requestKey_;
};

using test_support::CaseName;

// A world on a fixed frame time with scenes built from one line each.
class AdWorld {
public:
    static constexpr double kFrame = 0.1;

    AdWorld();

    engine::World world;

    ads::SimulatedAdService& simulated();
    // Put in before any scene starts; the returned service lives as long as the world.
    RecordingAdService& useRecording();

    // A scene holding one object named `objectName` with component T built from `args`.
    template <class T, class... Args>
    void addScene(std::string name, int buildIndex, std::string objectName, Args... args) {
        world.registerScene(std::move(name), buildIndex, [objectName, args...](engine::Scene& scene) {
            scene.create(objectName).addComponent<T>(args...);
        });
    }
    void addEmptyScene(std::string name, int buildIndex);

    void frames(int count);
    // Calls recorded by the simulated service since `mark` (an earlier size of its log).
    std::vector<std::string> callsSince(std::size_t mark);
    std::size_t mark();

    int read(std::string_view key) { return world.settings().readInt(key, 0); }
    void write(std::string_view key, int value) { world.settings().writeInt(key, value); }

    template <class T>
    T* find(std::string_view objectName) {
        for (engine::GameObject* object : world.findAll(objectName)) {
            if (T* component = object->getComponent<T>()) return component;
        }
        return nullptr;
    }
};

}  // namespace advertising::testing
