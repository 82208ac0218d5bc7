// The remote-configuration generator's rows file (tools/remote-config/remote-rows.json) and the defaults it
// takes the records' built-in values from. Whatever the rows say, the generated text must never hold a
// marker line of its own (a region would swallow its neighbour) and generating twice must change nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/editor/FileChanger.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/JsonText.h"
#include "services/remote_config/RemoteGenerator.h"

namespace {

using Loomkit::Assistants::Helper::FileChanger;
using namespace LoomkitSample::Scripts::FirebaseServices;

std::string Template() {
    std::string text;
    for (const FileChanger::MarkerPair& pair : FileChanger::Markers())
        text += std::string(pair.start) + "\n" + std::string(pair.end) + "\n";
    return text;
}

void CheckRegions(const FileChanger::Regions& regions) {
    std::string once, twice;
    FileChanger::Result first = FileChanger::Rewrite(Template(), regions, once, "fuzz");
    if (!first.ok) __builtin_trap();
    FileChanger::Result second = FileChanger::Rewrite(once, regions, twice, "fuzz");
    if (!second.ok || second.changed || twice != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    std::string error;
    std::optional<RemoteRows> rows = RemoteGenerator::ReadRows(text, error);
    if (!rows) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();  // one line saying why
        return 0;
    }
    // The same text doubles as the defaults, so crafted values reach the generated initialisers.
    const Json defaults = ParseJsonObject(text).value_or(Json::object());
    std::optional<GeneratedSources> generated = RemoteGenerator::Generate(*rows, defaults, error);
    if (!generated) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    CheckRegions(generated->records);
    CheckRegions(generated->header);
    CheckRegions(generated->source);
    return 0;
}
