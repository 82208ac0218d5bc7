// The developers' table tool: turns a sheet kept as CSV text (typically an online spreadsheet shared for
// viewing) into game data. It writes the C++ record a sheet's rows read into, converts the rows into a JSON
// list of such records, converts single cells by type name and fetches a shared sheet as CSV.
//
// The table: lines cut at each line feed and trimmed; cells cut at every comma (no quoting, so a cell never
// holds a comma). Line 0 names the columns, line 1 gives each column's type, every later line is a row.
//
//   std::string record = CsvCodeTool::GenerateCodeCsv(csv);   // struct Root { ... };
//   std::string rows = CsvCodeTool::CsvToJson(csv);            // [{"id":1,"Display Name":"Pear"}, ...]
//   auto handle = std::make_shared<CompleteHandle>();
//   host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText(link, handle));  // handle->Output() once done
//
// Cells read the same whatever the user's locale: a decimal point is always ".". Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/net/HttpRequest.h"

namespace QuorrinUlts::CsvCodeTools {

/// A cell that does not convert to the type asked for; the message names the text and the type.
class CsvFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A table the record cannot be written from (no type row, a type cell missing or not allowed, a column
/// name that gives no usable member name); the message names the column.
class CsvTableError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A converted cell: none (an unknown type), one value, or an array of values. "decimal" is a long double
/// (the widest floating type; 64 bits of mantissa where the machine has them), "char" one Unicode code point.
using CsvValue =
    std::variant<std::monostate, std::string, long double, std::uint8_t, std::int32_t, double, float, char32_t,
                 std::int16_t, std::int64_t, bool, std::vector<std::string>, std::vector<long double>,
                 std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<double>, std::vector<float>,
                 std::vector<char32_t>, std::vector<std::int16_t>, std::vector<std::int64_t>, std::vector<bool>>;

/// What a fetch leaves behind: how the transfer ended and the text that arrived. Only the tool sets them.
class CompleteHandle {
public:
    HttpOutcome Result() const { return _result; }
    const std::string& Output() const { return _output; }

private:
    friend class CsvCodeTool;
    HttpOutcome _result = HttpOutcome::InProgress;
    std::string _output;
};

class CsvCodeTool {
public:
    /// The column types a record and a row may have, matched exactly (case and spaces count).
    static constexpr std::array<std::string_view, 8> allowedDataTypes = {
        "string", "int", "bool", "float", "string[]", "int[]", "bool[]", "float[]"};

    /// The record declaration for the table's first two lines: two usage comments, then `struct Root` with
    /// one member per column, each kept under the column's name as written. A column whose (trimmed) type
    /// is a type name outside `allowedDataTypes` is left out with a warning, as the rows leave it out.
    /// Throws CsvTableError when the text is not UTF-8 or has no type row, a column has no type cell or one
    /// that is no type name, or a column name gives an empty, reserved or repeated member name.
    static std::string GenerateCodeCsv(std::string_view csvText);

    /// A member name for a column: trimmed, every character but an ASCII letter, digit or underscore
    /// replaced by "_", then a leading run of digits replaced by one "_" ("2nd" gives "_nd").
    static std::string NormalizeVariableName(std::string_view text);
    /// A type name as written in a type cell: trimmed.
    static std::string NormalizeDataTypeName(std::string_view text);

    /// The table's rows as a JSON list, one object per kept row, keyed by the column names. Columns whose
    /// type cell is missing or not in `allowedDataTypes` (untrimmed) are left out; a cell that does not
    /// convert is logged and left out of its row, and a failed "int" drops its whole row. Text that is not
    /// UTF-8 is logged and gives the empty text.
    static std::string CsvToJson(std::string_view csvText);

    /// `value` converted to the type `dataType` names (both trimmed; the type in lower case). A type with
    /// "[]" cuts the value at commas into an array of the element type. An unknown type gives none; a part
    /// that does not convert throws CsvFormatError.
    static CsvValue GetObject(std::string_view value, std::string_view dataType);

    /// The document id of a spreadsheet link: the text after the first "/spreadsheets/d/" up to the next "/"
    /// (or the end); empty when the link has no "/spreadsheets/d/".
    static std::string ExtractGoogleSheetId(std::string_view url);
    /// The CSV export address of a spreadsheet link, or false with `error` set when the link has no
    /// "/spreadsheets/d/", an empty id, or an id with characters no document id has (which would change the
    /// address asked for).
    static bool TryExportAddress(std::string_view linkCsvGgSheetPublic, std::string& address, std::string& error);

    /// Fetches the sheet as CSV: a GET of the export address, tested once a frame until it ends, then
    /// `completeHandle` gets the outcome and the text that arrived and "webRequest: <outcome>" is logged. A
    /// link `TryExportAddress` refuses is logged and ends at once as a connection error, asking nothing.
    /// The request goes with the routine, however it ends.
    static Routine Await_GGs_GetCsvText(std::string linkCsvGgSheetPublic,
                                        std::shared_ptr<CompleteHandle> completeHandle);

    /// The spreadsheet service's document address, ending in "/spreadsheets/d/" (a setting; tests and the
    /// program point it at another server).
    static const std::string& DocumentBaseAddress();
    static void SetDocumentBaseAddress(std::string address);
    /// The seconds a fetch may take (10000 unless set).
    static double TimeoutSeconds();
    static void SetTimeoutSeconds(double seconds);
    /// The name of an outcome as the fetch logs it ("Success", "ProtocolError"...).
    static std::string_view OutcomeName(HttpOutcome outcome);
};

}  // namespace QuorrinUlts::CsvCodeTools
