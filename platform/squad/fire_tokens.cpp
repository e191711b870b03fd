// fire_tokens.cpp
#include "platform/squad/fire_tokens.h"

#include <algorithm>

namespace squad {

// Tokens age only when take() is called: it expires old ones first, then renews the caller's or
// grants a free one, so held() may count lapsed tokens.
void FireTokens::expire(double now) {
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        const bool lapsed = now - it->lastAsked > lapseSeconds;
        const bool spent = now - it->since >= holdSeconds;
        if (!lapsed && !spent) {
            ++it;
            continue;
        }
        // Only a spent token earns a rest: taken at 10.0 and expired at 12.5, it bars its holder
        // until 14.0.
        if (spent) resting_.push_back({it->holder, now + restSeconds});
        it = tokens_.erase(it);
    }
    std::erase_if(resting_, [now](const Rest& r) { return r.until <= now; });
}

bool FireTokens::take(const void* who) {
    const double now = world_.time().time;
    expire(now);
    for (Token& t : tokens_)
        if (t.holder == who) {
            // Leaves since alone, so asking again cannot stretch a token past holdSeconds.
            t.lastAsked = now;
            return true;
        }
    const bool resting = std::any_of(resting_.begin(), resting_.end(), [who](const Rest& r) { return r.who == who; });
    if (resting || static_cast<int>(tokens_.size()) >= std::max(limit, 0)) return false;
    tokens_.push_back({who, now, now});
    return true;
}

int FireTokens::held() const { return static_cast<int>(tokens_.size()); }

}  // namespace squad
