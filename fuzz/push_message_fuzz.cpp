// Push messages as the platform hands them to the push SDK from outside: a message is built from the input
// bytes with any subset of its fields (the message itself and a token event's token possibly missing;
// texts of any bytes, long lists and maps, raw data), raised, and delivered through the simulator on its
// worker at the next frame start. Nothing may crash, the handler must receive exactly what was raised, and
// no token may reach a record or a log line. The SDK's push records are then built from what arrived: every
// field present is copied unchanged, every missing one stays empty, and only a token event carrying a
// token builds a token record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vendor/Push.h"
#include "sdk/platform/CRVPushRecords.h"

namespace {

/// Tokens are the only texts holding this byte; no record or log line may show one.
constexpr char kTokenMark = '\x01';

/// Takes the input a piece at a time; past its end every read gives zeros (missing fields, empty texts).
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    /// A text of up to 255 bytes as they come, without the token mark.
    std::string Text() {
        const size_t length = Byte();
        std::string s;
        for (size_t i = 0; i < length && _at < _size; ++i) {
            const char c = static_cast<char>(Byte());
            s.push_back(c == kTokenMark ? '?' : c);
        }
        return s;
    }
    std::optional<std::string> MaybeText() {
        return Flag() ? std::optional<std::string>(Text()) : std::nullopt;
    }
    std::optional<std::vector<std::string>> MaybeList() {
        if (!Flag()) return std::nullopt;
        std::vector<std::string> list(Byte() % 32);
        for (std::string& s : list)
            s = Text();
        return list;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

PushMessage BuildMessage(Bytes& in) {
    PushMessage m;
    m.messageId = in.MaybeText();
    if (in.Flag()) {
        std::map<std::string, std::string> data;
        const int entries = in.Byte() % 64;
        for (int i = 0; i < entries; ++i)
            data[in.Text()] = in.Text();
        m.data = std::move(data);
    }
    if (in.Flag()) {
        PushNotification n;
        n.title = in.MaybeText();
        n.body = in.MaybeText();
        n.clickAction = in.MaybeText();
        n.icon = in.MaybeText();
        n.sound = in.MaybeText();
        n.badge = in.MaybeText();
        n.tag = in.MaybeText();
        n.color = in.MaybeText();
        n.titleLocalizationKey = in.MaybeText();
        n.bodyLocalizationKey = in.MaybeText();
        n.titleLocalizationArgs = in.MaybeList();
        n.bodyLocalizationArgs = in.MaybeList();
        m.notification = std::move(n);
    }
    m.from = in.MaybeText();
    if (in.Flag()) {
        // The addressee is a device token: marked, so that it can be looked for in the records.
        m.to = std::string(1, kTokenMark) + in.Text();
    }
    m.collapseKey = in.MaybeText();
    m.priority = in.MaybeText();
    if (in.Flag()) {
        int64_t ticks = 0;
        for (int i = 0; i < 8; ++i)
            ticks = (ticks << 8) | in.Byte();
        m.timeToLive = TimeSpan(ticks);
    }
    m.error = in.MaybeText();
    m.errorDescription = in.MaybeText();
    if (in.Flag()) {
        const std::string raw = in.Text();
        m.rawData = std::vector<uint8_t>(raw.begin(), raw.end());
    }
    m.link = in.MaybeText();
    if (in.Flag()) m.notificationOpened = in.Flag();
    m.messageType = in.MaybeText();
    return m;
}

bool Marked(const std::string& text) {
    return text.find(kTokenMark) != std::string::npos;
}

/// Whether the SDK's record holds exactly the message's fields: copies of those present, empty for the
/// missing ones (no placeholder of any kind).
bool RecordMatches(const std::optional<PushMessage>& message, const Corvane::CRVFirebaseMessage& r) {
    const PushMessage m = message.value_or(PushMessage{});
    const std::string none;
    if (r.MessageId() != m.messageId.value_or(none) || r.From() != m.from.value_or(none) ||
        r.To() != m.to.value_or(none) || r.CollapseKey() != m.collapseKey.value_or(none) ||
        r.Priority() != m.priority.value_or(none) || r.MessageType() != m.messageType.value_or(none))
        return false;
    if (r.Data() != m.data.value_or(std::map<std::string, std::string>{})) return false;
    if (r.RawData() != m.rawData.value_or(std::vector<uint8_t>{})) return false;
    if (r.TimeToLive() != m.timeToLive || r.Error() != m.error || r.ErrorDescription() != m.errorDescription ||
        r.Link() != m.link || r.NotificationOpened() != m.notificationOpened.value_or(false))
        return false;
    if (r.Notification().has_value() != m.notification.has_value()) return false;
    if (!m.notification) return true;
    const PushNotification& n = *m.notification;
    const Corvane::CRVNotificationPayload& p = *r.Notification();
    return p.Title() == n.title.value_or(none) && p.Body() == n.body.value_or(none) &&
           p.ClickAction() == n.clickAction && p.Icon() == n.icon && p.Sound() == n.sound && p.Badge() == n.badge &&
           p.Tag() == n.tag && p.Color() == n.color && p.TitleLocalizationKey() == n.titleLocalizationKey &&
           p.BodyLocalizationKey() == n.bodyLocalizationKey && p.TitleLocalizationArgs() == n.titleLocalizationArgs &&
           p.BodyLocalizationArgs() == n.bodyLocalizationArgs;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    Engine::Init({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint8_t shape = in.Byte();
    PushMessageReceivedEvent raised;
    if (shape & 1) raised.message = BuildMessage(in);
    PushTokenReceivedEvent token;
    if (shape & 2) token.token = std::string(1, kTokenMark) + in.Text();

    Push::Reset();
    LogCapture log;
    std::optional<PushMessageReceivedEvent> received;
    std::optional<PushTokenReceivedEvent> receivedToken;
    Push::SubscribeMessageReceived([&received](const PushMessageReceivedEvent& e) { received = e; });
    Push::SubscribeTokenReceived([&receivedToken](const PushTokenReceivedEvent& e) { receivedToken = e; });
    Push::RaiseMessageReceived(raised);
    Push::RaiseTokenReceived(token);
    Engine::Frame();

    if (!received || received->message != raised.message) __builtin_trap();
    if (!receivedToken || receivedToken->token != token.token) __builtin_trap();
    for (const PushCall& call : Push::Calls())
        if (Marked(call.text)) __builtin_trap();
    for (const LogEntry& entry : log.Entries())
        if (Marked(entry.text)) __builtin_trap();

    const Corvane::CRVMessageReceivedEventArgs record = Corvane::CRVMessageReceivedEventArgs::FromObject(*received);
    if (!RecordMatches(received->message, record.Message())) __builtin_trap();
    const std::optional<Corvane::CRVTokenReceivedEventArgs> tokenRecord =
        Corvane::CRVTokenReceivedEventArgs::FromObject(*receivedToken);
    if (tokenRecord.has_value() != (token.token.has_value() && !token.token->empty())) __builtin_trap();
    if (tokenRecord && tokenRecord->Token() != *token.token) __builtin_trap();
    Push::Reset();
    return 0;
}
