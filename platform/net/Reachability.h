// Network reachability: whether (and how) the device can reach a network, as the game asks it. On this
// machine a network counts as reachable over the local area network when an interface other than loopback
// is up and has an address; tests and --offline fix the answer with an override. Safe from any thread.
#pragma once

#include <optional>

struct ifaddrs;

/// How the device can reach a network.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    /// The answer now: the override when one is set; else ReachableViaLocalAreaNetwork when a
    /// non-loopback interface is up, NotReachable when none is (a desktop has no carrier network).
    static NetworkReachability internetReachability();
    /// Whether any network can be reached (anything but NotReachable).
    static bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }

    /// Fixes the answer until changed (tests); nothing goes back to asking the interfaces.
    static void SetOverride(std::optional<NetworkReachability> value);
    /// The fixed answer, if one is set.
    static std::optional<NetworkReachability> Override();
    /// The --offline switch: true fixes NotReachable, false goes back to asking the interfaces.
    static void SetOffline(bool offline);

    /// Whether the machine has an interface that is up, is not loopback and has an IPv4 or IPv6 address.
    /// When the interfaces cannot be listed it logs an error (once) and gives false.
    static bool HasNetworkInterfaceUp();
    /// The same test over a given interface list (null: none).
    static bool AnyInterfaceUp(const ifaddrs* list);
};
