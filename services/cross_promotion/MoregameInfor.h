// The cross-promotion's feed: the maker's other games, as the remote value "moregameInfor" lists them.
//
//   {"Moregames": [{"GameName": "Fruit Tower", "IconLink": "https://.../icon.png",
//                   "GameLink": "https://play.google.com/store/apps/details?id=com.loomkit.tower",
//                   "FullLink": "https://.../full.jpg", "FullPortraitLink": "https://.../tall.jpg",
//                   "AdjustLink": "", "Portrait": false, "Feature": true}]}
//
// Field names are the JSON keys; a field left out keeps its default. The feed comes from outside the game,
// so ParseFeed reads it entry by entry: an entry that does not fit is logged and skipped, and at most a
// set number of entries is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/storage/Json.h"

/// One promoted game.
struct MoregameInfor {
    std::string GameName;
    std::string IconLink;
    std::string GameLink;
    std::string FullLink;
    std::string FullPortraitLink;
    std::string AdjustLink;
    bool Portrait = false;
    bool Feature = false;
    /// A run-time slot for a picture; never read from or written to the feed.
    TexturePtr texture2D;
};
ORCHARD_JSON_RECORD(MoregameInfor, GameName, IconLink, GameLink, FullLink, FullPortraitLink, AdjustLink,
                    Portrait, Feature)

/// The whole feed, in feed order.
struct MoregameInfors {
    std::vector<MoregameInfor> Moregames;
};
ORCHARD_JSON_RECORD(MoregameInfors, Moregames)

/// Reads a feed text. Nothing (with `error` set) when the text is not a JSON object, or its "Moregames" is
/// there but not a list. Entries that are not objects or hold a field of the wrong type are logged (one
/// warning each, at most a few) and skipped; after `maxEntries` entries the rest are skipped with one
/// warning.
std::optional<MoregameInfors> ParseMoregameFeed(std::string_view text, std::size_t maxEntries,
                                                std::string& error);
