// remote-config: rewrites the generated regions of the remote-configuration reader from the rows file.
//
//   remote-config [--rows FILE] [--defaults FILE] [--source DIR] [--check]
//
// --rows      the rows file (default: remote-rows.json beside this program's sources)
// --defaults  the defaults asset whose values become the records' built-in defaults
//             (default: assets/remote-config-defaults.json)
// --source    the folder of FirebaseRemote.cpp (default: services/remote_config)
// --check     write nothing; exit 1 when the sources differ from what the rows give
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "services/remote_config/RemoteGenerator.h"

#ifndef ORCHARD_SOURCE_ROOT
// Used when the build doesn't define the root; the default paths are then relative to the current
// directory. A definition from the build must be a string literal too, because it is joined to the
// neighbouring literals in Usage and main.
#define ORCHARD_SOURCE_ROOT "."
#endif

namespace {

using LoomkitSample::Scripts::FirebaseServices::RemoteGenerator;
using LoomkitSample::Scripts::FirebaseServices::RemoteRows;

// The defaults are pasted in at compile time and repeat the three paths at the top of main, so a
// change to one needs the same change in the other.
void Usage(std::ostream& out) {
    out << "usage: remote-config [--rows FILE] [--defaults FILE] [--source DIR] [--check]\n"
           "Rewrites the generated regions of RemoteRecords.h, FirebaseRemote.h and FirebaseRemote.cpp from\n"
           "the rows file, taking the records' built-in defaults from the defaults asset.\n"
           "  --rows FILE      the rows file (default " ORCHARD_SOURCE_ROOT "/tools/remote-config/remote-rows.json)\n"
           "  --defaults FILE  the defaults asset (default " ORCHARD_SOURCE_ROOT "/assets/remote-config-defaults.json)\n"
           "  --source DIR     the reader's folder (default " ORCHARD_SOURCE_ROOT "/services/remote_config)\n"
           "  --check          write nothing; exit 1 when the sources differ from what the rows give\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path rowsPath = ORCHARD_SOURCE_ROOT "/tools/remote-config/remote-rows.json";
    std::filesystem::path defaultsPath = ORCHARD_SOURCE_ROOT "/assets/remote-config-defaults.json";
    std::filesystem::path sourceDir = ORCHARD_SOURCE_ROOT "/services/remote_config";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Writes its own message when the value is missing, so the callers below just return 2. On
        // success it advances the loop's index, which keeps the value from being read as the next
        // option.
        auto value = [&](std::filesystem::path& target) {
            if (i + 1 >= argc) {
                std::cerr << "remote-config: " << arg << " needs a value\n";
                return false;
            }
            target = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else if (arg == "--rows") {
            if (!value(rowsPath)) return 2;
        } else if (arg == "--defaults") {
            if (!value(defaultsPath)) return 2;
        } else if (arg == "--source") {
            if (!value(sourceDir)) return 2;
        } else if (arg == "--check") {
            check = true;
        } else {
            std::cerr << "remote-config: unknown argument '" << arg << "' (see --help)\n";
            return 2;
        }
    }

    // Both inputs are read and parsed before anything is generated, so a missing or malformed one
    // ends the run with the sources untouched.
    ReadResult rowsFile = FileIO::ReadAll(rowsPath);
    if (!rowsFile.ok) {
        std::cerr << "remote-config: cannot read the rows file: " << rowsFile.error << "\n";
        return 1;
    }
    std::string error;
    // An empty optional means the rows were refused, with the reason in `error`; the same variable
    // serves the later steps, each of which returns as soon as it fails.
    std::optional<RemoteRows> rows = RemoteGenerator::ReadRows(rowsFile.bytes, error);
    if (!rows) {
        std::cerr << "remote-config: " << rowsPath.string() << ": " << error << "\n";
        return 1;
    }
    ReadResult defaultsFile = FileIO::ReadAll(defaultsPath);
    if (!defaultsFile.ok) {
        std::cerr << "remote-config: cannot read the defaults asset: " << defaultsFile.error << "\n";
        return 1;
    }
    // Text that parses to something other than an object, such as a list, is refused here too.
    std::optional<Json> defaults = ParseJsonObject(defaultsFile.bytes, error);
    if (!defaults) {
        std::cerr << "remote-config: " << defaultsPath.string() << " is not a JSON object (" << error << ")\n";
        return 1;
    }

    // Generates the regions in memory and compares them with the files on disk; this branch
    // returns before the writing call below.
    if (check) {
        std::optional<LoomkitSample::Scripts::FirebaseServices::GeneratedSources> generated =
            RemoteGenerator::Generate(*rows, *defaults, error);
        if (!generated) {
            std::cerr << "remote-config: " << error << "\n";
            return 1;
        }
        bool same = true;
        // Pairs each file name with its generated regions. The pointers refer into `generated`,
        // which has to outlive this array.
        const std::pair<const char*, const Loomkit::Assistants::Helper::FileChanger::Regions*> files[] = {
            {"RemoteRecords.h", &generated->records},
            {"FirebaseRemote.h", &generated->header},
            {"FirebaseRemote.cpp", &generated->source}};
        // A difference doesn't stop the loop, so one run names every file that is out of date. An
        // error does stop it at once.
        for (const auto& file : files) {
            const std::filesystem::path path = sourceDir / file.first;
            ReadResult read = FileIO::ReadAll(path);
            std::string out;
            // The rewritten text goes to `out` and is dropped; what counts is whether it would
            // differ. A failed read is turned into a failed Result carrying the read error, so the
            // single test below covers both cases.
            auto result = read.ok ? Loomkit::Assistants::Helper::FileChanger::Rewrite(read.bytes, *file.second,
                                                                                       out, path.string())
                                  : Loomkit::Assistants::Helper::FileChanger::Result{false, read.error, false};
            if (!result.ok) {
                std::cerr << "remote-config: " << result.error << "\n";
                return 1;
            }
            // Differences go to stdout and errors to stderr. Both end in exit code 1, so the
            // stream is what tells them apart.
            if (result.changed) {
                std::cout << path.string() << " differs from what the rows give\n";
                same = false;
            }
        }
        return same ? 0 : 1;
    }

    // Without --check the same rows and defaults go to the call that writes into the source
    // folder.
    auto result = RemoteGenerator::ReadandWriteFile(*rows, *defaults, sourceDir);
    if (!result.ok) {
        std::cerr << "remote-config: " << result.error << "\n";
        return 1;
    }
    // Finding nothing to rewrite is a success as well: both messages are followed by exit code 0.
    std::cout << (result.changed ? "remote-config: the reader's sources were rewritten\n"
                                 : "remote-config: the reader's sources are up to date\n");
    return 0;
}
