// The developer's generator of the remote-configuration reader. Its input is a rows file (beside the
// program: tools/remote-config/remote-rows.json) naming each record the service holds and the single keys:
//
//   {
//     "remoteRows": [
//       {"className": "ApiInfor", "remoteKey": "ApiInfor", "customClass": false,
//        "param": [{"variableType": 3, "paramName": "IsEnableDebug"}, ...]},
//       ...
//     ],
//     "singleKeys": ["start_show_inter", ...]
//   }
//
// and the defaults asset (assets/remote-config-defaults.json), whose values become the records' built-in
// defaults. `ReadandWriteFile` rewrites the marked regions of the reader's three sources (RemoteRecords.h:
// the record types; FirebaseRemote.h: the live values and getters; FirebaseRemote.cpp: the keys, defaults,
// reads and default copies) through `FileChanger`. A row with `customClass` keeps its hand-written record
// type; everything else about it is generated.
//
// Names become C++ identifiers and keys C++ string literals, so the rows are checked before anything is
// written: class, parameter and single-key names are identifiers (letters, digits, '_', not starting with a
// digit), keys are printable text, nothing repeats, every type is one of the seven.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/FileChanger.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::Scripts::FirebaseServices {

enum class VariableType {
    STRING = 0,
    INT = 1,
    FLOAT = 2,
    BOOL = 3,
    STRING_ARRAY = 4,
    INT_ARRAY = 5,
    FLOAT_ARRAY = 6,
};

/// One field of a generated record.
struct RemoteParam {
    VariableType variableType = VariableType::STRING;
    std::string paramName;

    /// "string", "int", "float", "bool", "string[]", "int[]", "float[]", or "" for a value outside the seven.
    std::string GetvariableType() const;
};

/// One record the service holds under `remoteKey`, of the type `className`.
struct RemoteRow {
    std::string className;
    std::string remoteKey;
    /// The record type is written by hand (its fields cannot be described here); only its member, getter,
    /// default and read are generated.
    bool customClass = false;
    std::vector<RemoteParam> param;
};

/// The generator's input: the rows and the single keys.
struct RemoteRows {
    std::vector<RemoteRow> remoteRows;
    std::vector<std::string> singleKeys;
};

/// The texts of each source's regions.
struct GeneratedSources {
    Loomkit::Assistants::Helper::FileChanger::Regions records;  ///< RemoteRecords.h
    Loomkit::Assistants::Helper::FileChanger::Regions header;   ///< FirebaseRemote.h
    Loomkit::Assistants::Helper::FileChanger::Regions source;   ///< FirebaseRemote.cpp
};

class RemoteGenerator {
public:
    /// Reads and checks a rows file's text; nullopt with one line in `error` when it is unusable.
    static std::optional<RemoteRows> ReadRows(const std::string& text, std::string& error);
    /// The regions' texts for the rows, with the built-in defaults taken from `defaults` (the defaults
    /// asset's object; a key or field it lacks gets the type's empty value). nullopt with one line in
    /// `error` when a default does not fit its field.
    static std::optional<GeneratedSources> Generate(const RemoteRows& rows, const Json& defaults,
                                                    std::string& error);
    /// Generates and rewrites the three sources under `sourceDir` (the folder of FirebaseRemote.cpp). Every
    /// source is checked for its markers before any is written, so a failure leaves all three as they were.
    static Loomkit::Assistants::Helper::FileChanger::Result ReadandWriteFile(const RemoteRows& rows,
                                                                           const Json& defaults,
                                                                           const std::filesystem::path& sourceDir);
};

}  // namespace LoomkitSample::Scripts::FirebaseServices
