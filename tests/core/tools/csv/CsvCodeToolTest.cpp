// The sheet tool's library: member names, the record it writes, single-cell conversions, the rows as JSON
// and fetching a shared sheet from the tests' loopback server.
#include "core/tools/csv/CsvCodeTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/Json.h"
#include "tests/support/CommaDecimalLocale.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"

namespace {

using QuorrinUlts::CsvCodeTools::CompleteHandle;
using QuorrinUlts::CsvCodeTools::CsvCodeTool;
using QuorrinUlts::CsvCodeTools::CsvFormatError;
using QuorrinUlts::CsvCodeTools::CsvTableError;
using QuorrinUlts::CsvCodeTools::CsvValue;

// Parses the tool's JSON text, so that a test can pick out a single row or print the whole again.
Json Rows(const std::string& csv) {
    return Json::parse(CsvCodeTool::CsvToJson(csv));
}

// A name keeps letters, digits and underscores, and other bytes become one underscore each. Outer
// spaces are dropped, and a run of digits at the start shrinks to one underscore: "  2024
// top-score " loses its outer spaces, "2024" becomes "_", and the space and the hyphen give the
// rest of "__top_score".
TEST(CsvNames, MemberNamesKeepOnlyLettersDigitsAndUnderscores) {
    struct Case {
        const char* header;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"id", "id"},
        {"Display Name", "Display_Name"},
        {"2nd", "_nd"},
        {"  2024 top-score ", "__top_score"},
        {"123", "_"},
        {"a.b-c(d)", "a_b_c_d_"},
        {"x2y", "x2y"},
        {"_keep", "_keep"},
        {"\xC3\x84pfel", "__pfel"},  // each byte of a non-ASCII letter
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(CsvCodeTool::NormalizeVariableName(c.header), c.name);
    }
    // Type names are trimmed at both ends and otherwise kept, so the brackets that mark a list
    // survive.
    EXPECT_EQ(CsvCodeTool::NormalizeDataTypeName("  int[] \t"), "int[]");
}

// Compares the struct as a whole, since the text is meant to be compiled. The annotation pairs
// each member with the untouched column name, because the JSON rows are keyed by "Display Name"
// and not by Display_Name.
TEST(CsvRecord, DeclaresOneNamedMemberPerColumn) {
    const std::string record = CsvCodeTool::GenerateCodeCsv("id,Display Name,2nd\nint,string,bool[]\n1,Pear,true\n");
    // Cuts off what comes before the struct, so the exact comparison covers the declaration and
    // the looser checks below cover the usage comments.
    const std::string body = record.substr(record.find("struct Root {"));
    EXPECT_EQ(body,
              "struct Root {\n"
              "    int id{};\n"
              "    std::string Display_Name{};\n"
              "    std::vector<bool> _nd{};\n"
              "    ORCHARD_JSON_RECORD_FRIEND(Root, ORCHARD_JSON_NAMED(id, \"id\"), "
              "ORCHARD_JSON_NAMED(Display_Name, \"Display Name\"), ORCHARD_JSON_NAMED(_nd, \"2nd\"))\n"
              "};");
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for a prefix. It is fatal because the following checks rely on the comment layout.
    ASSERT_EQ(record.rfind("// ", 0), 0u) << "two usage comments come first";
    const std::size_t second = record.find("\n// ");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(record.substr(0, second).find("Await_GGs_GetCsvText"), std::string::npos);
    EXPECT_NE(record.substr(second).find("CsvToJson"), std::string::npos);
    // The name std::vector<Root> must occur ahead of the struct, which places it in the
    // introductory text and not in a member.
    EXPECT_LT(record.find("std::vector<Root>"), record.find("struct Root {"));
}

// The type row has spaces around several cells and no line end after the last one; neither may
// matter.
TEST(CsvRecord, TypesAreTrimmedAndEveryAllowedTypeHasItsCppForm) {
    const std::string record = CsvCodeTool::GenerateCodeCsv(
        "a,b,c,d,e,f,g,h\n string , int ,bool,float,string[],int[],bool[], float[]");
    // The line break is part of the search, so a longer declaration that merely starts the same
    // way does not count as a match.
    for (const char* line : {"    std::string a{};", "    int b{};", "    bool c{};", "    float d{};",
                             "    std::vector<std::string> e{};", "    std::vector<int> f{};",
                             "    std::vector<bool> g{};", "    std::vector<float> h{};"})
        EXPECT_NE(record.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST(CsvRecord, ColumnNamesAreEscapedIntoTheAnnotation) {
    const std::string record =
        CsvCodeTool::GenerateCodeCsv(std::string("say \"hi\"\\?\?=,tab\there\nstring,int"));
    EXPECT_NE(record.find(R"(ORCHARD_JSON_NAMED(say__hi_____, "say \"hi\"\\\077\077="))"), std::string::npos)
        << record;
    EXPECT_NE(record.find(R"(ORCHARD_JSON_NAMED(tab_here, "tab\011here"))"), std::string::npos) << record;
}

// A well-formed but unsupported type costs its own column and nothing else: neither the member nor
// its annotation is written, and the neighbours stay. The warning counts columns from 1.
TEST(CsvRecord, ColumnsOfAnUnknownTypeAreLeftOutWithAWarning) {
    LogCapture log;
    const std::string record = CsvCodeTool::GenerateCodeCsv("id,grade,name\nint,uint,string");
    EXPECT_EQ(record.find("grade"), std::string::npos);
    EXPECT_NE(record.find("std::string name{};"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Warning, "column 2 ('grade') has the type 'uint'"), 1);
}

// These tables are refused outright, because the result would not compile, would be ambiguous or
// would carry foreign text into the code. The message names the column where one is at fault, so
// that the sheet's author can find it.
TEST(CsvRecord, TablesThatGiveNoSoundRecordAreRefusedNamingTheColumn) {
    struct Case {
        const char* name;
        std::string csv;
        const char* error;
    };
    // Names are judged after normalization: "a b" and "a_b" are different headers but both give
    // a_b, so the second is refused. Text with no more than blanks counts as an empty table.
    const std::vector<Case> cases = {
        {"empty", " \n \n", "the table is empty"},
        {"no type row", "id,name\n", "no type row"},
        {"fewer type cells", "id,name,size\nint,string", "column 3 ('size') has no type cell"},
        {"code in a type cell", "id,name\nint,string); void f() { //", "column 2 ('name') has the type cell"},
        {"a type with spaces inside", "id\nunsigned int", "column 1 ('id') has the type cell"},
        {"a nameless column", "id,,name\nint,int,string", "column 2 ('') has no name"},
        {"a keyword", "id,class\nint,string", "member name class"},
        {"the record's own name", "Root\nint", "member name Root"},
        {"a reserved name", "__LINE__\nint", "reserved"},
        {"a reserved capital", "_Value\nint", "reserved"},
        {"two columns, one name", "a b,a_b\nint,int", "column 2 ('a_b') gives the member name a_b of an earlier"},
        {"not UTF-8", "id\xff\nint", "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CsvCodeTool::GenerateCodeCsv(c.csv);
            // Reached when nothing was thrown. It marks the test as failed without leaving the
            // loop, so the remaining cases still report.
            ADD_FAILURE() << "no error";
        } catch (const CsvTableError& e) {
            // Looks for a part of the message, which leaves the wording around it free to change.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// ---- Single cells ----

struct ObjectCase {
    const char* value;
    const char* type;
    CsvValue expected;
};

// Type names match in any letter case, and list types split at commas. Numbers tolerate spaces
// around a part, while a string list keeps them: "a, b ,c" gives "a", " b " and "c". A lone string
// is trimmed.
TEST(CsvCells, EveryTypeNameConverts) {
    // The limits of the integer types are included because they are the last values that must
    // still pass. The smallest int is written as a subtraction, since 2147483648 is not an int
    // literal. A char is a whole code point: the four bytes F0 9F 8D 8E give 0x1F34E.
    const std::vector<ObjectCase> cases = {
        {" text ", "string", std::string("text")},
        {"a, b ,c", "string[]", std::vector<std::string>{"a", " b ", "c"}},
        {"12.50", "decimal", 12.5L},
        {"-0.001, 3", "decimal[]", std::vector<long double>{-0.001L, 3.0L}},
        {"255", "byte", std::uint8_t{255}},
        {"0,1, 2", "BYTE[]", std::vector<std::uint8_t>{0, 1, 2}},
        {"-2147483648", "int", std::int32_t{-2147483647 - 1}},
        {"+42", "Int", std::int32_t{42}},
        {"1, 2,3", "Int[]", std::vector<std::int32_t>{1, 2, 3}},
        {"1e300", "double", 1e300},
        {"-.5, 2.", "double[]", std::vector<double>{-0.5, 2.0}},
        {"1.5", "float", 1.5f},
        {"-Infinity", "float", -std::numeric_limits<float>::infinity()},
        {"3E2,0.25", "float[]", std::vector<float>{300.0f, 0.25f}},
        {"x", "char", char32_t{'x'}},
        {"\xF0\x9F\x8D\x8E", "char", char32_t{0x1F34E}},
        {"a,\xC3\xA9", "char[]", std::vector<char32_t>{'a', 0xE9}},
        {"-32768", "short", std::int16_t{-32768}},
        {"7,-7", "short[]", std::vector<std::int16_t>{7, -7}},
        {"9223372036854775807", "long", std::int64_t{9223372036854775807}},
        {"-9223372036854775808", "long[]", std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min()}},
        {"TRUE", "bool", true},
        {"true, False ,false", "bool[]", std::vector<bool>{true, false, false}},
        {"-0", "byte", std::uint8_t{0}},
        {"1", "uint", CsvValue()},
        {"1,2", "uint[]", CsvValue()},
        {"1", "", CsvValue()},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " of '" + c.value + "'");
        // Equality covers the alternative held as well as the value, so a 1 stored as short would
        // not pass for an int. The indexes in the message show such a mix-up.
        EXPECT_TRUE(CsvCodeTool::GetObject(c.value, c.type) == c.expected)
            << "got alternative " << CsvCodeTool::GetObject(c.value, c.type).index() << ", expected "
            << c.expected.index();
    }
    // NaN is unequal even to itself, so it cannot go through the table's comparison and is checked
    // by type and isnan.
    const CsvValue nan = CsvCodeTool::GetObject("NaN", "double");
    ASSERT_TRUE(std::holds_alternative<double>(nan));
    EXPECT_TRUE(std::isnan(std::get<double>(nan)));
}

// A known type with unusable text throws, in contrast to an unknown type, which gives an empty
// value. Messages quote the failing part and not the whole cell: "1,,3" as int[] complains about
// '', its empty middle part.
TEST(CsvCells, PartsThatDoNotConvertAreErrors) {
    struct Case {
        const char* value;
        const char* type;
        const char* error;
    };
    // Malformed text and numbers out of range have different messages. 2147483648 is one above the
    // largest int and 256 one above the largest byte. The decimal type takes no exponent, so "1e5"
    // is refused there although float and double accept that form.
    const std::vector<Case> cases = {
        {"abc", "int", "'abc' is not a whole number"},
        {"1.5", "int", "'1.5' is not a whole number"},
        {"", "int", "'' is not a whole number"},
        {"1,,3", "int[]", "'' is not a whole number"},
        {"2147483648", "int", "out of the range of a int"},
        {"99999999999999999999", "long", "out of the range of a long"},
        {"256", "byte", "out of the range of a byte"},
        {"-1", "byte", "out of the range of a byte"},
        {"40000", "short", "out of the range of a short"},
        {"--1", "int", "not a whole number"},
        {"1,5", "float", "'1,5' is not a number"},  // a comma is no decimal point, nor a group separator
        {"1e", "double", "not a number"},
        {"0x10", "double", "not a number"},
        {"1e39", "float", "out of the range of a float"},
        {"1e5", "decimal", "not a decimal number"},
        {"NaN", "decimal", "not a decimal number"},
        {"1e29", "decimal", "not a decimal number"},
        {"99999999999999999999999999999", "decimal", "out of the range of a decimal"},
        {"yes", "bool", "'yes' is not true or false"},
        {"ab", "char", "'ab' is not one character"},
        {"", "char", "not one character"},
        {"\xff", "char", "not one character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " of '" + c.value + "'");
        try {
            CsvCodeTool::GetObject(c.value, c.type);
            ADD_FAILURE() << "no error";
        } catch (const CsvFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// C functions such as strtod follow the current locale, and under a decimal comma they would stop
// at the point and read "1.5" as 1. Conversions in both directions must give the same result
// whatever the locale is.
TEST(CsvCells, ConversionsIgnoreTheUsersLocale) {
    CommaDecimalLocale locale;
    EXPECT_TRUE(CsvCodeTool::GetObject("1.5", "float") == CsvValue(1.5f));
    EXPECT_TRUE(CsvCodeTool::GetObject("2.25", "double") == CsvValue(2.25));
    EXPECT_TRUE(CsvCodeTool::GetObject("0.5", "decimal") == CsvValue(0.5L));
    EXPECT_THROW(CsvCodeTool::GetObject("1.000", "int"), CsvFormatError) << "no group separators";
    // Reads and prints in one go, so the output side is checked for a decimal comma as well; a
    // comma there would break the JSON.
    EXPECT_EQ(Rows("w,r\nfloat,float[]\n2.75,0.5")[0].dump(), R"({"w":2.75,"r":[0.5]})");
}

// ---- Rows ----

TEST(CsvRows, RowsBecomeTypedObjectsKeyedByColumnName) {
    // The second row holds empty cells and the third stops after its id. Both get the same
    // defaults: 0.0, false and an empty list for numbers and flags, but a list with one empty
    // string for string[]. Unlike a single-cell conversion, a string here keeps its outer spaces,
    // as " Apple " does.
    const Json rows = Rows(
        "id,Display Name,hp,shiny,tags,scores,flags,ratios\n"
        "int,string,float,bool,string[],int[],bool[],float[]\n"
        "1,Pear,1.5,true,sweet,10,false,0.25\n"
        "2, Apple ,,,,, ,\n"
        "3\n");
    EXPECT_EQ(rows.dump(),
              R"([{"id":1,"Display Name":"Pear","hp":1.5,"shiny":true,"tags":["sweet"],"scores":[10],)"
              R"("flags":[false],"ratios":[0.25]},)"
              R"({"id":2,"Display Name":" Apple ","hp":0.0,"shiny":false,"tags":[""],"scores":[],"flags":[],)"
              R"("ratios":[]},)"
              R"({"id":3,"Display Name":"","hp":0.0,"shiny":false,"tags":[""],"scores":[],"flags":[],"ratios":[]}])");
}

// How much a bad cell costs depends on its column. A failing float or int[] part leaves out that
// field, while a failing int drops the whole row and logs a second error, "There's error!". Other
// rows are not affected.
TEST(CsvRows, RowsAreKeptOrDroppedAsTheirCellsConvert) {
    struct Case {
        const char* name;
        std::string csv;
        std::string json;
        std::vector<std::string> errors;
    };
    // Commas split without regard to what the sheet meant: in "1,1,2,after" the list gets the
    // first 1 and next gets "2". Type cells must match exactly here, so " int" and "Int" leave
    // their columns out, although the record generator trims the first and GetObject accepts the
    // second.
    const std::vector<Case> cases = {
        {"a float that fails leaves its field out",
         "id,hp,name\nint,float,string\n1,abc,Pear",
         R"([{"id":1,"name":"Pear"}])",
         {"There is exception when parse value of property hp of a class.\\nDetail: 'abc' is not a number"}},
        {"an int that fails drops the row",
         "id,hp,name\nint,float,string\nabc,1,Pear\n2,2,Fig",
         R"([{"id":2,"hp":2.0,"name":"Fig"}])",
         {"There is exception when parse value of property id of a class.\\nDetail: 'abc' is not a whole number",
          "There's error!"}},
        {"a failed int skips the columns after it",
         "hp,id,flag\nfloat,int,bool\nx,y,z",
         "[]",
         {"property hp of a class", "property id of a class", "There's error!"}},
        {"an int[] part that fails leaves only its field out",
         "id,list\nint,int[]\n1,x",
         R"([{"id":1}])",
         {"property list of a class.\\nDetail: 'x' is not a whole number"}},
        {"a blank (not empty) int cell does not convert",
         "id,n,m\nint,int,int\n1, ,2",
         "[]",
         {"property n of a class", "There's error!"}},
        {"spaced and unknown type cells leave their columns out",
         "a,b,c,d\nint, int,uint,Int\n1,2,3,4",
         R"([{"a":1}])",
         {}},
        {"a column without a type cell is left out",
         "a,b\nint\n1,2",
         R"([{"a":1}])",
         {}},
        {"a sheet cell holding a comma splits into two columns",
         "id,list,next\nint,int[],string\n1,1,2,after",
         R"([{"id":1,"list":[1],"next":"2"}])",
         {}},
        {"extra cells beyond the header are ignored",
         "id\nint\n1,2,3",
         R"([{"id":1}])",
         {}},
        {"a header alone gives no rows", "id,name", "[]", {}},
        {"empty text gives no rows", "", "[]", {}},
        {"windows line ends", "id,name\r\nint,string\r\n7,Kiwi\r\n", R"([{"id":7,"name":"Kiwi"}])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, so the errors of one case do not count towards the next.
        LogCapture log;
        EXPECT_EQ(CsvCodeTool::CsvToJson(c.csv), c.json);
        const std::vector<std::string> errors = log.Lines(LogLevel::Error);
        // Fatal, because the loop below uses the same index for both lists and needs them equally
        // long. The order of the errors is checked too, which shows that a failed int stops its
        // row: in "x,y,z" the flag column leaves no message.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    }
}

// C3 announces a two-byte character, but 28 cannot be its second byte. The result is an empty
// string plus one error, distinct from the "[]" of a table without rows. The record generator
// reports such text by throwing instead.
TEST(CsvRows, TextThatIsNotUtf8GivesNothing) {
    LogCapture log;
    EXPECT_EQ(CsvCodeTool::CsvToJson("id,name\nint,string\n1,\xC3\x28"), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "CsvCodeTool: the table is not UTF-8 text"), 1);
}

// ---- Links ----

TEST(CsvLinks, TheDocumentIdLiesAfterTheSheetMarker) {
    struct Case {
        const char* url;
        const char* id;
    };
    const std::vector<Case> cases = {
        {"https://docs.google.com/spreadsheets/d/ABC/edit", "ABC"},
        {"https://docs.google.com/spreadsheets/d/ABC", "ABC"},
        {"https://docs.google.com/spreadsheets/d/1x-Y_z/edit#gid=0", "1x-Y_z"},
        {"https://docs.google.com/spreadsheets/d//edit", ""},
        {"https://docs.google.com/document/d/ABC/edit", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CsvCodeTool::ExtractGoogleSheetId(c.url), c.id);
    }
}

// The id is placed into a new address, so it is limited to plain characters; letters, digits,
// hyphen and underscore pass. Without a slash after it, "ABC?x=1" is taken as the id in full and
// refused because of its query signs.
TEST(CsvLinks, OnlyPlainDocumentIdsGiveAnExportAddress) {
    std::string address, error;
    ASSERT_TRUE(CsvCodeTool::TryExportAddress("https://docs.google.com/spreadsheets/d/1x-Y_z/edit?usp=sharing",
                                              address, error));
    EXPECT_EQ(address, "https://docs.google.com/spreadsheets/d/1x-Y_z/export?format=csv");
    struct Case {
        const char* link;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"https://docs.google.com/document/d/ABC/edit", "has no \"/spreadsheets/d/\" part"},
        {"https://docs.google.com/spreadsheets/d/", "names no document"},
        {"https://docs.google.com/spreadsheets/d/ABC?x=1", "document id 'ABC?x=1'"},
        {"https://x/spreadsheets/d/..%2F..%2Fadmin", "holds characters other than"},
        {"https://x/spreadsheets/d/A#B", "holds characters other than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Set to a known text before each call, because a refused link must leave the address as
        // it was and report through the error alone.
        address = "untouched";
        EXPECT_FALSE(CsvCodeTool::TryExportAddress(c.link, address, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(address, "untouched");
    }
}

// ---- Fetching ----

class Host : public MonoBehaviour {};

// Points the tool at the loopback server for the length of a test. The base address and the time
// limit are static settings of the tool, so they are saved first and put back at the end.
class CsvFetchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(server.Port(), 0);
        _savedBase = CsvCodeTool::DocumentBaseAddress();
        _savedTimeout = CsvCodeTool::TimeoutSeconds();
        // Replaces everything before the document id. The links in the tests can therefore name
        // any host; just their id reaches the request.
        CsvCodeTool::SetDocumentBaseAddress(server.BaseUrl() + "/spreadsheets/d/");
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        // Restores the settings before the engine goes down, so later tests in the process see the
        // values from before.
        CsvCodeTool::SetDocumentBaseAddress(_savedBase);
        CsvCodeTool::SetTimeoutSeconds(_savedTimeout);
        EngineTest::TearDown();
    }
    /// Runs frames (with a little wall time for the transfer) until the handle completes.
    bool Finish(const CompleteHandle& handle) {
        // The transfer needs real time and the routine needs frames, so each round gives both.
        // 5000 rounds of at least 1 ms set the limit at 5 seconds or more, after which a stuck
        // fetch fails the test instead of hanging it.
        for (int i = 0; i < 5000 && handle.Result() == HttpOutcome::InProgress; ++i) {
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // False means that the rounds ran out, which callers treat as fatal because the handle
        // holds no outcome yet.
        return handle.Result() != HttpOutcome::InProgress;
    }
    // A member, so it is listening before SetUp asks for its address and lives until after
    // TearDown.
    TestHttpServer server;
    Host* host = nullptr;

private:
    std::string _savedBase;
    double _savedTimeout = 0;
};

// Follows a fetch from the link to the text. The reply is scripted under the path alone, while the
// recorded target also shows the query that asks for CSV.
TEST_F(CsvFetchTest, FetchesTheExportAddressOfTheSheet) {
    server.Script("/spreadsheets/d/ABC/export", {{200, "id,name\nint,string\n1,Pear\n", 0, "text/csv"}});
    auto handle = std::make_shared<CompleteHandle>();
    host->StartRoutine(
        CsvCodeTool::Await_GGs_GetCsvText("https://docs.google.com/spreadsheets/d/ABC/edit#gid=0", handle));
    // Starting the routine sends the request but cannot finish it, since the handle is completed
    // in a later frame.
    EXPECT_EQ(handle->Result(), HttpOutcome::InProgress);
    ASSERT_TRUE(Finish(*handle));
    EXPECT_EQ(handle->Result(), HttpOutcome::Success);
    EXPECT_EQ(handle->Output(), "id,name\nint,string\n1,Pear\n");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/spreadsheets/d/ABC/export?format=csv");
    // Compares the full list, so a second info line during the fetch would fail as well.
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"webRequest: Success"});
}

// An answer with an error status keeps its body as output, so "no such sheet" is handed on. A
// fetch that runs out of time is a connection error with empty output, even though the server
// would have answered later.
TEST_F(CsvFetchTest, FailedFetchesCompleteWithTheirOutcome) {
    struct Case {
        const char* name;
        TestHttpReply reply;
        double timeout;
        HttpOutcome outcome;
        const char* output;
    };
    const std::vector<Case> cases = {
        {"a missing sheet", {404, "no such sheet", 0, "text/plain"}, 10000, HttpOutcome::ProtocolError,
         "no such sheet"},
        {"a reply slower than the limit", {200, "late", 1500, "text/csv"}, 0.2, HttpOutcome::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script("/spreadsheets/d/S1/export", {c.reply});
        // Set per case: the first limit is far too long to matter, and the second, 0.2 seconds,
        // ends before the delayed reply comes. The fixture restores the old value.
        CsvCodeTool::SetTimeoutSeconds(c.timeout);
        log.Clear();
        auto handle = std::make_shared<CompleteHandle>();
        host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText("https://x.test/spreadsheets/d/S1", handle));
        ASSERT_TRUE(Finish(*handle));
        EXPECT_EQ(handle->Result(), c.outcome);
        EXPECT_EQ(handle->Output(), c.output);
        EXPECT_EQ(log.Count(LogLevel::Info, "webRequest: " + std::string(CsvCodeTool::OutcomeName(c.outcome))), 1);
    }
    // A new HttpSettings holds the defaults, so this checks that the short limit was not written
    // into the settings shared by other requests.
    EXPECT_EQ(HttpSettings::Current().timeLimitSeconds, HttpSettings{}.timeLimitSeconds)
        << "the fetch's limit is its own";
}

// A link that cannot be turned into an address completes the handle before any waiting, so the
// caller sees the failure as soon as StartRoutine returns.
TEST_F(CsvFetchTest, ALinkWithoutTheSheetMarkerFailsAtOnce) {
    auto handle = std::make_shared<CompleteHandle>();
    host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText("https://docs.google.com/document/d/ABC/edit", handle));
    EXPECT_EQ(handle->Result(), HttpOutcome::ConnectionError) << "inside the start call, asking nothing";
    EXPECT_EQ(handle->Output(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "CsvCodeTool: cannot fetch the sheet: the link"), 1);
    // A few frames give a wrongly sent request time to arrive before the server's list is checked.
    Engine::Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

// Destroys the component that runs the fetch while the server still holds the reply. The routine
// ends with its host, so the handle stays in progress and nothing is logged. Code waiting on a
// handle must not count on completion once the host is gone.
TEST_F(CsvFetchTest, AnAbandonedFetchReleasesItsRequest) {
    TestHttpReply held{200, "never read", 0, "text/csv"};
    held.held = true;
    server.Script("/spreadsheets/d/H/export", {held});
    auto handle = std::make_shared<CompleteHandle>();
    host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText("https://x.test/spreadsheets/d/H", handle));
    // Waits until the request has reached the server. Destroying the host earlier might stop the
    // fetch before it was sent, and the test would miss the case it is about.
    ASSERT_TRUE(RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.HeldCount() == 1;
    }));
    Object::Destroy(host->gameObject());
    Engine::Frames(2);
    // Released after the host is gone, and followed by more frames, so a late reply has the chance
    // to complete the handle or write a log line if anything were still listening.
    server.Release();
    Engine::Frames(5);
    EXPECT_EQ(handle->Result(), HttpOutcome::InProgress) << "an abandoned fetch completes nothing";
    EXPECT_EQ(log.Count(LogLevel::Info, "webRequest"), 0);
}

}  // namespace
