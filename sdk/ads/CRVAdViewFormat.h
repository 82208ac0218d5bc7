// What the banner and MREC managers have in common: a unit placed at one of nine positions, shown, hidden
// and destroyed through the mediation SDK, and its events reported to the holder's callbacks. Neither
// format retries or reloads: the mediation SDK refreshes a placed advertisement by itself.
//
//   CRVAdViewFormat _format{kBannerTraits};
//   _format.Create(unit, colour, int(position));
//
// Main thread only; the manager hands the mediation SDK's events over before calling HandleEvent.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/facade/CRVDelegate.h"

namespace Corvane {

/// One placed format as its manager sees it.
struct CRVAdViewFormatTraits {
    const char* tag;            ///< "[Banner] - "
    const char* createdLine;    ///< the create line, with {0} unit, {1} position, {2} colour
    bool loadFailedNamesError;  ///< the load-failed line carries the error's message (MREC)
    int defaultPosition;        ///< where an out-of-range position places the unit
    void (*create)(const std::string&, MediationAdPosition);
    void (*setBackgroundColor)(const std::string&, float, float, float, float);  ///< null: logged only
    void (*show)(const std::string&);
    void (*hide)(const std::string&);
    void (*destroy)(const std::string&);
    const char* (*positionName)(int);
    CRVAdInfoCallback CRVDelegate::*loaded;
    CRVAdLoadFailedCallback CRVDelegate::*loadFailed;
    CRVAdInfoCallback CRVDelegate::*clicked;
    CRVAdInfoCallback CRVDelegate::*revenuePaid;
    CRVAdInfoCallback CRVDelegate::*expanded;
    CRVAdInfoCallback CRVDelegate::*collapsed;
};

class CRVAdViewFormat {
public:
    explicit CRVAdViewFormat(const CRVAdViewFormatTraits& traits) : _traits(traits) {}

    /// Set once the manager has subscribed; cleared when it is detached.
    bool isInitialized = false;

    /// Places the unit at `position` (0 to 8) with its background colour (applied where the format has one).
    void Create(const std::string& adUnitId, const Color& backgroundColor, int position);
    void Show(const std::string& adUnitId);
    void Hide(const std::string& adUnitId);
    void Destroy(const std::string& adUnitId);
    /// Reports one of the format's events (main thread).
    void HandleEvent(const MediationAdEvent& event);

private:
    bool Admit(const std::string& adUnitId, const char* verb, const char* uninitialisedLine) const;

    const CRVAdViewFormatTraits& _traits;
};

}  // namespace Corvane
