#include "services/remote_config/RemoteGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/JsonText.h"
#include "services/remote_config/FirebaseRemote.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace LoomkitSample::Scripts::FirebaseServices;

const fs::path kRoot = ORCHARD_SOURCE_ROOT;
const fs::path kReader = kRoot / "services/remote_config";
const char* const kFiles[] = {"RemoteRecords.h", "FirebaseRemote.h", "FirebaseRemote.cpp"};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RemoteRows ShippedRows() {
    std::string error;
    std::optional<RemoteRows> rows =
        RemoteGenerator::ReadRows(Read(kRoot / "tools/remote-config/remote-rows.json"), error);
    EXPECT_TRUE(rows) << error;
    return rows.value_or(RemoteRows{});
}

Json ShippedDefaults() {
    return ParseJsonObject(Read(kRoot / "assets/remote-config-defaults.json")).value_or(Json::object());
}

/// Copies of the reader's three sources in a temporary folder.
class ReaderCopy {
public:
    ReaderCopy() {
        for (const char* name : kFiles)
            fs::copy_file(kReader / name, _folder.Path() / name);
    }
    const fs::path& path() const { return _folder.Path(); }
    std::string Text(const char* name) const { return Read(_folder.Path() / name); }

private:
    TempFolder _folder{"orchard-remotegen"};
};

TEST(RemoteGeneratorTest, TheShippedRowsGiveTheCheckedInSourcesAgainAndAgain) {
    ReaderCopy copy;
    const RemoteRows rows = ShippedRows();
    ASSERT_EQ(rows.remoteRows.size(), 7u);
    for (int run = 0; run < 2; ++run) {
        auto result = RemoteGenerator::ReadandWriteFile(rows, ShippedDefaults(), copy.path());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(result.changed) << "run " << run;
        for (const char* name : kFiles)
            EXPECT_EQ(copy.Text(name), Read(kReader / name)) << name << ", run " << run;
    }
}

TEST(RemoteGeneratorTest, ANewRowReachesEveryRegionAndItsDefaultsBecomeTheBuiltInOnes) {
    ReaderCopy copy;
    RemoteRows rows = ShippedRows();
    rows.remoteRows.push_back(RemoteRow{"LuckyWheel",
                                        "Lucky \"Wheel\"",
                                        false,
                                        {{VariableType::FLOAT, "Speed"},
                                         {VariableType::STRING_ARRAY, "Prizes"},
                                         {VariableType::BOOL, "Enabled"}}});
    rows.singleKeys.push_back("wheel_level_start");
    Json defaults = ShippedDefaults();
    defaults["Lucky \"Wheel\""] = Json::parse(R"({"Speed": 0.5, "Prizes": ["a\"b", "c\\d"]})");
    defaults["wheel_level_start"] = "3";
    auto result = RemoteGenerator::ReadandWriteFile(rows, defaults, copy.path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.changed);

    const std::string records = copy.Text("RemoteRecords.h");
    EXPECT_NE(records.find("struct LuckyWheel {\n    float Speed = 0.5f;\n"
                           "    std::vector<std::string> Prizes = {\"a\\\"b\", \"c\\\\d\"};\n"
                           "    bool Enabled = false;\n};\nORCHARD_JSON_RECORD(LuckyWheel, Speed, Prizes, Enabled)"),
              std::string::npos)
        << records;
    const std::string header = copy.Text("FirebaseRemote.h");
    EXPECT_NE(header.find("LuckyWheel luckyWheel;"), std::string::npos);
    EXPECT_NE(header.find("LuckyWheel GetLuckyWheel() const { return Live(&Values::luckyWheel); }"),
              std::string::npos);
    EXPECT_NE(header.find("std::string wheel_level_start() const { return SingleValue(\"wheel_level_start\"); }"),
              std::string::npos);
    const std::string source = copy.Text("FirebaseRemote.cpp");
    for (const char* line : {"record(\"Lucky \\\"Wheel\\\"\", staged->luckyWheel);",
                             "record(\"Lucky \\\"Wheel\\\"\", values.luckyWheel);",
                             "commonClass.push_back(ToJsonText(_defaults.luckyWheel));",
                             "d.Item(\"Lucky \\\"Wheel\\\"\", ToJsonText(_defaults.luckyWheel));", "\"3\"};"})
        EXPECT_NE(source.find(line), std::string::npos) << line;

    // Back to the shipped rows: the sources are as checked in.
    ASSERT_TRUE(RemoteGenerator::ReadandWriteFile(ShippedRows(), ShippedDefaults(), copy.path()).ok);
    for (const char* name : kFiles)
        EXPECT_EQ(copy.Text(name), Read(kReader / name)) << name;
}

TEST(RemoteGeneratorTest, AMissingMarkerInAnySourceWritesNone) {
    ReaderCopy copy;
    const fs::path header = copy.path() / "FirebaseRemote.h";
    std::string text = copy.Text("FirebaseRemote.h");
    const size_t at = text.find("//CreateClassContructorEnd");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, std::string("//CreateClassContructorEnd").size());
    std::ofstream(header, std::ios::binary) << text;

    RemoteRows rows = ShippedRows();
    rows.singleKeys.push_back("extra_key");  // would change RemoteRecords.h's neighbours too
    auto result = RemoteGenerator::ReadandWriteFile(rows, ShippedDefaults(), copy.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("//CreateClassContructorEnd"), std::string::npos) << result.error;
    EXPECT_EQ(copy.Text("FirebaseRemote.cpp"), Read(kReader / "FirebaseRemote.cpp"));
    EXPECT_EQ(copy.Text("RemoteRecords.h"), Read(kReader / "RemoteRecords.h"));
    EXPECT_EQ(copy.Text("FirebaseRemote.h"), text);
}

struct RowsCase {
    const char* name;
    std::string text;
    const char* error;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class BadRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(BadRowsTest, RefusedWithOneLine) {
    std::string error;
    EXPECT_FALSE(RemoteGenerator::ReadRows(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

std::string OneRow(const std::string& row) {
    return R"({"remoteRows": [)" + row + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowsTest,
    ::testing::Values(
        RowsCase{"NotJson", "{ rows", "not a JSON object"},
        RowsCase{"NoRows", R"({"singleKeys": []})", "no \"remoteRows\""},
        RowsCase{"RowNotObject", OneRow("3"), "row 0 is not an object"},
        RowsCase{"NoClassName", OneRow(R"({"remoteKey": "K", "param": []})"), "\"className\""},
        RowsCase{"ClassNameCode",
                 OneRow(R"({"className": "A{}; int x", "remoteKey": "K", "param": [{"variableType": 0,
                            "paramName": "a"}]})"),
                 "is not an identifier"},
        RowsCase{"KeyNotPrintable", OneRow(R"({"className": "A", "remoteKey": "K\n", "param": []})"),
                 "not printable"},
        RowsCase{"TypeOutOfRange",
                 OneRow(R"({"className": "A", "remoteKey": "K", "param": [{"variableType": 7, "paramName": "a"}]})"),
                 "none of the seven"},
        RowsCase{"TypeAsText",
                 OneRow(R"({"className": "A", "remoteKey": "K", "param": [{"variableType": "1", "paramName": "a"}]})"),
                 "whole-number \"variableType\""},
        RowsCase{"ParamNameCode",
                 OneRow(R"({"className": "A", "remoteKey": "K", "param": [{"variableType": 1, "paramName": "a=1"}]})"),
                 "is not an identifier"},
        RowsCase{"ParamRepeats",
                 OneRow(R"({"className": "A", "remoteKey": "K", "param": [{"variableType": 1, "paramName": "a"},
                            {"variableType": 2, "paramName": "a"}]})"),
                 "repeats"},
        RowsCase{"GeneratedRecordWithoutFields", OneRow(R"({"className": "A", "remoteKey": "K", "param": []})"),
                 "at least one field"},
        RowsCase{"ClassRepeats",
                 R"({"remoteRows": [{"className": "A", "remoteKey": "K", "customClass": true},
                                    {"className": "A", "remoteKey": "L", "customClass": true}]})",
                 "the class A repeats"},
        RowsCase{"SingleKeyIsARowsKey",
                 R"({"remoteRows": [{"className": "A", "remoteKey": "k", "customClass": true}],
                     "singleKeys": ["k"]})",
                 "the key k repeats"},
        RowsCase{"SingleKeyNotIdentifier", R"({"remoteRows": [], "singleKeys": ["a b"]})", "not an identifier"}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST(RemoteGeneratorTest, ADefaultThatDoesNotFitItsFieldIsRefused) {
    struct {
        const char* name;
        Json defaults;
        const char* error;
    } cases[] = {
        {"TextForInt", Json::parse(R"({"ApiInfor": {"BannerSizeId": "2"}})"), "ApiInfor.BannerSizeId is not a int"},
        {"IntOutOfRange", Json::parse(R"({"ApiInfor": {"BannerSizeId": 4294967296}})"), "BannerSizeId"},
        {"ListOfMixed", Json::parse(R"({"SpinConfig": {"ListValueSpin": [1, "2"]}})"), "ListValueSpin"},
        {"RecordNotObject", Json::parse(R"({"GameRemote": [1]})"), "GameRemote is not an object"},
        {"SingleKeyNotText", Json::parse(R"({"inter_capping_time": 30})"), "inter_capping_time is not a text"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RemoteGenerator::Generate(ShippedRows(), c.defaults, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(RemoteGeneratorTest, VariableTypeNames) {
    const std::pair<VariableType, const char*> names[] = {
        {VariableType::STRING, "string"},         {VariableType::INT, "int"},
        {VariableType::FLOAT, "float"},           {VariableType::BOOL, "bool"},
        {VariableType::STRING_ARRAY, "string[]"}, {VariableType::INT_ARRAY, "int[]"},
        {VariableType::FLOAT_ARRAY, "float[]"},   {static_cast<VariableType>(9), ""}};
    for (const auto& [type, name] : names)
        EXPECT_EQ((RemoteParam{type, "x"}.GetvariableType()), name);
}

class CopyDefaultValueTest : public EngineTest {};

TEST_F(CopyDefaultValueTest, GivesEachDefaultRecordsJsonInRowOrder) {
    FirebaseRemote* remote = GameObject::Create("FirebaseRemote")->AddComponent<FirebaseRemote>();
    ASSERT_EQ(remote->commonClass.size(), FirebaseRemote::RecordKeys().size());
    EXPECT_EQ(remote->CopyDefaultValue(0), ToJsonText(remote->Defaults().apiInfor));
    EXPECT_EQ(remote->CopyDefaultValue(6), ToJsonText(remote->Defaults().dailyRewardData));
    EXPECT_EQ(remote->CopyDefaultValue(-1), "");
    EXPECT_EQ(remote->CopyDefaultValue(7), "");
}

}  // namespace
