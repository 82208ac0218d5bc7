/*
 * Reports the operating system's description: an override if one is set, otherwise a default
 * chosen on each call by whether the app runs as the editor.
 */
#include "platform/device/SystemInfo.h"

#include "platform/engine/Application.h"

std::string SystemInfo::operatingSystem() {
    if (_operatingSystem) return *_operatingSystem;
    return std::string(Application::isEditor() ? EditorOperatingSystem : PhoneOperatingSystem);
}

void SystemInfo::SetOperatingSystem(std::string description) {
    _operatingSystem = std::move(description);
}

void SystemInfo::Reset() {
    _operatingSystem.reset();
}
