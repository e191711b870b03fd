// bench_clock.h: what the two window benchmarks share: their arguments and their clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {

struct WindowBenchArgs {
    int width = 1280;
    int height = 720;
    int frames = 600;
    // Frames left out of the frame rate after the first (the menu's opening runs in them).
    int warmup = 120;
    // Wall-clock nanoseconds when the process was started (the script's `date +%s%N`), so the
    // time to the first frame includes loading the program; 0: measured from main.
    std::int64_t sinceNs = 0;
};

inline std::int64_t wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

inline bool parseWindowBenchArgs(int argc, char** argv, WindowBenchArgs& out) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--size" && next && std::sscanf(next, "%dx%d", &out.width, &out.height) == 2 && out.width > 0 &&
            out.height > 0) {
            ++i;
        } else if (a == "--frames" && next && std::atoi(next) > 1) {
            out.frames = std::atoi(next);
            ++i;
        } else if (a == "--warmup" && next && std::atoi(next) >= 0) {
            out.warmup = std::atoi(next);
            ++i;
        } else if (a == "--since-ns" && next) {
            out.sinceNs = std::strtoll(next, nullptr, 10);
            ++i;
        } else {
            std::fprintf(stderr,
                         "%s: bad argument \"%s\" (expected --size WxH, --frames N > 1, --warmup N, --since-ns NS)\n",
                         argv[0], a.c_str());
            return false;
        }
    }
    return true;
}

// The first presented frame (it carries the start-up: font baking, shader compilation, the
// first scene), then frames per second over the frames after the warm-up.
class FrameClock {
public:
    explicit FrameClock(const WindowBenchArgs& args)
        : start_(args.sinceNs ? args.sinceNs : mainNs_), warmup_(args.warmup) {}

    void presented() {
        const std::int64_t now = wallNs();
        if (count_ == 0) first_ = now;
        if (count_ == warmup_) steadyFrom_ = now;
        last_ = now;
        ++count_;
    }

    double firstFrameMs() const { return static_cast<double>(first_ - start_) / 1e6; }
    double fps() const {
        const double steadyS = static_cast<double>(last_ - steadyFrom_) / 1e9;
        const int steadyFrames = count_ - 1 - warmup_;
        return steadyS > 0 && steadyFrames > 0 ? static_cast<double>(steadyFrames) / steadyS : 0;
    }

    void report(const char* who) const {
        std::printf("%s first_frame_ms=%.1f fps=%.1f frames=%d\n", who, firstFrameMs(), fps(), count_);
    }

private:
    static inline const std::int64_t mainNs_ = wallNs();
    std::int64_t start_;
    int warmup_;
    std::int64_t first_ = 0, last_ = 0, steadyFrom_ = 0;
    int count_ = 0;
};

}  // namespace bench
