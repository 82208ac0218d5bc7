// Rewrites the generated regions of a source file. A region is the text between a start marker line and its
// end marker line (each a line holding only the marker comment, indentation aside); writing a region replaces
// whatever lies between the two markers, so generating twice gives the same file as generating once.
//
//   FileChanger::Regions regions;
//   regions.createClass = "struct Foo {\n};";
//   FileChanger::Result r = FileChanger::WriteFile("services/remote_config/RemoteRecords.h", regions);
//   if (!r.ok) Debug::LogError(r.error);
//
// A file holds the regions it is given: each region given must have both of its markers exactly once, the
// start before the end, or nothing is written and the result names the first missing or misplaced marker.
// The file is replaced atomically (a reader sees the old or the new text, never a mix) and keeps its mode.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Loomkit::Assistants::Helper {

class FileChanger {
public:
    /// The six regions of the remote-configuration reader, in file order. A region left empty (nullopt) is
    /// not this file's: its markers may be absent and are never touched.
    struct Regions {
        std::optional<std::string> createClass;          ///< the record types
        std::optional<std::string> createPublicValue;    ///< the live values and their getters
        std::optional<std::string> createSetDefault;     ///< the keys and the defaults handed to the service
        std::optional<std::string> createGetData;        ///< reading each record
        std::optional<std::string> createValidate;       ///< rebuilding the default copies
        std::optional<std::string> initDefaultValue;     ///< reading each default record
    };

    struct MarkerPair {
        std::string_view start;
        std::string_view end;
    };
    /// The marker comments, start / end, in the order of `Regions`.
    static const std::array<MarkerPair, 6>& Markers();

    struct Result {
        bool ok = true;
        std::string error;  ///< one line: what is wrong and in which file
        bool changed = false;  ///< the file's text differs from before (written only then)
    };

    /// Reads `filePath`, replaces each given region's text (followed by one blank line before its end
    /// marker) and writes the file back when it changed. A region's text has no trailing line feed of its
    /// own; an empty text leaves just the blank line.
    static Result WriteFile(const std::filesystem::path& filePath, const Regions& regions);
    /// The text `WriteFile` would write, or the failure; nothing touches the disk.
    static Result Rewrite(const std::string& text, const Regions& regions, std::string& out,
                          const std::string& fileName);

    /// The console check: reports, one line each, every marker missing from `filePath` ("Line does not
    /// exist in " and the file name) and then the file's line count. Returns 0 when every marker is there,
    /// 1 when one is missing, 2 when the file cannot be read.
    static int Main(const std::filesystem::path& filePath = "source.txt");
    /// The number of lines of the file (a last line without a line feed counts); -1 when it cannot be read.
    static long CountLinesInFile(const std::filesystem::path& filePath);
};

}  // namespace Loomkit::Assistants::Helper
