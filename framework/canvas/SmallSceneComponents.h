// Components the scenes and settings carry without behaviour of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

/// Holds the services demo screen's on-screen log list.
class UIState : public MonoBehaviour {
    ORCHARD_TYPE(UIState, "UIState")
public:
    Ref<Component> logScroller;
};

/// Carries an empty creation hook.
class InputSystemWarning : public MonoBehaviour {
    ORCHARD_TYPE(InputSystemWarning, "InputSystemWarning")
protected:
    void Awake() override {}
};

class UMPManager : public MonoBehaviour {
    ORCHARD_TYPE(UMPManager, "UMPManager")
};

class MobileNotificationManager : public MonoBehaviour {
    ORCHARD_TYPE(MobileNotificationManager, "MobileNotificationManager")
};

class MobileNotificationManagerIOS : public MonoBehaviour {
    ORCHARD_TYPE(MobileNotificationManagerIOS, "MobileNotificationManagerIOS")
};

/// An empty plain class.
class baseUI {};

/// One notification's texts and icon names.
struct NotificationContent {
    std::string title;
    std::string text;
    std::string largeIcon;
    std::string smallIcon;
};

/// Notification settings (nothing schedules notifications).
struct MobileNotificationConfig {
    std::vector<float> ListPushTime{9, 20};
    std::vector<NotificationContent> NotificationContents;
};
