// The SDK's advertisement records: converted from the mediation SDK's records with absent parts turned
// into empty records, load states mapped, rewards checked, and text forms that never write credentials.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdInfo.h"

namespace {

using namespace Corvane;

// Builds mediation records by hand, converts them through the FromObject functions and compares
// the getters and whole text forms of the result. The helpers below assemble one served
// advertisement with a three-part waterfall, which the conversion test and the credentials test
// share. Other tests leave parts out, since FromObject replaces most missing parts by empty
// records while the constructors keep a null as it is. Table-driven cases cover load states,
// rewards and the way revenue is written. Exact texts are compared, so a change to a ToString
// format has to be matched here.
const std::string kEmptyWaterfall = "[CRVWaterfallInfo Name: , TestName: , LatencyMillis: 0, NetworkResponses: 0 items]";
// A missing network converts to empty texts but to the status -4, not 0, so this number is part of
// what the conversion promises.
const std::string kEmptyNetwork =
    "[CRVMediatedNetworkInfo Name: , AdapterClassName: , AdapterVersion: , SdkVersion: , InitializationStatus: -4]";

// The adapter class name is derived from the name, so "Alpha" gives "com.sim.AlphaAdapter", which
// the expected texts below spell out.
std::shared_ptr<const MediationNetworkRecord> Network(const std::string& name, int status) {
    MediationNetworkRecord n;
    n.name = name;
    n.adapterClassName = "com.sim." + name + "Adapter";
    n.adapterVersion = "1.2.3";
    n.sdkVersion = "9.8";
    n.initializationStatus = status;
    return std::make_shared<const MediationNetworkRecord>(n);
}

// Leaves error, credentials and bidding at their defaults; callers add these to the returned
// record where a case needs them.
MediationNetworkResponseRecord Response(MediationLoadState state, const std::string& network) {
    MediationNetworkResponseRecord r;
    r.adLoadState = state;
    r.mediatedNetwork = Network(network, 1);
    r.latencyMillis = 40;
    return r;
}

/// A waterfall the way a served request reports it: one network loaded, one failed, one never asked.
std::shared_ptr<const MediationWaterfallRecord> ServedWaterfall() {
    MediationWaterfallRecord w;
    w.name = "Default Waterfall";
    w.testName = "Control";
    w.latencyMillis = 1000;
    std::vector<MediationNetworkResponseRecord> responses;
    // The order of the three responses matters, since the tests read them by index: Alpha 0, Beta
    // 1, Gamma 2.
    responses.push_back(Response(MediationLoadState::FailedToLoad, "Alpha"));
    MediationErrorRecord alphaError;
    alphaError.code = 204;
    alphaError.message = "No Fill";
    alphaError.mediatedNetworkErrorCode = 3;
    alphaError.latencyMillis = 40;
    // back() means the response pushed last, so the error must be attached before Beta is added.
    // This error has no waterfall of its own, which the conversion test relies on.
    responses.back().error = std::make_shared<const MediationErrorRecord>(alphaError);
    responses.push_back(Response(MediationLoadState::AdLoaded, "Beta"));
    // The credentials test searches for exactly this key and value, so changing them here means
    // changing them there too.
    responses.back().credentials = std::map<std::string, std::string>{{"placement_id", "beta-credential-42"}};
    responses.back().isBidding = true;
    responses.push_back(Response(MediationLoadState::AdLoadNotAttempted, "Gamma"));
    // Moved in only once all three responses are complete; the local list must not be used
    // afterwards.
    w.networkResponses = std::move(responses);
    return std::make_shared<const MediationWaterfallRecord>(w);
}

// Wraps the served waterfall in an advertisement won by Beta, the one network whose response is
// marked as loaded. Nearly every text differs from the others, so a getter that returned the wrong
// field would fail.
std::shared_ptr<const MediationAdRecord> ServedAd() {
    MediationAdRecord a;
    a.adUnitIdentifier = "inter-unit";
    a.adFormat = "INTER";
    a.networkName = "Beta";
    a.networkPlacement = "beta-placement";
    a.placement = "level_end";
    a.creativeIdentifier = "creative-7";
    a.revenue = 0.0025;
    a.revenuePrecision = "exact";
    a.waterfall = ServedWaterfall();
    a.latencyMillis = 1000;
    a.dspName = "dsp";
    return std::make_shared<const MediationAdRecord>(a);
}

TEST(CRVAdInfoTest, AServedAdvertisementConvertsEveryPartWithTheWaterfallInOrder) {
    const CRVAdInfo info = CRVAdInfo::FromObject(ServedAd());
    EXPECT_EQ(info.AdUnitIdentifier(), "inter-unit");
    EXPECT_EQ(info.NetworkName(), "Beta");
    EXPECT_EQ(info.NetworkPlacement(), "beta-placement");
    EXPECT_EQ(info.Placement(), "level_end");
    // Compared exactly, because the revenue is handed through without arithmetic and must come out
    // as the same double.
    EXPECT_EQ(info.Revenue(), 0.0025);
    EXPECT_EQ(info.RevenuePrecision(), "exact");
    EXPECT_EQ(info.CreativeIdentifier(), "creative-7");
    EXPECT_EQ(info.AdFormat(), "INTER");
    EXPECT_EQ(info.LatencyMillis(), 1000);
    EXPECT_EQ(info.DspName(), "dsp");
    // The text holds five chosen fields and leaves out the others, among them both placements, the
    // creative and the waterfall.
    EXPECT_EQ(info.ToString(),
              "[CRVAdInfo AdUnitIdentifier: inter-unit, NetworkName: Beta, AdFormat: INTER, Revenue: 0.0025, "
              "LatencyMillis: 1000]");

    // Stops the test on a null, as the next line binds a reference through the pointer.
    ASSERT_NE(info.Waterfall(), nullptr);
    const CRVWaterfallInfo& waterfall = *info.Waterfall();
    EXPECT_EQ(waterfall.ToString(),
              "[CRVWaterfallInfo Name: Default Waterfall, TestName: Control, LatencyMillis: 1000, NetworkResponses: 3 "
              "items]");
    ASSERT_EQ(waterfall.NetworkResponses().size(), 3u);
    // Checks the order through the converted networks, so it fails both on a reordered list and on
    // a response paired with the wrong network.
    const std::vector<std::string> names = {waterfall.NetworkResponses()[0].MediatedNetwork()->Name(),
                                            waterfall.NetworkResponses()[1].MediatedNetwork()->Name(),
                                            waterfall.NetworkResponses()[2].MediatedNetwork()->Name()};
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    const CRVNetworkResponseInfo& alpha = waterfall.NetworkResponses()[0];
    ASSERT_NE(alpha.Error(), nullptr);
    // The network and the error are written in full inside the response, while the error's own
    // waterfall does not appear in the text.
    EXPECT_EQ(alpha.ToString(),
              "[CRVNetworkResponseInfo AdLoadState: Failed, MediatedNetwork: [CRVMediatedNetworkInfo Name: Alpha, "
              "AdapterClassName: com.sim.AlphaAdapter, AdapterVersion: 1.2.3, SdkVersion: 9.8, InitializationStatus: "
              "1], IsBidding: False, LatencyMillis: 40, Error: [CRVErrorInfo Code: 204, Message: No Fill, "
              "MediatedNetworkErrorCode: 3, LatencyMillis: 40]]");
    // The error was built without a waterfall, yet the converted one can be followed without a
    // null check.
    EXPECT_EQ(alpha.Error()->Waterfall()->ToString(), kEmptyWaterfall);

    const CRVNetworkResponseInfo& beta = waterfall.NetworkResponses()[1];
    EXPECT_EQ(beta.AdLoadState(), CRVAdLoadState::Successful);
    EXPECT_TRUE(beta.IsBidding());
    // Unlike a missing waterfall or network, a missing error stays null: here null means that the
    // load did not fail, which an empty error record could not tell.
    EXPECT_EQ(beta.Error(), nullptr);
    // The getter does hand out the credentials; only the text forms leave them out.
    EXPECT_EQ(beta.Credentials(), (std::map<std::string, std::string>{{"placement_id", "beta-credential-42"}}));
}

// Every part the mediation SDK may leave out, and what the converted record holds instead.
TEST(CRVAdInfoTest, AbsentPartsConvertToEmptyRecords) {
    // The conversion sits in a function so that it runs in the loop below, where the trace names
    // the case if it fails.
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> texts;  // the text forms of what the conversion gave
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no advertisement record",
         [] {
             // A null advertisement still gives a record whose waterfall is present, so the
             // chained Waterfall() call is valid.
             CRVAdInfo info = CRVAdInfo::FromObject(nullptr);
             return std::vector<std::string>{info.ToString(), info.Waterfall()->ToString(), info.Placement(),
                                             info.NetworkPlacement(), info.RevenuePrecision(),
                                             info.CreativeIdentifier(), info.DspName()};
         },
         {"[CRVAdInfo AdUnitIdentifier: , NetworkName: , AdFormat: , Revenue: 0, LatencyMillis: 0]", kEmptyWaterfall,
          "", "", "", "", ""}},
        {"an advertisement without a waterfall",
         [] {
             MediationAdRecord a;
             // Only the unit is set, which shows that one missing part does not empty the rest of
             // the record.
             a.adUnitIdentifier = "banner-unit";
             CRVAdInfo info = CRVAdInfo::FromObject(std::make_shared<const MediationAdRecord>(a));
             return std::vector<std::string>{info.AdUnitIdentifier(), info.Waterfall()->ToString()};
         },
         {"banner-unit", kEmptyWaterfall}},
        {"no error record",
         [] {
             CRVErrorInfo error = CRVErrorInfo::FromObject(nullptr);
             return std::vector<std::string>{error.ToString(), error.Waterfall()->ToString(),
                                             error.MediatedNetworkErrorMessage(), error.AdLoadFailureInfo()};
         },
         {"[CRVErrorInfo Code: 0, Message: , MediatedNetworkErrorCode: 0, LatencyMillis: 0]", kEmptyWaterfall, "",
          ""}},
        {"a load failure without a waterfall",
         [] {
             MediationErrorRecord e;
             e.code = 204;
             e.message = "No Fill";
             e.adLoadFailureInfo = "all networks passed";
             e.latencyMillis = 1000;
             CRVErrorInfo error = CRVErrorInfo::FromObject(std::make_shared<const MediationErrorRecord>(e));
             return std::vector<std::string>{error.ToString(), error.AdLoadFailureInfo(),
                                             error.Waterfall()->ToString()};
         },
         {"[CRVErrorInfo Code: 204, Message: No Fill, MediatedNetworkErrorCode: 0, LatencyMillis: 1000]",
          "all networks passed", kEmptyWaterfall}},
        {"a waterfall without a response list",
         [] {
             MediationWaterfallRecord w;
             // No response list is set at all, and the converted record reports 0 items, so
             // callers can loop over it without a check.
             w.name = "Default Waterfall";
             w.latencyMillis = 12;
             return std::vector<std::string>{
                 CRVWaterfallInfo::FromObject(std::make_shared<const MediationWaterfallRecord>(w)).ToString()};
         },
         {"[CRVWaterfallInfo Name: Default Waterfall, TestName: , LatencyMillis: 12, NetworkResponses: 0 items]"}},
        {"no network record",
         [] { return std::vector<std::string>{CRVMediatedNetworkInfo::FromObject(nullptr).ToString()}; },
         {kEmptyNetwork}},
        {"a response without a network, credentials or error",
         [] {
             MediationNetworkResponseRecord r;
             r.adLoadState = MediationLoadState::AdLoaded;
             r.latencyMillis = 7;
             CRVNetworkResponseInfo response = CRVNetworkResponseInfo::FromObject(r);
             // Missing credentials become an empty map, hence the expected size "0", while the
             // missing error is written as null.
             return std::vector<std::string>{response.ToString(), std::to_string(response.Credentials().size())};
         },
         {"[CRVNetworkResponseInfo AdLoadState: Successful, MediatedNetwork: " + kEmptyNetwork +
              ", IsBidding: False, LatencyMillis: 7, Error: null]",
          "0"}},
        {"a response whose error carries no waterfall",
         [] {
             MediationNetworkResponseRecord r;
             r.adLoadState = MediationLoadState::FailedToLoad;
             // The error record is present but has only default values, so the converted error
             // must not be null, in contrast to the case above with no error.
             r.error = std::make_shared<const MediationErrorRecord>();
             CRVNetworkResponseInfo response = CRVNetworkResponseInfo::FromObject(r);
             return std::vector<std::string>{response.Error()->ToString(), response.Error()->Waterfall()->ToString()};
         },
         {"[CRVErrorInfo Code: 0, Message: , MediatedNetworkErrorCode: 0, LatencyMillis: 0]", kEmptyWaterfall}},
        {"no reward record",
         [] {
             // An empty reward has amount 0 and no label, so it fails both conditions of IsValid.
             CRVReward reward = CRVReward::FromObject(nullptr);
             return std::vector<std::string>{reward.ToString(), reward.IsValid() ? "valid" : "not valid"};
         },
         {"[CRVReward Amount: 0, Label: ]", "not valid"}},
    };
    for (const Case& c : cases) {
        // The cases share one assertion, so the name in the trace is what tells them apart in a
        // failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texts(), c.expected);
    }
}

// One incoming state with the state, number and word expected for it. The number is kept apart
// from the enumerator so that reordering the enumeration fails the test.
struct LoadStateCase {
    const char* name;
    MediationLoadState from;
    CRVAdLoadState to;
    int value;
    const char* text;
};

class CRVAdLoadStateTest : public ::testing::TestWithParam<LoadStateCase> {};

TEST_P(CRVAdLoadStateTest, MapsTheMediationStateToTheRecordsState) {
    const LoadStateCase& c = GetParam();
    MediationNetworkResponseRecord r;
    r.adLoadState = c.from;
    const CRVNetworkResponseInfo response = CRVNetworkResponseInfo::FromObject(r);
    EXPECT_EQ(response.AdLoadState(), c.to);
    EXPECT_EQ(static_cast<int>(response.AdLoadState()), c.value);
    // rfind with position 0 can match only at the start, so this is a prefix test. The comma after
    // the word makes it match the whole word and not just its beginning.
    EXPECT_EQ(response.ToString().rfind(std::string("[CRVNetworkResponseInfo AdLoadState: ") + c.text + ",", 0), 0u)
        << response.ToString();
}

// A state with no counterpart falls back to Unknown: both AdLoadNotAttempted and the undeclared
// value 9 give 2. Each name becomes part of a test name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    States, CRVAdLoadStateTest,
    ::testing::Values(
        LoadStateCase{"Loaded", MediationLoadState::AdLoaded, CRVAdLoadState::Successful, 1, "Successful"},
        LoadStateCase{"FailedToLoad", MediationLoadState::FailedToLoad, CRVAdLoadState::Failed, 0, "Failed"},
        LoadStateCase{"NotAttempted", MediationLoadState::AdLoadNotAttempted, CRVAdLoadState::Unknown, 2, "Unknown"},
        LoadStateCase{"OutOfRange", static_cast<MediationLoadState>(9), CRVAdLoadState::Unknown, 2, "Unknown"}),
    [](const ::testing::TestParamInfo<LoadStateCase>& info) { return std::string(info.param.name); });

TEST(CRVAdInfoTest, AStateOutsideTheEnumerationIsWrittenAsItsNumber) {
    // Goes through the constructor, since FromObject would turn an undeclared state into Unknown.
    // The constructor keeps the 7, and ToString writes the digits as it has no word for them.
    const CRVNetworkResponseInfo response(static_cast<CRVAdLoadState>(7), nullptr, {}, false, 0, nullptr);
    EXPECT_EQ(response.ToString(),
              "[CRVNetworkResponseInfo AdLoadState: 7, MediatedNetwork: null, IsBidding: False, LatencyMillis: 0, "
              "Error: null]");
}

TEST(CRVAdInfoTest, ARewardIsValidOnlyWithALabelAndAPositiveAmount) {
    struct Case {
        int amount;
        const char* label;
        bool valid;
    };
    // Each condition fails alone at least once: {0, "coin"} and {-5, "coin"} for the amount, {10,
    // ""} for the label. The last case fails both.
    const Case cases[] = {{1, "coin", true},    {250, "gem", true},  {0, "coin", false},
                          {-5, "coin", false}, {10, "", false},     {0, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " '" + c.label + "'");
        // The rule is checked on a reward built directly and again on a converted one, so the two
        // ways cannot drift apart.
        EXPECT_EQ(CRVReward(c.amount, c.label).IsValid(), c.valid);
        MediationRewardRecord r;
        r.amount = c.amount;
        r.label = c.label;
        const CRVReward converted = CRVReward::FromObject(std::make_shared<const MediationRewardRecord>(r));
        EXPECT_EQ(converted.IsValid(), c.valid);
        // An invalid reward keeps its values: -5 is still written as -5 and is not cut to 0.
        EXPECT_EQ(converted.ToString(), "[CRVReward Amount: " + std::to_string(c.amount) + ", Label: " + c.label + "]");
    }
}

TEST(CRVAdInfoTest, NoTextFormWritesANetworksCredentials) {
    const CRVAdInfo info = CRVAdInfo::FromObject(ServedAd());
    // Collects the text of each level, because the advertisement's text does not include its
    // waterfall, nor the waterfall's text its responses.
    std::vector<std::string> texts = {info.ToString(), info.Waterfall()->ToString()};
    for (const CRVNetworkResponseInfo& response : info.Waterfall()->NetworkResponses())
        texts.push_back(response.ToString());
    MediationErrorRecord e;
    // A second way to the same credentials, through the waterfall that a load failure carries.
    e.waterfall = ServedWaterfall();
    const CRVErrorInfo error = CRVErrorInfo::FromObject(std::make_shared<const MediationErrorRecord>(e));
    texts.push_back(error.ToString());
    texts.push_back(error.Waterfall()->ToString());

    // Makes sure that the converted record really holds the value; otherwise the searches below
    // would pass with nothing to find.
    ASSERT_EQ(info.Waterfall()->NetworkResponses()[1].Credentials().at("placement_id"), "beta-credential-42");
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("beta-credential-42"), std::string::npos) << text;
        // The key must stay out of the texts as well as the value.
        EXPECT_EQ(text.find("placement_id"), std::string::npos) << text;
    }
}

TEST(CRVAdInfoTest, TheConstructorKeepsAMissingWaterfallMissing) {
    const CRVAdInfo info("unit", "net", "net-placement", "shop", 1.5, "estimated", nullptr, "creative", "REWARDED",
                         250, "dsp");
    // The counterpart to the FromObject cases: code that builds a record with a null waterfall has
    // to check for null when reading it.
    EXPECT_EQ(info.Waterfall(), nullptr);
    EXPECT_EQ(info.ToString(),
              "[CRVAdInfo AdUnitIdentifier: unit, NetworkName: net, AdFormat: REWARDED, Revenue: 1.5, LatencyMillis: "
              "250]");
    // The same holds for a response, whose missing network is written as null here rather than as
    // an empty network record.
    const CRVNetworkResponseInfo response(CRVAdLoadState::Failed, nullptr, {}, true, 3, nullptr);
    EXPECT_EQ(response.ToString(),
              "[CRVNetworkResponseInfo AdLoadState: Failed, MediatedNetwork: null, IsBidding: True, LatencyMillis: 3, "
              "Error: null]");
}

// Revenue is written as the logs of the mediation layer write a double: the shortest digits that read
// back as the same value, plain from 0.0001 to below 1E+15, else in exponent form.
TEST(CRVAdInfoTest, RevenueIsWrittenInItsShortestForm) {
    struct Case {
        double revenue;
        const char* text;
    };
    // The values sit on both sides of each limit: 0.0001 stays plain and 0.00001 becomes "1E-05",
    // 123456789012345 stays plain and 1e15 becomes "1E+15". The exponent has a sign and at least
    // two digits. The sum 0.1 + 0.2 needs 17 digits to read back unchanged, the smallest denormal
    // only one, and negative zero keeps its sign.
    const Case cases[] = {
        {0.0025, "0.0025"},
        {2, "2"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {-0.5, "-0.5"},
        {1000000, "1000000"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000012345, "1.2345E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        // The expected text names the case, because NaN and the two zeros would be hard to tell
        // apart by value.
        SCOPED_TRACE(c.text);
        // Only the revenue changes from case to case, so the rest of the expected text can stay
        // fixed around it.
        const CRVAdInfo info("u", "n", "", "", c.revenue, "", nullptr, "", "INTER", 0, "");
        EXPECT_EQ(info.ToString(),
                  std::string("[CRVAdInfo AdUnitIdentifier: u, NetworkName: n, AdFormat: INTER, Revenue: ") + c.text +
                      ", LatencyMillis: 0]");
    }
}

}  // namespace
