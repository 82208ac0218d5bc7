/*
 * Keeps one list of the game's pictures, each a name with the function that draws it, built at
 * first use and shared by everything here. RegisterGameArt gives the sprite registry a maker for
 * each name without drawing anything. The drawing happens later, when a sprite is looked up: at
 * its first use, a few per frame in DrawWhileIdle, or in one go through DrawGameArt. Registration
 * has to come first, because both drawing passes skip names the registry doesn't hold. The name
 * builders also supply the list's own keys, so lookups and entries agree.
 */
#include "game/art/GameArt.h"

#include <chrono>
#include <functional>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/DailyArt.h"
#include "game/art/HomeArt.h"
#include "game/art/SplashArt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::Art {

namespace {

// The maker receives the name as an argument, so one function can serve several entries, as
// MakeBooster does for "Booster/Bomb" and "icon_booster_bomb".
struct ArtEntry {
    std::string name;
    std::function<SpritePtr(const std::string&)> make;
};

/// Every picture, in drawing order.
const std::vector<ArtEntry>& Entries() {
    // Built once, on the first call, and not changed afterwards. RegisterGameArt keeps pointers to
    // the elements, so adding to the vector later could leave them dangling.
    static const std::vector<ArtEntry> entries = [] {
        using namespace Makers;
        using Kit::Rgb;
        std::vector<ArtEntry> list;
        // Refers to the local list, so the Add...Art functions it is handed to must call it before
        // they return and must not store it. Names have to be unique: RegisterGameArt skips a name
        // that the registry already holds, so a second entry under it would not be registered.
        auto add = [&list](std::string name, std::function<SpritePtr(const std::string&)> make) {
            list.push_back({std::move(name), std::move(make)});
        };
        // The order matters, as DrawWhileIdle goes through the list from the top: the fruits are
        // drawn ahead of everything else.
        for (int theme = 0; theme < ThemeCount; ++theme) {
            // The lambdas here and below capture by value, because they run long after the loop
            // variables are gone.
            for (int id = FruitMinId; id <= FruitMaxId; ++id)
                add(FruitSpriteName(theme, id),
                    [theme, id](const std::string& n) { return MakeFruit(n, theme, id); });
            for (int id = FruitMinId; id <= FruitMaxId; ++id)
                add(FruitWinkSpriteName(theme, id),
                    [theme, id](const std::string& n) { return MakeFruitWink(n, theme, id); });
            const std::string prefix = "Theme/" + std::to_string(theme);
            add(prefix + "/Icon", [theme](const std::string& n) { return MakeThemeIcon(n, theme); });
            add(prefix + "/Img", [theme](const std::string& n) { return MakeThemeImg(n, theme); });
        }
        // Two entries for each background; the flag passed to MakeBackground is true for the
        // "/Icon" one.
        for (int id = 0; id < BackgroundCount; ++id) {
            add(BackgroundSpriteName(id),
                [id](const std::string& n) { return MakeBackground(n, id, false); });
            add(BackgroundSpriteName(id) + "/Icon",
                [id](const std::string& n) { return MakeBackground(n, id, true); });
        }
        add("Box", MakeBox);
        add("Rail", MakeRail);
        add("Holder", MakeHolder);
        add("DropGuide", MakeDropGuide);
        add("WarningLine", MakeWarningLine);
        add("TargetMarker", MakeTargetMarker);
        add("Bomb", MakeBomb);
        // std::pair{...} turns the literals into const char*, so names of different lengths still
        // give pairs of one type, which the braced list needs. [part = part] makes a copy, since
        // C++17 doesn't allow a structured binding to be captured directly.
        for (auto [suffix, part] : {std::pair{"Body", BombPart::Body}, std::pair{"Fuse", BombPart::Fuse},
                                    std::pair{"Spark", BombPart::Spark}, std::pair{"Flash", BombPart::Flash}})
            add(std::string("Bomb/") + suffix,
                [part = part](const std::string& n) { return MakeBombPart(n, part); });
        for (auto [suffix, kind] :
             {std::pair{"Merge", Vfx::Merge}, std::pair{"Remove", Vfx::Remove},
              std::pair{"Sparkle", Vfx::Sparkle}, std::pair{"CoinHighFruit", Vfx::CoinHighFruit}})
            add(std::string("Vfx/") + suffix, [kind = kind](const std::string& n) { return MakeVfx(n, kind); });
        for (int v = 0; v < ComboCount; ++v)
            add(ComboSpriteName(v), [v](const std::string& n) { return MakeCombo(n, v); });
        add("Coin", MakeCoin);
        for (auto [suffix, kind] :
             {std::pair{"Bomb", Booster::Bomb}, std::pair{"Shake", Booster::Shake},
              std::pair{"Remove", Booster::Remove}, std::pair{"Upgrade", Booster::Upgrade}})
            add(std::string("Booster/") + suffix,
                [kind = kind](const std::string& n) { return MakeBooster(n, kind); });
        for (auto [suffix, colour] :
             {std::pair{"Green", Rgb(100, 200, 110)}, std::pair{"Blue", Rgb(90, 170, 250)},
              std::pair{"Orange", Rgb(255, 160, 50)}, std::pair{"Red", Rgb(240, 80, 80)},
              std::pair{"Grey", Rgb(170, 170, 180)}})
            add(std::string("Button/") + suffix,
                [colour = colour](const std::string& n) { return MakeButton(n, colour); });
        // These share the "Button/" prefix with the coloured buttons above, so a new icon must not
        // reuse a colour's suffix.
        for (auto [suffix, kind] :
             {std::pair{"Pause", IconButton::Pause}, std::pair{"Close", IconButton::Close},
              std::pair{"Skin", IconButton::Skin}, std::pair{"Home", IconButton::Home},
              std::pair{"Replay", IconButton::Replay}, std::pair{"Play", IconButton::Play},
              std::pair{"Ads", IconButton::Ads}, std::pair{"Settings", IconButton::Settings}})
            add(std::string("Button/") + suffix,
                [kind = kind](const std::string& n) { return MakeIconButton(n, kind); });
        for (auto [suffix, kind] : {std::pair{"Popup", Panel::Popup}, std::pair{"Title", Panel::Title},
                                    std::pair{"Bar", Panel::Bar}, std::pair{"Cell", Panel::Cell},
                                    std::pair{"Toast", Panel::Toast}, std::pair{"Booster", Panel::Booster},
                                    std::pair{"Count", Panel::Count}, std::pair{"White", Panel::White}})
            add(std::string("Panel/") + suffix, [kind = kind](const std::string& n) { return MakePanel(n, kind); });
        add("Tab/Selected", [](const std::string& n) { return MakeTab(n, true); });
        add("Tab/Normal", [](const std::string& n) { return MakeTab(n, false); });
        add("SelectFrame", MakeSelectFrame);
        add("ComingSoon", MakeComingSoon);
        for (auto [suffix, kind] : {std::pair{"Plus", Icon::Plus}, std::pair{"Star", Icon::Star},
                                    std::pair{"StarEmpty", Icon::StarEmpty}, std::pair{"Lock", Icon::Lock},
                                    std::pair{"Music", Icon::Music}, std::pair{"Sound", Icon::Sound},
                                    std::pair{"Vibrate", Icon::Vibrate}})
            add(std::string("Icon/") + suffix, [kind = kind](const std::string& n) { return MakeIcon(n, kind); });
        add("icon_coin", [](const std::string& n) { return MakeRewardIcon(n, RewardIcon::Coin); });
        add("icon_diamond", [](const std::string& n) { return MakeRewardIcon(n, RewardIcon::Diamond); });
        add("icon_heart", [](const std::string& n) { return MakeRewardIcon(n, RewardIcon::Heart); });
        // The same makers as for "Booster/...", under other names: each name is an entry of its
        // own with its own sprite.
        for (auto [suffix, kind] :
             {std::pair{"bomb", Booster::Bomb}, std::pair{"shake", Booster::Shake},
              std::pair{"remove", Booster::Remove}, std::pair{"upgrade", Booster::Upgrade}})
            add(std::string("icon_booster_") + suffix,
                [kind = kind](const std::string& n) { return MakeBooster(n, kind); });
        add("Reward/Banner", MakeRewardBanner);
        AddHomeArt(add);
        add("Shop/CoinPile", MakeCoinPile);
        add("Vfx/CollectCoin", MakeCollectCoinVfx);
        add("Icon/Off", MakeOffMark);
        for (auto [suffix, kind] : {std::pair{"Ask", RatePicture::Ask}, std::pair{"Feedback", RatePicture::Feedback},
                                    std::pair{"Thanks", RatePicture::Thanks}})
            add(std::string("Rate/") + suffix,
                [kind = kind](const std::string& n) { return MakeRatePicture(n, kind); });
        // Appends the "Daily/..." entries at this point of the drawing order.
        AddDailyArt(add);
        add("Break/Clock", MakeBreakClock);
        add("NewFruit/Burst", MakeNewFruitBurst);
        AddSplashArt(add);
        return list;
    }();
    return entries;
}

/// After the first frame, the pictures not drawn yet are drawn a few per frame (about this much time of
/// each frame), so that few are left to be drawn at their first use in play.
constexpr double kIdleDrawingMsPerFrame = 1.0;
// The id of the idle drawer now installed, or 0 for none.
int g_idleSystem = 0;

// Keeps no position between frames: each call starts at the top and passes over what is already
// drawn, so pictures drawn elsewhere in the meantime need no bookkeeping.
void DrawWhileIdle() {
    if (Time::frameCount() <= 1) return;  // the first frame belongs to start-up
    const auto start = std::chrono::steady_clock::now();
    for (const ArtEntry& e : Entries()) {
        // Unregistered names are skipped as well; there is no maker to run for them.
        if (!SpriteRegistry::Has(e.name) || SpriteRegistry::IsDrawn(e.name)) continue;
        // Checked before a drawing, not during it, so the last one may overrun the limit. With
        // pictures of 0.4 ms the checks at 0, 0.4 and 0.8 ms pass and the one at 1.2 ms stops,
        // after three pictures. Returning here leaves the system installed for the next frame.
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            kIdleDrawingMsPerFrame)
            return;
        // Called for its effect: looking the sprite up makes the registry draw it.
        SpriteRegistry::Find(e.name);
    }
    // Reached when the loop ran to its end without hitting the time limit. Clearing the id keeps
    // RegisterGameArt from removing this system a second time.
    Engine::RemoveSystem(g_idleSystem);  // all drawn
    g_idleSystem = 0;
}

}  // namespace

// An id or theme out of range gives an empty name, which the caller can test for.
std::string FruitSpriteName(int theme, int id) {
    if (theme < 0 || theme >= ThemeCount || id < FruitMinId || id > FruitMaxId) return "";
    return "Fruit/" + std::to_string(theme) + "/" + std::to_string(id);
}

std::string FruitWinkSpriteName(int theme, int id) {
    const std::string name = FruitSpriteName(theme, id);
    // The empty name is passed on as it is; with the suffix added, an invalid fruit would get the
    // name "/Wink" and no longer look invalid.
    return name.empty() ? name : name + "/Wink";
}

std::string BackgroundSpriteName(int id) {
    if (id < 0 || id >= BackgroundCount) return "";
    return "Background/" + std::to_string(id);
}

// Variants count from 0 but the names from 1: variant 0 is "Combo/1".
std::string ComboSpriteName(int variant) {
    if (variant < 0 || variant >= ComboCount) return "";
    return "Combo/" + std::to_string(variant + 1);
}

// Lists the names in drawing order, whether or not they have been registered.
std::vector<std::string> GameArtNames() {
    std::vector<std::string> names;
    names.reserve(Entries().size());
    for (const ArtEntry& e : Entries())
        names.push_back(e.name);
    return names;
}

// Can be called again: names still in the registry are left alone, and the result counts just
// those added by this call.
int RegisterGameArt() {
    int registered = 0;
    for (const ArtEntry& e : Entries()) {
        if (SpriteRegistry::Has(e.name)) continue;
        const ArtEntry* entry = &e;  // the list lives as long as the program
        // Runs when the sprite is drawn, not now. A failed drawing is logged under its name, and
        // the null pointer is still returned to the registry.
        SpriteRegistry::RegisterMaker(e.name, [entry] {
            SpritePtr sprite = entry->make(entry->name);
            if (!sprite) Debug::LogError("GameArt: the sprite '" + entry->name + "' could not be drawn");
            return sprite;
        });
        ++registered;
    }
    // Without a running engine no idle drawer is installed; the pictures then wait for their first
    // lookup or for DrawGameArt.
    if (Engine::IsRunning()) {
        // One idle drawer per world (a fresh world has dropped the last one; the ids are never reused).
        if (g_idleSystem != 0) Engine::RemoveSystem(g_idleSystem);
        g_idleSystem = Engine::AddSystem(EnginePhase::Render, DrawWhileIdle);
    }
    return registered;
}

// Draws what is left in a single call, without a time limit. The conditions are tested in order,
// so Find runs just for registered, undrawn names, and a picture counts only if it yields a
// sprite.
int DrawGameArt() {
    int drawn = 0;
    for (const ArtEntry& e : Entries())
        if (SpriteRegistry::Has(e.name) && !SpriteRegistry::IsDrawn(e.name) && SpriteRegistry::Find(e.name))
            ++drawn;
    return drawn;
}

}  // namespace LoomkitSample::Art
