// random.h: seedable random integers, so a scripted run repeats exactly.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// The generator is the standard's mt19937, whose output the standard fixes. The standard leaves
// its distributions to each library, so the two used here are written out: a seed means the same
// run with any compiler. They are the very methods of GCC's library (Lemire's multiply-and-reject
// for integers, one 32-bit draw divided by 2^32 for floats), so runs recorded with it keep.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        std::uint64_t product = draw() * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            // Reject the few products that would make some results likelier than others.
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = draw() * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 32));
    }
    // Uniform in [0, 1).
    float value() {
        const float r = static_cast<float>(draw()) / 4294967296.0f;
        // A draw near 2^32 rounds up to 1 in a float; it stays below.
        return r >= 1.0f ? std::nextafter(1.0f, 0.0f) : r;
    }

private:
    std::uint64_t draw() { return static_cast<std::uint64_t>(gen_()); }

    std::mt19937 gen_;
};

}  // namespace engine
