// Our stand-in for the social platform SDK: its initialised test, its start (ending after a scripted number
// of frames, initialised or not, as scripted, or never), app activation, the logged-in test, login with read
// permissions (answering as scripted) and app events (a name, an optional value to sum, a boxed map). It
// records every call in order (arguments and calling thread) and never logs an access token.
//
//   Social::Init([] { if (Social::IsInitialized()) Social::ActivateApp(); }, [](bool) {});
//   Social::LogInWithReadPermissions({"public_profile"}, [](const SocialLoginResult* result) { ... });
//
// Answers (the start's completion, the login's result) are due a scripted number of frames after the call;
// they are handed to the main thread through MainThread::Post at that frame's start and run in its drain,
// on the main thread, as the platform SDK calls its callbacks.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Boxed.h"
#include "platform/vendor/SimulatorTimeline.h"

/// App-event parameters: boxed values under text keys, in insertion order.
using SocialParams = BoxedParams;

/// A login's result, as the SDK hands it (the callback may also get none).
struct SocialLoginResult {
    bool cancelled = false;
    /// The error text; empty when there is none.
    std::string error;
    /// The access token's text; empty when the login gave none.
    std::string accessToken;
};

/// How a scripted login answers.
enum class SocialLoginOutcome {
    None,         ///< the callback gets no result
    Cancelled,    ///< a cancelled result, no error text
    Error,        ///< a result carrying the script's error text
    Token,        ///< logged in: a result with the script's token, and IsLoggedIn() true
    NotLoggedIn,  ///< a result with neither error nor token, and IsLoggedIn() false
};

/// How the simulated SDK answers (tests and the run).
struct SocialScript {
    bool alreadyInitialized = false;  ///< the SDK is initialised before any Init
    int startFrames = 1;              ///< frames from Init to its completion (at least 1); negative: never
    bool startSucceeds = true;        ///< whether the start leaves the SDK initialised
    /// Non-empty: Init throws std::runtime_error with this message (after recording the call).
    std::string initThrows;
    SocialLoginOutcome login = SocialLoginOutcome::Token;
    std::string loginError = "login failed";
    std::string accessToken = "simulated-access-token";
    int loginFrames = 1;  ///< frames from the login call to its result (at least 1); negative: never
};

class Social {
public:
    /// Whether the SDK is initialised.
    static bool IsInitialized();
    /// Starts the SDK: `onInitComplete` runs on the main thread once the start ended (then
    /// IsInitialized() tells how); `onHideUnity` is the SDK's hook for hiding the app behind its own
    /// screens (kept, never raised here). Either may be empty. Throws when scripted to (`initThrows`).
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    /// Marks the app active (a warning when the SDK is not initialised; recorded anyway).
    static void ActivateApp();
    /// Whether a user is logged in.
    static bool IsLoggedIn();
    /// Logs in with read permissions; `done` runs on the main thread with the result, or with none, as
    /// scripted. A login while the SDK is not initialised answers with an error result.
    static void LogInWithReadPermissions(std::vector<std::string> permissions,
                                         std::function<void(const SocialLoginResult* result)> done);
    /// Logs an app event: a name, an optional value to sum and a boxed map (none: no parameters). An empty
    /// name is logged and dropped.
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum = std::nullopt,
                            const std::optional<SocialParams>& parameters = std::nullopt);

    /// The text a boxed value is recorded as: its text form ("True"/"False", numbers in shortest
    /// round-trip form, an enumeration by its name), none as "null".
    static std::string ValueText(const Boxed& value);

    static void SetScript(const SocialScript& script);
    static SocialScript Script();
    /// How many frames a start or login still waits (tests).
    static size_t PendingAnswers();
    /// The calls since the last Reset, in order (arguments as given). A login result's token is recorded
    /// as "***".
    static std::vector<VendorCall> Calls();
    /// Forgets everything: state, script, pending answers and records (tests; Engine::Init calls it once
    /// the simulator has been used). Main thread.
    static void Reset();
};
