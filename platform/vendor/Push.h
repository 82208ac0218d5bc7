// Our stand-in for the push-messaging SDK: a token event and a message event, each multicast to its
// subscribers in the order they subscribed. The real SDK raises them on a thread of its own whenever the
// platform hands it something; here a test (or a fuzz harness) raises them, and they are delivered on the
// simulator's worker thread at the start of the next frame, before that frame drains the main-thread
// queue (the frame waits for the worker). Handlers therefore run off the main thread: the receiving SDK
// code must hand its work to the main thread itself (MainThread::Post), which then runs in that frame.
//
//   int id = Push::SubscribeMessageReceived([](const PushMessageReceivedEvent& e) { ... });
//   Push::RaiseMessageReceived({PushMessage{}});   // a message with every field missing
//   Engine::Frame();                               // delivered now, on the worker
//
// Any subset of a message's fields may be missing (std::nullopt), the message itself too, and a token
// event may carry no token. Tokens are never logged; the records keep a token only as "***".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/vendor/VendorWorker.h"

/// A message's notification part, every field possibly missing.
struct PushNotification {
    std::optional<std::string> title, body, clickAction, icon, sound, badge, tag, color;
    std::optional<std::string> titleLocalizationKey, bodyLocalizationKey;
    std::optional<std::vector<std::string>> titleLocalizationArgs, bodyLocalizationArgs;

    bool operator==(const PushNotification&) const = default;
};

/// A push message as the SDK delivers it, every field possibly missing.
struct PushMessage {
    std::optional<std::string> messageId;
    std::optional<std::map<std::string, std::string>> data;
    std::optional<PushNotification> notification;
    std::optional<std::string> from, to, collapseKey, priority;
    std::optional<TimeSpan> timeToLive;
    std::optional<std::string> error, errorDescription;
    std::optional<std::vector<uint8_t>> rawData;
    std::optional<std::string> link;
    std::optional<bool> notificationOpened;
    std::optional<std::string> messageType;

    bool operator==(const PushMessage&) const = default;
};

/// The token event's arguments; the token may be missing.
struct PushTokenReceivedEvent {
    std::optional<std::string> token;
};

/// The message event's arguments; the message may be missing.
struct PushMessageReceivedEvent {
    std::optional<PushMessage> message;
};

/// One recorded call.
struct PushCall {
    /// "SubscribeTokenReceived 1", "UnsubscribeMessageReceived 2", "RaiseTokenReceived ***" (or
    /// "RaiseTokenReceived none"), "RaiseMessageReceived messageId,data,notification" (the fields present;
    /// "none" for a missing message, "empty" for one with no field), "DeliverTokenReceived 1" (handler id).
    std::string text;
    VendorThread thread = VendorThread::Main;
};

class Push {
public:
    using TokenHandler = std::function<void(const PushTokenReceivedEvent&)>;
    using MessageHandler = std::function<void(const PushMessageReceivedEvent&)>;

    /// Adds a token handler after the ones already there; returns its id (never 0). An empty handler is
    /// logged and refused (0).
    static int SubscribeTokenReceived(TokenHandler handler);
    /// Removes a token handler; an unknown id changes nothing. A delivery under way still reaches it.
    static void UnsubscribeTokenReceived(int id);
    /// Adds a message handler after the ones already there; returns its id (never 0). An empty handler
    /// is logged and refused (0).
    static int SubscribeMessageReceived(MessageHandler handler);
    /// Removes a message handler; an unknown id changes nothing.
    static void UnsubscribeMessageReceived(int id);

    /// Raises a token event: delivered on the worker at the next frame start to every token handler
    /// subscribed then, in subscription order. Any thread.
    static void RaiseTokenReceived(PushTokenReceivedEvent event);
    /// Raises a message event, delivered likewise to the message handlers. Any thread.
    static void RaiseMessageReceived(PushMessageReceivedEvent event);

    /// How many handlers of each kind are subscribed.
    static int TokenHandlers();
    static int MessageHandlers();
    /// Every call (and every delivery to a handler) since the last Reset, in order.
    static std::vector<PushCall> Calls();
    /// Whether the caller runs on the simulator's worker thread.
    static bool IsWorkerThread();
    /// The fields present in a message, comma-separated in declaration order ("empty" for none).
    static std::string FieldsPresent(const PushMessage& message);
    /// Forgets the handlers, the events not yet delivered and the records; joins the worker (tests;
    /// Engine::Init calls it once the simulator has been used). Main thread, never from a handler.
    static void Reset();
};
