/*
 * Loads the promotion's settings, keeps its limits and checks its links. IsOpenable and
 * IsFetchable share one https test: visible ASCII only, the exact scheme, then a plain host with
 * an optional port. Each adds one exception: a market link with a package id, and plain http to
 * the loopback address while a switch is on. Settings with a wrong value fall back to their
 * defaults one by one, and the limits are one shared value under a mutex.
 */
#include "services/cross_promotion/MoregameSettings.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace {

std::mutex g_limitsMutex;
MoregameLimits g_limits;
std::atomic<bool> g_loopbackHttp{false};

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool HasOnlyVisibleAscii(std::string_view text) {
    for (char c : text) {
        // Plain char may be signed; the cast gives bytes from 0x80 up their real value, so the
        // upper bound refuses them.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
    }
    return true;
}

/// "host" or "host:port" of letters, digits, dots and hyphens; the host starts with a letter or digit.
bool IsAuthority(std::string_view authority) {
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    // Neither '@' nor '[' is in the allowed set, so an authority with a user name or a bracketed
    // IPv6 host is refused.
    if (host.empty() || !IsLetterOrDigit(host.front())) return false;
    for (char c : host)
        if (!IsLetterOrDigit(c) && c != '.' && c != '-') return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return true;
}

/// The authority of `address` after `scheme`, or nothing when it does not start so.
std::optional<std::string_view> AuthorityAfter(std::string_view address, std::string_view scheme) {
    // The match is exact in case, and an address shorter than the scheme does not match.
    if (address.substr(0, scheme.size()) != scheme) return std::nullopt;
    const std::string_view rest = address.substr(scheme.size());
    // From "a.example:8080/icon.png?v=2" this leaves "a.example:8080"; without a separator the
    // whole rest is the authority.
    return rest.substr(0, rest.find_first_of("/?#"));
}

bool IsHttps(std::string_view address) {
    if (!HasOnlyVisibleAscii(address)) return false;
    const std::optional<std::string_view> authority = AuthorityAfter(address, "https://");
    return authority && IsAuthority(*authority);
}

}  // namespace

MoregameSettings MoregameSettings::Load() {
    MoregameSettings settings;
    std::optional<Json> table = Resources::LoadJson(kResource);
    if (!table) return settings;
    auto address = [&](const char* key, std::string& target) {
        // A missing key keeps its default without a log; only a wrong value is logged.
        if (!table->contains(key)) return;
        const Json& value = (*table)[key];
        if (value.is_string() && IsHttps(value.get<std::string>())) {
            target = value.get<std::string>();
            return;
        }
        Debug::LogError(std::string("Moregame: the setting \"") + key +
                        "\" is not a plain https address; its default is used");
    };
    address("StoreLinkPrefix", settings.StoreLinkPrefix);
    address("MoreGameConfigLink", settings.MoreGameConfigLink);
    if (table->contains("IsAddFeatureGameToRandomList")) {
        const Json& value = (*table)["IsAddFeatureGameToRandomList"];
        if (value.is_boolean())
            settings.IsAddFeatureGameToRandomList = value.get<bool>();
        else
            Debug::LogError("Moregame: the setting \"IsAddFeatureGameToRandomList\" is not true or false; "
                            "its default is used");
    }
    return settings;
}

MoregameLimits MoregameLimits::Current() {
    // The copy is made under the lock, so a caller cannot see values from two Set calls mixed.
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    return g_limits;
}

void MoregameLimits::Set(const MoregameLimits& limits) {
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    g_limits = limits;
}

namespace MoregameLinks {

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    // '&', '=' and '/' are refused, so an id cannot add parameters or a path to the store address
    // it completes.
    for (char c : id)
        if (!IsLetterOrDigit(c) && c != '.' && c != '_') return false;
    return true;
}

bool IsOpenable(std::string_view link) {
    if (!HasOnlyVisibleAscii(link)) return false;
    constexpr std::string_view kMarket = "market://details?id=";
    if (link.substr(0, kMarket.size()) == kMarket) return IsPackageId(link.substr(kMarket.size()));
    return IsHttps(link);
}

bool IsFetchable(std::string_view address) {
    if (IsHttps(address)) return true;
    if (!g_loopbackHttp.load() || !HasOnlyVisibleAscii(address)) return false;
    const std::optional<std::string_view> authority = AuthorityAfter(address, "http://");
    if (!authority || !IsAuthority(*authority)) return false;
    return authority->substr(0, authority->find(':')) == "127.0.0.1";
}

void AllowLoopbackHttpForTests(bool allow) {
    g_loopbackHttp.store(allow);
}

std::string Printable(std::string_view address) {
    // The query and fragment stay out of the log: "a/b?c=1" is shown as "a/b".
    std::string_view shown = address.substr(0, address.find_first_of("?#"));
    std::string out;
    for (char c : shown.substr(0, 120)) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7F) ? '?' : c;
    }
    // The query is already gone here, so the dots mean that the part before it is longer than 120
    // characters.
    if (shown.size() > 120) out += "...";
    return out;
}

}  // namespace MoregameLinks
