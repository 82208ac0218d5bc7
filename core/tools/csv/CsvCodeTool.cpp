/*
 * Cuts comma-separated text into cells and turns them into a C++ record declaration, a JSON list
 * of rows or one typed value, and fetches such text from a shared sheet. The parsers in the
 * unnamed namespace throw CsvFormatError; CsvToJson catches it cell by cell, while GetObject lets
 * it reach its caller. Tables are string_views into the caller's text, so that text must outlive
 * them. The fetch turns a link into an export address, sends a GET and polls it once a frame. The
 * document base and the time limit are process-wide variables with no lock.
 */
#include "core/tools/csv/CsvCodeTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/Json.h"

namespace QuorrinUlts::CsvCodeTools {

namespace {

// TryExportAddress appends the document id directly to this, so a replacement must end in its own
// slash.
std::string g_documentBase = "https://docs.google.com/spreadsheets/d/";
// Copied into the HTTP settings just before a request is sent, so a change affects only fetches
// sent afterwards.
double g_timeoutSeconds = 10000.0;

// Recognises a pasted link. It is independent of g_documentBase, so ordinary links still work when
// the base points at another server.
constexpr std::string_view kSheetMarker = "/spreadsheets/d/";

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Plain comparisons keep the answer free of the locale and let bytes of multi-byte UTF-8
// characters through as non-space.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the same storage, never a copy; text made only of white space gives an
// empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// N separators give N + 1 parts, empty ones included: "a,,b" gives three parts, "a," gives two and
// empty text gives one empty part. The result is therefore never empty, which CsvToJson needs when
// it takes table[0].
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

/// The table's lines, each trimmed, and each line's cells (cells keep their own spaces).
std::vector<std::vector<std::string_view>> Cells(std::string_view text) {
    std::vector<std::vector<std::string_view>> table;
    // Trimming the line removes the carriage return of a CRLF ending, which would otherwise stick
    // to the last cell. It also strips the outer edges of the first and last cells, while inner
    // cells keep their spaces. A blank line between others still gives a row with one empty cell.
    for (std::string_view line : Split(text, '\n'))
        table.push_back(Split(Trim(line), ','));
    return table;
}

// Changes ASCII letters only; bytes of multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// A cell's text quoted for a message, control characters made visible.
std::string Quoted(std::string_view text) {
    return "'" + LogEscape(text) + "'";
}

bool AllowedType(std::string_view type) {
    return std::find(CsvCodeTool::allowedDataTypes.begin(), CsvCodeTool::allowedDataTypes.end(), type) !=
           CsvCodeTool::allowedDataTypes.end();
}

// ---- Conversions: one culture everywhere, "." for the decimal point. ----

/// Leading and trailing white space, then an optional sign; the digits left over.
struct Signed {
    bool negative = false;
    std::string_view digits;
};

// Takes one sign at most. "--5" leaves "-5" and "- 5" leaves " 5" as the digits, and the digit
// checks of the callers then refuse both.
Signed TakeSign(std::string_view text) {
    Signed s;
    text = Trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        s.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    s.digits = text;
    return s;
}

template <class T>
const char* TypeLabel() {
    // Chosen at compile time. The last branch takes whatever type is left, so a new T needs a
    // branch of its own or its messages will say "double".
    if constexpr (std::is_same_v<T, std::uint8_t>) return "byte";
    else if constexpr (std::is_same_v<T, std::int16_t>) return "short";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else return "double";
}

// Reads the magnitude as an unsigned 64-bit number first and compares it with the limits of T
// afterwards, so one path serves the types from byte to long without overflowing on the way.
template <class T>
T ParseInteger(std::string_view text) {
    const Signed s = TakeSign(text);
    const bool digitsOnly =
        !s.digits.empty() && std::all_of(s.digits.begin(), s.digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Tells malformed text from a number that is too large: "12a" and an empty cell fail here,
    // while a long run of digits goes on and fails as out of range.
    if (!digitsOnly) throw CsvFormatError(Quoted(text) + " is not a whole number");
    std::uint64_t magnitude = 0;
    const std::from_chars_result read =
        std::from_chars(s.digits.data(), s.digits.data() + s.digits.size(), magnitude);
    const auto outOfRange = [text] {
        return CsvFormatError(Quoted(text) + " is out of the range of a " + TypeLabel<T>());
    };
    // Only digits are left at this point, so from_chars can fail only when the magnitude exceeds
    // 64 bits.
    if (read.ec != std::errc() || read.ptr != s.digits.data() + s.digits.size()) throw outOfRange();
    if (s.negative) {
        // Only zero is negative for an unsigned type ("-0"); a signed one reaches one past its maximum.
        std::uint64_t limit = 0;
        // Adding one before negating keeps the smallest 64-bit value from overflowing. For a
        // short: -(-32768 + 1) is 32767, and the final + 1 gives a limit of 32768. An unsigned T
        // keeps the limit 0.
        if constexpr (std::is_signed_v<T>)
            limit = static_cast<std::uint64_t>(-(static_cast<std::int64_t>(std::numeric_limits<T>::min()) + 1)) + 1;
        if (magnitude > limit) throw outOfRange();
        // Zero must leave before the next line, where magnitude - 1 would wrap round.
        if (magnitude == 0) return 0;
        // Negates one less than the magnitude and then subtracts one, so the smallest long never
        // has to exist as a positive value: 9223372036854775808 becomes -9223372036854775807 - 1.
        return static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw outOfRange();
    return static_cast<T>(magnitude);
}

/// Digits with at most one decimal point and, when `exponent`, an "e" with its own optional sign.
bool PlainNumber(std::string_view digits, bool exponent) {
    // The first loop stops at the first character that is neither a digit nor the first point.
    // "5." and ".5" pass and "." does not, having no digit. In "1.5e-3" it stops at the "e", the
    // sign is skipped and "3" is checked as the exponent.
    std::size_t i = 0, mantissaDigits = 0;
    bool point = false;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c >= '0' && c <= '9') {
            ++mantissaDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i == digits.size()) return true;
    // A second point also ends up here, so "1.2.3" is refused whether or not an exponent is
    // allowed.
    if (!exponent || (digits[i] != 'e' && digits[i] != 'E')) return false;
    ++i;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) ++i;
    // An exponent needs at least one digit: "1e" and "1e+" are refused.
    if (i == digits.size()) return false;
    for (; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return true;
}

template <class T>
T ParseFloating(std::string_view text) {
    const Signed s = TakeSign(text);
    const std::string word = Lower(s.digits);
    // The words are tested before the shape check, which would refuse their letters. A sign before
    // "nan" is accepted and has no effect.
    if (word == "nan") return std::numeric_limits<T>::quiet_NaN();
    // The second spelling is compared as raw UTF-8 bytes, which Lower leaves alone.
    if (word == "infinity" || word == "\xE2\x88\x9E")
        return s.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    // This check cannot be left to from_chars, which would accept the "-5" left over from "--5"
    // and its own short word "inf".
    if (!PlainNumber(s.digits, true)) throw CsvFormatError(Quoted(text) + " is not a number");
    T value{};
    const std::from_chars_result read = std::from_chars(s.digits.data(), s.digits.data() + s.digits.size(), value);
    // The range is that of T: "1e39" is refused for a float and read for a double.
    if (read.ec != std::errc() || read.ptr != s.digits.data() + s.digits.size())
        throw CsvFormatError(Quoted(text) + " is out of the range of a " + TypeLabel<T>());
    return s.negative ? -value : value;
}

/// A decimal number: no exponent, no non-finite values, at most 79228162514264337593543950335 either way.
long double ParseDecimal(std::string_view text) {
    const Signed s = TakeSign(text);
    if (!PlainNumber(s.digits, false)) throw CsvFormatError(Quoted(text) + " is not a decimal number");
    long double value = 0;
    const std::from_chars_result read = std::from_chars(s.digits.data(), s.digits.data() + s.digits.size(), value);
    // Compared with the magnitude before the sign is applied, so one bound serves both directions.
    constexpr long double kDecimalMax = 79228162514264337593543950335.0L;
    if (read.ec != std::errc() || read.ptr != s.digits.data() + s.digits.size() || value > kDecimalMax)
        throw CsvFormatError(Quoted(text) + " is out of the range of a decimal");
    return s.negative ? -value : value;
}

// Ignores case and outer spaces. Numbers such as "1" and empty text are refused; RowValue deals
// with an empty cell before it calls this.
bool ParseBool(std::string_view text) {
    const std::string word = Lower(Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    throw CsvFormatError(Quoted(text) + " is not true or false");
}

/// Exactly one Unicode code point, written in UTF-8.
char32_t ParseChar(std::string_view text) {
    const auto fail = [&] { return CsvFormatError(Quoted(text) + " is not one character"); };
    if (text.empty() || !JsonDetail::IsValidUtf8(text)) throw fail();
    const auto lead = static_cast<unsigned char>(text[0]);
    // The text is known to be valid UTF-8 here, so the lead byte alone gives the sequence length.
    // The size test that follows refuses a second character: "ab" has length 1 but size 2.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() != length) throw fail();
    if (length == 1) return lead;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. Each later byte adds six bits. For the bytes C3 A9: 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 is 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

// The cast to T fixes which alternative of CsvValue is filled. Array parts are not trimmed here:
// the number and bool parsers trim for themselves, a string part keeps its spaces, and a char part
// such as " b" is refused. An empty array value still has one empty part, so it gives one empty
// string for "string" and throws for the other types.
template <class T, class F>
CsvValue Convert(std::string_view value, bool array, F&& parse) {
    if (!array) return CsvValue(static_cast<T>(parse(value)));
    std::vector<T> out;
    for (std::string_view part : Split(value, ','))
        out.push_back(static_cast<T>(parse(part)));
    return CsvValue(std::move(out));
}

// ---- Rows ----

/// A cell of a row column as its JSON value; throws CsvFormatError when it does not convert.
Json RowValue(std::string_view cell, std::string_view type) {
    const bool array = type.size() > 2 && type.substr(type.size() - 2) == "[]";
    const std::string_view element = array ? type.substr(0, type.size() - 2) : type;
    const auto scalar = [&element](std::string_view text) -> Json {
        if (element == "string") return Json(std::string(text));
        // Only a truly empty cell takes the default value; a cell holding nothing but spaces goes
        // to the parser, which throws.
        if (element == "int") return text.empty() ? Json(0) : Json(ParseInteger<std::int32_t>(text));
        if (element == "float")
            return JsonDetail::WriteValue<Json>(text.empty() ? 0.0f : ParseFloating<float>(text));
        // "bool" is the one element type left, because CsvToJson passes only types from
        // allowedDataTypes.
        return text.empty() ? Json(false) : Json(ParseBool(text));
    };
    if (!array) return scalar(cell);
    Json list = Json::array();
    // A blank cell means no elements for the number and bool arrays. For "string[]" the text
    // itself counts, so an empty cell gives a list of one empty string.
    if (element != "string" && Trim(cell).empty()) return list;
    for (std::string_view part : Split(cell, ','))
        list.push_back(scalar(part));
    return list;
}

// ---- The record ----

bool IsKeyword(std::string_view name) {
    // The last four words are legal identifiers in C++ but have a special meaning in some places,
    // so they are refused as member names too.
    static const std::set<std::string_view> keywords = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
        "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
        "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
        "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
        "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
        "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq", "final", "override", "import", "module"};
    return keywords.count(name) != 0;
}

/// The C++ type of a column type.
std::string_view CppType(std::string_view type) {
    static const std::map<std::string_view, std::string_view> types = {
        {"string", "std::string"},
        {"int", "int"},
        {"bool", "bool"},
        {"float", "float"},
        {"string[]", "std::vector<std::string>"},
        {"int[]", "std::vector<int>"},
        {"bool[]", "std::vector<bool>"},
        {"float[]", "std::vector<float>"}};
    // at() throws std::out_of_range for a type missing from the map. GenerateCodeCsv tests
    // AllowedType first, so a type added to allowedDataTypes needs an entry here and a branch in
    // RowValue.
    return types.at(type);
}

/// `text` as a C++ string literal: quotes, backslashes and control characters escaped (octal escapes, which
/// never run on into the next character), other UTF-8 kept as it is.
std::string CppString(std::string_view text) {
    static const char* const digits = "01234567";
    std::string out = "\"";
    for (char ch : text) {
        // Without the unsigned conversion, UTF-8 bytes above 0x7F could be negative and would be
        // escaped as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F || ch == '?') {
            // "?" too: no "??" pair can ever be read as anything but two question marks.
            out += '\\';
            // Three digits are written even when the first are zero, because a shorter escape
            // would take in a digit that follows it. A tab (9) becomes \011 and "?" (63) becomes
            // \077.
            out += digits[(c >> 6) & 7];
            out += digits[(c >> 3) & 7];
            out += digits[c & 7];
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

/// Letters, digits and underscores, not starting with a digit, with an optional "[]" after them.
bool LooksLikeTypeName(std::string_view type) {
    // Removes one "[]" at most, so "int[][]" keeps a pair of brackets and fails the character
    // test. A bare "[]" is not shortened and fails as well.
    if (type.size() > 2 && type.substr(type.size() - 2) == "[]") type.remove_suffix(2);
    if (type.empty() || (type[0] >= '0' && type[0] <= '9')) return false;
    return std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string ColumnLabel(std::size_t index, std::string_view header) {
    return "column " + std::to_string(index + 1) + " (" + Quoted(header) + ")";
}

}  // namespace

std::string CsvCodeTool::NormalizeVariableName(std::string_view text) {
    std::string name(Trim(text));
    for (char& c : name) {
        // Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two underscores.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!keep) c = '_';
    }
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    // A name made only of digits shrinks to "_". Columns "1" and "2" therefore collide, and
    // GenerateCodeCsv refuses the second as a repeat.
    if (digits > 0) name.replace(0, digits, "_");
    return name;
}

std::string CsvCodeTool::NormalizeDataTypeName(std::string_view text) {
    return std::string(Trim(text));
}

// The text is put together only after the columns have been checked, so a refused table yields an
// exception and no partial record.
std::string CsvCodeTool::GenerateCodeCsv(std::string_view csvText) {
    if (!JsonDetail::IsValidUtf8(csvText)) throw CsvTableError("the table is not UTF-8 text");
    const std::string_view text = Trim(csvText);
    if (text.empty()) throw CsvTableError("the table is empty");
    const auto table = Cells(text);
    if (table.size() < 2) throw CsvTableError("the table has no type row (its second line)");
    const auto& headers = table[0];
    const auto& types = table[1];

    std::string fields, members;
    std::set<std::string> names;
    // The headers set the number of columns; type cells beyond the last header are ignored.
    for (std::size_t j = 0; j < headers.size(); ++j) {
        const std::string_view header = headers[j];
        if (j >= types.size())
            throw CsvTableError(ColumnLabel(j, header) + " has no type cell: the type row has " +
                                std::to_string(types.size()) + " cells for " + std::to_string(headers.size()) +
                                " columns");
        const std::string type = NormalizeDataTypeName(types[j]);
        if (!AllowedType(type)) {
            // A type the rows cannot hold: the rows leave the column out, and so does the record. A cell that
            // is no type name at all is refused.
            if (!LooksLikeTypeName(type))
                throw CsvTableError(ColumnLabel(j, header) + " has the type cell " + Quoted(type) +
                                    ", which is no type name");
            Debug::LogWarning("CsvCodeTool: " + ColumnLabel(j, header) + " has the type " + Quoted(type) +
                              ", which is none of string, int, bool, float, string[], int[], bool[], float[]: "
                              "the column is left out of the record");
            continue;
        }
        const std::string name = NormalizeVariableName(header);
        if (name.empty()) throw CsvTableError(ColumnLabel(j, header) + " has no name");
        if (IsKeyword(name) || name == "Root")
            throw CsvTableError(ColumnLabel(j, header) + " gives the member name " + name +
                                ", which C++ keeps for itself");
        // A leading number can lead here: "2Name" normalizes to "_Name" and is refused, while
        // "2nd" gives "_nd" and passes.
        if (name.rfind("__", 0) == 0 || (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z'))
            throw CsvTableError(ColumnLabel(j, header) + " gives the member name " + name +
                                ", which is reserved for the compiler");
        // Different headers can normalize to one name: "Max HP" and "Max-HP" both give Max_HP.
        // Columns left out above never enter the set.
        if (!names.insert(name).second)
            throw CsvTableError(ColumnLabel(j, header) + " gives the member name " + name +
                                " of an earlier column");
        fields += "    " + std::string(CppType(type)) + " " + name + "{};\n";
        // Pairs the member with the header as written, since CsvToJson uses that header as the
        // key. A string column "Display Name" gives the member Display_Name and the key "Display
        // Name".
        members += ", ORCHARD_JSON_NAMED(" + name + ", " + CppString(header) + ")";
    }

    std::string out;
    out += "// Fetch: auto handle = std::make_shared<CompleteHandle>(); "
           "host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText(\"<link of a sheet shared for viewing>\", "
           "handle)); once handle->Result() is no longer HttpOutcome::InProgress, handle->Output() is the CSV "
           "text.\n";
    out += "// Read: std::vector<Root> rows; std::string error; "
           "TryFromJson(Json::parse(CsvCodeTool::CsvToJson(csvText)), rows, error);\n";
    out += "struct Root {\n";
    out += fields;
    // Each entry in members brings its own leading comma, so the list follows Root directly and
    // the line still holds together when no column was kept.
    out += "    ORCHARD_JSON_RECORD_FRIEND(Root" + members + ")\n";
    out += "};\n";
    return std::string(Trim(out));
}

std::string CsvCodeTool::CsvToJson(std::string_view csvText) {
    if (!JsonDetail::IsValidUtf8(csvText)) {
        Debug::LogError("CsvCodeTool: the table is not UTF-8 text");
        return {};
    }
    const auto table = Cells(Trim(csvText));
    // Exists even for empty text, because Split gives at least one part; such text ends as an
    // empty list.
    const auto& names = table[0];
    // Static so that the reference taken below has a lasting object to bind to and neither choice
    // is copied.
    static const std::vector<std::string_view> none;
    const auto& types = table.size() > 1 ? table[1] : none;

    Json rows = Json::array();
    for (std::size_t r = 2; r < table.size(); ++r) {
        const auto& cells = table[r];
        Json record = Json::object();
        bool dropped = false;
        for (std::size_t j = 0; j < names.size(); ++j) {
            // Header, type and cell are matched by position alone, so skipping a column shifts
            // nothing for the later ones.
            if (j >= types.size() || !AllowedType(types[j])) continue;
            // A short row is filled up with empty cells, which become 0, false, empty text or a
            // list as RowValue decides; cells beyond the last header are ignored.
            const std::string_view cell = j < cells.size() ? cells[j] : std::string_view();
            try {
                // The right side of an assignment is evaluated before the left, so when RowValue
                // throws, the record has not gained the key. A repeated header overwrites the
                // value of the earlier column.
                record[std::string(names[j])] = RowValue(cell, types[j]);
            } catch (const CsvFormatError& e) {
                Debug::LogError("There is exception when parse value of property " + std::string(names[j]) +
                                " of a class.\nDetail: " + e.what());
                // Only the exact type "int" costs the whole row; a failed "int[]" or "float" loses
                // just its own key. The break leaves the remaining cells of the row unread, so
                // their errors are not logged.
                if (types[j] == "int") {
                    dropped = true;
                    break;
                }
            }
        }
        if (dropped) {
            Debug::LogError("There's error!");
            continue;
        }
        rows.push_back(std::move(record));
    }
    return rows.dump();
}

CsvValue CsvCodeTool::GetObject(std::string_view value, std::string_view dataType) {
    value = Trim(value);
    dataType = Trim(dataType);
    // Looser than the table types: brackets count wherever they stand, and case is ignored, so
    // "Int[]" works here though a type row would not accept it.
    const bool array = dataType.find("[]") != std::string_view::npos;
    std::string type;
    if (array) {
        std::string stripped(dataType);
        // The search starts again from the front after each removal, so "int[][]" becomes "int".
        // The text shrinks every time, which ends the loop.
        for (std::size_t at; (at = stripped.find("[]")) != std::string::npos;)
            stripped.erase(at, 2);
        type = Lower(stripped);
    } else {
        type = Lower(dataType);
    }
    // No branch gives empty text a default as RowValue does: an empty "int" throws here.
    if (type == "string") return Convert<std::string>(value, array, [](std::string_view t) { return std::string(t); });
    if (type == "decimal") return Convert<long double>(value, array, ParseDecimal);
    if (type == "byte") return Convert<std::uint8_t>(value, array, ParseInteger<std::uint8_t>);
    if (type == "int") return Convert<std::int32_t>(value, array, ParseInteger<std::int32_t>);
    if (type == "double") return Convert<double>(value, array, ParseFloating<double>);
    if (type == "float") return Convert<float>(value, array, ParseFloating<float>);
    if (type == "char") return Convert<char32_t>(value, array, ParseChar);
    if (type == "short") return Convert<std::int16_t>(value, array, ParseInteger<std::int16_t>);
    if (type == "long") return Convert<std::int64_t>(value, array, ParseInteger<std::int64_t>);
    if (type == "bool") return Convert<bool>(value, array, ParseBool);
    // An unknown type is reported by the empty alternative and not by an exception, so callers
    // must test for it before they read a value.
    return CsvValue();
}

std::string CsvCodeTool::ExtractGoogleSheetId(std::string_view url) {
    const std::size_t at = url.find(kSheetMarker);
    if (at == std::string_view::npos) return {};
    std::string_view rest = url.substr(at + kSheetMarker.size());
    // Without a further slash, find gives npos and the rest of the link is taken. A query such as
    // "abc?x=1" then stays in the id, and TryExportAddress refuses it for its characters.
    return std::string(rest.substr(0, rest.find('/')));
}

bool CsvCodeTool::TryExportAddress(std::string_view link, std::string& address, std::string& error) {
    // The marker is tested apart from the id because ExtractGoogleSheetId gives empty text both
    // for a missing marker and for a missing id, and the two get different messages.
    if (link.find(kSheetMarker) == std::string_view::npos) {
        error = "the link " + Quoted(link) + " has no \"/spreadsheets/d/\" part";
        return false;
    }
    const std::string id = ExtractGoogleSheetId(link);
    if (id.empty()) {
        error = "the link " + Quoted(link) + " names no document after \"/spreadsheets/d/\"";
        return false;
    }
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!plain) {
        error = "the document id " + Quoted(id) + " of the link holds characters other than letters, digits, "
                "\"-\" and \"_\"";
        return false;
    }
    // Only the id comes from the link; the host is that of g_documentBase. On failure `address`
    // keeps its old value.
    address = g_documentBase + id + "/export?format=csv";
    return true;
}

// The parameters are taken by value so that the coroutine frame owns them; a view or reference
// could dangle once the routine has been suspended.
Routine CsvCodeTool::Await_GGs_GetCsvText(std::string linkCsvGgSheetPublic,
                                          std::shared_ptr<CompleteHandle> completeHandle) {
    if (!completeHandle) {
        Debug::LogError("CsvCodeTool: a fetch needs a handle to complete");
        co_return;
    }
    std::string address, error;
    if (!TryExportAddress(linkCsvGgSheetPublic, address, error)) {
        Debug::LogError("CsvCodeTool: cannot fetch the sheet: " + error);
        // The result must leave InProgress here too, or a caller waiting on the handle would never
        // stop.
        completeHandle->_result = HttpOutcome::ConnectionError;
        completeHandle->_output.clear();
        Debug::Log("webRequest: " + std::string(OutcomeName(HttpOutcome::ConnectionError)));
        co_return;
    }
    // The limit is read when the request is sent; the process-wide one is put back at once.
    const HttpSettings saved = HttpSettings::Current();
    HttpSettings limited = saved;
    limited.timeLimitSeconds = g_timeoutSeconds;
    // Nothing is awaited between this and the restoring call below, so other routines on the main
    // thread never run with the changed limit.
    HttpSettings::Set(limited);
    auto request = std::make_unique<HttpRequest>(address, "GET");
    request->Send();
    HttpSettings::Set(saved);

    while (!request->IsDone())
        co_await NextFrame();
    completeHandle->_result = request->outcome();
    // The text is stored whatever the outcome, so read Result before treating Output as a table.
    // No frame passes between the two assignments, so code on this thread sees both or neither.
    completeHandle->_output = request->text();
    Debug::Log("webRequest: " + std::string(OutcomeName(completeHandle->_result)));
}

// Returns a reference to the setting itself, so a later SetDocumentBaseAddress changes what a
// holder of it sees.
const std::string& CsvCodeTool::DocumentBaseAddress() {
    return g_documentBase;
}

void CsvCodeTool::SetDocumentBaseAddress(std::string address) {
    g_documentBase = std::move(address);
}

double CsvCodeTool::TimeoutSeconds() {
    return g_timeoutSeconds;
}

void CsvCodeTool::SetTimeoutSeconds(double seconds) {
    g_timeoutSeconds = seconds;
}

std::string_view CsvCodeTool::OutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress: return "InProgress";
        case HttpOutcome::Success: return "Success";
        case HttpOutcome::ConnectionError: return "ConnectionError";
        case HttpOutcome::ProtocolError: return "ProtocolError";
        case HttpOutcome::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the listed outcomes; a new outcome is logged under this name
    // until it gets its own case.
    return "Unknown";
}

}  // namespace QuorrinUlts::CsvCodeTools
