// save_sync.h: copying the save out of a file system that lives in memory (the browser's, whose
// files reach IndexedDB only when the page asks), at a pace the storage can take.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace engine {

// Passes everything to the store it holds and calls `onCommitted` after each flush that made
// writes durable (a flush with nothing written since the last one stays silent), so whoever
// copies the file out copies it only when it changed, and only between whole commits.
class CommitWatchingStore final : public SettingsStore {
public:
    CommitWatchingStore(std::unique_ptr<SettingsStore> inner, std::function<void()> onCommitted);

    std::int32_t readInt(std::string_view key, std::int32_t fallback = 0) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    std::string readText(std::string_view key) const override;
    void writeText(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) const override;
    void flush() override;
    bool saveAtExit() override;
    std::string toJson() const override;

private:
    void committed();

    std::unique_ptr<SettingsStore> inner_;
    std::function<void()> onCommitted_;
    bool written_ = false;
};

// When to start a copy: after a commit, at most once per `interval` seconds, never while one
// is still running (a copy that finds newer commits when it ends is followed by another), and
// at once when the page is being left. A failed copy is tried again after `retry` seconds;
// storage that is full stays full for a while.
class SyncSchedule {
public:
    explicit SyncSchedule(double interval = 0.5, double retry = 5.0) : interval_(interval), retry_(retry) {}

    void committed() { pending_ = true; }
    // Whether a copy should start at `now` (seconds on any steady clock); `urgent` skips the wait.
    bool due(double now, bool urgent = false) const;
    void started(double now);
    // The copy ended; false keeps its commits pending.
    void finished(bool ok);

    bool pending() const { return pending_; }
    bool running() const { return running_; }

private:
    double interval_;
    double retry_;
    double lastStart_ = -1e300;
    bool pending_ = false;
    bool running_ = false;
    bool lastFailed_ = false;
};

}  // namespace engine
