// corvane-kit-service.json, the services SDK's keys and identifiers: parsed as the SDK reads it, and read
// again through the resource loader, which must give the same configuration. Whatever the text, nothing
// throws, every log line is one of the reader's own (no quoted input: a value may be a key), and a text
// that read without a fault reads back the same after being written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"
#include "sdk/config/CRVConfigObject.h"

using Corvane::CRVConfigObject;
using Corvane::CRVPlatformConfigObject;

namespace {

/// Every field of a block, in the file's layout, as JSON.
Json Block(const CRVPlatformConfigObject& p) {
    return Json{
        {"base_api_domain", p.base_api_domain},
        {"app_key", p.app_key},
        {"facebook_configs",
         {{"app_id", p.facebook_configs.app_id},
          {"client_token", p.facebook_configs.client_token},
          {"app_name", p.facebook_configs.app_name}}},
        {"appsflyer_configs", {{"dev_key", p.appsflyer_configs.dev_key}, {"app_id", p.appsflyer_configs.app_id}}},
        {"applovin_configs",
         {{"sdk_key", p.applovin_configs.sdk_key},
          {"app_open_enable", p.applovin_configs.app_open_enable},
          {"app_open_ad_unit_id", p.applovin_configs.app_open_ad_unit_id},
          {"google_admob_app_id", p.applovin_configs.google_admob_app_id}}},
        {"privacy_configs",
         {{"privacy_policy_url", p.privacy_configs.privacy_policy_url},
          {"terms_of_service_url", p.privacy_configs.terms_of_service_url},
          {"users_tracking_usage_description", p.privacy_configs.users_tracking_usage_description}}},
        {"google_signin_configs",
         {{"client_id", p.google_signin_configs.client_id},
          {"web_client_id", p.google_signin_configs.web_client_id}}},
    };
}

Json Whole(const CRVConfigObject& c) {
    return Json{{"ios", Block(c.ios)}, {"android", Block(c.android)}};
}

/// A line of the reader: its fixed start, then only our own words, key names, numbers and punctuation.
bool IsReadersOwnLine(const LogEntry& e) {
    const std::string start = "Exception read corvane-kit-service json: ";
    if (e.text == "Không tìm thấy file: corvane-kit-service.json") return e.level == LogLevel::Error;
    if (e.level != LogLevel::Info || e.text.rfind(start, 0) != 0) return false;
    for (size_t i = start.size(); i < e.text.size(); ++i) {
        const char c = e.text[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == ':' ||
                        c == ';' || c == ',' || c == ' ' || c == '\\' || c == 'U';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    LogCapture log;
    const CRVConfigObject parsed = CRVConfigObject::Parse(text);
    const std::vector<LogEntry> lines = log.Entries();
    for (const LogEntry& e : lines)
        if (!IsReadersOwnLine(e)) std::abort();

    // The loader reads the resource file into the same configuration, with the same lines.
    const std::filesystem::path assets = Fuzz::FreshFolder("assets");
    Fuzz::WriteFile(assets / "corvane-kit-service.json", text);
    const std::filesystem::path oldRoot = Resources::Root();
    Resources::SetRoot(assets);
    CRVConfigObject::ResetCacheForTests();
    log.Clear();
    const CRVConfigObject& loaded = CRVConfigObject::LoadConfigFromJsonFile();
    if (Whole(loaded) != Whole(parsed) || log.Entries().size() != lines.size()) std::abort();
    if (&CRVConfigObject::GetPlatformConfigObject() != &loaded.android) std::abort();
    CRVConfigObject::ResetCacheForTests();
    Resources::SetRoot(oldRoot);

    // A text read without a fault, written in the full layout, reads back the same and silently.
    if (lines.empty()) {
        const Json whole = Whole(parsed);
        std::string again;
        try {
            again = whole.dump();
        } catch (const Json::exception&) {
            std::abort();  // every text the reader kept came from valid JSON, so it is valid UTF-8
        }
        log.Clear();
        const CRVConfigObject reread = CRVConfigObject::Parse(again);
        if (Whole(reread) != whole || !log.Entries().empty()) std::abort();
    }
    return 0;
}
