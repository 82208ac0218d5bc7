/*
 * Turns the feed's JSON text into a list of games. A broken root or a wrongly typed list fails the
 * whole parse, while a bad entry is only skipped.
 */
#include "services/cross_promotion/MoregameInfor.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"

std::optional<MoregameInfors> ParseMoregameFeed(std::string_view text, std::size_t maxEntries,
                                                std::string& error) {
    std::optional<Json> root = ParseJsonObject(text, error);
    if (!root) return std::nullopt;
    MoregameInfors feed;
    const auto list = root->find("Moregames");
    // A feed without the key is a valid empty one, not an error.
    if (list == root->end()) return feed;
    if (!list->is_array()) {
        error = "\"Moregames\" is not a list";
        return std::nullopt;
    }
    constexpr int kReportedSkips = 5;
    int skipped = 0;
    size_t index = 0;
    for (const Json& entry : *list) {
        // The limit counts kept games, not entries read: with a limit of 2, the feed bad, good,
        // good, good stops at the fourth entry.
        if (feed.Moregames.size() >= maxEntries) {
            Debug::LogWarning("Moregame: the feed lists " + std::to_string(list->size()) + " games; only the first " +
                              std::to_string(maxEntries) + " readable ones are kept");
            break;
        }
        MoregameInfor game;
        std::string why;
        if (!entry.is_object()) {
            why = "not an object";
        } else if (!TryFromJson(entry, game, why)) {
            // why is set
        } else {
            feed.Moregames.push_back(std::move(game));
            ++index;
            continue;
        }
        // With 8 bad entries, the first 5 are logged singly and one closing line gives the total.
        if (++skipped <= kReportedSkips)
            Debug::LogWarning("Moregame: skipped feed entry " + std::to_string(index) + ": " + why);
        ++index;
    }
    if (skipped > kReportedSkips)
        Debug::LogWarning("Moregame: skipped " + std::to_string(skipped) + " feed entries in all");
    return feed;
}
