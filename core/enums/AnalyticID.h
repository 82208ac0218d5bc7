// The analytics and advertisement identifiers the whole game shares: placements, advertisement kinds and
// unit keys, play modes and states, screens and buttons. The services hub, the game data and the game
// send their names as analytics texts, so names and values are part of what analytics receives.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

// clang-format off

#define ORCHARD_ANALYTIC_ADSTYPE(X) \
    X(none, 0) X(banner, 1) X(interstitial, 2) X(rewarded, 3) X(app_open, 5)

// Each list macro applies a given macro X to pairs of name and value. A list expands twice, into
// enumerators and into the name table, so an entry added here reaches both. Values are written
// out, so a new entry can go anywhere without shifting the others. They are not flags: completed
// is 3, not click joined with loaded.
#define ORCHARD_ANALYTIC_MONETIZATIONSTATE(X) \
    X(none, 0) X(click, 1) X(loaded, 2) X(completed, 3) X(pending, 4) X(load_failed, 5) X(show_failed, 6) \
    X(deny, 7) X(show_success, 8) X(close, 9) X(failed, 10) X(request, 11) X(show_request, 12) \
    X(server_ready, 13) X(interval_ready, 14) X(server_failed, 15) X(interval_failed, 16)

// Names repeat between lists with other values: home is 2 here, 72 as a location and 1 as a
// screen. Casting the number from one enumeration to another therefore gives a different meaning.
#define ORCHARD_ANALYTIC_KEYADS(X) \
    X(none, 0) X(game_play, 1) X(home, 2) X(victory_popup, 3) X(setting_back_home, 4) X(replay_popup, 5)

// An entry's name must be a valid identifier and not a C++ keyword, since it becomes an enumerator
// as well as text.
#define ORCHARD_ANALYTIC_GAMEMODENAME(X) \
    X(none, 0) X(main, 1) X(story, 2)

// A value-initialized state is none, 0, so playing, 8, has to be set explicitly.
#define ORCHARD_ANALYTIC_GAMEPLAYSTATE(X) \
    X(none, 0) X(victory, 1) X(lose, 2) X(die, 3) X(revive, 4) X(quit, 5) X(skip, 6) X(pause, 7) \
    X(playing, 8) X(replay, 9)

#define ORCHARD_ANALYTIC_GAMEPLAYEVENT(X) \
    X(none, 0) X(game_start, 1) X(game_playing, 2) X(game_end, 3)

// The entry state names a parameter only; the values a round's state can take are in their own
// list, from none to replay.
#define ORCHARD_ANALYTIC_GAMEPLAYPARAM(X) \
    X(none, 0) X(level, 1) X(mode, 2) X(map, 3) X(location, 4) X(state, 5)

#define ORCHARD_ANALYTIC_GAMEECONOMYSTATE(X) \
    X(none, 0) X(spend, 1) X(earn, 2)

// Two entries of one list should not share a number: that compiles, but the table then holds two
// names for one value, and a search by value cannot tell them apart.
#define ORCHARD_ANALYTIC_GAMEITEMSTATE(X) \
    X(none, 0) X(unlock, 1) X(trying, 2) X(select, 3) X(preview, 4)

// A list goes on only while its lines end in a backslash, so an entry added on a new line needs
// one on the line before.
#define ORCHARD_ANALYTIC_USEBEHAVIOURSTATE(X) \
    X(none, 0) X(app_quit, 1) X(uninstall, 2)

// The numbers have gaps: 7, 8, 65 and 73 to 199 have no entry, so a value is not a position in the
// name table. Code that visits the placements has to walk the table rather than count from 0 to
// 208. Close names are separate placements: win_level is 62 and level_win is 68.
#define ORCHARD_ANALYTIC_LOCATIONTRACKING(X) \
    X(none, 0) X(main_menu, 1) X(game_play, 2) X(spin_popup, 3) X(daily_reward_popup, 4) X(skin_popup, 5) \
    X(shop, 6) X(coin_ads_shop, 9) X(diamond_ads_shop, 10) X(lose_popup, 11) X(victory_popup, 12) \
    X(x2_reward_victory, 13) X(lose_heart_popup, 14) X(x2_reward_spin, 15) \
    X(unlock_by_diamond_skin_popup, 16) X(unlock_by_coin_skin_popup, 17) X(random_skin_coin, 18) \
    X(random_skin_diamond, 19) X(more_coin_skin_popup, 20) X(unlock_by_ads_skin_popup, 21) \
    X(new_skin_popup, 22) X(more_time_popup, 23) X(booster_popup, 24) X(bonus_diamond_ads_shop, 25) \
    X(x2_daily_reward, 26) X(bonus_x2_daily_reward, 27) X(bonus_more_time, 28) X(bonus_revive_popup, 29) \
    X(bonus_try_skill, 30) X(skill_popup, 31) X(coin_ads_shop_skin, 32) X(bonus_skin_popup, 33) \
    X(bonus_coin_ads_skin_popup, 34) X(bonus_skin_ads_skin_popup, 35) X(unlock_skin_ads_skin_popup, 36) \
    X(bonus_x2_reward_victory, 37) X(close_victory_popup, 38) X(bonus_get_new_skin, 39) \
    X(get_new_skin, 40) X(get_diamond_new_skin, 41) X(spin_ads, 42) X(bonus_spin_ads, 43) \
    X(bonus_x2_reward_spin, 44) X(setting_replay, 45) X(setting_back_home, 46) X(splash, 47) \
    X(ticket_ads_more_ticket_popup, 48) X(revive_ticket, 49) X(ticket_coin_refill, 50) \
    X(revive_time_popup, 51) X(skip_level_setting, 52) X(booster_coin, 53) X(ads_more_booster, 54) \
    X(lose_replay, 55) X(lose_back_home, 56) X(ads_out_of_live, 57) X(coin_revive_outoflive, 58) \
    X(heart_coin_refill_out_of_live, 59) X(are_you_sure_popup, 60) X(win_level_x2, 61) X(win_level, 62) \
    X(collection, 63) X(x2_chest, 64) X(start_level, 66) X(wrong_cat, 67) X(level_win, 68) \
    X(reward_ads, 69) X(ads, 70) X(cat_collection, 71) X(home, 72) X(story_scene_popup, 200) \
    X(get_booster, 201) X(refill_ticket_popup, 202) X(blindbox_popup, 203) X(setting, 204) \
    X(unlock_new_fruit, 205) X(revive, 206) X(take_break_ads, 207) X(resume_inter, 208)

// No entry has 14 to 49 or 59: language_popup is 13 and the next entry, get_booster, is 50. The
// text is taken letter for letter from the entry, so changing a spelling here changes the tracked
// name.
#define ORCHARD_ANALYTIC_SCREENID(X) \
    X(none, 0) X(home, 1) X(gameplay_bo, 2) X(setting, 3) X(pause, 4) X(shop, 5) X(skin_shop_bo, 6) \
    X(spin, 7) X(daily_reward_popup, 8) X(victory_popup, 9) X(lose_popup, 10) X(revive, 11) \
    X(new_version, 12) X(language_popup, 13) X(get_booster, 50) X(refill_ticket_popup, 51) \
    X(lose_heart_popup, 52) X(are_you_sure_popup, 53) X(bg_banner, 54) X(add_item_effect_popup, 55) \
    X(unlock_booster, 56) X(collect_chest_star, 57) X(collection, 58) X(currency, 60) X(game_play, 61) \
    X(blindbox_popup, 62) X(new_story_popup, 63) X(story_scene_popup, 64) X(story_board_popup, 65) \
    X(loading_trasistion_fx, 66)

// Numbers without an entry are 11 to 14, 23, 41 and 51 to 59; the highest in use is 80. playstory,
// 69, and play_story, 73, are different entries.
#define ORCHARD_ANALYTIC_BUTTONID(X) \
    X(none, 0) X(play, 1) X(home, 2) X(close, 3) X(open, 4) X(setting, 5) X(sound, 6) X(music, 7) \
    X(vibration, 8) X(more_coin, 9) X(more_diamond, 10) X(no_thanks, 15) X(get, 16) X(trying, 17) \
    X(select, 18) X(pause, 19) X(replay, 20) X(resume, 21) X(buy_free, 22) X(buy_by_diamond, 24) \
    X(buy_by_coin, 25) X(open_free, 26) X(open_by_ads, 27) X(open_by_coin, 28) X(open_by_diamond, 29) \
    X(x2_reward_free, 30) X(x2_reward_ads, 31) X(get_it, 32) X(continues, 33) X(revive_free, 34) \
    X(revive_ads, 35) X(rewards_free, 36) X(rewards_ads, 37) X(open_spin, 38) X(spin_free, 39) \
    X(spin_ads, 40) X(shop_skin, 42) X(special, 43) X(more_game, 44) X(random_by_coin, 45) \
    X(random_by_diamond, 46) X(yes, 47) X(no, 48) X(update, 49) X(free_coin, 50) X(ticket, 60) \
    X(collection, 61) X(erase, 62) X(hint, 63) X(gift, 64) X(cat_collection, 65) X(stay, 66) \
    X(give_up, 67) X(playbuy, 68) X(playstory, 69) X(daily_reward, 70) X(main_mode, 71) X(story_mode, 72) \
    X(play_story, 73) X(buy_booster_by_ads, 74) X(buy_booster_by_coin, 75) X(revive_by_ads, 76) \
    X(revive_by_coin, 77) X(collection_get_clue, 78) X(collection_get_hint, 79) \
    X(collection_get_gift, 80)

// clang-format on

namespace Loomkit::APIs::Scripts {

/// A holder of the nested identifier enumerations.
struct AnalyticID {
// Turns X(main, 1) into "main = 1,"; the comma left after the last entry is allowed in an
// enumerator list. The enumerations are scoped, so the none in each of them does not clash.
#define ORCHARD_ANALYTIC_ENUMERATOR_(name, value) name = value,
    /// The kind of advertisement.
    enum class AdsType : int32_t { ORCHARD_ANALYTIC_ADSTYPE(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// The state of an advertisement request, as tracked.
    enum class MonetizationState : int32_t {
        // The fixed int32_t base lets a number without an entry, such as 17, be cast to this type;
        // a search of the name table then finds nothing.
        ORCHARD_ANALYTIC_MONETIZATIONSTATE(ORCHARD_ANALYTIC_ENUMERATOR_)
    };
    /// The advertisement unit key (every call of the game passes `none`).
    enum class KeyAds : int32_t { ORCHARD_ANALYTIC_KEYADS(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// The play mode.
    enum class GameModeName : int32_t { ORCHARD_ANALYTIC_GAMEMODENAME(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// The state of a round; the holder accepts input only while `playing`.
    enum class GamePlayState : int32_t { ORCHARD_ANALYTIC_GAMEPLAYSTATE(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// A round event.
    enum class GamePlayEvent : int32_t { ORCHARD_ANALYTIC_GAMEPLAYEVENT(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// A parameter of a round event.
    enum class GamePlayParam : int32_t { ORCHARD_ANALYTIC_GAMEPLAYPARAM(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// Whether a resource was spent or earned.
    enum class GameEconomyState : int32_t { ORCHARD_ANALYTIC_GAMEECONOMYSTATE(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// What happened to an item.
    enum class GameItemState : int32_t { ORCHARD_ANALYTIC_GAMEITEMSTATE(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// A use-behaviour event.
    enum class UseBehaviourState : int32_t {
        ORCHARD_ANALYTIC_USEBEHAVIOURSTATE(ORCHARD_ANALYTIC_ENUMERATOR_)
    };
    /// The placement of a request (its name is sent as the location text).
    enum class LocationTracking : int32_t { ORCHARD_ANALYTIC_LOCATIONTRACKING(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// A screen of the screen and button tracking.
    enum class ScreenID : int32_t { ORCHARD_ANALYTIC_SCREENID(ORCHARD_ANALYTIC_ENUMERATOR_) };
    /// A button of the same tracking.
    enum class ButtonID : int32_t { ORCHARD_ANALYTIC_BUTTONID(ORCHARD_ANALYTIC_ENUMERATOR_) };
#undef ORCHARD_ANALYTIC_ENUMERATOR_
};

}  // namespace Loomkit::APIs::Scripts

/// The names of one nested enumeration, from its list.
#define ORCHARD_ANALYTIC_NAME_(name, value) {E::name, #name},
// LIST arrives as a bare macro name and expands only when the body applies it to the pair macro,
// so AdsType gives none with "none", banner with "banner" and so on. The specialization is what
// lets ReflectionWrapper::GetMembers list the names. The table is built on the first call and
// kept, so the returned reference stays valid, and its views point at literals.
#define ORCHARD_ANALYTIC_NAMES_(Enum, LIST)                                                                 \
    template <>                                                                                             \
    struct EnumTable<Loomkit::APIs::Scripts::AnalyticID::Enum> {                                            \
        using E = Loomkit::APIs::Scripts::AnalyticID::Enum;                                                 \
        static const std::vector<std::pair<E, std::string_view>>& Entries() {                               \
            static const std::vector<std::pair<E, std::string_view>> entries{LIST(ORCHARD_ANALYTIC_NAME_)}; \
            return entries;                                                                                 \
        }                                                                                                   \
    };

// These stand outside the Loomkit namespace because they specialize EnumTable by its unqualified
// name at global scope. A new enumeration needs a line here besides its list and its enum, or it
// gets no name table from this header.
ORCHARD_ANALYTIC_NAMES_(AdsType, ORCHARD_ANALYTIC_ADSTYPE)
ORCHARD_ANALYTIC_NAMES_(MonetizationState, ORCHARD_ANALYTIC_MONETIZATIONSTATE)
ORCHARD_ANALYTIC_NAMES_(KeyAds, ORCHARD_ANALYTIC_KEYADS)
ORCHARD_ANALYTIC_NAMES_(GameModeName, ORCHARD_ANALYTIC_GAMEMODENAME)
ORCHARD_ANALYTIC_NAMES_(GamePlayState, ORCHARD_ANALYTIC_GAMEPLAYSTATE)
ORCHARD_ANALYTIC_NAMES_(GamePlayEvent, ORCHARD_ANALYTIC_GAMEPLAYEVENT)
ORCHARD_ANALYTIC_NAMES_(GamePlayParam, ORCHARD_ANALYTIC_GAMEPLAYPARAM)
ORCHARD_ANALYTIC_NAMES_(GameEconomyState, ORCHARD_ANALYTIC_GAMEECONOMYSTATE)
ORCHARD_ANALYTIC_NAMES_(GameItemState, ORCHARD_ANALYTIC_GAMEITEMSTATE)
ORCHARD_ANALYTIC_NAMES_(UseBehaviourState, ORCHARD_ANALYTIC_USEBEHAVIOURSTATE)
ORCHARD_ANALYTIC_NAMES_(LocationTracking, ORCHARD_ANALYTIC_LOCATIONTRACKING)
ORCHARD_ANALYTIC_NAMES_(ScreenID, ORCHARD_ANALYTIC_SCREENID)
ORCHARD_ANALYTIC_NAMES_(ButtonID, ORCHARD_ANALYTIC_BUTTONID)

#undef ORCHARD_ANALYTIC_NAMES_
#undef ORCHARD_ANALYTIC_NAME_
