// coin_update_test.cpp: the coin label follows the stored coins every frame.
#include <gtest/gtest.h>

#include <functional>

#include "presentation/coin_update.h"
#include "progress/keys.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::CoinUpdate;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

struct CoinCase {
    const char* name;
    // Runs before the label and counter exist, so the counter meets the value already stored on
    // its first frame.
    std::function<void(engine::SettingsStore&)> store;
    std::string expected;
};

class CoinLabel : public testing::TestWithParam<CoinCase> {};

TEST_P(CoinLabel, ShowsTheStoredCoins) {
    TestWorld t;
    GetParam().store(t.world.settings());
    auto& label = t.scene().create("coins").addComponent<engine::Text>();
    auto& counter = t.scene().create("counter").addComponent<CoinUpdate>();
    counter.coin = &label;
    t.frames(1, 0.1);
    EXPECT_EQ(label.text, GetParam().expected);
}

// Expected texts hold the whole label, prefix included: a stored -7 must come out as "$ -7", not
// clamped to zero, while text under the integer key gives "$ 0".
const CoinCase kCoinCases[] = {
    {"NothingStoredShowsZero", [](engine::SettingsStore&) {}, "$ 0"},
    {"StoredCoins", [](engine::SettingsStore& s) { s.writeInt(progress::keys::TotalEarning, 1250); }, "$ 1250"},
    {"AHandEditedNegativeIsShownAsStored",
     [](engine::SettingsStore& s) { s.writeInt(progress::keys::TotalEarning, -7); }, "$ -7"},
    {"ATextUnderTheKeyReadsAsZero", [](engine::SettingsStore& s) { s.writeText(progress::keys::TotalEarning, "lots"); },
     "$ 0"},
};

// CaseName turns each row's name into the test's suffix, so names must be unique and use only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(CoinUpdate, CoinLabel, testing::ValuesIn(kCoinCases), CaseName{});

TEST(CoinUpdateFrames, FollowsChangesAndOutlivesItsLabel) {
    TestWorld t;
    auto& labelObject = t.scene().create("coins");
    auto& label = labelObject.addComponent<engine::Text>();
    auto& counter = t.scene().create("counter").addComponent<CoinUpdate>();
    counter.coin = &label;
    t.frames(1, 0.1);
    t.world.settings().writeInt(progress::keys::TotalEarning, 40);
    t.frames(1, 0.1);
    EXPECT_EQ(label.text, "$ 40");
    // The counter stays in the scene without its label: the next two frames must run without it,
    // and the coin reference must then test false. The local label is not read after this.
    labelObject.destroy();
    t.frames(2, 0.1);
    EXPECT_FALSE(counter.coin);
}

TEST(CoinUpdateFrames, ATemplateCopyDrivesItsOwnLabel) {
    TestWorld t;
    t.world.settings().writeInt(progress::keys::TotalEarning, 9);
    auto& templ = t.scene().createTemplate("coinPanel");
    auto& templLabel = t.scene().create("coin", &templ).addComponent<engine::Text>();
    templ.addComponent<CoinUpdate>().coin = &templLabel;

    // Instantiating must point the copy's coin at the copy's own child. Were it still aimed at
    // templLabel, "$ 9" would land on the template and the copied label would stay empty.
    auto& copy = t.scene().instantiate(templ, {}, engine::Quat::identity());
    t.frames(1, 0.1);
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0)->getComponent<engine::Text>()->text, "$ 9");
    EXPECT_EQ(templLabel.text, "") << "the template's label is not the copy's";
}

}  // namespace
}  // namespace presentation_test
