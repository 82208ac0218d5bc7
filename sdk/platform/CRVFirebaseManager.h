// The app-services bootstrap: runs the platform services' dependency check and, when the services are
// available, switches analytics collection on, makes uncaught exceptions fatal crash reports and
// subscribes to the push SDK's token and message events, which it hands to the callback holder as the
// SDK's own push records. The analytics tracker waits for it (IsInited / IsIniting and the one
// initialisation listener).
//
//   CRVFirebaseManager::SharedInstance()->Init(nullptr);
//
// Main thread; the dependency check answers on the main thread. The push SDK raises its events on a thread
// of its own: they are handed to the main thread, and the holder's callback is read there, at that moment.
// The subscriptions end with the manager (ResetInstance), so a new manager never adds a second delivery.
// No token is ever logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/vendor/Push.h"

namespace Corvane {

/// How an initialisation ended: success, and the error message when it failed.
using CRVInitCompletion = std::function<void(bool isSuccess, const std::optional<std::string>& errorMessage)>;
/// The one initialisation listener: called with whether the manager is initialised once an
/// initialisation ends.
using CRVInitializationEvent = std::function<void(bool isInitialized)>;

/// The platform services' default application, kept after a successful start (an opaque handle here).
struct CRVFirebaseApp {
    std::string name = "[DEFAULT]";
};

class CRVFirebaseManager {
public:
    CRVFirebaseManager();
    ~CRVFirebaseManager();
    CRVFirebaseManager(const CRVFirebaseManager&) = delete;
    CRVFirebaseManager& operator=(const CRVFirebaseManager&) = delete;

    static std::shared_ptr<CRVFirebaseManager> SharedInstance();
    /// Drops the manager (its push subscriptions with it); the next SharedInstance starts idle.
    static void ResetInstance();

    /// Starts the app services; `onCompleted` (may be empty) hears how it ended.
    void Init(CRVInitCompletion onCompleted);
    bool IsInited() const;
    bool IsIniting() const;

    /// The single initialisation listener (replacing any listener held).
    CRVInitializationEvent onFirebaseInitializationEvent;
    void OnFirebaseInitializationEvent(CRVInitializationEvent listener) {
        onFirebaseInitializationEvent = std::move(listener);
    }

    /// The default application, present after a successful start.
    std::shared_ptr<CRVFirebaseApp> firebaseApp;

    /// Subscribes the token and message handlers to the push SDK (once per manager).
    void RegisterFCM();
    /// Hands a token event to the holder's onFCMTokenReceivedEvent, when assigned. An event without a
    /// token is not passed on (a warning). Main thread.
    void OnTokenReceived(const PushTokenReceivedEvent& args);
    /// Hands a message event to the holder's onFCMMessageReceivedEvent, when assigned. Main thread.
    void OnMessageReceived(const PushMessageReceivedEvent& args);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Corvane
