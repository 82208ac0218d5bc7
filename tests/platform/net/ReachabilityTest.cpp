// Network reachability: the override that tests and --offline set, and the interface check over lists of
// interfaces built by hand (up or down, loopback or not, with or without an address).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <vector>

#include "platform/net/Reachability.h"

namespace {

// Pins down two things: the process-wide override that decides what reachability queries answer,
// and the rule that picks a usable interface from an ifaddrs chain. The fixture tests set the
// override through the Reachability statics, read it back, then clear it so that the answer comes
// from the machine. The table test needs no override: a builder turns short descriptions into a
// linked list, and AnyInterfaceUp walks that list.
class ReachabilityTest : public ::testing::Test {
protected:
    // The override is static state that outlives a test, so it is cleared here, which also happens
    // after a failed assertion.
    void TearDown() override { Reachability::SetOverride(std::nullopt); }
};

TEST_F(ReachabilityTest, AnOverrideIsWhatTheGameIsTold) {
    for (NetworkReachability value :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Reachability::SetOverride(value);
        EXPECT_EQ(Reachability::internetReachability(), value);
        EXPECT_EQ(Reachability::IsReachable(), value != NetworkReachability::NotReachable);
        EXPECT_EQ(Reachability::Override(), value);
    }
}

TEST_F(ReachabilityTest, OfflineFixesNotReachableAndGoingOnlineAsksTheInterfacesAgain) {
    Reachability::SetOffline(true);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOffline(false);
    // Going online removes the override instead of storing a reachable value; a stored value would
    // hide the real interfaces.
    EXPECT_EQ(Reachability::Override(), std::nullopt);
    // The machine's own answer: never a carrier network, and reachable exactly when an interface is up.
    const NetworkReachability live = Reachability::internetReachability();
    EXPECT_NE(live, NetworkReachability::ReachableViaCarrierDataNetwork);
    // Both sides ask the same machine, so the check holds with or without a network.
    EXPECT_EQ(live == NetworkReachability::ReachableViaLocalAreaNetwork,
              Reachability::HasNetworkInterfaceUp());
}

/// A hand-built interface list; the entries point into the builder's storage.
class InterfaceList {
public:
    enum class Address { None, Packet, IPv4, IPv6 };
    InterfaceList& Add(const char* name, unsigned flags, Address address) {
        Entry e;
        e.name = name;
        e.flags = flags;
        e.address = address;
        _entries.push_back(e);
        return *this;
    }
    /// The list's head (nullptr when empty); valid while the builder lives and is not changed.
    const ifaddrs* Head() {
        // The storage is sized before the loop because the nodes point into these vectors; growing
        // one inside the loop could move its elements and leave dangling pointers. Each call
        // rebuilds everything, so an earlier head must not be used afterwards.
        _nodes.assign(_entries.size(), ifaddrs{});
        _v4.assign(_entries.size(), sockaddr_in{});
        _v6.assign(_entries.size(), sockaddr_in6{});
        _raw.assign(_entries.size(), sockaddr{});
        for (size_t i = 0; i < _entries.size(); ++i) {
            ifaddrs& n = _nodes[i];
            // With two entries, node 0 points to node 1 and node 1 ends the list.
            n.ifa_next = i + 1 < _entries.size() ? &_nodes[i + 1] : nullptr;
            n.ifa_name = const_cast<char*>(_entries[i].name);
            n.ifa_flags = _entries[i].flags;
            switch (_entries[i].address) {
                case Address::None:
                    n.ifa_addr = nullptr;
                    break;
                case Address::Packet:
                    // An AF_PACKET entry is a link-layer address: the pointer is not null, yet it
                    // holds no IP address, so a null check alone would count it.
                    _raw[i].sa_family = AF_PACKET;
                    n.ifa_addr = &_raw[i];
                    break;
                case Address::IPv4:
                    _v4[i].sin_family = AF_INET;
                    inet_pton(AF_INET, "192.168.1.20", &_v4[i].sin_addr);
                    n.ifa_addr = reinterpret_cast<sockaddr*>(&_v4[i]);
                    break;
                case Address::IPv6:
                    _v6[i].sin6_family = AF_INET6;
                    inet_pton(AF_INET6, "fe80::1", &_v6[i].sin6_addr);
                    // A sockaddr_in6 is larger than a sockaddr, hence the separate storage per
                    // family; the reader tells them apart by the family field.
                    n.ifa_addr = reinterpret_cast<sockaddr*>(&_v6[i]);
                    break;
            }
        }
        return _nodes.empty() ? nullptr : &_nodes[0];
    }

private:
    struct Entry {
        const char* name;
        unsigned flags;
        Address address;
    };
    std::vector<Entry> _entries;
    std::vector<ifaddrs> _nodes;
    std::vector<sockaddr_in> _v4;
    std::vector<sockaddr_in6> _v6;
    std::vector<sockaddr> _raw;
};

TEST(ReachabilityInterfaceTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    using A = InterfaceList::Address;
    struct Case {
        const char* what;
        InterfaceList list;
        bool reachable;
    };
    // The lists are copied into the cases before Head() runs. A copy made later would hold nodes
    // pointing into the source's storage.
    std::vector<Case> cases;
    cases.push_back({"no interfaces", InterfaceList(), false});
    cases.push_back({"loopback only", InterfaceList().Add("lo", IFF_UP | IFF_LOOPBACK, A::IPv4), false});
    cases.push_back({"a wired interface that is down", InterfaceList().Add("eth0", 0, A::IPv4), false});
    // Two entries share one name, as getifaddrs gives an interface one entry per address.
    cases.push_back({"up but no address yet",
                     InterfaceList().Add("eth0", IFF_UP, A::Packet).Add("eth0", IFF_UP, A::None), false});
    cases.push_back({"up with IPv4", InterfaceList().Add("eth0", IFF_UP | IFF_RUNNING, A::IPv4), true});
    cases.push_back({"up with IPv6", InterfaceList().Add("wlan0", IFF_UP, A::IPv6), true});
    // The live interface comes last, so the walk must pass two unusable entries first.
    cases.push_back({"loopback then a live one",
                     InterfaceList()
                         .Add("lo", IFF_UP | IFF_LOOPBACK, A::IPv4)
                         .Add("eth0", 0, A::IPv4)
                         .Add("wlan0", IFF_UP, A::IPv4),
                     true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Reachability::AnyInterfaceUp(c.list.Head()), c.reachable);
    }
}

}  // namespace
