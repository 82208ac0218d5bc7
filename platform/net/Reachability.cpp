/*
 * Answers from one atomic override or, when none is fixed, from the system's interface list.
 * SetOverride and SetOffline write that value; internetReachability reads it before it turns to
 * HasNetworkInterfaceUp, which lists the interfaces anew on each call. Just flags and addresses
 * are looked at, and no packet is sent.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace {

// Lies outside the enum's values 0 to 2, so one int can hold either an answer or none.
constexpr int kNoOverride = -1;

std::atomic<int>& OverrideValue() {
    static std::atomic<int> value{kNoOverride};
    return value;
}

std::atomic<bool>& WarnedListing() {
    static std::atomic<bool> warned{false};
    return warned;
}

}  // namespace

NetworkReachability Reachability::internetReachability() {
    // Loaded once, so a change from another thread between the test and the cast cannot turn -1
    // into an answer.
    const int fixed = OverrideValue().load();
    if (fixed != kNoOverride) return static_cast<NetworkReachability>(fixed);
    return HasNetworkInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    OverrideValue().store(value ? static_cast<int>(*value) : kNoOverride);
}

std::optional<NetworkReachability> Reachability::Override() {
    const int fixed = OverrideValue().load();
    if (fixed == kNoOverride) return std::nullopt;
    return static_cast<NetworkReachability>(fixed);
}

void Reachability::SetOffline(bool offline) {
    SetOverride(offline ? std::optional(NetworkReachability::NotReachable) : std::nullopt);
}

bool Reachability::AnyInterfaceUp(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) return true;
    }
    return false;
}

bool Reachability::HasNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        // Kept at once, since building the message may change errno.
        const int error = errno;
        // exchange gives the old value, so just the first failing call logs, even when several
        // threads fail together.
        if (!WarnedListing().exchange(true))
            Debug::LogError(std::string("Reachability: could not list the network interfaces (") +
                            std::strerror(error) + "); the network counts as unreachable");
        return false;
    }
    const bool up = AnyInterfaceUp(list);
    ::freeifaddrs(list);
    return up;
}
