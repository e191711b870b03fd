// Fire tokens: no more shooters at once than the limit, and the tokens go round.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/squad/fire_tokens.h"

namespace {

struct Clock {
    engine::World world;
    squad::FireTokens& tokens = world.service<squad::FireTokens>();
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world.runFrame(0.01);
    }
};

TEST(FireTokens, NoMoreShootersThanTheLimitAndTheTokensGoRound) {
    Clock c;
    c.tokens.limit = 2;
    int a = 0, b = 0, d = 0;
    EXPECT_TRUE(c.tokens.take(&a));
    EXPECT_TRUE(c.tokens.take(&b));
    EXPECT_FALSE(c.tokens.take(&d)) << "a third shooter waits";
    // The holders keep asking: they keep their tokens until the hold is spent.
    for (int i = 0; i < 20; ++i) {
        c.advance(0.1);
        EXPECT_TRUE(c.tokens.take(&a));
        EXPECT_TRUE(c.tokens.take(&b));
        EXPECT_FALSE(c.tokens.take(&d));
    }
    c.advance(0.6);  // past the 2.5 s hold
    EXPECT_TRUE(c.tokens.take(&d)) << "a spent token passes on";
    EXPECT_FALSE(c.tokens.take(&a)) << "the one that held it rests";
    EXPECT_LE(c.tokens.held(), 2);
}

TEST(FireTokens, AHolderThatStopsAskingLetsItsTokenGo) {
    Clock c;
    c.tokens.limit = 1;
    int a = 0, b = 0;
    EXPECT_TRUE(c.tokens.take(&a));
    c.advance(0.3);
    EXPECT_FALSE(c.tokens.take(&b));
    c.advance(0.7);  // a has not asked for 1 s
    EXPECT_TRUE(c.tokens.take(&b));
    c.tokens.limit = 0;
    int e = 0;
    EXPECT_FALSE(c.tokens.take(&e)) << "a limit of 0 lets nobody hurt";
}

}  // namespace
