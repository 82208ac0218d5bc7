/*
 * Leads the player through the rating by switching page objects on and off, and builds the store
 * address. StarClick records the choice and SubmitRequest2 branches on it: a low rating goes to
 * the feedback page, whose SendClick shows the thanks and starts the delayed close, while the top
 * rating closes the popup and opens the store. OnEnable resets the choice and the pages, so each
 * opening starts afresh. The address prefix passes through StoreSetting and IsPlainHttps, and the
 * built-in default stands in when either turns it down.
 */
#include "game/ui/RatePopup.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/GameData.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

/// "https://" then a host of letters, digits, dots and hyphens (an optional port), then nothing, or a path
/// or query; no spaces or control characters anywhere.
bool IsPlainHttps(std::string_view link) {
    constexpr std::string_view kHttps = "https://";
    if (link.substr(0, kHttps.size()) != kHttps || !UrlLauncher::IsWebAddress(link)) return false;
    for (char c : link)
        if (static_cast<unsigned char>(c) >= 0x7F) return false;
    std::string_view rest = link.substr(kHttps.size());
    // With no delimiter the search gives npos and the whole rest is taken. For a rest of
    // "shop:8443/app" the authority is "shop:8443", the host "shop" and the port "8443".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty()) return false;
    // An "@" is refused here, or by the digit check when it follows a colon, so user info cannot
    // stand in front of the real host.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

/// The store setting as it stands in the table, when it is a text.
std::optional<std::string> StoreSetting() {
    std::optional<Json> table = Resources::LoadJson(RatePopup::kStoreSettings);
    if (!table) return std::nullopt;
    // The order counts: contains and the lookup are reached only for an object, and the lookup
    // only for a key that exists.
    if (!table->is_object() || !table->contains("StoreLinkPrefix") || !(*table)["StoreLinkPrefix"].is_string()) {
        Debug::LogError(std::string("RatePopup: the table \"") + RatePopup::kStoreSettings +
                        "\" has no text \"StoreLinkPrefix\"; the default store address is used");
        return std::nullopt;
    }
    return (*table)["StoreLinkPrefix"].get<std::string>();
}

}  // namespace

std::string RatePopup::StoreAddress() {
    std::string prefix = kDefaultStoreLinkPrefix;
    if (std::optional<std::string> setting = StoreSetting()) {
        if (IsPlainHttps(*setting))
            prefix = *setting;
        else
            Debug::LogError(std::string("RatePopup: the store setting \"StoreLinkPrefix\" is not a plain https "
                                        "address; the default store address is used"));
    }
    return prefix + Application::identifier();
}

void RatePopup::OnEnable() {
    rateIndex = 0;
    // rateIndex 0 is also the first star, so only this flag tells "nothing chosen" from "one
    // star".
    _hasRating = false;
    Show(request1.get(), true);
    Show(request2.get(), false);
    Show(request3.get(), false);
    Show(request4.get(), false);
    for (auto& star : buttonStars)
        Show(star.get(), false);
}

void RatePopup::StarClick(int index) {
    if (index < 0 || index >= kStarCount) {
        Debug::LogError("RatePopup.StarClick: no star " + std::to_string(index) + " (0..4)");
        return;
    }
    // Runs over all the stars so that a lower second choice also clears the higher ones: index 2
    // shows 0 to 2 and hides 3 and 4.
    for (int k = 0; k < kStarCount; ++k)
        Show(buttonStars[size_t(k)].get(), k <= index);
    rateIndex = index;
    _hasRating = true;
}

void RatePopup::MarkRated() {
    PlayerPrefs::SetInt(kRatedTimeKey, 1);
    // Saved at once, because the five-star path goes on to leave the app for the store.
    PlayerPrefs::Save();
    if (GameData* data = GameData::Instance()) data->SetRated(true);
}

void RatePopup::SubmitRequest2() {
    // A submit with no star chosen would count as one star: the rating waits for a star.
    if (!_hasRating) return;
    MarkRated();
    // The index is zero-based: 0 to 3 are one to four stars, and 4 falls through to the store.
    if (rateIndex < kStarCount - 1) {
        Show(request2.get(), false);
        Show(request3.get(), true);
        return;
    }
    // Closed through the screen stack (not merely switched off), so that it opens again next time.
    Close();
    UrlLauncher::OpenURL(StoreAddress());
}

void RatePopup::SendClick() {
    MarkRated();
    Show(request3.get(), false);
    Show(request4.get(), true);
    StartRoutine(CloseLater());
}

Routine RatePopup::CloseLater() {
    // The wait runs on scaled time, so the thanks page stays up for as long as the game clock is
    // held.
    co_await WaitSeconds(kThanksSeconds);
    Close();
}

void RatePopup::Close() {
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
