// The sheet tool end to end: the record the build generated from the test sheet compiles and reads the
// sheet's rows, and the program answers every command line and every bad input as it should.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/tools/csv/CsvCodeTool.h"
#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

namespace sheet {
#include "csv/FruitsRecord.h"
}

namespace {

namespace fs = std::filesystem;
using QuorrinUlts::CsvCodeTools::CsvCodeTool;

// Binary mode keeps the bytes as they are, so results can be compared exactly. A file that cannot
// be opened gives an empty string and no error, so a caller that needs content must check for it.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the sheet through CsvToJson, parses the text and converts it into the generated record
// type, so a mismatch between the record's members and the JSON shows up here.
TEST(CsvGeneratedRecord, ReadsEveryKeptRowAndFieldOfTheSheet) {
    const std::string csv = Read(ORCHARD_CSV_SHEET);
    ASSERT_FALSE(csv.empty());
    // Must be in place before the conversion below, because the error counted afterwards is logged
    // while the rows are being converted.
    LogCapture log;
    std::vector<sheet::Root> rows;
    std::string error;
    ASSERT_TRUE(TryFromJson(Json::parse(CsvCodeTool::CsvToJson(csv)), rows, error)) << error;
    ASSERT_EQ(rows.size(), 4u) << "the row whose id does not convert is dropped";
    EXPECT_EQ(log.Count(LogLevel::Error, "There's error!"), 1);

    // Indexes count kept rows, not sheet rows: ids 1, 2, 4 and 5 sit at 0 to 3.
    const sheet::Root& pear = rows[0];
    EXPECT_EQ(pear.id, 1);
    EXPECT_EQ(pear.Display_Name, "Pear");
    EXPECT_EQ(pear._nd, std::vector<bool>{true});
    // Exact equality works for floats here: 1.5, 2.75 and 0.25 have exact binary forms, and 0.015
    // further down must round to the same float as its literal.
    EXPECT_EQ(pear.weight, 1.5f);
    EXPECT_EQ(pear.tags, std::vector<std::string>{"sweet"});
    EXPECT_EQ(pear.scores, std::vector<int>{10});
    EXPECT_EQ(pear.flags, std::vector<bool>{false});
    EXPECT_EQ(pear.ratios, std::vector<float>{0.25f});
    EXPECT_EQ(pear.Note__quoted___ok_, "first row") << "a column name with quotes and a backslash";
    EXPECT_EQ(pear.spaced, 0) << "a spaced type cell: the record has the member, the rows leave it out";
    EXPECT_EQ(pear.empty, 0) << "an empty int cell";
    EXPECT_TRUE(pear.sweet);

    const sheet::Root& apple = rows[1];
    EXPECT_EQ(apple.id, 2);
    EXPECT_EQ(apple._nd, std::vector<bool>{false});
    EXPECT_EQ(apple.weight, 2.75f);
    EXPECT_EQ(apple.tags, std::vector<std::string>{""});
    EXPECT_TRUE(apple.scores.empty());
    EXPECT_EQ(apple.flags, std::vector<bool>{true});
    EXPECT_EQ(apple.ratios, std::vector<float>{-1000.0f});
    EXPECT_EQ(apple.Note__quoted___ok_, "");
    EXPECT_EQ(apple.empty, 5);
    EXPECT_FALSE(apple.sweet);

    // A cell that does not convert costs just its own member, which stays empty or zero. The row
    // survives, unlike the one whose id fails.
    const sheet::Root& plum = rows[2];
    EXPECT_EQ(plum.id, 4);
    EXPECT_TRUE(plum._nd.empty()) << "a bool[] cell that does not convert is left out";
    EXPECT_EQ(plum.weight, 0.0f) << "so is a float";
    EXPECT_EQ(plum.scores, std::vector<int>{-3});
    EXPECT_EQ(plum.ratios, std::vector<float>{0.015f});
    EXPECT_FALSE(plum.sweet);

    const sheet::Root& fig = rows[3];
    EXPECT_EQ(fig.id, 5);
    EXPECT_EQ(fig.Display_Name, "Fig");
    EXPECT_TRUE(fig.flags.empty()) << "a short row's missing cells are empty";
    // The string list holds one empty string where the bool list of the same row holds nothing.
    EXPECT_EQ(fig.tags, std::vector<std::string>{""});
}

// ---- The program ----


struct ToolRun {
    // Lies outside the 0 to 255 range of exit codes, so a run that did not end normally cannot
    // match an expected code.
    int exit = -1;
    std::string out, err;
};

// Inside single quotes the shell treats no character as special except the closing quote. That one
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'. An empty argument becomes ''
// and so still reaches the program.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CsvProgramTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty path the file names
    // below would resolve against the working directory.
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
    fs::path Sheet(const std::string& name, const std::string& text) {
        const fs::path file = temp.Path() / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a tool run can read it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Runs the built program through the shell and waits for it. Both output files are overwritten
    // by the next call, so their contents are copied into the result before returning.
    ToolRun Tool(const std::vector<std::string>& args) {
        std::string command = Quote(ORCHARD_CSV_TOOL);
        for (const std::string& a : args)
            command += " " + Quote(a);
        const fs::path out = temp.Path() / "stdout", err = temp.Path() / "stderr";
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        ToolRun run;
        const int status = std::system(command.c_str());
        // The status from system() is a wait status, not the exit code itself, so it has to be
        // unpacked before it can be compared with 1 or 2.
        run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(out);
        run.err = Read(err);
        return run;
    }
    TempFolder temp{"orchard-csvtool"};
};

// The expected output comes from calling the converter in-process on the same text, so what is
// checked is that the program passes it on unchanged plus one newline.
TEST_F(CsvProgramTest, PrintsTheRecordAndTheRowsOfASheet) {
    const std::string csv = Read(ORCHARD_CSV_SHEET);
    const ToolRun record = Tool({"generate", ORCHARD_CSV_SHEET});
    EXPECT_EQ(record.exit, 0) << record.err;
    EXPECT_EQ(record.out, CsvCodeTool::GenerateCodeCsv(csv) + "\n");
    EXPECT_EQ(Read(ORCHARD_CSV_SHEET), csv) << "the sheet is untouched";

    const ToolRun rows = Tool({"json", ORCHARD_CSV_SHEET});
    EXPECT_EQ(rows.exit, 0) << rows.err;
    // The direct CsvToJson call logs the same row error inside this test process; the capture is
    // for that call. The tool ran as a separate process, and its messages are in rows.err.
    LogCapture quiet;
    EXPECT_EQ(rows.out, CsvCodeTool::CsvToJson(csv) + "\n");
    EXPECT_NE(rows.err.find("There's error!"), std::string::npos) << "the rows' problems are told on stderr";

    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.exit, 0);
    for (const char* part : {"generate FILE", "json FILE", "fetch LINK", "--base URL", "--timeout SECONDS"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

TEST_F(CsvProgramTest, BadInputGetsOneLineAndAFailingExit) {
    // The arguments "@sheet" and "@missing" are markers, replaced in the loop by paths inside the
    // temporary folder.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* sheet;  // written to "sheet.csv" first when not null
        // 2 when the command line itself is wrong, 1 when it is well formed but the sheet or link
        // cannot be used.
        int exit;
        const char* error;
    };
    // Columns in messages count from 1: "id,name" over a lone "int" has two names and one type, so
    // column 2 is reported. A sheet of nothing but blanks and newlines counts as empty.
    const std::vector<Case> cases = {
        {"no command", {}, nullptr, 2, "a command is needed"},
        {"an unknown command", {"make", "x"}, nullptr, 2, "unknown command 'make'"},
        {"a missing argument", {"generate"}, nullptr, 2, "'generate' takes exactly one argument"},
        {"an unknown option", {"--fast", "json", "x"}, nullptr, 2, "unknown option '--fast'"},
        {"a timeout that is no number", {"--timeout", "soon", "fetch", "x"}, nullptr, 2, "positive number"},
        {"a zero timeout", {"--timeout", "0", "fetch", "x"}, nullptr, 2, "positive number"},
        {"a base that is no web address", {"--base", "file:///etc/", "fetch", "x"}, nullptr, 2, "http://"},
        {"a missing sheet", {"generate", "@missing"}, nullptr, 1, "cannot read the sheet"},
        {"an empty sheet", {"generate", "@sheet"}, " \n\n", 1, "the sheet is empty"},
        {"a sheet that is not UTF-8", {"json", "@sheet"}, "id\nint\n\xff\xfe", 1, "not UTF-8 text"},
        {"no type row", {"generate", "@sheet"}, "id,name\n", 1, "no type row"},
        {"no type row for the rows", {"json", "@sheet"}, "id,name\n", 1, "no type row"},
        {"fewer type cells than columns", {"generate", "@sheet"}, "id,name\nint", 1, "column 2 ('name') has no type"},
        {"a crafted type cell", {"generate", "@sheet"}, "id\nint x; }; void f() {", 1, "no type name"},
        {"a crafted column name", {"generate", "@sheet"}, "class\nint", 1, "member name class"},
        {"a link without the sheet marker", {"fetch", "https://example.test/d/ABC"}, nullptr, 1,
         "has no \"/spreadsheets/d/\" part"},
    };
    // The cases share one folder, and sheet.csv is rewritten by each case that has a sheet.
    // Nothing here writes missing.csv, which is what keeps it missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string original;
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a == "@sheet" ? (temp.Path() / "sheet.csv").string()
                                         : a == "@missing" ? (temp.Path() / "missing.csv").string() : a);
        if (c.sheet) {
            original = c.sheet;
            Sheet("sheet.csv", original);
        }
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_EQ(run.out, "") << "nothing half-written to stdout";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(run.err.rfind("csv-code-tool: ", 0), 0u) << run.err;
        // Together with the prefix check, one newline means a single message line; a second line
        // or a usage text would fail.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        if (c.sheet) {
            EXPECT_EQ(Read(temp.Path() / "sheet.csv"), original) << "the sheet is untouched";
        }
    }
}

TEST_F(CsvProgramTest, FetchesASheetFromTheGivenService) {
    TestHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.Script("/spreadsheets/d/Doc_1/export", {{200, "id\nint\n3", 0, "text/csv"}});
    server.Script("/spreadsheets/d/Gone/export", {{404, "gone", 0, "text/plain"}});
    server.Script("/spreadsheets/d/Slow/export", {{200, "late", 3000, "text/csv"}});
    // Stands in for the part of the link up to the document id. From .../d/Doc_1/edit the program
    // takes Doc_1 and requests base + "/Doc_1/export?format=csv".
    const std::string base = server.BaseUrl() + "/spreadsheets/d";

    const ToolRun ok = Tool({"fetch", "https://docs.google.com/spreadsheets/d/Doc_1/edit", "--base", base});
    EXPECT_EQ(ok.exit, 0) << ok.err;
    // The served body ends without a newline, and the program adds one.
    EXPECT_EQ(ok.out, "id\nint\n3\n");
    EXPECT_EQ(ok.err, "") << "a good fetch says nothing on stderr";
    // Fatal because the next line indexes the first request. It also shows that a good fetch asks
    // once.
    ASSERT_EQ(server.Requests("/spreadsheets/d/Doc_1/export").size(), 1u);
    EXPECT_EQ(server.Requests("/spreadsheets/d/Doc_1/export")[0].target, "/spreadsheets/d/Doc_1/export?format=csv");

    // Options come before the command here and after it above; both orders must work. The base
    // also ends in a slash, and the exact message below shows that it is not doubled.
    const ToolRun gone = Tool({"--base", base + "/", "fetch", "https://docs.google.com/spreadsheets/d/Gone"});
    EXPECT_EQ(gone.exit, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_EQ(gone.err, "csv-code-tool: fetching " + base + "/Gone/export?format=csv failed: ProtocolError\n");

    // The reply is scripted with 3000 against a limit of 0.3 seconds. Running out of time is
    // reported as ConnectionError, while the 404 above is a ProtocolError.
    const ToolRun slow =
        Tool({"fetch", "https://docs.google.com/spreadsheets/d/Slow", "--base", base, "--timeout", "0.3"});
    EXPECT_EQ(slow.exit, 1);
    EXPECT_NE(slow.err.find("failed: ConnectionError"), std::string::npos) << slow.err;
}

}  // namespace
