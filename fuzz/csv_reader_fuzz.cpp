// The sheet tool's reader: a sheet's rows as JSON, the record written from its first two lines, and single
// cells converted by type name. Whatever the sheet holds, the rows are a JSON list of objects (or nothing,
// for text that is not UTF-8), the record holds no code of the sheet's own (every column name stays inside
// its string literal, every type is one of the allowed ones), and a cell either converts or fails with the
// tool's own error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tools/csv/CsvCodeTool.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Json.h"

namespace {

using QuorrinUlts::CsvCodeTools::CsvCodeTool;
using QuorrinUlts::CsvCodeTools::CsvFormatError;
using QuorrinUlts::CsvCodeTools::CsvTableError;

/// The record with its string literals taken out holds only names, punctuation of the record and the
/// allowed types; no raw control character anywhere.
void CheckRecord(const std::string& record) {
    if (record.rfind("// ", 0) != 0 || record.find("\nstruct Root {\n") == std::string::npos) __builtin_trap();
    if (record.size() < 2 || record.substr(record.size() - 2) != "};") __builtin_trap();
    const std::size_t body = record.find("\nstruct Root {\n");
    std::string code;
    for (std::size_t i = body; i < record.size(); ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        if (c < 0x20 && c != '\n') __builtin_trap();
        if (record[i] != '"') {
            code += record[i];
            continue;
        }
        // A literal: escapes are a backslash and one character, or a backslash and three octal digits.
        for (++i; i < record.size() && record[i] != '"'; ++i) {
            if (record[i] == '\n') __builtin_trap();
            if (record[i] == '\\') ++i;
        }
        if (i >= record.size()) __builtin_trap();  // an unterminated literal
        code += "S";
    }
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == ' ' || c == '\n' || c == '(' || c == ')' || c == ',' || c == '{' || c == '}' ||
                        c == ';' || c == ':' || c == '<' || c == '>';
        if (!ok) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::string rows = CsvCodeTool::CsvToJson(text);
    if (!rows.empty()) {
        const Json list = Json::parse(rows, nullptr, false);
        if (!list.is_array()) __builtin_trap();
        for (const Json& row : list)
            if (!row.is_object()) __builtin_trap();
    }
    try {
        CheckRecord(CsvCodeTool::GenerateCodeCsv(text));
    } catch (const CsvTableError& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();
    }
    // The first line as a cell, the second as its type name.
    const std::size_t cut = text.find('\n');
    const std::string_view value = text.substr(0, cut);
    const std::string_view type = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    try {
        CsvCodeTool::GetObject(value, type.substr(0, type.find('\n')));
    } catch (const CsvFormatError&) {
    }
    return 0;
}
