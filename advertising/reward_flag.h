// reward_flag.h: a reward flag that the ad listeners share with the object that sets it.
#pragma once

#include <memory>

namespace advertising {

// The ad service keeps its listeners for the whole run, long after the screen that registered
// them is gone, so a listener shares ownership of the flag it reads instead of pointing into
// the screen. A copy (a copied template object) gets a flag of its own with the same value.
class RewardFlag {
public:
    RewardFlag() = default;
    RewardFlag(const RewardFlag& other) : value_(std::make_shared<bool>(*other.value_)) {}
    RewardFlag& operator=(const RewardFlag& other) {
        if (this != &other) *value_ = *other.value_;
        return *this;
    }
    RewardFlag& operator=(bool value) {
        *value_ = value;
        return *this;
    }

    explicit operator bool() const { return *value_; }
    std::shared_ptr<const bool> share() const { return value_; }

private:
    std::shared_ptr<bool> value_ = std::make_shared<bool>(false);
};

}  // namespace advertising
