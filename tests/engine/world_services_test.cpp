// Per-world services: one each per world, made on first use (also from inside another's making),
// and all gone when the world shuts down, even when one asks for another as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct Counter : WorldService {
    explicit Counter(World&) { journal.push_back("counter made"); }
    ~Counter() override { journal.push_back("counter gone"); }
    int value = 0;
};

// Asks for the counter while it is made, and again as it goes.
struct Leaning : WorldService {
    explicit Leaning(World& w) : world(w), counter(&w.service<Counter>()) { journal.push_back("leaning made"); }
    ~Leaning() override {
        world.service<Counter>().value += 1;
        journal.push_back("leaning gone");
    }
    World& world;
    Counter* counter;
};

}  // namespace

TEST(WorldServices, EachWorldHasItsOwnMadeOnceEvenFromInsideAnothersMaking) {
    journal.clear();
    World a, b;
    Leaning& leaning = a.service<Leaning>();
    EXPECT_EQ(leaning.counter, &a.service<Counter>()) << "the one made while leaning was made is kept";
    EXPECT_EQ(&a.service<Leaning>(), &leaning);
    a.service<Counter>().value = 5;
    EXPECT_EQ(b.service<Counter>().value, 0) << "another world's service is its own";
    EXPECT_NE(&b.service<Counter>(), &a.service<Counter>());
    EXPECT_EQ(journal, (std::vector<std::string>{"counter made", "leaning made", "counter made"}));
}

TEST(WorldServices, ShuttingDownTakesEveryServiceAlsoOneAskedForOnTheWayOut) {
    journal.clear();
    {
        World w;
        (void)w.service<Leaning>();
        (void)w.shutDown();
        const auto made = std::count(journal.begin(), journal.end(), "counter made");
        const auto gone = std::count(journal.begin(), journal.end(), "counter gone");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "leaning gone"), 1);
        EXPECT_EQ(made, gone) << "no counter outlives the shut-down";
        journal.clear();
    }
    EXPECT_TRUE(journal.empty()) << "nothing was left for the world's end";
}
