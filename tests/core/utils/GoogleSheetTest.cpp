// The spreadsheet download: the address built from its setting and the two ids (kept as values whatever
// they hold), and the blocking transfer against the tests' loopback server.
#include <optional>
#include <string>

#include "core/utils/Utility.h"
#include "platform/net/HttpRequest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"

using Loomkit::Assistants::Helper::Utility;

namespace {

class GoogleSheetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Utility::SetGoogleSheetBaseAddress("");
    }
    void TearDown() override {
        Utility::SetGoogleSheetBaseAddress("");
        HttpSettings::Set(HttpSettings{});
        EngineTest::TearDown();
    }
};

TEST_F(GoogleSheetTest, TheAddressTakesTheSettingAndKeepsEachIdOneValue) {
    EXPECT_EQ(Utility::GoogleSheetBaseAddress(), "https://docs.google.com");
    EXPECT_EQ(Utility::GoogleSheetCsvAddress("1AbC-d_E", "0"),
              "https://docs.google.com/spreadsheets/d/1AbC-d_E/export?format=csv&gid=0");
    // Ids that would leave their place (another path, another query, another host) stay plain values.
    EXPECT_EQ(Utility::GoogleSheetCsvAddress("../x/y?a=1#top", "2&format=html"),
              "https://docs.google.com/spreadsheets/d/..%2Fx%2Fy%3Fa%3D1%23top/"
              "export?format=csv&gid=2%26format%3Dhtml");
    EXPECT_EQ(Utility::GoogleSheetCsvAddress("@evil.example", " \xC3\xA1"),
              "https://docs.google.com/spreadsheets/d/%40evil.example/export?format=csv&gid=%20%C3%A1");
}

TEST_F(GoogleSheetTest, TheBaseAddressSettingTakesOnlyPlainWebAddresses) {
    struct Case {
        const char* given;
        const char* kept;  // the address in force afterwards
        int errors;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", 0},
        {"https://sheets.example/", "https://sheets.example", 0},
        {"https://sheets.example/mirror//", "https://sheets.example/mirror", 0},
        {"", "https://docs.google.com", 0},
        {"ftp://sheets.example", "https://docs.google.com", 1},
        {"https://", "https://docs.google.com", 1},
        {"https://sheets.example?x=1", "https://docs.google.com", 1},
        {"https://user@sheets.example", "https://docs.google.com", 1},
        {"https://sheets example", "https://docs.google.com", 1},
        {"sheets.example", "https://docs.google.com", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Utility::SetGoogleSheetBaseAddress("");
        log.Clear();
        Utility::SetGoogleSheetBaseAddress(c.given);
        EXPECT_EQ(Utility::GoogleSheetBaseAddress(), c.kept);
        EXPECT_EQ(log.Count(LogLevel::Error, "Utility.SetGoogleSheetBaseAddress"), c.errors);
    }
}

TEST_F(GoogleSheetTest, DownloadsTheSheetAsCsvFromTheServiceItIsSetTo) {
    TestHttpServer server;
    ASSERT_NE(server.Port(), 0);
    Utility::SetGoogleSheetBaseAddress(server.BaseUrl());
    const std::string csv = "name,type\nCherry,int\n\"Grape, green\",float\n";
    TestHttpReply sheet{200, csv};
    sheet.contentType = "text/csv";
    server.Script("/spreadsheets/d/1AbC/export", {sheet});

    const std::optional<std::string> text = Utility::GetGoogleSheetCSVData("1AbC", "42");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, csv);
    const auto records = server.Requests("/spreadsheets/d/1AbC/export");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].method, "GET");
    EXPECT_EQ(records[0].target, "/spreadsheets/d/1AbC/export?format=csv&gid=42");
    const auto accept = records[0].headers.find("Accept");
    ASSERT_NE(accept, records[0].headers.end());
    EXPECT_EQ(accept->second, "text/csv");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GoogleSheetTest, AFailedDownloadGivesNothingWithOneLine) {
    TestHttpServer server;
    ASSERT_NE(server.Port(), 0);
    HttpSettings::Set(HttpSettings{0.3, 64});
    TestHttpReply slow{200, "a,b\n"};
    slow.delayMs = 1500;
    server.Script("/spreadsheets/d/slow/export", {slow});
    server.Script("/spreadsheets/d/big/export", {{200, std::string(200, 'x')}});
    server.Script("/spreadsheets/d/moved/export", {{302, ""}});
    server.Script("/spreadsheets/d/broken/export", {{500, "oops"}});
    struct Case {
        const char* fileId;
        const char* sheetId;
        const char* why;
    };
    const Case cases[] = {
        {"missing", "0", "HTTP/1.1 404"},                                  // nothing scripted there
        {"broken", "0", "HTTP/1.1 500"},      {"moved", "0", "HTTP 302"},  // redirects are not followed
        {"slow", "0", "timed out"},                                        // past the time limit
        {"big", "0", "larger than 64 bytes"}, {"", "0", "file id is empty"}, {"big", "", "sheet id is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileId) + "/" + c.sheetId);
        log.Clear();
        Utility::SetGoogleSheetBaseAddress(server.BaseUrl());
        EXPECT_EQ(Utility::GetGoogleSheetCSVData(c.fileId, c.sheetId), std::nullopt);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.why), 1)
            << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
    Utility::SetGoogleSheetBaseAddress("http://127.0.0.1:1");
    log.Clear();
    EXPECT_EQ(Utility::GetGoogleSheetCSVData("any", "0"), std::nullopt) << "nobody listening";
    EXPECT_EQ(log.Count(LogLevel::Error, "Utility.GetGoogleSheetCSVData"), 1);
}

}  // namespace
