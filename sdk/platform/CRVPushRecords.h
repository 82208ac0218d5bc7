// The SDK's own push records, built from what the push SDK delivers and handed to the application through
// the callback holder (onFCMTokenReceivedEvent, onFCMMessageReceivedEvent). Every record is immutable: its
// constructor sets the fields, everyone reads them.
//
//   CRVMessageReceivedEventArgs args = CRVMessageReceivedEventArgs::FromObject(pushEvent);
//   if (args.Message().Notification()) ShowBanner(args.Message().Notification()->Title());
//
// A field the push SDK left out stays empty: an empty text, an empty data map, no notification payload,
// no byte. Nothing is ever made up to stand in for it, so a record never looks like a message that was not
// sent. A token event without a token builds no record at all (FromObject answers none).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/vendor/Push.h"

namespace Corvane {

/// A message's notification part. Title and body are empty when missing; every other field is kept as
/// delivered (none when missing).
class CRVNotificationPayload {
public:
    CRVNotificationPayload(std::optional<std::string> title = std::nullopt,
                           std::optional<std::string> body = std::nullopt,
                           std::optional<std::string> clickAction = std::nullopt,
                           std::optional<std::string> icon = std::nullopt,
                           std::optional<std::string> sound = std::nullopt,
                           std::optional<std::string> badge = std::nullopt,
                           std::optional<std::string> tag = std::nullopt,
                           std::optional<std::string> color = std::nullopt,
                           std::optional<std::string> titleLocalizationKey = std::nullopt,
                           std::optional<std::string> bodyLocalizationKey = std::nullopt,
                           std::optional<std::vector<std::string>> titleLocalizationArgs = std::nullopt,
                           std::optional<std::vector<std::string>> bodyLocalizationArgs = std::nullopt);

    /// The push SDK's notification part, each localisation argument list copied when present.
    static CRVNotificationPayload FromObject(const PushNotification& notification);

    const std::string& Title() const { return _title; }
    const std::string& Body() const { return _body; }
    const std::optional<std::string>& ClickAction() const { return _clickAction; }
    const std::optional<std::string>& Icon() const { return _icon; }
    const std::optional<std::string>& Sound() const { return _sound; }
    const std::optional<std::string>& Badge() const { return _badge; }
    const std::optional<std::string>& Tag() const { return _tag; }
    const std::optional<std::string>& Color() const { return _color; }
    const std::optional<std::string>& TitleLocalizationKey() const { return _titleLocalizationKey; }
    const std::optional<std::string>& BodyLocalizationKey() const { return _bodyLocalizationKey; }
    const std::optional<std::vector<std::string>>& TitleLocalizationArgs() const { return _titleLocalizationArgs; }
    const std::optional<std::vector<std::string>>& BodyLocalizationArgs() const { return _bodyLocalizationArgs; }

    bool operator==(const CRVNotificationPayload&) const = default;

private:
    std::string _title, _body;
    std::optional<std::string> _clickAction, _icon, _sound, _badge, _tag, _color;
    std::optional<std::string> _titleLocalizationKey, _bodyLocalizationKey;
    std::optional<std::vector<std::string>> _titleLocalizationArgs, _bodyLocalizationArgs;
};

/// A push message. Texts the push SDK left out are empty, the data map and the raw bytes too; the
/// notification payload, the time to live, the error texts and the link are none when missing, and
/// "notification opened" is false.
class CRVFirebaseMessage {
public:
    CRVFirebaseMessage(std::optional<std::string> messageId = std::nullopt,
                       std::optional<std::map<std::string, std::string>> data = std::nullopt,
                       std::optional<CRVNotificationPayload> notification = std::nullopt,
                       std::optional<std::string> from = std::nullopt,
                       std::optional<std::string> to = std::nullopt,
                       std::optional<std::string> collapseKey = std::nullopt,
                       std::optional<std::string> priority = std::nullopt,
                       std::optional<TimeSpan> timeToLive = std::nullopt,
                       std::optional<std::string> error = std::nullopt,
                       std::optional<std::string> errorDescription = std::nullopt,
                       std::optional<std::vector<uint8_t>> rawData = std::nullopt,
                       std::optional<std::string> link = std::nullopt,
                       std::optional<bool> notificationOpened = std::nullopt,
                       std::optional<std::string> messageType = std::nullopt);

    /// The push SDK's message; none converts like a message with every field missing.
    static CRVFirebaseMessage FromObject(const std::optional<PushMessage>& message);

    const std::string& MessageId() const { return _messageId; }
    const std::map<std::string, std::string>& Data() const { return _data; }
    const std::optional<CRVNotificationPayload>& Notification() const { return _notification; }
    const std::string& From() const { return _from; }
    const std::string& To() const { return _to; }
    const std::string& CollapseKey() const { return _collapseKey; }
    const std::string& Priority() const { return _priority; }
    const std::optional<TimeSpan>& TimeToLive() const { return _timeToLive; }
    const std::optional<std::string>& Error() const { return _error; }
    const std::optional<std::string>& ErrorDescription() const { return _errorDescription; }
    const std::vector<uint8_t>& RawData() const { return _rawData; }
    const std::optional<std::string>& Link() const { return _link; }
    bool NotificationOpened() const { return _notificationOpened; }
    const std::string& MessageType() const { return _messageType; }

    bool operator==(const CRVFirebaseMessage&) const = default;

private:
    std::string _messageId;
    std::map<std::string, std::string> _data;
    std::optional<CRVNotificationPayload> _notification;
    std::string _from, _to, _collapseKey, _priority;
    std::optional<TimeSpan> _timeToLive;
    std::optional<std::string> _error, _errorDescription;
    std::vector<uint8_t> _rawData;
    std::optional<std::string> _link;
    bool _notificationOpened = false;
    std::string _messageType;
};

/// A new push token. Never logged.
class CRVTokenReceivedEventArgs {
public:
    explicit CRVTokenReceivedEventArgs(std::string token) : _token(std::move(token)) {}

    /// The push SDK's token event; none when it carries no token (or an empty one).
    static std::optional<CRVTokenReceivedEventArgs> FromObject(const PushTokenReceivedEvent& tokenArgs);

    const std::string& Token() const { return _token; }

private:
    std::string _token;
};

/// A received push message.
class CRVMessageReceivedEventArgs {
public:
    explicit CRVMessageReceivedEventArgs(std::optional<CRVFirebaseMessage> message = std::nullopt)
        : _message(message ? std::move(*message) : CRVFirebaseMessage()) {}

    /// The push SDK's message event, its message converted (a missing one as a message with no field).
    static CRVMessageReceivedEventArgs FromObject(const PushMessageReceivedEvent& messageArgs);

    const CRVFirebaseMessage& Message() const { return _message; }

private:
    CRVFirebaseMessage _message;
};

}  // namespace Corvane
