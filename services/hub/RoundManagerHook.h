// The game's round manager as the services hub sees it. The hub sits below the game, so the game installs
// this hook at start-up; until then (and whenever the hook is removed) the default answers "no round
// manager", and the hub runs and tests alone. Main thread only.
//
//   RoundManagerHooks::Set(std::make_shared<MyRoundManagerHook>());   // the game, at start-up
#pragma once

#include <memory>
#include <string>

#include "core/enums/AnalyticID.h"

namespace Loomkit::APIs::Scripts {

class RoundManagerHook {
public:
    virtual ~RoundManagerHook() = default;
    /// Whether a round manager exists now. Default: false (the other answers are then not asked).
    virtual bool Exists() const;
    /// The round's play state. Default: none.
    virtual AnalyticID::GamePlayState GameplayStatus() const;
    /// The round's play mode. Default: none.
    virtual AnalyticID::GameModeName GameMode() const;
    /// The name of why the last game ended, as the game spells it ("None", "lose", "restart", "quit",
    /// "exit"). Default: "None".
    virtual std::string ReasonLoseName() const;
    /// Counts one more rewarded advertisement watched with success in the round. Default: nothing.
    virtual void AddRewardedAdCount();
};

/// Where the round-manager hook is installed and read.
class RoundManagerHooks {
public:
    /// Installs the hook; nullptr goes back to the default.
    static void Set(std::shared_ptr<RoundManagerHook> hook);
    /// Puts the default back.
    static void Reset();
    /// The hook in force (never null). The handle keeps it alive while the caller uses it.
    static std::shared_ptr<RoundManagerHook> Current();
};

}  // namespace Loomkit::APIs::Scripts
