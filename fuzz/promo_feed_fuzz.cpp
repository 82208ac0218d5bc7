// The cross-promotion's outside texts: the remote feed ("moregameInfor") read entry by entry, the package
// ids and links taken from its entries, and the older variant's file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/JsonText.h"
#include "services/cross_promotion/MoreGameButton.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/cross_promotion/MoregameSettings.h"

namespace {

constexpr const char* kPrefix = "https://store.example.com/store/apps/details?id=";

bool Printable(const std::string& text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) return false;
    }
    return true;
}

void CheckEntry(const MoregameInfor& entry) {
    const std::string package = MoregameManager::PackageOf(entry.GameLink, kPrefix);
    if (!package.empty() && !MoregameLinks::IsPackageId(package)) __builtin_trap();
    const std::string link = MoregameManager::PromotionLink(entry, kPrefix);
    if (MoregameLinks::IsOpenable(link)) {
        // What may be opened is plain: no spaces, no control bytes, an allowed scheme.
        if (!Printable(link) || link.find(' ') != std::string::npos) __builtin_trap();
        if (link.rfind("https://", 0) != 0 && link.rfind("market://details?id=", 0) != 0) __builtin_trap();
    }
    for (const std::string* address : {&entry.IconLink, &entry.FullLink, &entry.FullPortraitLink}) {
        if (MoregameLinks::IsFetchable(*address) && address->rfind("https://", 0) != 0) __builtin_trap();
        if (!Printable(MoregameLinks::Printable(*address))) __builtin_trap();
    }
    const std::string full = MoregameManager::FullPictureLink(entry);
    if (full.find('\r') != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    std::string error;
    const std::optional<MoregameInfors> feed = ParseMoregameFeed(text, 50, error);
    if (feed) {
        if (feed->Moregames.size() > 50) __builtin_trap();
        for (const MoregameInfor& entry : feed->Moregames)
            CheckEntry(entry);
        // What was read writes back and reads again the same.
        std::string written, again;
        if (TryToJsonText(*feed, written, error)) {
            std::optional<MoregameInfors> reread = ParseMoregameFeed(written, 50, error);
            if (!reread || reread->Moregames.size() != feed->Moregames.size()) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal says why
    }
    Loomkit::Moregame::Scripts::ConfigData config;
    if (Loomkit::Moregame::Scripts::MoreGameButton::ParseConfig(text, config, error) && config.moreGames.size() > 50)
        __builtin_trap();
    return 0;
}
