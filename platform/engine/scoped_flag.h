// scoped_flag.h: a flag that is set for as long as a scope runs and cleared however it is left,
// also when a callback inside it throws. The frame's "in a frame" flag and the tweening
// library's "stepping" flag are both one.
#pragma once

namespace engine {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace engine
