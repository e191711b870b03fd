// save_sync.cpp: the store that reports its commits, and the pace of copies.
#include "platform/store/save_sync.h"

#include <utility>

namespace engine {

// One class marks writes and calls back after the next flush; the other turns reported commits
// into times to start a copy. The schedule expects a cycle: committed(), then due() until it is
// true, started() when the copy begins and finished() when it ends.
CommitWatchingStore::CommitWatchingStore(std::unique_ptr<SettingsStore> inner, std::function<void()> onCommitted)
    : inner_(std::move(inner)), onCommitted_(std::move(onCommitted)) {}

std::int32_t CommitWatchingStore::readInt(std::string_view key, std::int32_t fallback) const {
    return inner_->readInt(key, fallback);
}

void CommitWatchingStore::writeInt(std::string_view key, std::int32_t value) {
    inner_->writeInt(key, value);
    written_ = true;
}

std::string CommitWatchingStore::readText(std::string_view key) const { return inner_->readText(key); }

void CommitWatchingStore::writeText(std::string_view key, std::string_view value) {
    inner_->writeText(key, value);
    written_ = true;
}

bool CommitWatchingStore::has(std::string_view key) const { return inner_->has(key); }

void CommitWatchingStore::flush() {
    inner_->flush();
    committed();
}

bool CommitWatchingStore::saveAtExit() {
    const bool saved = inner_->saveAtExit();
    committed();
    return saved;
}

std::string CommitWatchingStore::toJson() const { return inner_->toJson(); }

void CommitWatchingStore::committed() {
    if (!written_) return;
    // Cleared before the callback, so a write made inside it counts towards the next flush.
    written_ = false;
    if (onCommitted_) onCommitted_();
}

bool SyncSchedule::due(double now, bool urgent) const {
    if (!pending_ || running_) return false;
    if (urgent) return true;
    // The wait runs from the last start, not its end: with the defaults, a copy started at 10.0
    // allows the next at 10.5, or at 15.0 if it failed.
    return now - lastStart_ >= (lastFailed_ ? retry_ : interval_);
}

void SyncSchedule::started(double now) {
    // Cleared at the start, so a commit arriving during the copy sets it again and earns another
    // copy.
    pending_ = false;
    running_ = true;
    lastStart_ = now;
}

void SyncSchedule::finished(bool ok) {
    running_ = false;
    lastFailed_ = !ok;
    if (!ok) pending_ = true;
}

}  // namespace engine
