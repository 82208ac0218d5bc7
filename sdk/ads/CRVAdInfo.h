// The SDK's own advertisement records. The SDK never hands the mediation SDK's records to the application:
// every advertisement event is reported with these instead, built by a static FromObject from the
// mediation SDK's record of the same kind. All are immutable (set by the constructor, read by everyone)
// and have a text form for logs. Absent parts convert to empty records, never to failures.
//
//   CRVAdInfo info = CRVAdInfo::FromObject(event.adInfo);   // an absent record gives empty fields
//   CRVLogger::Log(info.ToString());
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendor/MediationSdk.h"

namespace Corvane {

class CRVErrorInfo;

/// How one network's part of a request ended.
enum class CRVAdLoadState { Failed = 0, Successful = 1, Unknown = 2 };

/// The name of a load state ("Failed", "Successful", "Unknown"); the empty text for a value outside the
/// enumeration (a record's text form writes such a value as its number).
const char* ToString(CRVAdLoadState state);

/// One network adapter.
class CRVMediatedNetworkInfo {
public:
    CRVMediatedNetworkInfo(std::string name, std::string adapterClassName, std::string adapterVersion,
                           std::string sdkVersion, int initializationStatus);
    /// An absent record gives four empty strings and status -4 (not initialised).
    static CRVMediatedNetworkInfo FromObject(const std::shared_ptr<const MediationNetworkRecord>& networkInfo);

    const std::string& Name() const { return _name; }
    const std::string& AdapterClassName() const { return _adapterClassName; }
    const std::string& AdapterVersion() const { return _adapterVersion; }
    const std::string& SdkVersion() const { return _sdkVersion; }
    int InitializationStatus() const { return _initializationStatus; }
    std::string ToString() const;

private:
    std::string _name, _adapterClassName, _adapterVersion, _sdkVersion;
    int _initializationStatus;
};

/// One network's answer inside a waterfall.
class CRVNetworkResponseInfo {
public:
    CRVNetworkResponseInfo(CRVAdLoadState adLoadState, std::shared_ptr<const CRVMediatedNetworkInfo> mediatedNetwork,
                           std::map<std::string, std::string> credentials, bool isBidding, int64_t latencyMillis,
                           std::shared_ptr<const CRVErrorInfo> error);
    static CRVNetworkResponseInfo FromObject(const MediationNetworkResponseRecord& responseInfo);

    CRVAdLoadState AdLoadState() const { return _adLoadState; }
    /// Never null after FromObject (an absent network converts to an empty one).
    const std::shared_ptr<const CRVMediatedNetworkInfo>& MediatedNetwork() const { return _mediatedNetwork; }
    const std::map<std::string, std::string>& Credentials() const { return _credentials; }
    bool IsBidding() const { return _isBidding; }
    int64_t LatencyMillis() const { return _latencyMillis; }
    /// Null unless the network reported an error.
    const std::shared_ptr<const CRVErrorInfo>& Error() const { return _error; }
    /// The text form; the credentials are never written.
    std::string ToString() const;

private:
    CRVAdLoadState _adLoadState;
    std::shared_ptr<const CRVMediatedNetworkInfo> _mediatedNetwork;
    std::map<std::string, std::string> _credentials;
    bool _isBidding;
    int64_t _latencyMillis;
    std::shared_ptr<const CRVErrorInfo> _error;
};

/// The auction that served or failed a request.
class CRVWaterfallInfo {
public:
    CRVWaterfallInfo(std::string name, std::string testName, std::vector<CRVNetworkResponseInfo> networkResponses,
                     int64_t latencyMillis);
    /// An absent waterfall gives empty names, no responses and latency 0.
    static CRVWaterfallInfo FromObject(const std::shared_ptr<const MediationWaterfallRecord>& waterfallInfo);

    const std::string& Name() const { return _name; }
    const std::string& TestName() const { return _testName; }
    const std::vector<CRVNetworkResponseInfo>& NetworkResponses() const { return _networkResponses; }
    int64_t LatencyMillis() const { return _latencyMillis; }
    std::string ToString() const;

private:
    std::string _name, _testName;
    std::vector<CRVNetworkResponseInfo> _networkResponses;
    int64_t _latencyMillis;
};

/// A failed load or display.
class CRVErrorInfo {
public:
    CRVErrorInfo(int code, std::string message, int mediatedNetworkErrorCode, std::string mediatedNetworkErrorMessage,
                 std::string adLoadFailureInfo, std::shared_ptr<const CRVWaterfallInfo> waterfall,
                 int64_t latencyMillis);
    /// An absent record gives code 0, empty texts and an empty waterfall.
    static CRVErrorInfo FromObject(const std::shared_ptr<const MediationErrorRecord>& errorInfo);

    int Code() const { return _code; }
    const std::string& Message() const { return _message; }
    int MediatedNetworkErrorCode() const { return _mediatedNetworkErrorCode; }
    const std::string& MediatedNetworkErrorMessage() const { return _mediatedNetworkErrorMessage; }
    const std::string& AdLoadFailureInfo() const { return _adLoadFailureInfo; }
    /// Never null after FromObject.
    const std::shared_ptr<const CRVWaterfallInfo>& Waterfall() const { return _waterfall; }
    int64_t LatencyMillis() const { return _latencyMillis; }
    std::string ToString() const;

private:
    int _code;
    std::string _message;
    int _mediatedNetworkErrorCode;
    std::string _mediatedNetworkErrorMessage, _adLoadFailureInfo;
    std::shared_ptr<const CRVWaterfallInfo> _waterfall;
    int64_t _latencyMillis;
};

/// A loaded or shown advertisement.
class CRVAdInfo {
public:
    CRVAdInfo(std::string adUnitIdentifier, std::string networkName, std::string networkPlacement,
              std::string placement, double revenue, std::string revenuePrecision,
              std::shared_ptr<const CRVWaterfallInfo> waterfall, std::string creativeIdentifier, std::string adFormat,
              int64_t latencyMillis, std::string dspName);
    /// An absent record gives empty texts, zero numbers and an empty waterfall.
    static CRVAdInfo FromObject(const std::shared_ptr<const MediationAdRecord>& adInfo);

    const std::string& AdUnitIdentifier() const { return _adUnitIdentifier; }
    const std::string& NetworkName() const { return _networkName; }
    const std::string& NetworkPlacement() const { return _networkPlacement; }
    const std::string& Placement() const { return _placement; }
    double Revenue() const { return _revenue; }
    const std::string& RevenuePrecision() const { return _revenuePrecision; }
    /// Null only when the constructor was given none; FromObject always sets one.
    const std::shared_ptr<const CRVWaterfallInfo>& Waterfall() const { return _waterfall; }
    const std::string& CreativeIdentifier() const { return _creativeIdentifier; }
    const std::string& AdFormat() const { return _adFormat; }
    int64_t LatencyMillis() const { return _latencyMillis; }
    const std::string& DspName() const { return _dspName; }
    std::string ToString() const;

private:
    std::string _adUnitIdentifier, _networkName, _networkPlacement, _placement;
    double _revenue;
    std::string _revenuePrecision;
    std::shared_ptr<const CRVWaterfallInfo> _waterfall;
    std::string _creativeIdentifier, _adFormat;
    int64_t _latencyMillis;
    std::string _dspName;
};

/// What a rewarded advertisement grants.
class CRVReward {
public:
    CRVReward(int amount, std::string label);
    /// An absent reward gives amount 0 and an empty label (not valid).
    static CRVReward FromObject(const std::shared_ptr<const MediationRewardRecord>& reward);

    int Amount() const { return _amount; }
    const std::string& Label() const { return _label; }
    /// A non-empty label and an amount above 0.
    bool IsValid() const;
    std::string ToString() const;

private:
    int _amount;
    std::string _label;
};

}  // namespace Corvane
