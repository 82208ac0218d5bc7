// What the app-open format asks of the application that hosts the SDK: whether the app is starting and an
// app-open advertisement may be shown as soon as one has loaded (the start flag, which the format clears
// once it shows one), and whether one may be shown now (the allow predicate). The services hub installs
// both; until then the flag reads clear and nothing is allowed, so the SDK runs and tests alone.
//
//   CRVAppOpenHostHooks::Install({[] { return hub.aoaOnStart; }, [] { hub.aoaOnStart = false; },
//                                 [] { return hub.CanShowAOA(); }});
//
// Main thread only. A hook that throws is logged and read as its default.
#pragma once

#include <functional>

namespace Corvane {

class CRVAppOpenHostHooks {
public:
    struct Hooks {
        std::function<bool()> isStartFlagSet;  ///< empty: clear
        std::function<void()> clearStartFlag;  ///< empty: nothing to clear
        std::function<bool()> canShowAppOpen;  ///< empty: not allowed
    };

    /// Replaces the hooks.
    static void Install(Hooks hooks);
    /// Back to the defaults: flag clear, nothing allowed.
    static void Reset();

    /// The start flag: the app is starting and may show an app-open advertisement once loaded.
    static bool IsStartFlagSet();
    /// Clears the start flag (an app-open advertisement is being shown).
    static void ClearStartFlag();
    /// Whether an app-open advertisement may be shown now.
    static bool CanShowAppOpen();
};

}  // namespace Corvane
