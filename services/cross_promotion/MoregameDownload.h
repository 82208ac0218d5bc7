// The cross-promotion's downloads: a picture or a small file, fetched only from an address that passes
// MoregameLinks::IsFetchable, within the limits of MoregameLimits, and kept in memory only. Each is a
// timed routine to await inside the owner's own routine:
//
//   auto icon = std::make_shared<MoregameDownload>();
//   co_await DownloadMoregamePicture(entry.IconLink, /*opaque=*/true, icon);
//   if (icon->picture) ...
//
// A refused address or picture is logged as a warning; a transfer that fails is logged as info and
// leaves the result empty. Stopping the host routine stops the transfer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/render/Texture.h"

struct MoregameDownload {
    /// The decoded picture (pictures), or none.
    TexturePtr picture;
    /// The body (files), empty on failure.
    std::string text;
    /// Whether the download and its checks passed.
    bool ok = false;
};

/// Downloads and decodes a picture; `opaque` makes it an RGB picture without alpha.
Routine DownloadMoregamePicture(std::string address, bool opaque, std::shared_ptr<MoregameDownload> out);
/// Downloads a text of at most `maxBytes` bytes.
Routine DownloadMoregameText(std::string address, std::size_t maxBytes, std::shared_ptr<MoregameDownload> out);
