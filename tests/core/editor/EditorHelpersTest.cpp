/*
 * Covers the small helpers around the editor code, each in its own group of tests: text encoding,
 * typed access to boxed parameters, member and type queries, the table of generated file paths,
 * the selectable string marker and the addressable manager. Most of them are pure functions tested
 * without the engine; the type registry and the manager component use the engine fixture. Where
 * many inputs follow one rule, the cases sit in a table and a loop or a parameterised test walks
 * it.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "core/editor/AddressableManager.h"
#include "core/editor/DictionaryExtensions.h"
#include "core/editor/Encoding.h"
#include "core/editor/FilePathConfig.h"
#include "core/editor/InspectorHelper.h"
#include "core/editor/ReflectionWrapper.h"
#include "core/editor/SelectableString/SelectableString.h"
#include "core/enums/ItemResourceType.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Loomkit::Assistants::Helper;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

// ---- Encoding ------------------------------------------------------------------------------------------

struct RoundTrip {
    // Doubles as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string text;
    std::vector<uint8_t> bytes;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes. It
// must stay in the same namespace as RoundTrip to be found.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class EncodingRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(EncodingRoundTripTest, TextToLittleEndianUnitsAndBack) {
    const Encoding::Result encoded = Encoding::GetBytes(GetParam().text);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    EXPECT_EQ(encoded.bytes, GetParam().bytes);
    // Decodes the bytes just produced, so text that changes in either direction is caught.
    const Encoding::Text decoded = Encoding::GetString(encoded.bytes);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.text, GetParam().text);
}

// The text is UTF-8 and the bytes are UTF-16 with the low byte first. U+1F34A lies past U+FFFF and
// needs two units: less 0x10000 it is 0xF34A, whose upper ten bits give 0xD83C and lower ten
// 0xDF4A, stored as 3C D8 4A DF. The text with a NUL passes its length, as the string would
// otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodingRoundTripTest,
    ::testing::Values(RoundTrip{"Empty", "", {}}, RoundTrip{"Ascii", "Ab", {'A', 0, 'b', 0}},
                      RoundTrip{"TwoByteForm", "\xC3\xA9", {0xE9, 0x00}},                 // é
                      RoundTrip{"ThreeByteForm", "\xE1\xBB\x87", {0xC7, 0x1E}},           // ệ (Vietnamese)
                      RoundTrip{"LastOfTheBasicPlane", "\xEF\xBF\xBF", {0xFF, 0xFF}},     // U+FFFF
                      RoundTrip{"BeyondTheBasicPlane", "\xF0\x9F\x8D\x8A", {0x3C, 0xD8, 0x4A, 0xDF}},  // 🍊
                      RoundTrip{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0xFF, 0xDB, 0xFF, 0xDF}},     // U+10FFFF
                      RoundTrip{"NulInside", std::string("a\0b", 3), {'a', 0, 0, 0, 'b', 0}}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(EncodingTest, InvalidInputIsAClearErrorWithNoPartialResult) {
    // The position in a message is the byte where the bad character starts. In "CutShort" that is
    // byte 2, after "ab", and not the end of the text. The error texts are fragments, so the
    // wording around them may change.
    const struct {
        const char* name;
        std::string utf8;
        const char* error;
    } texts[] = {
        {"StrayContinuation", "a\x80", "byte 1: a continuation byte"},
        {"CutShort", "ab\xE1\xBB", "byte 2: a character cut short"},
        {"Overlong", "\xE0\x80\xAF", "overlong"},
        {"OverlongTwoByte", "\xC0\xAF", "never starts a character"},
        {"EncodedSurrogate", "\xED\xA0\x80", "surrogate"},
        {"PastTheLastCodePoint", "\xF4\x90\x80\x80", "past U+10FFFF"},
    };
    for (const auto& t : texts) {
        const Encoding::Result r = Encoding::GetBytes(t.utf8);
        EXPECT_FALSE(r.ok) << t.name;
        // A valid beginning, such as the "a" before the stray byte, must not be handed back
        // either.
        EXPECT_TRUE(r.bytes.empty()) << t.name;
        EXPECT_NE(r.error.find(t.error), std::string::npos) << t.name << ": " << r.error;
    }
    // The same rules for decoding: positions count bytes and not units, so a high surrogate in the
    // second unit is reported at byte 2.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } units[] = {
        {"OddCount", {'a', 0, 'b'}, "odd number of bytes (3)"},
        {"LoneHigh", {0x3C, 0xD8, 'a', 0}, "unpaired high surrogate at byte 0"},
        {"HighAtTheEnd", {'a', 0, 0x3C, 0xD8}, "unpaired high surrogate at byte 2"},
        {"LoneLow", {0x4A, 0xDF}, "unpaired low surrogate"},
    };
    for (const auto& u : units) {
        const Encoding::Text t = Encoding::GetString(u.bytes);
        EXPECT_FALSE(t.ok) << u.name;
        EXPECT_TRUE(t.text.empty()) << u.name;
        EXPECT_NE(t.error.find(u.error), std::string::npos) << u.name << ": " << t.error;
    }
}

// ---- DictionaryExtensions --------------------------------------------------------------------------------

TEST(DictionaryExtensionsTest, ReadsUnboxTheExactTypeAndWritesReplace) {
    // The type of each literal decides how the value is boxed: 3 is an int, 0.5f a float, and the
    // large number needs int64_t because it doesn't fit in 32 bits.
    BoxedParams d{{"level", 3}, {"big", int64_t{5000000000}}, {"ratio", 0.5f}, {"mode", "classic"},
                  {"on", true},  {"kind", ItemResourceType::Coin}};
    EXPECT_EQ(DictionaryExtensions::Get<int>(d, "level"), 3);
    EXPECT_EQ(DictionaryExtensions::Get<int64_t>(d, "big"), 5000000000);
    EXPECT_EQ(DictionaryExtensions::Get<float>(d, "ratio"), 0.5f);
    EXPECT_EQ(DictionaryExtensions::Get<std::string>(d, "mode"), "classic");
    EXPECT_TRUE(DictionaryExtensions::Get<bool>(d, "on"));
    EXPECT_EQ(DictionaryExtensions::Get<ItemResourceType>(d, "kind"), ItemResourceType::Coin);
    EXPECT_EQ(DictionaryExtensions::Get<ItemResourceType>(d, "level"), static_cast<ItemResourceType>(3))
        << "an enumeration also reads from an int";

    DictionaryExtensions::Set(d, "level", 4);
    DictionaryExtensions::Set(d, "extra", std::string("x"));
    EXPECT_EQ(DictionaryExtensions::Get<int>(d, "level"), 4);
    // Six entries at the start, one replaced and one added, make seven.
    EXPECT_EQ(d.size(), 7u) << "a write replaces the key's value in place";
    // A new key goes to the end, so the order of the entries is the order of insertion.
    EXPECT_EQ(d.back().first, "extra");
}

TEST(DictionaryExtensionsTest, AMissingKeyAndAnotherTypeThrowTheirErrors) {
    const BoxedParams d{{"level", 3}, {"ratio", 0.5f}};
    // The same call is caught here as out_of_range and below as KeyNotFoundException, so callers
    // may catch either type.
    EXPECT_THROW(DictionaryExtensions::Get<int>(d, "gone"), std::out_of_range);
    try {
        // The check above already proves that this throws; the block is only there to read the
        // message, which must name the key.
        DictionaryExtensions::Get<int>(d, "gone");
    } catch (const KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("'gone'"), std::string::npos);
    }
    // Widening isn't done on a read: the caller has to ask for exactly the type that was stored,
    // even when the value would fit. Enumerations read from an int are the exception.
    EXPECT_THROW(DictionaryExtensions::Get<int64_t>(d, "level"), std::bad_cast) << "an int is not a long";
    EXPECT_THROW(DictionaryExtensions::Get<double>(d, "ratio"), std::bad_cast) << "a float is not a double";
    EXPECT_THROW(DictionaryExtensions::Get<std::string>(d, "level"), InvalidCastException);
    try {
        DictionaryExtensions::Get<bool>(d, "ratio");
    } catch (const InvalidCastException& e) {
        // The message gives both the key and the type actually stored, which is what a caller
        // needs to correct the request.
        EXPECT_NE(std::string(e.what()).find("'ratio' (a float)"), std::string::npos) << e.what();
    }
}

// ---- ReflectionWrapper -----------------------------------------------------------------------------------

struct SampleRow {
    int id = 0;
    std::string name;
    std::vector<float> weights;
};
// Creates the member table that the field queries read. The order given here is the order they
// report, so "name" has index 1.
ORCHARD_JSON_RECORD(SampleRow, id, name, weights)

struct Plain {
    // Has no member table, so its fields can't be listed and the result is empty, not an error.
    int x = 0;
};
struct Base {
    // The virtual destructor makes Base polymorphic, which is what sets it apart from the plain
    // structs in the value type checks.
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ReflectionWrapperTest, RecordsListTheirMembersAndTraitsAnswerAtCompileTime) {
    EXPECT_EQ(ReflectionWrapper::GetFields<SampleRow>(), (std::vector<std::string>{"id", "name", "weights"}));
    EXPECT_EQ(ReflectionWrapper::GetField<SampleRow>("name"), (ReflectionWrapper::FieldInfo{"name", 1}));
    // An unknown field gives an empty optional and doesn't throw.
    EXPECT_EQ(ReflectionWrapper::GetField<SampleRow>("nope"), std::nullopt);
    EXPECT_TRUE(ReflectionWrapper::GetFields<Plain>().empty()) << "no table holds a plain struct's members";
    EXPECT_TRUE(ReflectionWrapper::GetFields<int>().empty());
    const std::vector<std::string> kinds = ReflectionWrapper::GetMembers<ItemResourceType>();
    EXPECT_FALSE(kinds.empty());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "Coin"), kinds.end());

    // These are checked while compiling, so a wrong answer stops the build and doesn't show up as
    // a failed test.
    static_assert(ReflectionWrapper::IsClass<SampleRow>() && !ReflectionWrapper::IsClass<int>());
    static_assert(ReflectionWrapper::IsEnum<ItemResourceType>() && !ReflectionWrapper::IsEnum<int>());
    // Numbers, enumerations and plain records count as value types; a polymorphic struct and a
    // pointer don't.
    static_assert(ReflectionWrapper::IsValueType<int>() && ReflectionWrapper::IsValueType<SampleRow>() &&
                  ReflectionWrapper::IsValueType<ItemResourceType>() && !ReflectionWrapper::IsValueType<Base>() &&
                  !ReflectionWrapper::IsValueType<int*>());
    // The target type comes first: a Base can take a Derived but not the other way round, and a
    // type can take itself.
    static_assert(ReflectionWrapper::IsAssignableFrom<Base, Derived>() &&
                  !ReflectionWrapper::IsAssignableFrom<Derived, Base>() &&
                  ReflectionWrapper::IsAssignableFrom<Plain, Plain>());
}

class ReflectionByNameTest : public EngineTest {};

TEST_F(ReflectionByNameTest, RegisteredComponentsAreClassesAndNothingElseIsKnown) {
    // The factory returns null because only the registered name matters here; no component is
    // created by this test.
    TypeRegistry::Register("Test.Reflection.Probe", [](GameObject&) -> Component* { return nullptr; });
    EXPECT_TRUE(ReflectionWrapper::IsClass("Test.Reflection.Probe"));
    EXPECT_FALSE(ReflectionWrapper::IsClass("Test.Reflection.Unknown"));
    // The same enumeration is recognised when given as a template argument, but a name in a string
    // is looked up only among registered components.
    EXPECT_FALSE(ReflectionWrapper::IsEnum("ItemResourceType"));
    EXPECT_EQ(ReflectionWrapper::GetBaseType("Test.Reflection.Probe"), std::nullopt);
}

// ---- the path table, the markers and the place-holders ---------------------------------------------------

TEST(FilePathConfigTest, EveryPathStartsAtTheRootWithItsKindsExtension) {
    // Each row gives the path with the folder it must start with and the extension it must end
    // with.
    const struct {
        std::string path;
        const char* folder;
        const char* extension;
    } paths[] = {
        {FilePathConfig::AudioManagerPath(), "/Audio/", ".cpp"},
        {FilePathConfig::AudioNamePath(), "/Audio/", ".h"},
        {FilePathConfig::AudioTablePath(), "/Audio/", ".json"},
        {FilePathConfig::AudioAssetPath(), "/Audio/", ".json"},
        {FilePathConfig::PoolingManagerPath(), "/Pooling/", ".cpp"},
        {FilePathConfig::PoolKeyPath(), "/Pooling/", ".h"},
        {FilePathConfig::PoolingTablePath(), "/Pooling/", ".json"},
        {FilePathConfig::PoolAssetPath(), "/Pooling/", ".json"},
        {FilePathConfig::CanvasPrefManagerPath(), "/Canvas/", ".cpp"},
        {FilePathConfig::UINamePath(), "/Canvas/", ".h"},
        {FilePathConfig::CanvasPrefTablePath(), "/Canvas/", ".json"},
        {FilePathConfig::CanvasPrefAssetsPath(), "/Canvas/", ".json"},
        {FilePathConfig::GameDataPath(), "/GameData/", ".cpp"},
        {FilePathConfig::DataKeyPath(), "/GameData/Scripts/", ".h"},
        {FilePathConfig::GameDataControlPath(), "/GameData/Scripts/", ".h"},
        {FilePathConfig::SpineAnimationNamesPath(), "/SpineAnimation/", ".h"},
        {FilePathConfig::SpineNameSettingsPath(), "/SpineAnimation/", ".json"},
    };
    EXPECT_EQ(FilePathConfig::FilePathRoot(), "");
    for (const auto& p : paths) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(p.path.rfind(p.folder, 0), 0u) << p.path;
        // Cuts off as many characters from the end as the extension has: for "/Pooling/ePoolKey.h"
        // that is 19 - 2 = 17, which leaves ".h".
        EXPECT_EQ(p.path.substr(p.path.size() - std::string(p.extension).size()), p.extension) << p.path;
    }
    // The table checks only the two ends, so two full paths are compared to pin the file names as
    // well.
    EXPECT_EQ(FilePathConfig::PoolKeyPath(), "/Pooling/ePoolKey.h");
    EXPECT_EQ(FilePathConfig::DataKeyPath(), "/GameData/Scripts/eData.h");
}

TEST(SelectableStringTest, TheThreeFormsKeepWhatTheyAreGiven) {
    using Loomkit::Assistants::Helper::SelectableString::Scripts::SelectableString;
    // The vector type is written out so that the intended constructor is chosen; a bare list in
    // braces could leave the choice unclear.
    const SelectableString byOptions(std::vector<std::string>{"idle", "jump"});
    EXPECT_EQ(byOptions.options, (std::vector<std::string>{"idle", "jump"}));
    EXPECT_TRUE(byOptions.optionTypes.empty());
    const SelectableString byTypes(std::vector<std::type_index>{typeid(int), typeid(SampleRow)});
    EXPECT_TRUE(byTypes.options.empty());
    ASSERT_EQ(byTypes.optionTypes.size(), 2u);
    EXPECT_EQ(byTypes.optionTypes[1], std::type_index(typeid(SampleRow)));
    // With both given, neither list replaces the other.
    const SelectableString both(std::vector<std::type_index>{typeid(float)}, std::vector<std::string>{"a"});
    EXPECT_EQ(both.options.size(), 1u);
    EXPECT_EQ(both.optionTypes.size(), 1u);
}

class AddressableManagerTest : public EngineTest {};

TEST_F(AddressableManagerTest, OneInstanceAndADuplicateRemoved) {
    using Loomkit::Assistants::Addressable::AddressableManager;
    // Both components exist before the frame runs, and the one added first must remain the
    // instance.
    auto* first = GameObject::Create("Addressables")->AddComponent<AddressableManager>();
    auto* second = GameObject::Create("Addressables2")->AddComponent<AddressableManager>();
    Engine::Frame();
    EXPECT_EQ(AddressableManager::Instance(), first);
    EXPECT_TRUE(first);
    (void)second;
    // Only the duplicate component goes; its object must still be there, since Find has to return
    // it for this check to work.
    EXPECT_EQ(GameObject::Find("Addressables2")->GetComponent<AddressableManager>(), nullptr);
}

}  // namespace
