/*
 * Keeps one mutex-guarded entry for each piece of data that has failed to be written, in the order
 * of first failure. Failed adds the entry or marks it unsaved again, Written clears the mark, and
 * the queries read the marks.
 */
#include "platform/storage/WriteFailures.h"

#include <algorithm>
#include <mutex>

namespace {

struct Entry {
    std::string what;
    bool unsaved = false;
};

struct FailureState {
    std::mutex mutex;
    std::vector<Entry> entries;  // every piece that failed at least once, in the order of its first failure
};

FailureState& State() {
    static FailureState state;
    return state;
}

}  // namespace

bool WriteFailures::Failed(std::string_view what) {
    FailureState& s = State();
    std::lock_guard lock(s.mutex);
    auto it =
        std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.what == what; });
    if (it != s.entries.end()) {
        it->unsaved = true;
        return false;
    }
    s.entries.push_back({std::string(what), true});
    return true;
}

// The entry itself stays, because Failed uses its presence to detect a repeat: after fail, write,
// fail, the second Failed returns false. A piece that never failed has no entry, and nothing is
// added for it.
void WriteFailures::Written(std::string_view what) {
    FailureState& s = State();
    std::lock_guard lock(s.mutex);
    for (Entry& e : s.entries)
        if (e.what == what) e.unsaved = false;
}

bool WriteFailures::IsUnsaved(std::string_view what) {
    FailureState& s = State();
    std::lock_guard lock(s.mutex);
    for (const Entry& e : s.entries)
        if (e.what == what) return e.unsaved;
    return false;
}

std::vector<std::string> WriteFailures::Unsaved() {
    FailureState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const Entry& e : s.entries)
        if (e.unsaved) out.push_back(e.what);
    return out;
}

void WriteFailures::Reset() {
    FailureState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}
