/*
 * Replaces marked regions of a text file and reports on its markers. WriteFile reads the file,
 * lets Rewrite build the new text in memory, and writes only if that succeeded and the text
 * differs. Rewrite works on line views from SplitLines, finds each marker with FindMarker, and
 * copies the lines while swapping the region contents. Main and CountLinesInFile use the same line
 * splitting but only read.
 */
#include "core/editor/FileChanger.h"

#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include "platform/storage/FileIO.h"

namespace Loomkit::Assistants::Helper {

namespace {

// The carriage return is dropped at the end only, so markers also match in files with CRLF line
// ends.
std::string_view TrimmedLine(std::string_view line) {
    size_t begin = 0, end = line.size();
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t'))
        ++begin;
    while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
        --end;
    return line.substr(begin, end - begin);
}

// The views point into the given text, which must outlive them. A final line feed opens no extra
// line: "a\nb" and "a\nb\n" both give two lines, and an empty text gives none.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

/// The lines (indices) holding exactly `marker`.
std::vector<size_t> FindMarker(const std::vector<std::string_view>& lines, std::string_view marker) {
    // Every match is collected, not just the first, so that Rewrite can tell a repeated marker
    // from a missing one.
    std::vector<size_t> found;
    for (size_t i = 0; i < lines.size(); ++i)
        if (TrimmedLine(lines[i]) == marker) found.push_back(i);
    return found;
}

// The index is a position in Markers(), so the two orders must stay in step; otherwise a region's
// text would land between another region's markers.
const std::optional<std::string>& RegionText(const FileChanger::Regions& regions, size_t index) {
    switch (index) {
        case 0: return regions.createClass;
        case 1: return regions.createPublicValue;
        case 2: return regions.createSetDefault;
        case 3: return regions.createGetData;
        case 4: return regions.createValidate;
        default: return regions.initDefaultValue;
    }
}

}  // namespace

const std::array<FileChanger::MarkerPair, 6>& FileChanger::Markers() {
    static const std::array<MarkerPair, 6> markers = {{
        {"//CreateClassStart", "//CreateClassEnd"},
        {"//CreateClassContructorStart", "//CreateClassContructorEnd"},
        {"//adddefaultstart", "//adddefaultend"},
        {"//getremotedatastart", "//getremotedataend"},
        {"//updateonvalidatestart", "//updateonvalidateend"},
        {"//initdefaultstart", "//initdefaultend"},
    }};
    return markers;
}

// The lines are views into the input text, so out must be a different string: it is cleared while
// they are still in use. On failure out is left as it was.
FileChanger::Result FileChanger::Rewrite(const std::string& text, const Regions& regions, std::string& out,
                                         const std::string& fileName) {
    const std::vector<std::string_view> lines = SplitLines(text);
    // Where each given region starts and ends; every marker is checked before anything is built.
    struct Span {
        size_t start, end;
        const std::string* text;
    };
    std::vector<Span> spans;
    for (size_t r = 0; r < Markers().size(); ++r) {
        const std::optional<std::string>& given = RegionText(regions, r);
        if (!given) continue;
        const MarkerPair& pair = Markers()[r];
        const std::vector<size_t> starts = FindMarker(lines, pair.start);
        const std::vector<size_t> ends = FindMarker(lines, pair.end);
        auto fail = [&](std::string why) {
            return Result{false, why + " in " + fileName, false};
        };
        if (starts.empty()) return fail("Line does not exist: " + std::string(pair.start));
        if (ends.empty()) return fail("Line does not exist: " + std::string(pair.end));
        if (starts.size() > 1) return fail("The marker " + std::string(pair.start) + " appears more than once");
        if (ends.size() > 1) return fail("The marker " + std::string(pair.end) + " appears more than once");
        // From here on the end lies after the start, which keeps span.end - 1 below from going
        // under the start line.
        if (ends[0] < starts[0])
            return fail("The marker " + std::string(pair.end) + " comes before " + std::string(pair.start));
        // Only a pointer is kept; the text stays owned by regions, which outlives this call.
        spans.push_back({starts[0], ends[0], &*given});
    }
    // Regions may not nest or overlap: each is replaced whole.
    for (size_t a = 0; a < spans.size(); ++a)
        for (size_t b = 0; b < spans.size(); ++b)
            if (a != b && spans[b].start > spans[a].start && spans[b].start < spans[a].end)
                return Result{false, "Two generated regions overlap in " + fileName, false};

    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        out.append(lines[i]);
        out.push_back('\n');
        for (const Span& span : spans) {
            if (span.start != i) continue;
            if (!span.text->empty()) {
                out.append(*span.text);
                out.push_back('\n');
            }
            out.push_back('\n');  // the blank line before the end marker
            i = span.end - 1;     // skip what the region held; the end marker line comes next
        }
    }
    const bool endsWithNewline = !text.empty() && text.back() == '\n';
    // Each copied line got a line feed, so the last one is removed when the input had none.
    if (!endsWithNewline && !out.empty()) out.pop_back();
    return Result{true, "", out != text};
}

FileChanger::Result FileChanger::WriteFile(const std::filesystem::path& filePath, const Regions& regions) {
    const std::string name = filePath.string();
    ReadResult read = FileIO::ReadAll(filePath);
    if (!read.ok) return Result{false, "Cannot read " + name + ": " + read.error, false};
    std::string rewritten;
    Result result = Rewrite(read.bytes, regions, rewritten, name);
    // An unchanged file is not written at all, and the caller still gets ok with changed false.
    if (!result.ok || !result.changed) return result;

    std::error_code ec;
    // Taken before the replacement, while the path still leads to the old file. If this fails, the
    // mode is not restored below, and the write still counts as a success.
    const std::filesystem::perms mode = std::filesystem::status(filePath, ec).permissions();
    FileResult written = FileIO::ReplaceAtomic(filePath, rewritten, FileIO::Durability::Relaxed);
    if (!written.ok) return Result{false, "Cannot write " + name + ": " + written.error, false};
    if (!ec) std::filesystem::permissions(filePath, mode, ec);  // a source file keeps its mode
    return result;
}

long FileChanger::CountLinesInFile(const std::filesystem::path& filePath) {
    ReadResult read = FileIO::ReadAll(filePath);
    if (!read.ok) return -1;
    return static_cast<long>(SplitLines(read.bytes).size());
}

// Checks presence only; repeated or misplaced markers are left for Rewrite to reject. All six
// pairs are expected here, while Rewrite needs only those of the regions it is given.
int FileChanger::Main(const std::filesystem::path& filePath) {
    ReadResult read = FileIO::ReadAll(filePath);
    if (!read.ok) {
        std::cerr << "Cannot read " << filePath.string() << ": " << read.error << "\n";
        return 2;
    }
    const std::vector<std::string_view> lines = SplitLines(read.bytes);
    int missing = 0;
    for (const MarkerPair& pair : Markers())
        for (std::string_view marker : {pair.start, pair.end})
            if (FindMarker(lines, marker).empty()) {
                std::cout << "Line does not exist in " << filePath.string() << ": " << marker << "\n";
                ++missing;
            }
    std::cout << filePath.string() << ": " << lines.size() << " lines\n";
    return missing == 0 ? 0 : 1;
}

}  // namespace Loomkit::Assistants::Helper
