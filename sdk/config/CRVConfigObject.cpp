#include "sdk/config/CRVConfigObject.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"

namespace Corvane {

namespace {

constexpr std::string_view kResourceName = "corvane-kit-service";
constexpr std::string_view kReadFailure = "Exception read corvane-kit-service json: ";

// Every line names where the file went wrong (the path of keys of our own layout, never a value of the
// file): the values are keys and identifiers, and the JSON library's own messages quote the input.
void LogReadFailure(const std::string& what) {
    Debug::Log(std::string(kReadFailure) + what);
}

std::string Path(const std::string& parent, const char* key) {
    return parent.empty() ? std::string(key) : parent + "." + key;
}

/// The JSON type's name as our lines write it.
const char* TypeName(const Json& j) {
    return j.type_name();  // "null", "object", "array", "string", "boolean", "number", ...
}

void ReadString(const Json& block, const char* key, const std::string& parent, std::string& out) {
    auto it = block.find(key);
    if (it == block.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    LogReadFailure(Path(parent, key) + ": expected a string, got " + TypeName(*it) + "; the default is kept");
}

void ReadBool(const Json& block, const char* key, const std::string& parent, bool& out) {
    auto it = block.find(key);
    if (it == block.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    LogReadFailure(Path(parent, key) + ": expected true or false, got " + TypeName(*it) +
                   "; the default is kept");
}

/// The object under `key`, or nothing when it is absent; null or any other type is logged and counts as
/// absent, so the block keeps its defaults.
const Json* FindBlock(const Json& parent, const char* key, const std::string& parentPath) {
    auto it = parent.find(key);
    if (it == parent.end()) return nullptr;
    if (it->is_object()) return &*it;
    LogReadFailure(Path(parentPath, key) + ": expected an object, got " + TypeName(*it) +
                   "; its defaults are used");
    return nullptr;
}

void ReadFacebook(const Json& j, const std::string& path, CRXFacebookConfigObject& out) {
    ReadString(j, "app_id", path, out.app_id);
    ReadString(j, "client_token", path, out.client_token);
    ReadString(j, "app_name", path, out.app_name);
}

void ReadAppsflyer(const Json& j, const std::string& path, CRXAppsflyerConfigObject& out) {
    ReadString(j, "dev_key", path, out.dev_key);
    ReadString(j, "app_id", path, out.app_id);
}

void ReadApplovin(const Json& j, const std::string& path, CRVApplovinConfigObject& out) {
    ReadString(j, "sdk_key", path, out.sdk_key);
    ReadBool(j, "app_open_enable", path, out.app_open_enable);
    ReadString(j, "app_open_ad_unit_id", path, out.app_open_ad_unit_id);
    ReadString(j, "google_admob_app_id", path, out.google_admob_app_id);
}

void ReadPrivacy(const Json& j, const std::string& path, CRVPrivacyConfigObject& out) {
    ReadString(j, "privacy_policy_url", path, out.privacy_policy_url);
    ReadString(j, "terms_of_service_url", path, out.terms_of_service_url);
    ReadString(j, "users_tracking_usage_description", path, out.users_tracking_usage_description);
}

void ReadGoogleSignIn(const Json& j, const std::string& path, CRVGoogleSignInConfigObject& out) {
    ReadString(j, "client_id", path, out.client_id);
    ReadString(j, "web_client_id", path, out.web_client_id);
}

template <class Block, class Reader>
void ReadSubBlock(const Json& platform, const char* key, const std::string& platformPath, Block& out,
                  Reader read) {
    if (const Json* j = FindBlock(platform, key, platformPath)) read(*j, Path(platformPath, key), out);
}

CRVPlatformConfigObject ReadPlatform(const Json& root, const char* key) {
    CRVPlatformConfigObject out;
    const Json* j = FindBlock(root, key, {});
    if (!j) return out;
    const std::string path = key;
    ReadString(*j, "base_api_domain", path, out.base_api_domain);
    ReadString(*j, "app_key", path, out.app_key);
    ReadSubBlock(*j, "facebook_configs", path, out.facebook_configs, ReadFacebook);
    ReadSubBlock(*j, "appsflyer_configs", path, out.appsflyer_configs, ReadAppsflyer);
    ReadSubBlock(*j, "applovin_configs", path, out.applovin_configs, ReadApplovin);
    ReadSubBlock(*j, "privacy_configs", path, out.privacy_configs, ReadPrivacy);
    ReadSubBlock(*j, "google_signin_configs", path, out.google_signin_configs, ReadGoogleSignIn);
    return out;
}

/// What kind of fault the JSON library found, in our words (its own message quotes the text near the
/// fault, and the text may hold a key).
std::string ParseFailureKind(int id) {
    switch (id) {
        case 101: return "syntax error";
        case 102: return "bad \\u escape";
        case 103: return "bad Unicode code point";
        default: return "parse error " + std::to_string(id);
    }
}

// The configuration stays at one place for the whole process, so every reference handed out stays valid
// (a reset for tests only marks it to be read again).
struct Cache {
    std::mutex mutex;
    bool loaded = false;
    CRVConfigObject config;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

CRVConfigObject CRVConfigObject::Parse(const std::string& text) {
    CRVConfigObject config;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        LogReadFailure(ParseFailureKind(e.id) + " at byte " + std::to_string(e.byte));
        return config;
    } catch (const Json::exception& e) {
        LogReadFailure("JSON error " + std::to_string(e.id));
        return config;
    } catch (const std::exception&) {
        LogReadFailure("the text could not be read");
        return config;
    }
    if (!root.is_object()) {
        // Empty text is a syntax error above; this is null, a list, a number...
        LogReadFailure(std::string("expected an object, got ") + TypeName(root) + "; the defaults are used");
        return config;
    }
    config.android = ReadPlatform(root, "android");
    config.ios = ReadPlatform(root, "ios");
    return config;
}

const CRVConfigObject& CRVConfigObject::LoadConfigFromJsonFile() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (cache.loaded) return cache.config;
    cache.loaded = true;
    cache.config = CRVConfigObject{};

    std::optional<std::filesystem::path> path = Resources::PathOf(kResourceName, ".json");
    ReadResult read;
    if (path) read = FileIO::ReadAll(*path);
    if (!path || !read) {
        // Not there, or not readable (a folder of that name, no permission): the app has no such resource.
        Debug::LogError("Không tìm thấy file: corvane-kit-service.json");
        return cache.config;
    }
    cache.config = Parse(read.bytes);
    return cache.config;
}

const CRVPlatformConfigObject& CRVConfigObject::GetPlatformConfigObject() {
    return LoadConfigFromJsonFile().android;
}

std::string CRVConfigObject::GetBaseUrl() {
    return GetPlatformConfigObject().base_api_domain;
}

std::string CRVConfigObject::GetXAppKey() {
    return GetPlatformConfigObject().app_key;
}

void CRVConfigObject::ResetCacheForTests() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.loaded = false;
}

}  // namespace Corvane
