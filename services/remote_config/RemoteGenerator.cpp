/*
 * Turns a JSON description of remote-configuration rows, plus the default values, into C++ source
 * text and puts it into the marked regions of three files. `ReadRows` checks the description and
 * yields typed rows; `Generate` builds the text for each region from them in memory;
 * `ReadandWriteFile` calls `Generate` and then touches the disk. `Generate` pastes class, field
 * and single-key names into code without checking them, so its rows need to have passed the checks
 * in `ReadRows`. Failures stop at the first problem and come back as an error text, with no state
 * kept between calls.
 */
#include "services/remote_config/RemoteGenerator.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <set>

#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"

namespace LoomkitSample::Scripts::FirebaseServices {

using Loomkit::Assistants::Helper::FileChanger;

namespace {

// The limit is inclusive: a line of exactly 110 characters is still left whole by `Wrapped` and
// `InlineFunction`.
constexpr size_t kLineLimit = 110;

// Accepts 1 to 100 ASCII letters, digits and underscores, not starting with a digit. Names that
// pass are written into the generated code bare, as types, fields or getters, so a looser test
// would let through text that does not compile.
bool IsIdentifier(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    if (name[0] >= '0' && name[0] <= '9') return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Looser than `IsIdentifier`, because a record's key is only emitted inside a string literal or a
// comment, never as a name. Bytes above 0x7f fail on every platform: where `char` is signed they
// are negative and caught by the first test, elsewhere by the second.
bool IsPrintableKey(const std::string& key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

/// A C++ string literal holding `text` exactly.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The unsigned copy keeps UTF-8 bytes out of the control-character branch: as a signed
        // `char`, 0xC3 would be negative and so below 0x20. Such bytes are copied unchanged, while
        // a newline becomes \012.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", u);  // octal: never runs on into the next character
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Lowers the first letter only: `StoreConfig` gives `storeConfig`. Two class names that differ
// just in that letter give the same member, which `ReadRows` refuses.
std::string MemberName(const std::string& className) {
    std::string name = className;
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

const char* CppType(VariableType type) {
    switch (type) {
        case VariableType::STRING: return "std::string";
        case VariableType::INT: return "int";
        case VariableType::FLOAT: return "float";
        case VariableType::BOOL: return "bool";
        case VariableType::STRING_ARRAY: return "std::vector<std::string>";
        case VariableType::INT_ARRAY: return "std::vector<int>";
        case VariableType::FLOAT_ARRAY: return "std::vector<float>";
    }
    // Reached only by a value outside the enumeration; `ReadRows` checks the number before casting
    // it.
    return "";
}

std::string FloatLiteral(double value) {
    char buf[64];
    // Narrowing to float first makes `to_chars` give the shortest digits that read back as the
    // same float, so 0.1 is written as 0.1 and not with the digits of its double. The result does
    // not depend on the locale and is not null-terminated, hence the explicit end pointer.
    const auto result = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    std::string text(buf, result.ptr);
    // The suffix is legal only on a floating literal: 2.5 becomes 2.5f and 1e+10 becomes 1e+10f,
    // but 30 stays 30, since 30f would not compile.
    if (text.find_first_of(".e") != std::string::npos) text += 'f';
    return text;
}

/// One scalar default as a C++ literal, or nullopt when the value does not fit the type.
std::optional<std::string> ScalarLiteral(VariableType scalar, const Json& value) {
    switch (scalar) {
        case VariableType::STRING:
            if (!value.is_string()) return std::nullopt;
            return Literal(value.get<std::string>());
        case VariableType::INT: {
            // A number written with a fraction part is refused even when it is whole: 3 passes,
            // 3.0 does not.
            if (!value.is_number_integer()) return std::nullopt;
            // The range is tested in the wider type, so 3000000000 is refused instead of being
            // narrowed to some other int.
            const long long v = value.get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
            return std::to_string(v);
        }
        case VariableType::FLOAT: {
            // Whole numbers are accepted here too, so a float field may have the default 30.
            if (!value.is_number()) return std::nullopt;
            const double v = value.get<double>();
            // Tested before `FloatLiteral` casts to float, because converting a double outside
            // float's range is undefined behaviour.
            if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
                return std::nullopt;
            return FloatLiteral(v);
        }
        case VariableType::BOOL:
            if (!value.is_boolean()) return std::nullopt;
            return std::string(value.get<bool>() ? "true" : "false");
        // Array types end here; `Initialiser` passes the element type instead, one item at a time.
        default:
            return std::nullopt;
    }
}

VariableType ElementType(VariableType type) {
    switch (type) {
        case VariableType::STRING_ARRAY: return VariableType::STRING;
        case VariableType::INT_ARRAY: return VariableType::INT;
        case VariableType::FLOAT_ARRAY: return VariableType::FLOAT;
        default: return type;
    }
}

bool IsArray(VariableType type) {
    return type == VariableType::STRING_ARRAY || type == VariableType::INT_ARRAY ||
           type == VariableType::FLOAT_ARRAY;
}

/// The field's initialiser (" = 30", " = {1, 2}", or "" for an empty text or list), or nullopt.
std::optional<std::string> Initialiser(const RemoteParam& p, const Json* value) {
    const VariableType type = p.variableType;
    // A missing default and a JSON null are treated alike. Numbers and booleans get an explicit
    // zero or false, since a plain member without an initialiser would hold an indeterminate
    // value; strings and vectors start empty by themselves.
    if (!value || value->is_null()) {
        if (type == VariableType::INT) return std::string(" = 0");
        if (type == VariableType::FLOAT) return std::string(" = 0");
        if (type == VariableType::BOOL) return std::string(" = false");
        return std::string();
    }
    if (IsArray(type)) {
        if (!value->is_array()) return std::nullopt;
        if (value->empty()) return std::string();
        std::string items;
        for (const Json& item : *value) {
            // One item of the wrong type refuses the whole list, so [1, "a"] for an int array
            // yields no initialiser rather than a shorter list.
            std::optional<std::string> literal = ScalarLiteral(ElementType(type), item);
            if (!literal) return std::nullopt;
            // A literal is never empty (even an empty text has its two quotes), so `items` is
            // empty only before the first item and the commas fall right: [1, 2] gives {1, 2}.
            items += (items.empty() ? "" : ", ") + *literal;
        }
        return " = {" + items + "}";
    }
    std::optional<std::string> literal = ScalarLiteral(type, *value);
    if (!literal) return std::nullopt;
    if (type == VariableType::STRING && literal->size() == 2) return std::string();  // ""
    return " = " + *literal;
}

/// `head` followed by the comma-separated `items` and `tail`, wrapped under the first opening bracket.
std::string Wrapped(const std::string& head, const std::vector<std::string>& items, const std::string& tail) {
    if (items.empty()) return head + tail;
    // `out` collects the whole text, while `line` holds just the line being filled, so that its
    // length can be measured.
    std::string out = head, line = head;
    const size_t open = head.find_first_of("({");
    // Continuation lines start one column after the bracket. For `ORCHARD_JSON_RECORD(` the
    // bracket is at index 19, so they are indented by 20 spaces, under the class name.
    const std::string indent(open == std::string::npos ? 8 : open + 1, ' ');
    for (size_t i = 0; i < items.size(); ++i) {
        // The tail is joined to the last item before measuring, so a closing bracket cannot push
        // the line past the limit.
        const std::string piece = items[i] + (i + 1 < items.size() ? "," : tail);
        const bool first = i == 0;
        // The extra 1 is the space that would join the piece to the line. The first item stays on
        // the head's line whatever its length.
        if (!first && line.size() + 1 + piece.size() > kLineLimit) {
            out += "\n" + indent + piece;
            line = indent + piece;
        } else {
            const std::string joined = (first ? "" : " ") + piece;
            out += joined;
            line += joined;
        }
    }
    return out;
}

/// A one-line inline function, or the same over three lines when it is too long.
std::string InlineFunction(const std::string& signature, const std::string& body) {
    const std::string oneLine = "    " + signature + " { " + body + " }";
    // The getter of `inter_refresh_capping_after_reward` would take 120 characters on one line, so
    // it is written over three.
    if (oneLine.size() <= kLineLimit) return oneLine;
    return "    " + signature + " {\n        " + body + "\n    }";
}

// Puts newlines between lines and none at the end. A newline is added only once there is some
// text, so blank lines at the very start would vanish; the lists passed here begin with a
// non-empty line or are empty.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : "\n") + line;
    return out;
}

}  // namespace

// Names the type for the error messages of `Generate`; the spelling used in generated code comes
// from `CppType`, so an int array is "int[]" here and `std::vector<int>` there.
std::string RemoteParam::GetvariableType() const {
    switch (variableType) {
        case VariableType::STRING: return "string";
        case VariableType::INT: return "int";
        case VariableType::FLOAT: return "float";
        case VariableType::BOOL: return "bool";
        case VariableType::STRING_ARRAY: return "string[]";
        case VariableType::INT_ARRAY: return "int[]";
        case VariableType::FLOAT_ARRAY: return "float[]";
    }
    return "";
}

// `error` is set only on failure. Rows and keys keep the order of the file, and that order carries
// through to the generated members, key lists and defaults.
std::optional<RemoteRows> RemoteGenerator::ReadRows(const std::string& text, std::string& error) {
    std::string why;
    std::optional<Json> file = ParseJsonObject(text, why);
    if (!file) {
        error = "the rows file is not a JSON object (" + why + ")";
        return std::nullopt;
    }
    const Json& root = *file;
    if (!root.contains("remoteRows") || !root["remoteRows"].is_array()) {
        error = "the rows file has no \"remoteRows\" list";
        return std::nullopt;
    }
    // "singleKeys" may be absent, which means no single keys, whereas "remoteRows" is required,
    // though it may be empty.
    if (root.contains("singleKeys") && !root["singleKeys"].is_array()) {
        error = "\"singleKeys\" is not a list";
        return std::nullopt;
    }
    RemoteRows rows;
    // `keys` is shared by records and single keys, because both end up as keys of the one defaults
    // dictionary. `members` is kept beside `classes` to catch different class names that give the
    // same member name.
    std::set<std::string> classes, keys, members;
    const Json& list = root["remoteRows"];
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& r = list[i];
        const std::string where = "row " + std::to_string(i);
        if (!r.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        // Sets `error` itself. The caller's `||` stops at the first failure, so a missing
        // "className" is not overwritten by a message about "remoteKey".
        auto textField = [&](const char* name, std::string& out) {
            if (!r.contains(name) || !r[name].is_string()) {
                error = where + " has no text \"" + name + "\"";
                return false;
            }
            out = r[name].get<std::string>();
            return true;
        };
        RemoteRow row;
        if (!textField("className", row.className) || !textField("remoteKey", row.remoteKey))
            return std::nullopt;
        if (!IsIdentifier(row.className)) {
            // Quoting the rejected name through `Literal` makes control characters in it visible
            // in the message.
            error = where + ": the class name " + Literal(row.className) + " is not an identifier";
            return std::nullopt;
        }
        if (!IsPrintableKey(row.remoteKey)) {
            error = where + ": the remote key " + Literal(row.remoteKey) + " is empty or not printable text";
            return std::nullopt;
        }
        if (r.contains("customClass")) {
            if (!r["customClass"].is_boolean()) {
                error = where + ": \"customClass\" is not true or false";
                return std::nullopt;
            }
            row.customClass = r["customClass"].get<bool>();
        }
        if (r.contains("param") && !r["param"].is_array()) {
            error = where + ": \"param\" is not a list";
            return std::nullopt;
        }
        // Made anew for each row: a field name may appear in several records, but only once within
        // one.
        std::set<std::string> fields;
        // The fields of a custom class are checked as well, although `Generate` writes no struct
        // for it.
        if (r.contains("param"))
            for (size_t k = 0; k < r["param"].size(); ++k) {
                const Json& p = r["param"][k];
                const std::string at = where + " param " + std::to_string(k);
                if (!p.is_object() || !p.contains("paramName") || !p["paramName"].is_string() ||
                    !p.contains("variableType") || !p["variableType"].is_number_integer()) {
                    error = at + " needs a text \"paramName\" and a whole-number \"variableType\"";
                    return std::nullopt;
                }
                RemoteParam param;
                param.paramName = p["paramName"].get<std::string>();
                const long long type = p["variableType"].get<long long>();
                // The range is checked on the wide integer before the cast, so the switches over
                // `VariableType` get one of its seven values.
                if (type < 0 || type > 6) {
                    error = at + ": the type " + std::to_string(type) + " is none of the seven (0 to 6)";
                    return std::nullopt;
                }
                param.variableType = static_cast<VariableType>(type);
                if (!IsIdentifier(param.paramName)) {
                    error = at + ": the name " + Literal(param.paramName) + " is not an identifier";
                    return std::nullopt;
                }
                if (!fields.insert(param.paramName).second) {
                    error = at + ": the name " + param.paramName + " repeats";
                    return std::nullopt;
                }
                row.param.push_back(std::move(param));
            }
        // A custom class may have no fields here, since no struct is generated for it. A generated
        // one lists its fields in the `ORCHARD_JSON_RECORD` line and needs at least one.
        if (!row.customClass && row.param.empty()) {
            error = where + ": a generated record needs at least one field";
            return std::nullopt;
        }
        // `StoreConfig` and `storeConfig` are distinct classes, yet both would become the member
        // `storeConfig` of `Values`; the second test refuses that pair.
        if (!classes.insert(row.className).second || !members.insert(MemberName(row.className)).second) {
            error = where + ": the class " + row.className + " repeats";
            return std::nullopt;
        }
        if (!keys.insert(row.remoteKey).second) {
            error = where + ": the remote key " + row.remoteKey + " repeats";
            return std::nullopt;
        }
        rows.remoteRows.push_back(std::move(row));
    }
    if (root.contains("singleKeys"))
        for (size_t i = 0; i < root["singleKeys"].size(); ++i) {
            const Json& k = root["singleKeys"][i];
            const std::string where = "single key " + std::to_string(i);
            // Stricter than the check for a record's key, because a single key also becomes the
            // name of its getter.
            if (!k.is_string() || !IsIdentifier(k.get<std::string>())) {
                error = where + " is not an identifier";
                return std::nullopt;
            }
            const std::string key = k.get<std::string>();
            // The set already holds the records' keys, so a single key that equals one of them is
            // refused too.
            if (!keys.insert(key).second) {
                error = where + ": the key " + key + " repeats";
                return std::nullopt;
            }
            rows.singleKeys.push_back(key);
        }
    return rows;
}

// Works purely in memory. On failure the regions built so far are dropped and only `error` is
// left. Custom classes are skipped for the record types alone; they still get a member, a getter,
// a default and a read.
std::optional<GeneratedSources> RemoteGenerator::Generate(const RemoteRows& rows, const Json& defaults,
                                                          std::string& error) {
    GeneratedSources out;
    // The pointer refers into `defaults` and is null when the key is absent. A key present with a
    // JSON null gives a non-null pointer, so as a record or single-key default it is refused
    // below, while a null field inside a record counts as missing.
    auto defaultOf = [&](const std::string& key) -> const Json* {
        if (!defaults.is_object() || !defaults.contains(key)) return nullptr;
        return &defaults[key];
    };

    // RemoteRecords.h: the record types.
    std::vector<std::string> records;
    for (const RemoteRow& row : rows.remoteRows) {
        if (row.customClass) continue;
        const Json* record = defaultOf(row.remoteKey);
        if (record && !record->is_object()) {
            error = "the default of " + row.remoteKey + " is not an object";
            return std::nullopt;
        }
        std::vector<std::string> lines = {"/// The record of the remote key " + Literal(row.remoteKey) + ".",
                                          "struct " + row.className + " {"};
        std::vector<std::string> names;
        // The rows decide the fields: an entry in the default record that no field names is
        // ignored, and a field without an entry gets the empty or zero value.
        for (const RemoteParam& p : row.param) {
            const Json* value = record && record->contains(p.paramName) ? &(*record)[p.paramName] : nullptr;
            std::optional<std::string> init = Initialiser(p, value);
            if (!init) {
                error = "the default of " + row.remoteKey + "." + p.paramName + " is not a " +
                        p.GetvariableType();
                return std::nullopt;
            }
            // An int field `count` with the default 30 becomes "int count = 30;", so the struct
            // itself carries the built-in default.
            lines.push_back("    " + std::string(CppType(p.variableType)) + " " + p.paramName + *init + ";");
            names.push_back(p.paramName);
        }
        lines.push_back("};");
        lines.push_back(Wrapped("ORCHARD_JSON_RECORD(" + row.className + ", ", names, ")"));
        records.push_back(Join(lines));
    }
    std::string recordText;
    for (const std::string& r : records)
        recordText += (recordText.empty() ? "" : "\n\n") + r;
    out.records.createClass = recordText;

    // FirebaseRemote.h: the live values and their getters.
    std::vector<std::string> header = {
        "    /// The `DF` records and default texts (the editor's values; loaded from `kDefaultsResource` at "
        "creation).",
        "    struct Values {"};
    // Custom classes are included, so their types have to be declared where `FirebaseRemote.h` can
    // see them.
    for (const RemoteRow& row : rows.remoteRows)
        header.push_back("        " + row.className + " " + MemberName(row.className) + ";");
    header.push_back("        /// One text per single key, in `SingleKeys()` order.");
    header.push_back("        std::vector<std::string> texts;");
    header.push_back("    };");
    header.push_back("");
    header.push_back("    // ---- records: the live values ----");
    for (const RemoteRow& row : rows.remoteRows)
        header.push_back(InlineFunction(row.className + " Get" + row.className + "() const",
                                        "return Live(&Values::" + MemberName(row.className) + ");"));
    header.push_back("");
    header.push_back("    // ---- single keys: the text values ----");
    for (const std::string& key : rows.singleKeys)
        header.push_back(InlineFunction("std::string " + key + "() const",
                                        "return SingleValue(" + Literal(key) + ");"));
    out.header.createPublicValue = Join(header);

    // FirebaseRemote.cpp: the keys, the built-in defaults and the defaults handed to the service.
    std::vector<std::string> recordKeys, singleKeys, texts;
    for (const RemoteRow& row : rows.remoteRows)
        recordKeys.push_back(Literal(row.remoteKey));
    for (const std::string& key : rows.singleKeys) {
        singleKeys.push_back(Literal(key));
        const Json* value = defaultOf(key);
        if (value && !value->is_string()) {
            error = "the default of " + key + " is not a text";
            return std::nullopt;
        }
        // A key without a default gets an empty text rather than being skipped. The generated code
        // pairs `SingleKeys()` and `texts` by index, so a gap would shift every later text onto
        // the wrong key.
        texts.push_back(Literal(value ? value->get<std::string>() : std::string()));
    }
    // `CodeDefaults` fills only the texts: the generated records already get their defaults from
    // the field initialisers written above, so creating `Values` is enough for them.
    std::vector<std::string> setDefault = {
        "const std::vector<std::string>& FirebaseRemote::RecordKeys() {",
        Wrapped("    static const std::vector<std::string> keys = {", recordKeys, "};"),
        "    return keys;",
        "}",
        "",
        "const std::vector<std::string>& FirebaseRemote::SingleKeys() {",
        Wrapped("    static const std::vector<std::string> keys = {", singleKeys, "};"),
        "    return keys;",
        "}",
        "",
        "FirebaseRemote::Values FirebaseRemote::CodeDefaults() {",
        "    Values v;",
        Wrapped("    v.texts = {", texts, "};"),
        "    return v;",
        "}",
        "",
        "RemoteDefaults FirebaseRemote::BuildDefaults() const {",
        "    RemoteDefaults d;"};
    // Records go in as JSON texts, in row order and ahead of the single keys. They are read from
    // `_defaults` at run time, not frozen into the generated code.
    for (const RemoteRow& row : rows.remoteRows)
        setDefault.push_back("    d.Item(" + Literal(row.remoteKey) + ", ToJsonText(_defaults." +
                             MemberName(row.className) + "));");
    setDefault.insert(setDefault.end(),
                      {"    const std::vector<std::string>& keys = SingleKeys();",
                       "    for (size_t i = 0; i < keys.size() && i < _defaults.texts.size(); ++i)",
                       "        d.Item(keys[i], _defaults.texts[i]);", "    return d;", "}"});
    out.source.createSetDefault = Join(setDefault);

    // These three regions are bare statements, not whole functions. The code around their markers
    // has to provide `record`, `staged` and `values`, so renaming one of those there means
    // changing the strings here.
    std::vector<std::string> getData, validate, initDefault;
    for (const RemoteRow& row : rows.remoteRows) {
        const std::string key = Literal(row.remoteKey), member = MemberName(row.className);
        getData.push_back("    record(" + key + ", staged->" + member + ");");
        validate.push_back("    commonClass.push_back(ToJsonText(_defaults." + member + "));");
        initDefault.push_back("    record(" + key + ", values." + member + ");");
    }
    out.source.createGetData = Join(getData);
    out.source.createValidate = Join(validate);
    out.source.initDefaultValue = Join(initDefault);
    return out;
}

FileChanger::Result RemoteGenerator::ReadandWriteFile(const RemoteRows& rows, const Json& defaults,
                                                      const std::filesystem::path& sourceDir) {
    std::string error;
    std::optional<GeneratedSources> generated = Generate(rows, defaults, error);
    // Bad defaults end the run here, before a file is read.
    if (!generated) return FileChanger::Result{false, error, false};
    // The pointers refer into `generated`, which has to outlive both loops.
    const std::vector<std::pair<std::filesystem::path, const FileChanger::Regions*>> files = {
        {sourceDir / "RemoteRecords.h", &generated->records},
        {sourceDir / "FirebaseRemote.h", &generated->header},
        {sourceDir / "FirebaseRemote.cpp", &generated->source},
    };
    // Every file is rewritten in memory first: a missing marker in any of them writes none.
    std::vector<std::string> texts(files.size());
    FileChanger::Result total;
    for (size_t i = 0; i < files.size(); ++i) {
        ReadResult read = FileIO::ReadAll(files[i].first);
        const std::string name = files[i].first.string();
        if (!read.ok) return FileChanger::Result{false, "Cannot read " + name + ": " + read.error, false};
        // A trial pass: its texts are only a check that the regions can be replaced, and the next
        // loop hands `WriteFile` the regions again.
        FileChanger::Result checked = FileChanger::Rewrite(read.bytes, *files[i].second, texts[i], name);
        if (!checked.ok) return checked;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        FileChanger::Result written = FileChanger::WriteFile(files[i].first, *files[i].second);
        // Files are written one after another, so when this one fails those earlier in the list
        // have already been handled.
        if (!written.ok) return written;
        // True as soon as one of the three files changed.
        total.changed = total.changed || written.changed;
    }
    return total;
}

}  // namespace LoomkitSample::Scripts::FirebaseServices
