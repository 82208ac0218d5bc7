// The cross-promotion's settings and the checks every outside address passes before it is fetched or
// opened.
//
// Settings (assets/MoregameSettings.json, over the defaults below): the store page prefix that a package
// id completes, the address of the older variant's file, and whether the featured game joins the random
// list. The limits are the code's own: a feed, a file or a picture past them is logged and refused.
//
// Addresses: a picture or a file is fetched only over https (tests may let plain http reach 127.0.0.1);
// a link is opened only when it is an https address or the store's "market://details?id=<package id>".
// A package id is letters, digits, "." and "_" only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/render/PictureDecoder.h"

struct MoregameSettings {
    /// The table the settings are read from.
    static constexpr const char* kResource = "MoregameSettings";
    /// The store's page of an app, to be followed by its package id.
    std::string StoreLinkPrefix = "https://store.example.com/store/apps/details?id=";
    /// Where the older variant reads its games.
    std::string MoreGameConfigLink = "https://files.example.com/loomkit/moregame/config.json";
    bool IsAddFeatureGameToRandomList = false;

    /// The defaults with the table's values over them; a missing table keeps the defaults, a value of the
    /// wrong type or an address that is not a plain https one is logged and its default kept.
    static MoregameSettings Load();
};

/// The limits on what comes from outside.
struct MoregameLimits {
    /// Largest feed text read.
    std::size_t maxFeedBytes = 1024u * 1024u;
    /// Most games kept from a feed or a file.
    std::size_t maxEntries = 50;
    /// Largest file of the older variant.
    std::size_t maxConfigBytes = 256u * 1024u;
    /// Largest picture, in bytes and declared pixels a side.
    PictureLimits picture;

    /// The limits in force.
    static MoregameLimits Current();
    /// Replaces them (tests).
    static void Set(const MoregameLimits& limits);
};

namespace MoregameLinks {

/// Letters, digits, "." and "_" only, 1 to 255 of them.
bool IsPackageId(std::string_view id);
/// Whether a link may be opened: an https address with a host, or "market://details?id=<package id>";
/// no spaces or control characters.
bool IsOpenable(std::string_view link);
/// Whether a picture or a file may be fetched from `address`: an https address with a host, or, while
/// the tests allow it, a plain http address of 127.0.0.1.
bool IsFetchable(std::string_view address);
/// Lets plain http reach 127.0.0.1 (the tests' server); off unless a test turns it on.
void AllowLoopbackHttpForTests(bool allow);
/// An address as a log may show it: without its query and fragment, unprintable bytes as '?', at most
/// 120 characters.
std::string Printable(std::string_view address);

}  // namespace MoregameLinks
