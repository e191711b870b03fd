// ad_operations_test.cpp: the advert operations of the manager and the screens, call by call.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "progress/keys.h"
#include "tests/advertising/ad_fixture.h"

namespace advertising::testing {

namespace keys = progress::keys;
namespace {

using ads::AdKind;
using ads::Network;
using Calls = std::vector<std::string>;

// Checks which advert calls each owner makes, and in what order, by comparing the complete log of
// a recording service with an expected list. Each check builds a fresh world holding one owner,
// marks some adverts as ready, runs one operation by name and compares the log. Tables drive the
// banner and the fallback tests, so a new rule is mostly a new row. Because readiness queries are
// logged too, a row fixes the order in which networks are asked as well as the one that is shown.
enum class Owner { Manager, MainMenu, LevelSelection, Mission, Results };

std::string toString(Owner owner) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when an owner is added; the return after the switch only serves values outside the
    // enumeration.
    switch (owner) {
        case Owner::Manager:
            return "manager";
        case Owner::MainMenu:
            return "main menu";
        case Owner::LevelSelection:
            return "level selection";
        case Owner::Mission:
            return "mission";
        case Owner::Results:
            return "results";
    }
    return "?";
}

// The owner alone in a live scene, before its first frame, talking to a recording service.
class AdCalls {
public:
    // The recording service goes in while the members are initialised, and the banner value is
    // stored before the scene loads, so the owner's creation steps already meet both. An empty
    // bannerValue writes nothing and leaves the key absent, which is a different case from writing
    // 0.
    AdCalls(Owner owner, std::optional<int> bannerValue = std::nullopt) : service(env.useRecording()) {
        if (bannerValue) env.write(keys::BannerValue, *bannerValue);
        switch (owner) {
            case Owner::Manager:
                env.addScene<EassyAdsManager>("Scene", 0, "Owner");
                break;
            case Owner::MainMenu:
                env.addScene<FixtureScreen>("Scene", 0, "Owner", AdScreen::MainMenu);
                break;
            case Owner::LevelSelection:
                env.addScene<FixtureScreen>("Scene", 0, "Owner", AdScreen::LevelSelection);
                break;
            case Owner::Mission:
                env.addScene<FixtureScreen>("Scene", 0, "Owner", AdScreen::Mission);
                break;
            case Owner::Results:
                env.addScene<FixtureScreen>("Scene", 0, "Owner", AdScreen::Results);
                break;
        }
        env.world.loadSceneNow("Scene");
        // The lookup has to follow the load, which creates the object. It asks for the base type
        // AdOperations, so the manager and the screens are driven through the same pointer.
        component = env.find<AdOperations>("Owner");
        service.calls.clear();  // the level selection shows its banner on creation
    }

    void ready(AdKind kind, std::initializer_list<Network> networks) {
        for (Network network : networks) service.ready.insert({kind, network});
    }
    // Returns a copy of the whole log since construction, not just the calls of this operation. A
    // second call on the same fixture would return the first one's lines as well, so tests that
    // compare exact lists use a new fixture for each operation.
    Calls call(std::string_view operation) {
        EXPECT_TRUE(component->callOperation(operation)) << operation;
        return service.calls;
    }

    // Members are initialised in declaration order, so env must stay above service: the reference
    // comes from env.useRecording(), and the recorder it refers to belongs to that world.
    AdWorld env;
    RecordingAdService& service;
    AdOperations* component = nullptr;
};

// Looks up names only and runs no operation. Four names are common to every owner; the two flags
// cover the ones that differ, and they are compared with EXPECT_EQ so that an operation turning up
// where it does not belong fails just as a missing one does.
TEST(AdOperationNames, EachOwnerListsItsOwnSet) {
    struct Case {
        Owner owner;
        bool destroyBanner;
        bool withoutAdMob;
    };
    // Only the manager can destroy a banner, and only the level selection has no rewarded video
    // without AdMob.
    for (const Case& c : {Case{Owner::Manager, true, true}, Case{Owner::MainMenu, false, true},
                          Case{Owner::LevelSelection, false, false}, Case{Owner::Mission, false, true},
                          Case{Owner::Results, false, true}}) {
        SCOPED_TRACE(toString(c.owner));
        AdCalls fixture(c.owner);
        for (std::string_view shared : {"ShowBannerAd", "HideBannerAd", "ShowInterstitial", "ShowRewarded"}) {
            EXPECT_TRUE(fixture.component->hasOperation(shared)) << shared;
        }
        EXPECT_EQ(fixture.component->hasOperation("DestroyBannerAd"), c.destroyBanner);
        EXPECT_EQ(fixture.component->hasOperation("ShowRewardedWOAdmob"), c.withoutAdMob);
    }
}

// One stored banner value and the single log line expected from each banner operation. The two
// kinds of nullopt differ: in bannerValue it means the key is never written, in the expectations
// it means the log stays empty. The destroy line is compared for the manager alone, the one owner
// with that operation.
struct BannerCase {
    std::string name;
    std::optional<int> bannerValue;
    std::optional<std::string> show;  // nullopt: no call at all
    std::optional<std::string> hide;
    std::optional<std::string> destroy;

    // GoogleTest finds this through argument-dependent lookup and prints the case name in failure
    // messages in place of the raw bytes of the struct.
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class BannerByValue : public ::testing::TestWithParam<BannerCase> {};

// Turns an optional line into a log of one entry or none, so that "exactly this call" and "no
// call" go through the same comparison.
Calls callsOrNone(const std::optional<std::string>& call) { return call ? Calls{*call} : Calls{}; }

TEST_P(BannerByValue, ManagerAndScreensMakeTheOneCallOfTheTable) {
    const BannerCase& c = GetParam();
    for (Owner owner : {Owner::Manager, Owner::MainMenu, Owner::Results}) {
        SCOPED_TRACE(toString(owner));
        {
            // Each operation gets its own scope and fixture, so the log of the show call cannot
            // leak into the list compared for hide or destroy.
            AdCalls fixture(owner, c.bannerValue);
            EXPECT_EQ(fixture.call("ShowBannerAd"), callsOrNone(c.show));
        }
        {
            AdCalls fixture(owner, c.bannerValue);
            EXPECT_EQ(fixture.call("HideBannerAd"), callsOrNone(c.hide));
        }
        if (owner == Owner::Manager) {
            AdCalls fixture(owner, c.bannerValue);
            EXPECT_EQ(fixture.call("DestroyBannerAd"), callsOrNone(c.destroy));
        }
    }
}

// An absent key and a stored 0 both lead to the default network with a smart banner; 1 leads to
// AdMob and 2 to IronSource, each with a standard size. The rows for 3 and -1 expect silence: a
// value outside 0 to 2 must not fall back to the default network. Show lines carry position and
// size, while hide and destroy lines carry the placement.
INSTANTIATE_TEST_SUITE_P(
    Values, BannerByValue,
    ::testing::Values(BannerCase{"FreshInstall", std::nullopt, "show banner default top-left smart",
                                 "hide banner default DefaultPlacement", "destroy banner default DefaultPlacement"},
                      BannerCase{"Zero", 0, "show banner default top-left smart",
                                 "hide banner default DefaultPlacement", "destroy banner default DefaultPlacement"},
                      BannerCase{"AdMob", 1, "show banner admob top-left standard",
                                 "hide banner admob DefaultPlacement", "destroy banner admob DefaultPlacement"},
                      BannerCase{"IronSource", 2, "show banner ironsource top-left standard",
                                 "hide banner ironsource DefaultPlacement",
                                 "destroy banner ironsource DefaultPlacement"},
                      BannerCase{"Three", 3, std::nullopt, std::nullopt, std::nullopt},
                      BannerCase{"Negative", -1, std::nullopt, std::nullopt, std::nullopt}),
    CaseName{});

// This and the next two builders must match the recorder's wording and spacing exactly, since logs
// are compared as text: ready("rewarded", "admob") gives "ready rewarded admob DefaultPlacement".
std::string ready(std::string_view kind, std::string_view network) {
    return "ready " + std::string(kind) + " " + std::string(network) + " DefaultPlacement";
}
std::string show(std::string_view kind, std::string_view network) {
    return "show " + std::string(kind) + " " + std::string(network) + " DefaultPlacement";
}
std::string load(std::string_view kind, std::string_view network) {
    return "load " + std::string(kind) + " " + std::string(network) + " DefaultPlacement";
}

// One fallback situation, run for each listed owner: the adverts in readyAdverts are in stock, the
// operation runs once, and expected is the complete log, queries and loads included.
struct ShowCase {
    std::string name;
    std::vector<Owner> owners;
    std::string operation;
    std::vector<std::pair<AdKind, Network>> readyAdverts;
    Calls expected;

    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
};

class ShowFallback : public ::testing::TestWithParam<ShowCase> {};

// Comparing whole logs makes the test strict: an extra query, a load after a successful show or
// two networks asked in the wrong order fails, even when the right advert is shown.
TEST_P(ShowFallback, TriesTheNetworksInOrderAndShowsOnlyWhatIsReady) {
    const ShowCase& c = GetParam();
    for (Owner owner : c.owners) {
        SCOPED_TRACE(toString(owner));
        AdCalls fixture(owner);
        // Stock is added after the scene has loaded and just before the operation, so these
        // adverts cannot affect what the owner does on creation.
        for (const auto& advert : c.readyAdverts) fixture.service.ready.insert(advert);
        EXPECT_EQ(fixture.call(c.operation), c.expected);
    }
}

const std::vector<Owner> kScreens{Owner::MainMenu, Owner::LevelSelection, Owner::Mission, Owner::Results};
const std::vector<Owner> kEveryOwner{Owner::Manager, Owner::MainMenu, Owner::LevelSelection, Owner::Mission,
                                     Owner::Results};
// The level selection is left out because it has no ShowRewardedWOAdmob operation, and call()
// expects the operation to exist.
const std::vector<Owner> kOwnersWithoutAdMobVideo{Owner::Manager, Owner::MainMenu, Owner::Mission, Owner::Results};

constexpr auto I = AdKind::Interstitial;
constexpr auto R = AdKind::Rewarded;
constexpr auto kDefault = Network::Default;
constexpr auto kAdMob = Network::AdMob;
constexpr auto kIron = Network::IronSource;
constexpr auto kAudience = Network::AudienceNetwork;
constexpr auto kEngine = Network::Engine;

// The manager asks default, engine, IronSource, then audience; the screens ask default, AdMob,
// engine, then IronSource. The first ready network is shown and the asking stops there, with no
// load afterwards. If none is ready, all four are loaded in the order they were asked. Several
// rows stock a network outside the owner's list, such as AdMob for the manager, to prove that it
// is not used, and rewarded stock must not count as an interstitial.
INSTANTIATE_TEST_SUITE_P(
    Interstitial, ShowFallback,
    ::testing::Values(
        ShowCase{"ManagerDefaultFirst",
                 {Owner::Manager},
                 "ShowInterstitial",
                 {{I, kDefault}, {I, kAdMob}, {I, kEngine}},
                 {ready("interstitial", "default"), show("interstitial", "default")}},
        ShowCase{"ManagerEngineBeforeIronSource",
                 {Owner::Manager},
                 "ShowInterstitial",
                 {{I, kAdMob}, {I, kEngine}, {I, kIron}},
                 {ready("interstitial", "default"), ready("interstitial", "engine"), show("interstitial", "engine")}},
        ShowCase{"ManagerIronSource",
                 {Owner::Manager},
                 "ShowInterstitial",
                 {{I, kAdMob}, {I, kIron}, {I, kAudience}},
                 {ready("interstitial", "default"), ready("interstitial", "engine"),
                  ready("interstitial", "ironsource"), show("interstitial", "ironsource")}},
        ShowCase{
            "ManagerAudienceLastAndAdMobNever",
            {Owner::Manager},
            "ShowInterstitial",
            {{I, kAdMob}, {I, kAudience}},
            {ready("interstitial", "default"), ready("interstitial", "engine"), ready("interstitial", "ironsource"),
             ready("interstitial", "audience"), show("interstitial", "audience")}},
        ShowCase{
            "ManagerNoneReadyLoadsAllFour",
            {Owner::Manager},
            "ShowInterstitial",
            {{I, kAdMob}, {R, kDefault}, {R, kEngine}},
            {ready("interstitial", "default"), ready("interstitial", "engine"), ready("interstitial", "ironsource"),
             ready("interstitial", "audience"), load("interstitial", "default"), load("interstitial", "engine"),
             load("interstitial", "ironsource"), load("interstitial", "audience")}},
        ShowCase{"ScreensDefaultFirst",
                 kScreens,
                 "ShowInterstitial",
                 {{I, kDefault}, {I, kAdMob}},
                 {ready("interstitial", "default"), show("interstitial", "default")}},
        ShowCase{"ScreensAdMobBeforeEngine",
                 kScreens,
                 "ShowInterstitial",
                 {{I, kAdMob}, {I, kEngine}},
                 {ready("interstitial", "default"), ready("interstitial", "admob"), show("interstitial", "admob")}},
        ShowCase{"ScreensEngineBeforeIronSource",
                 kScreens,
                 "ShowInterstitial",
                 {{I, kEngine}, {I, kIron}},
                 {ready("interstitial", "default"), ready("interstitial", "admob"), ready("interstitial", "engine"),
                  show("interstitial", "engine")}},
        ShowCase{"ScreensIronSourceLast",
                 kScreens,
                 "ShowInterstitial",
                 {{I, kIron}, {I, kAudience}},
                 {ready("interstitial", "default"), ready("interstitial", "admob"), ready("interstitial", "engine"),
                  ready("interstitial", "ironsource"), show("interstitial", "ironsource")}},
        ShowCase{"ScreensNoneReadyLoadTheirFour",
                 kScreens,
                 "ShowInterstitial",
                 {{I, kAudience}, {R, kDefault}},
                 {ready("interstitial", "default"), ready("interstitial", "admob"), ready("interstitial", "engine"),
                  ready("interstitial", "ironsource"), load("interstitial", "default"), load("interstitial", "admob"),
                  load("interstitial", "engine"), load("interstitial", "ironsource")}}),
    CaseName{});

// Videos are tried on default, AdMob, then IronSource, and their loading differs from the
// interstitials': loads for all three follow only when IronSource is the one shown. With nothing
// usable the log ends after the queries and no load is made. The variant without AdMob neither
// asks nor shows AdMob, yet still loads it after an IronSource video. Engine and audience stock is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, ShowFallback,
    ::testing::Values(
        ShowCase{"DefaultShownWithoutReload",
                 kEveryOwner,
                 "ShowRewarded",
                 {{R, kDefault}, {R, kAdMob}, {R, kIron}},
                 {ready("rewarded", "default"), show("rewarded", "default")}},
        ShowCase{"AdMobShownWithoutReload",
                 kEveryOwner,
                 "ShowRewarded",
                 {{R, kAdMob}, {R, kIron}},
                 {ready("rewarded", "default"), ready("rewarded", "admob"), show("rewarded", "admob")}},
        ShowCase{"IronSourceShownThenThreeLoads",
                 kEveryOwner,
                 "ShowRewarded",
                 {{R, kIron}},
                 {ready("rewarded", "default"), ready("rewarded", "admob"), ready("rewarded", "ironsource"),
                  show("rewarded", "ironsource"), load("rewarded", "default"), load("rewarded", "admob"),
                  load("rewarded", "ironsource")}},
        ShowCase{"EngineNeverAskedByName",
                 kEveryOwner,
                 "ShowRewarded",
                 {{R, kEngine}, {R, kAudience}, {I, kDefault}, {I, kAdMob}, {I, kIron}},
                 {ready("rewarded", "default"), ready("rewarded", "admob"), ready("rewarded", "ironsource")}},
        ShowCase{"WithoutAdMobDefaultFirst",
                 kOwnersWithoutAdMobVideo,
                 "ShowRewardedWOAdmob",
                 {{R, kDefault}, {R, kIron}},
                 {ready("rewarded", "default"), show("rewarded", "default")}},
        ShowCase{"WithoutAdMobSkipsAdMob",
                 kOwnersWithoutAdMobVideo,
                 "ShowRewardedWOAdmob",
                 {{R, kAdMob}, {R, kIron}},
                 {ready("rewarded", "default"), ready("rewarded", "ironsource"), show("rewarded", "ironsource"),
                  load("rewarded", "default"), load("rewarded", "admob"), load("rewarded", "ironsource")}},
        ShowCase{"WithoutAdMobShowsNothingOnAdMob",
                 kOwnersWithoutAdMobVideo,
                 "ShowRewardedWOAdmob",
                 {{R, kAdMob}},
                 {ready("rewarded", "default"), ready("rewarded", "ironsource")}}),
    CaseName{});

TEST(CheckAdLoadStatus, AsksOnlyTheKindItIsGivenWithTheGivenPlacement) {
    AdCalls fixture(Owner::Manager);
    // Each network is ready for one kind only, so a query of the wrong kind changes the result:
    // engine is false as a rewarded video and true as an interstitial, and AdMob the other way
    // round.
    fixture.service.ready = {{R, kAdMob}, {I, kEngine}};
    const ads::Placement placement{"Custom"};
    // The flag chooses both the kind and the argument that counts: true asks the first network for
    // a rewarded video, false asks the second for an interstitial. Here AdMob is asked and
    // IronSource is ignored.
    EXPECT_TRUE(fixture.component->CheckAdLoadStatus(true, kAdMob, kIron, placement));
    EXPECT_FALSE(fixture.component->CheckAdLoadStatus(true, kEngine, kEngine, placement));
    EXPECT_TRUE(fixture.component->CheckAdLoadStatus(false, kIron, kEngine, placement));
    EXPECT_FALSE(fixture.component->CheckAdLoadStatus(false, kAdMob, kAdMob, placement));
    // Four checks leave four lines, so the network that was not chosen is never queried, and
    // "Custom" shows that the caller's placement is passed on instead of the default one.
    EXPECT_EQ(fixture.service.calls, (Calls{"ready rewarded admob Custom", "ready rewarded engine Custom",
                                            "ready interstitial engine Custom", "ready interstitial admob Custom"}));
}

}  // namespace
}  // namespace advertising::testing
