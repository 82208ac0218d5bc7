/*
 * Builds the update popup, ties its visibility to a pause of the game, and checks store links
 * before handing them to the platform. Build makes the object hidden and attaches the component;
 * Start reads the forced flag and binds the buttons. OnEnable and OnDisable add and remove one 0
 * time-scale request, with _holdsTimeScale keeping the two paired. A press on the update button
 * takes the hub's link through OpenStoreLink, which opens it only if IsStoreLinkAllowed accepts
 * it.
 */
#include "services/version/NewVersionUpdatePopup.h"

#include <string>

#include "platform/device/UrlLauncher.h"
#include "platform/engine/Log.h"
#include "services/common/PopupKit.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts {

using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using LoomkitSample::Scripts::FirebaseServices::StoreConfig;

namespace {

/// The remote record "UpdateConfig" (its defaults without the remote configuration).
StoreConfig Record() {
    // With no remote object the default record applies, so ForceUpdate is false and the update can
    // be put off.
    const FirebaseRemote* remote = FirebaseRemote::Existing();
    return remote ? remote->GetStoreConfig() : StoreConfig{};
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// "host" or "host:port": letters, digits, dots and hyphens, not empty.
bool IsHost(std::string_view authority) {
    // The first colon splits host from port, so "user:pw@host" fails on its port and "user@host"
    // on the '@'. Without a colon, substr(0, npos) takes the whole text as host.
    const size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '-') return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!IsDigit(c)) return false;
    return true;
}

/// Two or more dot-separated names, each a letter then letters, digits or underscores.
bool IsPackageId(std::string_view id) {
    int names = 0;
    size_t start = 0;
    while (true) {
        // "com.example.app" yields parts starting at 0, 4 and 12, so three names. For "com.app."
        // the last start is 8, equal to the size, which substr permits; the part is empty and the
        // id is refused.
        const size_t dot = id.find('.', start);
        std::string_view part =
            id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !IsLetter(part.front())) return false;
        for (char c : part)
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
        ++names;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return names >= 2;
}

/// The link as a log may show it: control characters and non-ASCII bytes as '?', at most 200 characters.
std::string Printable(std::string_view link) {
    std::string out;
    for (char c : link.substr(0, 200)) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7F) ? '?' : c;
    }
    if (link.size() > 200) out += "...";
    return out;
}

}  // namespace

bool NewVersionUpdatePopup::IsStoreLinkAllowed(std::string_view link) {
    for (char c : link) {
        // The cast makes bytes from 0x80 up compare as 128 to 255 whether char is signed or not.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
    }
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kMarket = "market://details?id=";
    if (link.substr(0, kHttps.size()) == kHttps) {
        std::string_view rest = link.substr(kHttps.size());
        return IsHost(rest.substr(0, rest.find_first_of("/?#")));
    }
    // The whole remainder must be a package id, so an extra parameter such as "&x=1" is refused
    // for its '&'.
    if (link.substr(0, kMarket.size()) == kMarket) return IsPackageId(link.substr(kMarket.size()));
    return false;
}

bool NewVersionUpdatePopup::OpenStoreLink(std::string_view link) {
    if (!IsStoreLinkAllowed(link)) {
        Debug::LogError("NewVersionUpdatePopup: refused to open the store link '" + Printable(link) +
                        "': only https addresses and market://details?id=<package id> are opened");
        return false;
    }
    return UrlLauncher::OpenURL(link);
}

GameObject* NewVersionUpdatePopup::Build(Transform* parent) {
    RectTransform* root = PopupKit::MakeScreen(kName, parent);
    root->gameObject()->SetActive(false);  // built hidden: no pause until it is shown
    RectTransform* panel = PopupKit::MakePanel(root, {880, 760});
    PopupKit::MakeLabel("Title", panel, "NEW VERSION", 80, {0, 270}, {800, 120});
    PopupKit::MakeLabel("Message", panel, "A fresh version of Orchard is ready, with new fruits and fixes.",
                        50, {0, 90}, {760, 220}, true);
    // Added after the root was made inactive, so attaching the component does not start the pause.
    auto* popup = root->gameObject()->AddComponent<NewVersionUpdatePopup>();
    popup->updateBtn = PopupKit::MakeButton("UpdateButton", panel, "UPDATE", PopupKit::Green(), {0, -120});
    popup->laterBtn =
        PopupKit::MakeButton("LaterButton", panel, "LATER", PopupKit::Grey(), {0, -280}, {420, 110});
    return root->gameObject();
}

void NewVersionUpdatePopup::Start() {
    forceUpdate = Record().ForceUpdate;
    // Binding twice would run each handler twice per press, opening the store page two times.
    if (!_bound) {
        if (Button* update = updateBtn.get()) update->onClick().AddListener([this] { UpdateBtnClick(); });
        if (Button* later = laterBtn.get()) later->onClick().AddListener([this] { LaterBtnClick(); });
        _bound = true;
    }
    if (Button* later = laterBtn.get()) later->gameObject()->SetActive(!forceUpdate);
}

void NewVersionUpdatePopup::OnEnable() {
    transform()->SetAsLastSibling();
    // One popup holds at most one request; a second 0 would outlast the single Remove in OnDisable
    // and keep the game paused.
    if (_holdsTimeScale) return;
    if (TimeManager* time = TimeManager::Instance()) {
        time->Add(0);
        _holdsTimeScale = true;
    }
}

void NewVersionUpdatePopup::OnDisable() {
    if (!_holdsTimeScale) return;
    // Cleared even when no manager exists any more, so a later OnEnable can ask again.
    _holdsTimeScale = false;
    if (TimeManager* time = TimeManager::Existing()) time->Remove(0);
}

void NewVersionUpdatePopup::UpdateBtnClick() {
    // The result is not used: an unforced popup hides even if the link was refused.
    OpenStoreLink(API::StoreLinkGame());
    if (!forceUpdate) gameObject()->SetActive(false);
}

void NewVersionUpdatePopup::LaterBtnClick() {
    // Start hides this button when forced, but the method is public, so the rule is kept here too.
    if (forceUpdate) return;
    gameObject()->SetActive(false);
}

}  // namespace Loomkit::APIs::Scripts
