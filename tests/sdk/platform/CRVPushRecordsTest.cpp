// The push records built from what the push SDK delivers: every field the message has is copied, every
// field it lacks stays empty (nothing made up: no placeholder id, data, notification or token).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/platform/CRVPushRecords.h"

namespace {

using Corvane::CRVFirebaseMessage;
using Corvane::CRVMessageReceivedEventArgs;
using Corvane::CRVNotificationPayload;
using Corvane::CRVTokenReceivedEventArgs;

/// The names of the record's fields that hold something.
std::vector<std::string> Held(const CRVFirebaseMessage& m) {
    std::vector<std::string> held;
    auto add = [&held](bool has, const char* name) {
        if (has) held.push_back(name);
    };
    add(!m.MessageId().empty(), "messageId");
    add(!m.Data().empty(), "data");
    add(m.Notification().has_value(), "notification");
    add(!m.From().empty(), "from");
    add(!m.To().empty(), "to");
    add(!m.CollapseKey().empty(), "collapseKey");
    add(!m.Priority().empty(), "priority");
    add(m.TimeToLive().has_value(), "timeToLive");
    add(m.Error().has_value(), "error");
    add(m.ErrorDescription().has_value(), "errorDescription");
    add(!m.RawData().empty(), "rawData");
    add(m.Link().has_value(), "link");
    add(m.NotificationOpened(), "notificationOpened");
    add(!m.MessageType().empty(), "messageType");
    return held;
}

struct FieldCase {
    const char* name;
    std::function<void(PushMessage&)> set;
    std::function<bool(const CRVFirebaseMessage&)> copied;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class PushFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PushFieldTest, AFieldAloneIsCopiedAndEveryOtherStaysEmpty) {
    const FieldCase& c = GetParam();
    PushMessage message;
    c.set(message);
    const CRVFirebaseMessage record = CRVMessageReceivedEventArgs::FromObject({message}).Message();
    EXPECT_EQ(Held(record), std::vector<std::string>{c.name});
    EXPECT_TRUE(c.copied(record));
}

INSTANTIATE_TEST_SUITE_P(
    EachField, PushFieldTest,
    ::testing::Values(
        FieldCase{"messageId", [](PushMessage& m) { m.messageId = "0:1700000000%abc"; },
                  [](const CRVFirebaseMessage& r) { return r.MessageId() == "0:1700000000%abc"; }},
        FieldCase{"data", [](PushMessage& m) { m.data = std::map<std::string, std::string>{{"level", "12"}}; },
                  [](const CRVFirebaseMessage& r) {
                      return r.Data() == std::map<std::string, std::string>{{"level", "12"}};
                  }},
        FieldCase{"notification", [](PushMessage& m) { m.notification = PushNotification{}; },
                  [](const CRVFirebaseMessage& r) { return *r.Notification() == CRVNotificationPayload(); }},
        FieldCase{"from", [](PushMessage& m) { m.from = "/topics/news"; },
                  [](const CRVFirebaseMessage& r) { return r.From() == "/topics/news"; }},
        FieldCase{"to", [](PushMessage& m) { m.to = "device-7"; },
                  [](const CRVFirebaseMessage& r) { return r.To() == "device-7"; }},
        FieldCase{"collapseKey", [](PushMessage& m) { m.collapseKey = "daily"; },
                  [](const CRVFirebaseMessage& r) { return r.CollapseKey() == "daily"; }},
        FieldCase{"priority", [](PushMessage& m) { m.priority = "high"; },
                  [](const CRVFirebaseMessage& r) { return r.Priority() == "high"; }},
        FieldCase{"timeToLive", [](PushMessage& m) { m.timeToLive = TimeSpan(1, 30, 0); },
                  [](const CRVFirebaseMessage& r) { return *r.TimeToLive() == TimeSpan(1, 30, 0); }},
        FieldCase{"error", [](PushMessage& m) { m.error = "InvalidRegistration"; },
                  [](const CRVFirebaseMessage& r) { return *r.Error() == "InvalidRegistration"; }},
        FieldCase{"errorDescription", [](PushMessage& m) { m.errorDescription = ""; },
                  [](const CRVFirebaseMessage& r) { return r.ErrorDescription()->empty(); }},
        FieldCase{"rawData", [](PushMessage& m) { m.rawData = std::vector<uint8_t>{0, 255, 7}; },
                  [](const CRVFirebaseMessage& r) { return r.RawData() == std::vector<uint8_t>{0, 255, 7}; }},
        FieldCase{"link", [](PushMessage& m) { m.link = "https://example.invalid/open"; },
                  [](const CRVFirebaseMessage& r) { return *r.Link() == "https://example.invalid/open"; }},
        FieldCase{"notificationOpened", [](PushMessage& m) { m.notificationOpened = true; },
                  [](const CRVFirebaseMessage& r) { return r.NotificationOpened(); }},
        FieldCase{"messageType", [](PushMessage& m) { m.messageType = "data"; },
                  [](const CRVFirebaseMessage& r) { return r.MessageType() == "data"; }}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(PushRecordsTest, AMissingOrEmptyMessageBuildsARecordWithNothingMadeUp) {
    const CRVFirebaseMessage none = CRVMessageReceivedEventArgs::FromObject({std::nullopt}).Message();
    const CRVFirebaseMessage empty = CRVMessageReceivedEventArgs::FromObject({PushMessage{}}).Message();
    for (const CRVFirebaseMessage* record : {&none, &empty}) {
        EXPECT_TRUE(Held(*record).empty());
        EXPECT_EQ(*record, CRVFirebaseMessage());
        EXPECT_FALSE(record->Notification().has_value());
        EXPECT_TRUE(record->Data().empty());
        EXPECT_EQ(record->MessageId().find("Mock"), std::string::npos);
    }
    // A message whose "opened" flag was sent as false keeps it false.
    PushMessage closed;
    closed.notificationOpened = false;
    EXPECT_FALSE(CRVFirebaseMessage::FromObject(closed).NotificationOpened());
}

TEST(PushRecordsTest, EveryFieldOfAFullMessageAndItsNotificationIsCopiedUnchanged) {
    PushNotification n;
    n.title = "Daily bonus";
    n.body = "Your basket is full";
    n.clickAction = "OPEN_SHOP";
    n.icon = "ic_pear";
    n.sound = "chime";
    n.badge = "3";
    n.tag = "bonus";
    n.color = "#FFAA00";
    n.titleLocalizationKey = "push_title";
    n.bodyLocalizationKey = "push_body";
    n.titleLocalizationArgs = std::vector<std::string>{"Ana"};
    n.bodyLocalizationArgs = std::vector<std::string>{"3", "pears"};
    PushMessage m;
    m.messageId = "id-9";
    m.data = std::map<std::string, std::string>{{"a", "1"}, {"b", ""}};
    m.notification = n;
    m.from = "sender";
    m.to = "me";
    m.collapseKey = "ck";
    m.priority = "normal";
    m.timeToLive = TimeSpan(0, 0, 90);
    m.error = "e";
    m.errorDescription = "ed";
    m.rawData = std::vector<uint8_t>{1, 2};
    m.link = "orchard://shop";
    m.notificationOpened = true;
    m.messageType = "notification";

    const CRVFirebaseMessage r = CRVFirebaseMessage::FromObject(m);
    EXPECT_EQ(r, CRVFirebaseMessage("id-9", m.data, CRVNotificationPayload::FromObject(n), "sender", "me", "ck",
                                    "normal", TimeSpan(0, 0, 90), "e", "ed", m.rawData, "orchard://shop", true,
                                    "notification"));
    ASSERT_TRUE(r.Notification().has_value());
    const CRVNotificationPayload& p = *r.Notification();
    EXPECT_EQ(p.Title(), "Daily bonus");
    EXPECT_EQ(p.Body(), "Your basket is full");
    EXPECT_EQ(p.ClickAction(), "OPEN_SHOP");
    EXPECT_EQ(p.Icon(), "ic_pear");
    EXPECT_EQ(p.Sound(), "chime");
    EXPECT_EQ(p.Badge(), "3");
    EXPECT_EQ(p.Tag(), "bonus");
    EXPECT_EQ(p.Color(), "#FFAA00");
    EXPECT_EQ(p.TitleLocalizationKey(), "push_title");
    EXPECT_EQ(p.BodyLocalizationKey(), "push_body");
    EXPECT_EQ(p.TitleLocalizationArgs(), std::vector<std::string>{"Ana"});
    EXPECT_EQ(p.BodyLocalizationArgs(), (std::vector<std::string>{"3", "pears"}));
    EXPECT_EQ(r.Data(), (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
}

TEST(PushRecordsTest, ANotificationWithoutTitleOrBodyKeepsThemEmptyAndItsListsNone) {
    PushNotification n;
    n.tag = "t";
    const CRVNotificationPayload p = CRVNotificationPayload::FromObject(n);
    EXPECT_EQ(p.Title(), "");
    EXPECT_EQ(p.Body(), "");
    EXPECT_EQ(p.Tag(), "t");
    EXPECT_FALSE(p.TitleLocalizationArgs().has_value());
    EXPECT_FALSE(p.BodyLocalizationArgs().has_value());
    EXPECT_FALSE(p.ClickAction().has_value());
}

TEST(PushRecordsTest, OnlyATokenEventCarryingATokenBuildsARecord) {
    EXPECT_FALSE(CRVTokenReceivedEventArgs::FromObject({std::nullopt}).has_value());
    EXPECT_FALSE(CRVTokenReceivedEventArgs::FromObject({std::string()}).has_value());
    const std::optional<CRVTokenReceivedEventArgs> record =
        CRVTokenReceivedEventArgs::FromObject({std::string("fcm:APA91b-token")});
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Token(), "fcm:APA91b-token");
}

}  // namespace
