/*
 * Converts the push SDK's events into the application's own records. Control runs from the outside
 * in: a message event hands its message to the message conversion, which in turn hands a present
 * notification part to the payload conversion, and each conversion finishes in a constructor that
 * replaces missing values by their empty form. The sources are read through const references and
 * copied, so a record shares no storage with the event it came from. The token event stands apart,
 * since its conversion can yield no record at all.
 */
#include "sdk/platform/CRVPushRecords.h"

#include <utility>

namespace Corvane {

// Once built, a missing title and an empty one can't be told apart, and two payloads differing
// only in that compare equal. The other fields keep the difference: a missing icon is none, while
// an icon delivered as "" stays a present, empty text.
CRVNotificationPayload::CRVNotificationPayload(std::optional<std::string> title, std::optional<std::string> body,
                                               std::optional<std::string> clickAction,
                                               std::optional<std::string> icon, std::optional<std::string> sound,
                                               std::optional<std::string> badge, std::optional<std::string> tag,
                                               std::optional<std::string> color,
                                               std::optional<std::string> titleLocalizationKey,
                                               std::optional<std::string> bodyLocalizationKey,
                                               std::optional<std::vector<std::string>> titleLocalizationArgs,
                                               std::optional<std::vector<std::string>> bodyLocalizationArgs)
    : _title(title.value_or(std::string())),
      _body(body.value_or(std::string())),
      _clickAction(std::move(clickAction)),
      _icon(std::move(icon)),
      _sound(std::move(sound)),
      _badge(std::move(badge)),
      _tag(std::move(tag)),
      _color(std::move(color)),
      _titleLocalizationKey(std::move(titleLocalizationKey)),
      _bodyLocalizationKey(std::move(bodyLocalizationKey)),
      _titleLocalizationArgs(std::move(titleLocalizationArgs)),
      _bodyLocalizationArgs(std::move(bodyLocalizationArgs)) {}

// The arguments are matched by position and many neighbours share one type, so two swapped fields
// would still compile. Keep this list in the constructor's order when adding a field.
CRVNotificationPayload CRVNotificationPayload::FromObject(const PushNotification& n) {
    return CRVNotificationPayload(n.title, n.body, n.clickAction, n.icon, n.sound, n.badge, n.tag, n.color,
                                  n.titleLocalizationKey, n.bodyLocalizationKey, n.titleLocalizationArgs,
                                  n.bodyLocalizationArgs);
}

// The parameters are taken by value, so moving the data map and the raw bytes out empties the
// constructor's own copies, not the caller's. A present but empty map ends up the same as a
// missing one.
CRVFirebaseMessage::CRVFirebaseMessage(std::optional<std::string> messageId,
                                       std::optional<std::map<std::string, std::string>> data,
                                       std::optional<CRVNotificationPayload> notification,
                                       std::optional<std::string> from, std::optional<std::string> to,
                                       std::optional<std::string> collapseKey, std::optional<std::string> priority,
                                       std::optional<TimeSpan> timeToLive, std::optional<std::string> error,
                                       std::optional<std::string> errorDescription,
                                       std::optional<std::vector<uint8_t>> rawData, std::optional<std::string> link,
                                       std::optional<bool> notificationOpened,
                                       std::optional<std::string> messageType)
    : _messageId(messageId.value_or(std::string())),
      _data(data ? std::move(*data) : std::map<std::string, std::string>()),
      _notification(std::move(notification)),
      _from(from.value_or(std::string())),
      _to(to.value_or(std::string())),
      _collapseKey(collapseKey.value_or(std::string())),
      _priority(priority.value_or(std::string())),
      _timeToLive(timeToLive),
      _error(std::move(error)),
      _errorDescription(std::move(errorDescription)),
      _rawData(rawData ? std::move(*rawData) : std::vector<uint8_t>()),
      _link(std::move(link)),
      _notificationOpened(notificationOpened.value_or(false)),
      _messageType(messageType.value_or(std::string())) {}

CRVFirebaseMessage CRVFirebaseMessage::FromObject(const std::optional<PushMessage>& message) {
    if (!message) return CRVFirebaseMessage();
    const PushMessage& m = *message;
    std::optional<CRVNotificationPayload> notification;
    // Converted only when present: a message without a notification part keeps none here, rather
    // than a payload with empty texts, so a reader can tell a data-only message from one with a
    // blank notification.
    if (m.notification) notification = CRVNotificationPayload::FromObject(*m.notification);
    return CRVFirebaseMessage(m.messageId, m.data, std::move(notification), m.from, m.to, m.collapseKey, m.priority,
                              m.timeToLive, m.error, m.errorDescription, m.rawData, m.link, m.notificationOpened,
                              m.messageType);
}

// The presence test comes first because the token may be dereferenced only when there is one. The
// constructor itself doesn't check, so this conversion is what keeps an empty token out of a
// record.
std::optional<CRVTokenReceivedEventArgs> CRVTokenReceivedEventArgs::FromObject(const PushTokenReceivedEvent& tokenArgs) {
    if (!tokenArgs.token || tokenArgs.token->empty()) return std::nullopt;
    return CRVTokenReceivedEventArgs(*tokenArgs.token);
}

CRVMessageReceivedEventArgs CRVMessageReceivedEventArgs::FromObject(const PushMessageReceivedEvent& messageArgs) {
    return CRVMessageReceivedEventArgs(CRVFirebaseMessage::FromObject(messageArgs.message));
}

}  // namespace Corvane
