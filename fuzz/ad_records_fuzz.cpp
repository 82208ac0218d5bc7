// The advertisement records the services SDK builds from the mediation SDK's events: the event's records
// are made from the input bytes (any part absent, long response lists, nested errors, odd texts and
// numbers), converted as the format managers convert them, and every text form taken. Nothing may crash,
// a waterfall keeps its responses in order, no credential reaches a text form, and revenue is written so
// that it reads back as the same number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdInfo.h"

using namespace Corvane;

namespace {

/// Credentials are the only texts holding this byte; no text form may show one.
constexpr char kCredentialMark = '\x01';

/// Takes the input a piece at a time; past its end every read gives zeros (absent parts, empty texts).
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    /// How many more network responses this input may make.
    size_t responseBudget = 20000;

    uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    template <class T>
    T Raw() {
        T value{};
        unsigned char buffer[sizeof(T)] = {};
        for (unsigned char& b : buffer) b = Byte();
        std::memcpy(&value, buffer, sizeof(T));
        return value;
    }
    /// A text of up to 255 bytes, as they come (NUL, broken UTF-8, braces), without the credential mark.
    std::string Text() {
        const size_t length = Byte();
        std::string s;
        for (size_t i = 0; i < length && _at < _size; ++i) {
            const char c = static_cast<char>(Byte());
            if (c != kCredentialMark) s.push_back(c);
        }
        return s;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

std::shared_ptr<const MediationErrorRecord> MakeError(Bytes& in, int depth);

std::shared_ptr<const MediationNetworkRecord> MakeNetwork(Bytes& in) {
    if (!in.Flag()) return nullptr;
    MediationNetworkRecord n;
    n.name = in.Text();
    n.adapterClassName = in.Text();
    n.adapterVersion = in.Text();
    n.sdkVersion = in.Text();
    n.initializationStatus = in.Raw<int>();
    return std::make_shared<const MediationNetworkRecord>(n);
}

std::shared_ptr<const MediationWaterfallRecord> MakeWaterfall(Bytes& in, int depth) {
    if (!in.Flag()) return nullptr;
    MediationWaterfallRecord w;
    w.name = in.Text();
    w.testName = in.Text();
    w.latencyMillis = in.Raw<int64_t>();
    if (in.Flag()) {
        // Up to a few thousand responses in one list (a long list costs little once the input has run
        // out), and no more than the budget allows in one event, nested lists included.
        size_t count = static_cast<size_t>(in.Byte()) * (in.Flag() ? 16 : 1);
        count = std::min(count, in.responseBudget);
        in.responseBudget -= count;
        std::vector<MediationNetworkResponseRecord> responses(count);
        for (MediationNetworkResponseRecord& r : responses) {
            r.adLoadState = static_cast<MediationLoadState>(in.Byte() % 5);  // 3 and 4 lie outside the states
            r.mediatedNetwork = MakeNetwork(in);
            if (in.Flag()) {
                std::map<std::string, std::string> credentials;
                const int entries = in.Byte() % 4;
                for (int i = 0; i < entries; ++i)
                    credentials[std::string(1, kCredentialMark) + in.Text()] = std::string(1, kCredentialMark) + in.Text();
                r.credentials = std::move(credentials);
            }
            r.isBidding = in.Flag();
            r.latencyMillis = in.Raw<int64_t>();
            if (depth > 0 && in.Flag()) r.error = MakeError(in, depth - 1);
        }
        w.networkResponses = std::move(responses);
    }
    return std::make_shared<const MediationWaterfallRecord>(w);
}

std::shared_ptr<const MediationErrorRecord> MakeError(Bytes& in, int depth) {
    if (!in.Flag()) return nullptr;
    MediationErrorRecord e;
    e.code = in.Raw<int>();
    e.message = in.Text();
    e.mediatedNetworkErrorCode = in.Raw<int>();
    e.mediatedNetworkErrorMessage = in.Text();
    e.adLoadFailureInfo = in.Text();
    e.waterfall = MakeWaterfall(in, depth);
    e.latencyMillis = in.Raw<int64_t>();
    return std::make_shared<const MediationErrorRecord>(e);
}

std::shared_ptr<const MediationAdRecord> MakeAd(Bytes& in, int depth) {
    if (!in.Flag()) return nullptr;
    MediationAdRecord a;
    a.adUnitIdentifier = in.Text();
    a.adFormat = in.Text();
    a.networkName = in.Text();
    a.networkPlacement = in.Text();
    a.placement = in.Text();
    a.creativeIdentifier = in.Text();
    a.revenue = in.Raw<double>();
    a.revenuePrecision = in.Text();
    a.waterfall = MakeWaterfall(in, depth);
    a.latencyMillis = in.Raw<int64_t>();
    a.dspName = in.Text();
    return std::make_shared<const MediationAdRecord>(a);
}

std::shared_ptr<const MediationRewardRecord> MakeReward(Bytes& in) {
    if (!in.Flag()) return nullptr;
    MediationRewardRecord r;
    r.label = in.Text();
    r.amount = in.Raw<int>();
    return std::make_shared<const MediationRewardRecord>(r);
}

void Check(const std::string& text) {
    if (text.find(kCredentialMark) != std::string::npos) std::abort();
}

void CheckWaterfall(const CRVWaterfallInfo& waterfall, const MediationWaterfallRecord* from);

void CheckError(const CRVErrorInfo& error, const MediationErrorRecord* from) {
    Check(error.ToString());
    if (!error.Waterfall()) std::abort();
    CheckWaterfall(*error.Waterfall(), from ? from->waterfall.get() : nullptr);
}

void CheckWaterfall(const CRVWaterfallInfo& waterfall, const MediationWaterfallRecord* from) {
    const std::string text = waterfall.ToString();
    Check(text);
    const size_t expected = from && from->networkResponses ? from->networkResponses->size() : 0;
    if (waterfall.NetworkResponses().size() != expected) std::abort();
    if (text.find(", NetworkResponses: " + std::to_string(expected) + " items]") == std::string::npos) std::abort();
    for (size_t i = 0; i < expected; ++i) {
        const CRVNetworkResponseInfo& response = waterfall.NetworkResponses()[i];
        const MediationNetworkResponseRecord& source = (*from->networkResponses)[i];
        Check(response.ToString());
        if (!response.MediatedNetwork()) std::abort();
        Check(response.MediatedNetwork()->ToString());
        // The same response, in the same place: its network and latency are carried over.
        if (response.LatencyMillis() != source.latencyMillis) std::abort();
        if (source.mediatedNetwork ? response.MediatedNetwork()->Name() != source.mediatedNetwork->name
                                   : response.MediatedNetwork()->InitializationStatus() != -4)
            std::abort();
        const CRVAdLoadState state = response.AdLoadState();
        const CRVAdLoadState want = source.adLoadState == MediationLoadState::AdLoaded       ? CRVAdLoadState::Successful
                                    : source.adLoadState == MediationLoadState::FailedToLoad ? CRVAdLoadState::Failed
                                                                                             : CRVAdLoadState::Unknown;
        if (state != want) std::abort();
        if (response.Credentials().size() != (source.credentials ? source.credentials->size() : 0)) std::abort();
        if ((response.Error() != nullptr) != (source.error != nullptr)) std::abort();
        if (response.Error()) CheckError(*response.Error(), source.error.get());
    }
}

/// Revenue is written so that it reads back as the same double.
void CheckRevenue(double revenue) {
    const CRVAdInfo info("", "", "", "", revenue, "", nullptr, "", "", 0, "");
    const std::string text = info.ToString();
    const std::string before = "Revenue: ", after = ", LatencyMillis: 0]";
    const size_t start = text.find(before);
    const size_t end = text.rfind(after);
    if (start == std::string::npos || end == std::string::npos) std::abort();
    const std::string number = text.substr(start + before.size(), end - start - before.size());
    char* stop = nullptr;
    const double back = std::strtod(number.c_str(), &stop);
    if (*stop != '\0') std::abort();
    if (std::isnan(revenue) ? !std::isnan(back)
                            : (back != revenue || std::signbit(back) != std::signbit(revenue)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    // One event of the simulator: which records it carries depends on its kind, and a malformed answer
    // may leave any of them out.
    MediationAdEvent event;
    event.kind = static_cast<MediationAdEventKind>(in.Byte() % 10);
    event.adUnitId = in.Text();
    const int depth = in.Byte() % 4;
    event.adInfo = MakeAd(in, depth);
    event.error = MakeError(in, depth);
    event.reward = MakeReward(in);

    const CRVAdInfo info = CRVAdInfo::FromObject(event.adInfo);
    Check(info.ToString());
    if (!info.Waterfall()) std::abort();
    CheckWaterfall(*info.Waterfall(), event.adInfo ? event.adInfo->waterfall.get() : nullptr);
    CheckRevenue(info.Revenue());

    CheckError(CRVErrorInfo::FromObject(event.error), event.error.get());

    const CRVReward reward = CRVReward::FromObject(event.reward);
    Check(reward.ToString());
    if (reward.IsValid() != (event.reward && !event.reward->label.empty() && event.reward->amount > 0)) std::abort();
    return 0;
}
