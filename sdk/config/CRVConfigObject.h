// The SDK's keys and identifiers, read once per process from the resource "corvane-kit-service"
// (assets/corvane-kit-service.json) and kept until the process ends. Every consumer reads the "android"
// block; the "ios" block is read from the file and never handed out. Every field has a default, used
// when its key is missing; a missing file, malformed JSON, a value of the wrong type or a block given as
// null fall back to the defaults of that level with one log line.
//
//   const CRVPlatformConfigObject& platform = CRVConfigObject::GetPlatformConfigObject();
//   if (platform.applovin_configs.sdk_key.empty()) { ... }
//
// No value of this file (a key, an identifier) is ever written to a log. Read on the main thread.
#pragma once

#include <string>

namespace Corvane {

struct CRXFacebookConfigObject {
    std::string app_id;
    std::string client_token;
    std::string app_name;
};

struct CRXAppsflyerConfigObject {
    std::string dev_key;
    std::string app_id;
};

struct CRVApplovinConfigObject {
    std::string sdk_key;
    bool app_open_enable = false;
    std::string app_open_ad_unit_id;
    std::string google_admob_app_id;
};

struct CRVPrivacyConfigObject {
    std::string privacy_policy_url;
    std::string terms_of_service_url;
    std::string users_tracking_usage_description;
};

struct CRVGoogleSignInConfigObject {
    std::string client_id;
    std::string web_client_id;
};

/// One platform's block.
struct CRVPlatformConfigObject {
    std::string base_api_domain;
    std::string app_key;
    CRXFacebookConfigObject facebook_configs;
    CRXAppsflyerConfigObject appsflyer_configs;
    CRVApplovinConfigObject applovin_configs;
    CRVPrivacyConfigObject privacy_configs;
    CRVGoogleSignInConfigObject google_signin_configs;
};

class CRVConfigObject {
public:
    CRVPlatformConfigObject ios;
    CRVPlatformConfigObject android;

    /// The whole configuration, read from the resource on the first call of the process.
    static const CRVConfigObject& LoadConfigFromJsonFile();
    /// The "android" block.
    static const CRVPlatformConfigObject& GetPlatformConfigObject();
    /// "android" -> "base_api_domain".
    static std::string GetBaseUrl();
    /// "android" -> "app_key".
    static std::string GetXAppKey();

    /// Parses a configuration text as the loader does (the loader's log lines included). Tests and the
    /// fuzz harness use it; nothing else does.
    static CRVConfigObject Parse(const std::string& text);
    /// Forgets the cached configuration, so the next call reads the resource again (tests only).
    static void ResetCacheForTests();
};

}  // namespace Corvane
