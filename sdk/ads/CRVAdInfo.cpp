#include "sdk/ads/CRVAdInfo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace Corvane {

namespace {

/// A double as the logs of the mediation layer write it: the shortest digits that read back as the same
/// value, plain from 0.0001 up to below 1E+15 ("0.0025", "2", "123.5"), else in exponent form
/// ("1E-05", "1.5E+20"); "NaN", "Infinity" and "-Infinity" for the values that are no numbers.
std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "NaN";  // cannot happen with this buffer
    std::string_view text(buffer, static_cast<size_t>(end - buffer));

    // "-1.2345e+02": sign, digits without the point, decimal exponent.
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
            out += digits;
            out.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent) + 1);
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

const char* Bool(bool value) {
    return value ? "True" : "False";
}

/// The state's name, or its number when it is none of the three.
std::string StateText(CRVAdLoadState state) {
    std::string name = ToString(state);
    return name.empty() ? std::to_string(static_cast<int>(state)) : name;
}

CRVAdLoadState MapLoadState(MediationLoadState state) {
    switch (state) {
        case MediationLoadState::AdLoaded: return CRVAdLoadState::Successful;
        case MediationLoadState::FailedToLoad: return CRVAdLoadState::Failed;
        case MediationLoadState::AdLoadNotAttempted: return CRVAdLoadState::Unknown;
    }
    return CRVAdLoadState::Unknown;
}

std::shared_ptr<const CRVWaterfallInfo> ConvertWaterfall(const std::shared_ptr<const MediationWaterfallRecord>& w) {
    return std::make_shared<const CRVWaterfallInfo>(CRVWaterfallInfo::FromObject(w));
}

}  // namespace

const char* ToString(CRVAdLoadState state) {
    switch (state) {
        case CRVAdLoadState::Failed: return "Failed";
        case CRVAdLoadState::Successful: return "Successful";
        case CRVAdLoadState::Unknown: return "Unknown";
    }
    return "";
}

// ---- CRVMediatedNetworkInfo ----

CRVMediatedNetworkInfo::CRVMediatedNetworkInfo(std::string name, std::string adapterClassName,
                                               std::string adapterVersion, std::string sdkVersion,
                                               int initializationStatus)
    : _name(std::move(name)),
      _adapterClassName(std::move(adapterClassName)),
      _adapterVersion(std::move(adapterVersion)),
      _sdkVersion(std::move(sdkVersion)),
      _initializationStatus(initializationStatus) {}

CRVMediatedNetworkInfo CRVMediatedNetworkInfo::FromObject(
    const std::shared_ptr<const MediationNetworkRecord>& networkInfo) {
    if (!networkInfo) return CRVMediatedNetworkInfo({}, {}, {}, {}, -4);
    return CRVMediatedNetworkInfo(networkInfo->name, networkInfo->adapterClassName, networkInfo->adapterVersion,
                                  networkInfo->sdkVersion, networkInfo->initializationStatus);
}

std::string CRVMediatedNetworkInfo::ToString() const {
    return "[CRVMediatedNetworkInfo Name: " + _name + ", AdapterClassName: " + _adapterClassName +
           ", AdapterVersion: " + _adapterVersion + ", SdkVersion: " + _sdkVersion +
           ", InitializationStatus: " + std::to_string(_initializationStatus) + "]";
}

// ---- CRVNetworkResponseInfo ----

CRVNetworkResponseInfo::CRVNetworkResponseInfo(CRVAdLoadState adLoadState,
                                               std::shared_ptr<const CRVMediatedNetworkInfo> mediatedNetwork,
                                               std::map<std::string, std::string> credentials, bool isBidding,
                                               int64_t latencyMillis, std::shared_ptr<const CRVErrorInfo> error)
    : _adLoadState(adLoadState),
      _mediatedNetwork(std::move(mediatedNetwork)),
      _credentials(std::move(credentials)),
      _isBidding(isBidding),
      _latencyMillis(latencyMillis),
      _error(std::move(error)) {}

CRVNetworkResponseInfo CRVNetworkResponseInfo::FromObject(const MediationNetworkResponseRecord& responseInfo) {
    auto network =
        std::make_shared<const CRVMediatedNetworkInfo>(CRVMediatedNetworkInfo::FromObject(responseInfo.mediatedNetwork));
    std::shared_ptr<const CRVErrorInfo> error;
    if (responseInfo.error) error = std::make_shared<const CRVErrorInfo>(CRVErrorInfo::FromObject(responseInfo.error));
    return CRVNetworkResponseInfo(MapLoadState(responseInfo.adLoadState), std::move(network),
                                  responseInfo.credentials.value_or(std::map<std::string, std::string>{}),
                                  responseInfo.isBidding, responseInfo.latencyMillis, std::move(error));
}

std::string CRVNetworkResponseInfo::ToString() const {
    return "[CRVNetworkResponseInfo AdLoadState: " + StateText(_adLoadState) +
           ", MediatedNetwork: " + (_mediatedNetwork ? _mediatedNetwork->ToString() : std::string("null")) +
           ", IsBidding: " + Bool(_isBidding) + ", LatencyMillis: " + std::to_string(_latencyMillis) +
           ", Error: " + (_error ? _error->ToString() : std::string("null")) + "]";
}

// ---- CRVWaterfallInfo ----

CRVWaterfallInfo::CRVWaterfallInfo(std::string name, std::string testName,
                                   std::vector<CRVNetworkResponseInfo> networkResponses, int64_t latencyMillis)
    : _name(std::move(name)),
      _testName(std::move(testName)),
      _networkResponses(std::move(networkResponses)),
      _latencyMillis(latencyMillis) {}

CRVWaterfallInfo CRVWaterfallInfo::FromObject(const std::shared_ptr<const MediationWaterfallRecord>& waterfallInfo) {
    if (!waterfallInfo) return CRVWaterfallInfo({}, {}, {}, 0);
    std::vector<CRVNetworkResponseInfo> responses;
    if (waterfallInfo->networkResponses) {
        responses.reserve(waterfallInfo->networkResponses->size());
        for (const MediationNetworkResponseRecord& response : *waterfallInfo->networkResponses)
            responses.push_back(CRVNetworkResponseInfo::FromObject(response));
    }
    return CRVWaterfallInfo(waterfallInfo->name, waterfallInfo->testName, std::move(responses),
                            waterfallInfo->latencyMillis);
}

std::string CRVWaterfallInfo::ToString() const {
    return "[CRVWaterfallInfo Name: " + _name + ", TestName: " + _testName +
           ", LatencyMillis: " + std::to_string(_latencyMillis) +
           ", NetworkResponses: " + std::to_string(_networkResponses.size()) + " items]";
}

// ---- CRVErrorInfo ----

CRVErrorInfo::CRVErrorInfo(int code, std::string message, int mediatedNetworkErrorCode,
                           std::string mediatedNetworkErrorMessage, std::string adLoadFailureInfo,
                           std::shared_ptr<const CRVWaterfallInfo> waterfall, int64_t latencyMillis)
    : _code(code),
      _message(std::move(message)),
      _mediatedNetworkErrorCode(mediatedNetworkErrorCode),
      _mediatedNetworkErrorMessage(std::move(mediatedNetworkErrorMessage)),
      _adLoadFailureInfo(std::move(adLoadFailureInfo)),
      _waterfall(std::move(waterfall)),
      _latencyMillis(latencyMillis) {}

CRVErrorInfo CRVErrorInfo::FromObject(const std::shared_ptr<const MediationErrorRecord>& errorInfo) {
    if (!errorInfo) return CRVErrorInfo(0, {}, 0, {}, {}, ConvertWaterfall(nullptr), 0);
    return CRVErrorInfo(errorInfo->code, errorInfo->message, errorInfo->mediatedNetworkErrorCode,
                        errorInfo->mediatedNetworkErrorMessage, errorInfo->adLoadFailureInfo,
                        ConvertWaterfall(errorInfo->waterfall), errorInfo->latencyMillis);
}

std::string CRVErrorInfo::ToString() const {
    return "[CRVErrorInfo Code: " + std::to_string(_code) + ", Message: " + _message +
           ", MediatedNetworkErrorCode: " + std::to_string(_mediatedNetworkErrorCode) +
           ", LatencyMillis: " + std::to_string(_latencyMillis) + "]";
}

// ---- CRVAdInfo ----

CRVAdInfo::CRVAdInfo(std::string adUnitIdentifier, std::string networkName, std::string networkPlacement,
                     std::string placement, double revenue, std::string revenuePrecision,
                     std::shared_ptr<const CRVWaterfallInfo> waterfall, std::string creativeIdentifier,
                     std::string adFormat, int64_t latencyMillis, std::string dspName)
    : _adUnitIdentifier(std::move(adUnitIdentifier)),
      _networkName(std::move(networkName)),
      _networkPlacement(std::move(networkPlacement)),
      _placement(std::move(placement)),
      _revenue(revenue),
      _revenuePrecision(std::move(revenuePrecision)),
      _waterfall(std::move(waterfall)),
      _creativeIdentifier(std::move(creativeIdentifier)),
      _adFormat(std::move(adFormat)),
      _latencyMillis(latencyMillis),
      _dspName(std::move(dspName)) {}

CRVAdInfo CRVAdInfo::FromObject(const std::shared_ptr<const MediationAdRecord>& adInfo) {
    if (!adInfo) return CRVAdInfo({}, {}, {}, {}, 0, {}, ConvertWaterfall(nullptr), {}, {}, 0, {});
    return CRVAdInfo(adInfo->adUnitIdentifier, adInfo->networkName, adInfo->networkPlacement, adInfo->placement,
                     adInfo->revenue, adInfo->revenuePrecision, ConvertWaterfall(adInfo->waterfall),
                     adInfo->creativeIdentifier, adInfo->adFormat, adInfo->latencyMillis, adInfo->dspName);
}

std::string CRVAdInfo::ToString() const {
    return "[CRVAdInfo AdUnitIdentifier: " + _adUnitIdentifier + ", NetworkName: " + _networkName +
           ", AdFormat: " + _adFormat + ", Revenue: " + FormatDouble(_revenue) +
           ", LatencyMillis: " + std::to_string(_latencyMillis) + "]";
}

// ---- CRVReward ----

CRVReward::CRVReward(int amount, std::string label) : _amount(amount), _label(std::move(label)) {}

CRVReward CRVReward::FromObject(const std::shared_ptr<const MediationRewardRecord>& reward) {
    if (!reward) return CRVReward(0, {});
    return CRVReward(reward->amount, reward->label);
}

bool CRVReward::IsValid() const {
    return !_label.empty() && _amount > 0;
}

std::string CRVReward::ToString() const {
    return "[CRVReward Amount: " + std::to_string(_amount) + ", Label: " + _label + "]";
}

}  // namespace Corvane
