// csv-code-tool: the developers' sheet tool.
//
//   csv-code-tool generate FILE      prints the C++ record the sheet's rows read into
//   csv-code-tool json FILE          prints the sheet's rows as a JSON list of such records
//   csv-code-tool fetch LINK [--base URL] [--timeout SECONDS]
//                                    prints a spreadsheet shared for viewing, as CSV
//
// Bad input gets one line on stderr and a non-zero exit (1: the input, 2: the command line); nothing is
// written to stdout then.
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/tools/csv/CsvCodeTool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"

namespace {

using QuorrinUlts::CsvCodeTools::CompleteHandle;
using QuorrinUlts::CsvCodeTools::CsvCodeTool;
using QuorrinUlts::CsvCodeTools::CsvTableError;

// Shared by --help only; the document address and the timeout are read from CsvCodeTool when the
// text is printed, so the defaults shown come from that class and need no second copy here.
void Usage(std::ostream& out) {
    out << "usage: csv-code-tool generate FILE\n"
           "       csv-code-tool json FILE\n"
           "       csv-code-tool fetch LINK [--base URL] [--timeout SECONDS]\n"
           "A sheet is CSV text: line 1 names the columns, line 2 gives their types (string, int, bool, float,\n"
           "string[], int[], bool[], float[]), every later line is a row; cells are cut at every comma.\n"
           "  generate FILE       print the C++ record (struct Root) the rows read into\n"
           "  json FILE           print the rows as a JSON list of records; cells that do not convert are\n"
           "                      logged on stderr and left out\n"
           "  fetch LINK          print the spreadsheet LINK (shared for viewing) as CSV\n"
           "  --base URL          the service's document address, ending in /spreadsheets/d/\n"
           "                      (default " << CsvCodeTool::DocumentBaseAddress() << ")\n"
           "  --timeout SECONDS   how long the fetch may take (default " << CsvCodeTool::TimeoutSeconds() << ")\n";
}

// Returns the exit code as well as writing the line, so a caller can end with "return Fail(...)".
// The whole message, with any path or link typed by the user, goes through LogEscape first.
int Fail(const std::string& line) {
    std::cerr << "csv-code-tool: " << LogEscape(line) << "\n";
    return 1;
}

// Same shape as Fail, but yields 2, which keeps command-line mistakes apart from bad input.
int UsageError(const std::string& line) {
    std::cerr << "csv-code-tool: " << LogEscape(line) << " (see --help)\n";
    return 2;
}

/// The sheet file's text; false (with the line written) when it cannot be read, is empty or is not UTF-8.
bool ReadSheet(const std::string& path, std::string& text, int& exitCode) {
    ReadResult file = FileIO::ReadAll(path);
    if (!file.ok) {
        exitCode = Fail("cannot read the sheet: " + file.error);
        return false;
    }
    // A file holding just spaces and line breaks counts as empty too, so both commands that read a
    // sheet start from at least one visible character.
    if (file.bytes.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        exitCode = Fail(path + ": the sheet is empty");
        return false;
    }
    if (!JsonDetail::IsValidUtf8(file.bytes)) {
        exitCode = Fail(path + ": the sheet is not UTF-8 text");
        return false;
    }
    // Reached when every check has passed: on failure `text` stays as the caller left it and
    // `exitCode` is set, on success the reverse.
    text = std::move(file.bytes);
    return true;
}

int Generate(const std::string& path) {
    std::string text;
    int code = 0;
    if (!ReadSheet(path, text, code)) return code;
    try {
        // The record is built in full before the first character is printed, so a CsvTableError
        // leaves stdout empty.
        std::cout << CsvCodeTool::GenerateCodeCsv(text) << "\n";
    } catch (const CsvTableError& e) {
        return Fail(path + ": " + e.what());
    }
    return 0;
}

int ToJson(const std::string& path) {
    std::string text;
    int code = 0;
    if (!ReadSheet(path, text, code)) return code;
    // Trailing blank lines must not pass for a type row. "id,name\n\n" trims to "id,name", has no
    // line break left and is refused; "id,name\nint,string\n" keeps one and goes on. The trimmed
    // copy serves this test alone: the conversion gets the full text.
    const std::string trimmed = text.substr(0, text.find_last_not_of(" \t\r\n\v\f") + 1);
    if (trimmed.find('\n') == std::string::npos) return Fail(path + ": the sheet has no type row (its second line)");
    std::cout << CsvCodeTool::CsvToJson(text) << "\n";
    return 0;
}

// Adds nothing to MonoBehaviour; it gives Fetch a component on which to start the routine.
class FetchHost : public MonoBehaviour {};

int Fetch(const std::string& link) {
    std::string address, error;
    // Refuses a bad link before the engine is started. `address` is used below just to name the
    // target in messages; the routine is given the link itself.
    if (!CsvCodeTool::TryExportAddress(link, address, error)) return Fail(error);
    Debug::SetConsoleEcho(false);  // the outcome is told in one line below
    Engine::Init({});
    // Held here as well as handed to the routine, so the outcome and the text can still be read
    // after Engine::Shutdown.
    auto handle = std::make_shared<CompleteHandle>();
    FetchHost* host = GameObject::Create("csv-code-tool")->AddComponent<FetchHost>();
    RoutineHandle fetch = host->StartRoutine(CsvCodeTool::Await_GGs_GetCsvText(link, handle));
    // This loop stands in for a game's main loop: the routine moves on as frames are run, and the
    // 2 ms sleep keeps the wait from taking a whole processor core.
    while (fetch.IsRunning()) {
        Engine::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Engine::Shutdown();
    // The routine has stopped by now, so InProgress means it ended without recording an outcome.
    // It is tested before the general failure, which reports a named outcome.
    if (handle->Result() == HttpOutcome::InProgress) return Fail("the fetch of " + address + " ended unfinished");
    if (handle->Result() != HttpOutcome::Success)
        return Fail("fetching " + address + " failed: " + std::string(CsvCodeTool::OutcomeName(handle->Result())));
    std::cout << handle->Output();
    // Ends the output with a line break without doubling one: "a,b" gains it, "a,b\n" is left as
    // it is, and an empty result prints nothing at all.
    if (!handle->Output().empty() && handle->Output().back() != '\n') std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words;
    // Options may stand before, between or after the words, because the command runs once the loop
    // is over and the settings are in place.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves the shared index past it, so the
        // loop doesn't read it again as a word. It is taken even if it begins with a dash.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else if (arg == "--base") {
            std::string base;
            if (!value(base)) return UsageError("--base needs a URL");
            // rfind with position 0 matches at the start only. Passing this test also means `base`
            // isn't empty, which back() below relies on.
            if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
                return UsageError("--base must be an http:// or https:// address");
            if (base.back() != '/') base += '/';
            CsvCodeTool::SetDocumentBaseAddress(base);
        } else if (arg == "--timeout") {
            std::string seconds;
            if (!value(seconds)) return UsageError("--timeout needs a number of seconds");
            double limit = 0;
            const std::from_chars_result read = std::from_chars(seconds.data(), seconds.data() + seconds.size(), limit);
            // The whole argument has to be a number: "1.5" passes, while "30s" stops at the "s"
            // and is refused. from_chars also reads "inf" and "nan", hence the isfinite test; zero
            // and negative values fail the last one.
            if (read.ec != std::errc() || read.ptr != seconds.data() + seconds.size() || !std::isfinite(limit) ||
                limit <= 0)
                return UsageError("--timeout needs a positive number of seconds, not '" + seconds + "'");
            CsvCodeTool::SetTimeoutSeconds(limit);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + arg + "'");
        } else {
            // A lone "-" lands here as well, since the option test above asks for more than one
            // character.
            words.push_back(arg);
        }
    }
    if (words.empty()) return UsageError("a command is needed: generate, json or fetch");
    const std::string& command = words[0];
    // Checked before the argument count, so a mistyped command is reported as unknown however many
    // words follow it.
    if (command != "generate" && command != "json" && command != "fetch")
        return UsageError("unknown command '" + command + "'");
    // The count includes the command itself: two words are the command and its one argument.
    if (words.size() != 2) return UsageError("'" + command + "' takes exactly one argument");
    if (command == "generate") return Generate(words[1]);
    if (command == "json") return ToJson(words[1]);
    return Fetch(words[1]);
}
