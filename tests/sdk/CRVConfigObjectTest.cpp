// The SDK's configuration: read once a process from "corvane-kit-service", a missing or damaged file
// falling back to defaults at the level that is wrong, one line each, and no value of the file in any log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "sdk/config/CRVConfigObject.h"

namespace {

namespace fs = std::filesystem;
using Corvane::CRVConfigObject;
using Corvane::CRVPlatformConfigObject;

using Fields = std::map<std::string, std::string>;

/// The fields of a block that differ from their defaults, by their keys ("applovin_configs.sdk_key").
Fields NonDefaults(const CRVPlatformConfigObject& p) {
    // Each key is paired with a pointer into p, so the table copies no text and holds good as long
    // as p does. A text field left out here is invisible to every comparison below. A new one
    // therefore needs a row here, a value in FullBlock and an entry in FullFields.
    const std::vector<std::pair<const char*, const std::string*>> texts = {
        {"base_api_domain", &p.base_api_domain},
        {"app_key", &p.app_key},
        {"facebook_configs.app_id", &p.facebook_configs.app_id},
        {"facebook_configs.client_token", &p.facebook_configs.client_token},
        {"facebook_configs.app_name", &p.facebook_configs.app_name},
        {"appsflyer_configs.dev_key", &p.appsflyer_configs.dev_key},
        {"appsflyer_configs.app_id", &p.appsflyer_configs.app_id},
        {"applovin_configs.sdk_key", &p.applovin_configs.sdk_key},
        {"applovin_configs.app_open_ad_unit_id", &p.applovin_configs.app_open_ad_unit_id},
        {"applovin_configs.google_admob_app_id", &p.applovin_configs.google_admob_app_id},
        {"privacy_configs.privacy_policy_url", &p.privacy_configs.privacy_policy_url},
        {"privacy_configs.terms_of_service_url", &p.privacy_configs.terms_of_service_url},
        {"privacy_configs.users_tracking_usage_description", &p.privacy_configs.users_tracking_usage_description},
        {"google_signin_configs.client_id", &p.google_signin_configs.client_id},
        {"google_signin_configs.web_client_id", &p.google_signin_configs.web_client_id},
    };
    Fields out;
    // An empty text counts as the default, so a field given as "" in the JSON looks the same as
    // one that is absent. What is reported is copied into the map, which can then outlive p.
    for (const auto& [key, value] : texts)
        if (!value->empty()) out[key] = *value;
    // The single switch defaults to false and is reported as the word "true", so one map of
    // strings can describe the whole block.
    if (p.applovin_configs.app_open_enable) out["applovin_configs.app_open_enable"] = "true";
    return out;
}

/// A whole platform block with every field set, each value naming its key.
std::string FullBlock(const std::string& tag) {
    // The tag is pasted between the quotes with no escaping, so it must hold no quote or
    // backslash. With "first" the opening reads {"base_api_domain": "first-domain", "app_key":
    // "first-app-key". The result is one JSON object that callers put under "android" or "ios".
    return R"({"base_api_domain": ")" + tag + R"(-domain", "app_key": ")" + tag + R"(-app-key",
        "facebook_configs": {"app_id": ")" + tag + R"(-fb-app", "client_token": ")" + tag + R"(-fb-token",
                             "app_name": ")" + tag + R"(-fb-name"},
        "appsflyer_configs": {"dev_key": ")" + tag + R"(-af-dev", "app_id": ")" + tag + R"(-af-app"},
        "applovin_configs": {"sdk_key": ")" + tag + R"(-sdk-key", "app_open_enable": true,
                             "app_open_ad_unit_id": ")" + tag + R"(-app-open", "google_admob_app_id": ")" + tag +
           R"(-admob"},
        "privacy_configs": {"privacy_policy_url": ")" + tag + R"(-policy", "terms_of_service_url": ")" + tag +
           R"(-terms", "users_tracking_usage_description": ")" + tag + R"(-tracking"},
        "google_signin_configs": {"client_id": ")" + tag + R"(-client", "web_client_id": ")" + tag + R"(-web"}})";
}

// What NonDefaults must return for a block made by FullBlock with the same tag: fifteen texts and
// the switch, sixteen entries. The suffixes here and there have to change together. As each value
// names its own key, two fields read into each other's place show up as a mismatch.
Fields FullFields(const std::string& tag) {
    return {{"base_api_domain", tag + "-domain"},
            {"app_key", tag + "-app-key"},
            {"facebook_configs.app_id", tag + "-fb-app"},
            {"facebook_configs.client_token", tag + "-fb-token"},
            {"facebook_configs.app_name", tag + "-fb-name"},
            {"appsflyer_configs.dev_key", tag + "-af-dev"},
            {"appsflyer_configs.app_id", tag + "-af-app"},
            {"applovin_configs.sdk_key", tag + "-sdk-key"},
            {"applovin_configs.app_open_enable", "true"},
            {"applovin_configs.app_open_ad_unit_id", tag + "-app-open"},
            {"applovin_configs.google_admob_app_id", tag + "-admob"},
            {"privacy_configs.privacy_policy_url", tag + "-policy"},
            {"privacy_configs.terms_of_service_url", tag + "-terms"},
            {"privacy_configs.users_tracking_usage_description", tag + "-tracking"},
            {"google_signin_configs.client_id", tag + "-client"},
            {"google_signin_configs.web_client_id", tag + "-web"}};
}

/// Every captured line, whatever its level, as "<level>: <text>".
std::vector<std::string> AllLines(const LogCapture& log) {
    // Comparing this whole list, rather than counting one level, makes a test fail on an extra
    // line at any level as well as on a missing one.
    std::vector<std::string> lines;
    for (const LogEntry& e : log.Entries()) lines.push_back(std::string(LogLevelName(e.level)) + ": " + e.text);
    return lines;
}

/// An assets folder of the test's own (empty at first) and a configuration not read yet.
class CRVConfigObjectTest : public ::testing::Test {
protected:
    // The cache is reset after the root has moved, so the first access in a test reads from the
    // new folder and not from what an earlier test loaded.
    void SetUp() override {
        // Saved before anything can fail: a failing ASSERT_NE leaves SetUp at once, but googletest
        // still runs TearDown, which puts this root back.
        _oldRoot = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-sdk-config-XXXXXX").string();
        // mkdtemp creates the folder and writes the chosen name over the six X characters in
        // place, so pattern holds the real path afterwards. That is why it needs the writable
        // buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        Resources::SetRoot(_assets);
        CRVConfigObject::ResetCacheForTests();
    }
    void TearDown() override {
        // The configuration a test loaded is dropped, so a later test in the same process does not
        // get it from the cache.
        CRVConfigObject::ResetCacheForTests();
        Resources::SetRoot(_oldRoot);
        std::error_code ignored;
        // The error_code overload reports a failure through its argument instead of throwing, so a
        // folder that cannot be removed does not fail the test.
        fs::remove_all(_assets, ignored);
    }
    void WriteResource(const std::string& text) {
        // Truncating makes a second call replace the earlier text completely, and binary mode
        // writes the bytes exactly as given.
        std::ofstream out(_assets / "corvane-kit-service.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    void RemoveResource() { fs::remove(_assets / "corvane-kit-service.json"); }

    fs::path _assets, _oldRoot;
    // A member, so capturing starts when the fixture is constructed, before SetUp; a line written
    // while the root or the cache is being changed would also count in AllLines.
    LogCapture log;
};

TEST_F(CRVConfigObjectTest, AMissingResourceGivesDefaultsWithOneLineAndIsNotLookedForAgain) {
    // This first access does the looking and writes the one error line. The later getters answer
    // from the same defaults, so the list compared next must not grow.
    const CRVConfigObject& config = CRVConfigObject::LoadConfigFromJsonFile();
    EXPECT_EQ(AllLines(log), (std::vector<std::string>{"Error: Không tìm thấy file: corvane-kit-service.json"}));
    EXPECT_EQ(NonDefaults(config.android), Fields{});
    EXPECT_EQ(NonDefaults(config.ios), Fields{});
    EXPECT_EQ(CRVConfigObject::GetBaseUrl(), "");
    EXPECT_EQ(CRVConfigObject::GetXAppKey(), "");

    // The file appears only after the first look. If a getter looked again, "late-key" would come
    // back and the checks below would fail.
    WriteResource(R"({"android": {"applovin_configs": {"sdk_key": "late-key"}}})");
    // Addresses are compared, not contents: a second object filled with equal defaults would fail
    // here.
    EXPECT_EQ(&CRVConfigObject::LoadConfigFromJsonFile(), &config);
    EXPECT_EQ(CRVConfigObject::GetPlatformConfigObject().applovin_configs.sdk_key, "");
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(CRVConfigObjectTest, TheResourceIsReadOnceAndTheSameObjectHandedOutAfterwards) {
    WriteResource(R"({"android": )" + FullBlock("first") + "}");
    const CRVConfigObject& first = CRVConfigObject::LoadConfigFromJsonFile();
    EXPECT_EQ(NonDefaults(first.android), FullFields("first"));

    // The file now holds different values, so a reread would show as "second-..." texts or as
    // another address.
    WriteResource(R"({"android": )" + FullBlock("second") + "}");
    EXPECT_EQ(&CRVConfigObject::LoadConfigFromJsonFile(), &first);
    // With the file gone as well, a renewed look would have to report it missing, and the empty
    // log at the end rules that out.
    RemoveResource();
    // The platform getter must hand out the android member of the cached object itself, not a copy
    // of it.
    EXPECT_EQ(&CRVConfigObject::GetPlatformConfigObject(), &first.android);
    EXPECT_EQ(CRVConfigObject::GetBaseUrl(), "first-domain");
    EXPECT_EQ(CRVConfigObject::GetXAppKey(), "first-app-key");
    EXPECT_EQ(NonDefaults(CRVConfigObject::GetPlatformConfigObject()), FullFields("first"));
    EXPECT_EQ(AllLines(log), std::vector<std::string>{});
}

TEST_F(CRVConfigObjectTest, OnlyAKeyGivesThatKeyAppOpenOffAndEmptyTextsElsewhere) {
    WriteResource(R"({"android": {"applovin_configs": {"sdk_key": "only-this-key"}}})");
    // No explicit load comes first, so this also shows that the platform getter reads the file by
    // itself on first use.
    const CRVPlatformConfigObject& android = CRVConfigObject::GetPlatformConfigObject();
    EXPECT_EQ(NonDefaults(android), (Fields{{"applovin_configs.sdk_key", "only-this-key"}}));
    EXPECT_FALSE(android.applovin_configs.app_open_enable);
    EXPECT_EQ(AllLines(log), std::vector<std::string>{});
}

TEST_F(CRVConfigObjectTest, TheIosBlockIsReadButNeverHandedToAConsumer) {
    // An empty "android" object is valid and simply leaves its defaults, so no line is expected.
    // With every ios field set, one ios value leaking through the getters would be seen.
    WriteResource(R"({"ios": )" + FullBlock("ios") + R"(, "android": {}})");
    EXPECT_EQ(NonDefaults(CRVConfigObject::GetPlatformConfigObject()), Fields{});
    EXPECT_EQ(CRVConfigObject::GetBaseUrl(), "");
    EXPECT_EQ(CRVConfigObject::GetXAppKey(), "");
    // The ios values are reachable through the loaded object alone, which shows the block was
    // really parsed and not skipped.
    EXPECT_EQ(NonDefaults(CRVConfigObject::LoadConfigFromJsonFile().ios), FullFields("ios"));
    EXPECT_EQ(AllLines(log), std::vector<std::string>{});
}

TEST_F(CRVConfigObjectTest, TheShippedResourceHoldsAnAppOpenUnitAndANonSecretMediationKey) {
    // This works because SetUp has emptied the cache and nothing has been loaded since, so the
    // next getter reads from the restored root. TearDown resets the cache again afterwards.
    Resources::SetRoot(_oldRoot);  // the tests' assets: the game's own folder
    const CRVPlatformConfigObject& android = CRVConfigObject::GetPlatformConfigObject();
    EXPECT_EQ(AllLines(log), std::vector<std::string>{});
    const Fields fields = NonDefaults(android);
    // The mediation key and app-open unit, and the simulated attribution and social identifiers that give
    // a run all three trackers.
    EXPECT_EQ(fields.size(), 6u);
    // The six checks from here to the ad unit name six different fields that NonDefaults reports.
    // Together with the count of six they leave no room for another field that is set.
    EXPECT_FALSE(android.appsflyer_configs.dev_key.empty());
    EXPECT_FALSE(android.appsflyer_configs.app_id.empty());
    EXPECT_FALSE(android.facebook_configs.app_id.empty());
    EXPECT_FALSE(android.applovin_configs.sdk_key.empty());
    EXPECT_TRUE(android.applovin_configs.app_open_enable);
    EXPECT_FALSE(android.applovin_configs.app_open_ad_unit_id.empty());
    EXPECT_EQ(NonDefaults(CRVConfigObject::LoadConfigFromJsonFile().ios), Fields{});
}

// A damaged text: the level that is wrong keeps its defaults, the rest is read, and each fault gives one
// line that names where it is and never a value of the file ("secret-key" stands for one).
struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores, which is what googletest accepts.
    const char* name;
    std::string text;
    // The android fields expected to differ from their defaults, in the form NonDefaults gives;
    // empty when the whole block falls back.
    Fields android;
    // The expected lines in the order they are written, without the level and the common prefix,
    // which the test adds. Empty when nothing is wrong with the text.
    std::vector<std::string> lines;
};

// googletest finds this through argument-dependent lookup when it prints a parameter, so it must
// stay in the namespace of DamageCase. It prints the name alone and leaves the damaged text out of
// the test output.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state: the body makes its own LogCapture and hands the text straight to Parse, so these
// cases need no assets folder.
class CRVConfigDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CRVConfigDamageTest, TheWrongLevelKeepsItsDefaultsWithOneLineAndNoValueLogged) {
    const DamageCase& c = GetParam();
    LogCapture log;
    const CRVConfigObject config = CRVConfigObject::Parse(c.text);
    EXPECT_EQ(NonDefaults(config.android), c.android);
    std::vector<std::string> expected;
    // For "JSON error 406" the full expected entry is "Info: Exception read corvane-kit-service
    // json: JSON error 406". Damage is thus reported at Info, whereas a missing file is reported
    // as an error.
    for (const std::string& line : c.lines) expected.push_back("Info: Exception read corvane-kit-service json: " + line);
    EXPECT_EQ(AllLines(log), expected);
    for (const LogEntry& e : log.Entries()) {
        // Looking for the bare word also catches a value that was cut off when quoted, such as
        // "secret" followed by the broken bytes of BrokenUtf8. "visible" is the value sitting
        // beside the oversized number. Numbers such as 123456 are covered by the exact comparison
        // of the lines above.
        EXPECT_EQ(e.text.find("secret"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("visible"), std::string::npos) << e.text;
    }
}

// One complete sub-block without the braces around it. Most users add "}}" to close the android
// block and the root; CutShort adds nothing, so its text ends while two objects are still open.
const std::string kKeyOnly = R"("applovin_configs": {"sdk_key": "secret-key"})";

// Bytes are counted from 1, and a text that ends too early is reported one past its last byte.
// CutShort has 13 bytes before kKeyOnly and 45 in it, so the fault is at 58 + 1 = 59. In
// UnquotedValue the value begins at byte 46, right after the 45 bytes before it. A syntax error or
// an oversized number loses the whole document, while a value of the wrong type costs only its own
// level, so its siblings are still expected in the fields.
INSTANTIATE_TEST_SUITE_P(
    Texts, CRVConfigDamageTest,
    ::testing::Values(
        DamageCase{"EmptyText", "", {}, {"syntax error at byte 1"}},
        DamageCase{"OnlySpaces", "  \n ", {}, {"syntax error at byte 5"}},
        DamageCase{"JsonNull", "null", {}, {"expected an object, got null; the defaults are used"}},
        DamageCase{"AList", R"([{"android": {}}])", {}, {"expected an object, got array; the defaults are used"}},
        DamageCase{"AText", R"("secret-key")", {}, {"expected an object, got string; the defaults are used"}},
        DamageCase{"CutShort", R"({"android": {)" + kKeyOnly, {}, {"syntax error at byte 59"}},
        DamageCase{"TrailingComma", R"({"android": {"applovin_configs": {"sdk_key": "secret-key",}}})",
                   {},
                   {"syntax error at byte 59"}},
        DamageCase{"UnquotedValue", R"({"android": {"applovin_configs": {"sdk_key": secret-key}}})",
                   {},
                   {"syntax error at byte 46"}},
        DamageCase{"BrokenUtf8", "{\"android\": {\"app_key\": \"secret\xC3\x28\"}}", {}, {"syntax error at byte 33"}},
        DamageCase{"BadEscape", R"({"android": {"app_key": "secret\u12G4"}})", {}, {"syntax error at byte 36"}},
        DamageCase{"NumberTooLarge", R"({"android": {"app_key": "visible", "x": 1e999}})", {}, {"JSON error 406"}},
        DamageCase{"AndroidNull", R"({"android": null, "ios": {"app_key": "secret-key"}})",
                   {},
                   {"android: expected an object, got null; its defaults are used"}},
        DamageCase{"AndroidANumber", R"({"android": 5})", {}, {"android: expected an object, got number; its defaults are used"}},
        DamageCase{"IosAList", R"({"ios": [], "android": {)" + kKeyOnly + "}}",
                   {{"applovin_configs.sdk_key", "secret-key"}},
                   {"ios: expected an object, got array; its defaults are used"}},
        DamageCase{"SubBlockNull",
                   R"({"android": {"app_key": "secret-app", "applovin_configs": null,
                                   "appsflyer_configs": {"dev_key": "secret-dev"}}})",
                   {{"app_key", "secret-app"}, {"appsflyer_configs.dev_key", "secret-dev"}},
                   {"android.applovin_configs: expected an object, got null; its defaults are used"}},
        DamageCase{"SubBlockAText", R"({"android": {"facebook_configs": "secret-fb", )" + kKeyOnly + "}}",
                   {{"applovin_configs.sdk_key", "secret-key"}},
                   {"android.facebook_configs: expected an object, got string; its defaults are used"}},
        DamageCase{"KeyANumber",
                   R"({"android": {"applovin_configs": {"sdk_key": 123456, "app_open_enable": true,
                                                        "app_open_ad_unit_id": "secret-unit"}}})",
                   {{"applovin_configs.app_open_enable", "true"}, {"applovin_configs.app_open_ad_unit_id", "secret-unit"}},
                   {"android.applovin_configs.sdk_key: expected a string, got number; the default is kept"}},
        DamageCase{"KeyNull", R"({"android": {"applovin_configs": {"sdk_key": null}}})",
                   {},
                   {"android.applovin_configs.sdk_key: expected a string, got null; the default is kept"}},
        DamageCase{"SwitchAText",
                   R"({"android": {"applovin_configs": {"sdk_key": "secret-key", "app_open_enable": "true"}}})",
                   {{"applovin_configs.sdk_key", "secret-key"}},
                   {"android.applovin_configs.app_open_enable: expected true or false, got string; the default is "
                    "kept"}},
        DamageCase{"TwoFaults",
                   R"({"android": {"base_api_domain": ["secret-a"], "google_signin_configs": {"client_id": {},
                                   "web_client_id": "secret-web"}}})",
                   {{"google_signin_configs.web_client_id", "secret-web"}},
                   {"android.base_api_domain: expected a string, got array; the default is kept",
                    "android.google_signin_configs.client_id: expected a string, got object; the default is kept"}},
        DamageCase{"UnknownKeysIgnored",
                   R"({"web": {"x": 1}, "android": {"extra": null, "applovin_configs": {"secret": 5, "sdk_key": "secret-key"}}})",
                   {{"applovin_configs.sdk_key", "secret-key"}},
                   {}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
