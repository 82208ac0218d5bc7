/*
 * Queues simulated token and message events and hands them to subscribers on a worker thread at
 * the next frame start. Subscribing and raising only change lists under one mutex; Pump combines
 * the queued events with the handlers subscribed at that moment into a batch of jobs, then runs it
 * with the mutex released. Subscriptions, raises and deliveries are recorded with their thread,
 * and Reset stops the worker before emptying the state.
 */
#include "platform/vendor/Push.h"

#include <mutex>
#include <utility>
#include <variant>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using Pending = std::variant<PushTokenReceivedEvent, PushMessageReceivedEvent>;

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Push::TokenHandler>> tokenHandlers;
    std::vector<std::pair<int, Push::MessageHandler>> messageHandlers;
    // Shared by both lists: if a token handler gets 1, a message handler added next gets 2.
    // Starting at 1 keeps 0 free to mean refused.
    int nextId = 1;
    // One queue for both kinds, so a token and a message raised in turn keep that order.
    std::vector<Pending> pending;
    std::vector<PushCall> calls;
};

State& S() {
    static State* state = new State;
    return *state;
}

VendorWorker& TheWorker() {
    // The worker object is never deleted, but its thread must not outlive the program's normal
    // exit, so the static joiner's destructor stops it then.
    static VendorWorker* worker = new VendorWorker("Push");
    static struct Joiner {
        ~Joiner() { worker->Stop(); }
    } joiner;
    return *worker;
}

/// Under the lock.
void Record(State& s, std::string text) {
    s.calls.push_back({std::move(text), CurrentVendorThread(&TheWorker())});
}

/// The frame's start: each event raised since the last frame goes to the handlers subscribed now, on
/// the worker, in the order raised.
void Pump() {
    State& s = S();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        for (Pending& event : s.pending) {
            if (auto* token = std::get_if<PushTokenReceivedEvent>(&event)) {
                // Handlers are copied into the jobs, so the batch doesn't depend on the lists any
                // more. With tokens A, B and handlers 1, 2 the order is A to 1, A to 2, B to 1, B
                // to 2.
                for (const auto& handler : s.tokenHandlers)
                    batch.push_back([id = handler.first, fn = handler.second, e = *token] {
                        {
                            // The job holds the mutex just for the record and frees it before the
                            // handler runs, since a handler that subscribes or raises locks it
                            // again.
                            State& st = S();
                            std::lock_guard inner(st.mutex);
                            Record(st, "DeliverTokenReceived " + std::to_string(id));
                        }
                        fn(e);
                    });
            } else {
                const auto& message = std::get<PushMessageReceivedEvent>(event);
                for (const auto& handler : s.messageHandlers)
                    batch.push_back([id = handler.first, fn = handler.second, e = message] {
                        {
                            State& st = S();
                            std::lock_guard inner(st.mutex);
                            Record(st, "DeliverMessageReceived " + std::to_string(id));
                        }
                        fn(e);
                    });
            }
        }
        // An event without handlers is dropped here too. One that a handler raises during the
        // batch lands in the emptied queue and waits for the next frame.
        s.pending.clear();
    }
    // Must stay outside the lock: the frame waits for the worker, and each job locks the same
    // mutex.
    if (!batch.empty()) TheWorker().Run(std::move(batch));
}

void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] { Engine::SetServiceSteps("push", Pump, [] { Push::Reset(); }); });
}

template <class Handler>
int Subscribe(std::vector<std::pair<int, Handler>> State::*list, Handler handler, const char* what) {
    EnsureInstalled();
    // Calling an empty std::function throws, so one is turned away before it uses up an id or
    // leaves a record.
    if (!handler) {
        Debug::LogWarning(std::string("Push: an empty ") + what + " handler is refused");
        return 0;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    (s.*list).emplace_back(id, std::move(handler));
    Record(s, std::string("Subscribe") + what + " " + std::to_string(id));
    return id;
}

template <class Handler>
void Unsubscribe(std::vector<std::pair<int, Handler>> State::*list, int id, const char* what) {
    EnsureInstalled();
    State& s = S();
    // Has to stay declared before the lock, since locals are destroyed in reverse order; a
    // captured object's destructor may call Push and lock the mutex again.
    std::vector<std::pair<int, Handler>> removed;  // released outside the lock
    std::lock_guard lock(s.mutex);
    Record(s, std::string("Unsubscribe") + what + " " + std::to_string(id));
    auto& handlers = s.*list;
    for (auto it = handlers.begin(); it != handlers.end();) {
        if (it->first == id) {
            removed.push_back(std::move(*it));
            it = handlers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

int Push::SubscribeTokenReceived(TokenHandler handler) {
    return Subscribe(&State::tokenHandlers, std::move(handler), "TokenReceived");
}

void Push::UnsubscribeTokenReceived(int id) {
    Unsubscribe(&State::tokenHandlers, id, "TokenReceived");
}

int Push::SubscribeMessageReceived(MessageHandler handler) {
    return Subscribe(&State::messageHandlers, std::move(handler), "MessageReceived");
}

void Push::UnsubscribeMessageReceived(int id) {
    Unsubscribe(&State::messageHandlers, id, "MessageReceived");
}

void Push::RaiseTokenReceived(PushTokenReceivedEvent event) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Record(s, std::string("RaiseTokenReceived ") + (event.token ? "***" : "none"));
    s.pending.emplace_back(std::move(event));
}

void Push::RaiseMessageReceived(PushMessageReceivedEvent event) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Record(s,
           "RaiseMessageReceived " + (event.message ? FieldsPresent(*event.message) : std::string("none")));
    s.pending.emplace_back(std::move(event));
}

int Push::TokenHandlers() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.tokenHandlers.size());
}

int Push::MessageHandlers() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.messageHandlers.size());
}

std::vector<PushCall> Push::Calls() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

bool Push::IsWorkerThread() {
    return TheWorker().IsWorkerThread();
}

std::string Push::FieldsPresent(const PushMessage& m) {
    std::string fields;
    // Presence counts, not content: a messageId holding an empty string plus a data map gives
    // "messageId,data".
    auto add = [&fields](bool present, const char* name) {
        if (!present) return;
        if (!fields.empty()) fields += ",";
        fields += name;
    };
    add(m.messageId.has_value(), "messageId");
    add(m.data.has_value(), "data");
    add(m.notification.has_value(), "notification");
    add(m.from.has_value(), "from");
    add(m.to.has_value(), "to");
    add(m.collapseKey.has_value(), "collapseKey");
    add(m.priority.has_value(), "priority");
    add(m.timeToLive.has_value(), "timeToLive");
    add(m.error.has_value(), "error");
    add(m.errorDescription.has_value(), "errorDescription");
    add(m.rawData.has_value(), "rawData");
    add(m.link.has_value(), "link");
    add(m.notificationOpened.has_value(), "notificationOpened");
    add(m.messageType.has_value(), "messageType");
    return fields.empty() ? "empty" : fields;
}

void Push::Reset() {
    if (TheWorker().IsWorkerThread()) {
        Debug::LogError("Push: Reset from a handler is refused");
        return;
    }
    // Comes before the lock below, because a job still running needs that mutex to finish.
    TheWorker().Stop();
    State& s = S();
    std::vector<std::pair<int, TokenHandler>> tokens;  // released outside the lock
    std::vector<std::pair<int, MessageHandler>> messages;
    std::vector<Pending> pending;
    std::lock_guard lock(s.mutex);
    tokens.swap(s.tokenHandlers);
    messages.swap(s.messageHandlers);
    pending.swap(s.pending);
    // Ids start over, so one kept from before a Reset may now name a different handler.
    s.nextId = 1;
    s.calls.clear();
}
