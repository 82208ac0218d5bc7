// What the SDK's facade and fan-out tests share: a temporary assets folder holding the SDK's configuration
// file, which the resources read while it is open, the record of the holder's initialisation callbacks and
// the texts it is written in, and where a log line was written.
//
//   sdktest::SdkConfigFolder folder;
//   ASSERT_TRUE(folder.Open("orchard-sdk-"));     // in SetUp, after the engine's
//   folder.Write(R"({"android": {}, "ios": {}})");
//   folder.Close();                               // in TearDown
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/Resources.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVManager.h"

namespace sdktest {

class SdkConfigFolder {
public:
    /// Makes a fresh folder (its name starts with `prefix`) in the temporary folder and points the resources
    /// at it; false when it could not be made.
    bool Open(const std::string& prefix) {
        _previousRoot = Resources::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) return false;
        _path = pattern;
        Resources::SetRoot(_path);
        return true;
    }

    /// Points the resources back where they were, forgets the configuration read and removes the folder.
    void Close() {
        Resources::SetRoot(_previousRoot);
        Corvane::CRVConfigObject::ResetCacheForTests();
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }

    /// Replaces the configuration file (or removes it, for an empty text); it is read afresh next time.
    void Write(const std::string& text) {
        const std::filesystem::path file = _path / "corvane-kit-service.json";
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        if (!text.empty()) std::ofstream(file) << text;
        Corvane::CRVConfigObject::ResetCacheForTests();
    }

private:
    std::filesystem::path _path, _previousRoot;
};

/// A recorded optional text: quoted, or "none".
inline std::string Text(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "none";
}
/// A recorded flag: "true" or "false".
inline std::string Flag(bool flag) {
    return flag ? "true" : "false";
}

/// Records the holder's three initialisation callbacks, in order, as text in `calls`; `onMainThread`, when
/// given, turns false once the SDK's or the advertisements' callback arrives off the main thread. Both must
/// outlive the facade's callbacks.
inline void RecordInitReports(const std::shared_ptr<Corvane::CRVManager>& sdk, std::vector<std::string>& calls,
                              bool* onMainThread = nullptr) {
    std::vector<std::string>* out = &calls;
    sdk->sdkDelegate.OnSDKInitializationEvent(
        [out, onMainThread](bool ok, bool consent, const std::optional<std::string>& e) {
            out->push_back("sdk(" + Flag(ok) + "," + Flag(consent) + "," + Text(e) + ")");
            if (onMainThread) *onMainThread = *onMainThread && MainThread::IsMainThread();
        });
    sdk->sdkDelegate.OnAdsInitializedEvent([out, onMainThread](bool ok, const std::optional<std::string>& e) {
        out->push_back("ads(" + Flag(ok) + "," + Text(e) + ")");
        if (onMainThread) *onMainThread = *onMainThread && MainThread::IsMainThread();
    });
    sdk->sdkDelegate.OnTrackingInitializedEvent([out](bool ok, const std::optional<std::string>& e) {
        out->push_back("tracking(" + Flag(ok) + "," + Text(e) + ")");
    });
}

/// Where the first captured line containing `part` was written; -1 when none.
inline int IndexOf(const LogCapture& log, const std::string& part) {
    const std::vector<LogEntry> entries = log.Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace sdktest
