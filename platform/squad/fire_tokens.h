// fire_tokens.h: how many soldiers may shoot to hurt at once, so a crowd is a fight and not a
// firing squad.
#pragma once

#include <vector>

#include "platform/engine/world.h"

namespace squad {

// Per world. A soldier asks for a token before each shot meant to hit; one that gets none fires
// wide (the player still hears and sees the fire). A token is held while its holder keeps
// asking, for at most `holdSeconds`; then the holder rests `restSeconds` before it may take one
// again, so the tokens go round the squad. A holder that stops asking (dead, out of sight) lets
// its token go after `lapseSeconds`. All times are the world's scaled time.
class FireTokens : public engine::WorldService {
public:
    explicit FireTokens(engine::World& world) : world_(world) {}

    int limit = 2;
    double holdSeconds = 2.5;
    double restSeconds = 1.5;
    double lapseSeconds = 0.6;

    // True when `who` holds a token now, taking a free one if it may.
    bool take(const void* who);
    int held() const;

private:
    struct Token {
        const void* holder;
        double since;
        double lastAsked;
    };
    struct Rest {
        const void* who;
        double until;
    };
    void expire(double now);

    engine::World& world_;
    std::vector<Token> tokens_;
    std::vector<Rest> resting_;
};

}  // namespace squad
