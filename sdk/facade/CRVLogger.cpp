/*
 * Puts the SDK's prefix on each message and hands it to the engine log at the matching level.
 */
#include "sdk/facade/CRVLogger.h"

#include <string>

#include "platform/engine/Log.h"

namespace Corvane {

namespace {

/// The line as the SDK writes it.
std::string Line(std::string_view message) {
    // An empty message gives "Corvane | Null or empty message".
    return "Corvane | " + (message.empty() ? std::string("Null or empty message") : std::string(message));
}

}  // namespace

void CRVLogger::Log(std::string_view message, CallerInfo) {
    Debug::Log(Line(message));
}

void CRVLogger::LogWarning(std::string_view message, CallerInfo) {
    Debug::LogWarning(Line(message));
}

void CRVLogger::LogError(std::string_view message, CallerInfo) {
    Debug::LogError(Line(message));
}

void CRVLogger::SimulatorLog(std::string_view message, CallerInfo caller) {
    // The caller is passed on explicitly; the default argument would name this function instead.
    Log(message, caller);
}

void CRVLogger::SimulatorLogWarning(std::string_view message, CallerInfo caller) {
    LogWarning(message, caller);
}

void CRVLogger::SimulatorLogError(std::string_view message, CallerInfo caller) {
    LogError(message, caller);
}

}  // namespace Corvane
