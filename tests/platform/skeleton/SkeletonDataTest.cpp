// Skeleton data from JSON: the full format read back, each kind of malformed file refused with a line that
// says where, and skeleton files found by name under "Spine/", a missing or damaged one leaving that
// skeleton empty.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/storage/Resources.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace Spine;

// The full-format sample, parsed straight through SkeletonData::FromJson and also used for mixing
// skins. Its values are chosen to show work being done: late is listed before boom although its
// time is later, so the reader has to sort; hat differs from the defaults in offset and colour;
// cap names a slot while default relies on the first one. The duration of 0 for idle is accepted.
// The file-based tests further down go through SkeletonDataAsset instead, which finds the text by
// name, parses it and falls back to an empty skeleton on failure.
constexpr const char* kFull = R"({
  "defaultMix": 0.2,
  "slots": [{"name": "body"}, {"name": "hat", "x": 0.5, "y": -0.25, "color": [1, 0.5, 0, 0.75]}],
  "skins": [{"name": "default", "sprite": "body_plain"},
            {"name": "cap", "slot": "hat", "sprite": "cap_red"}],
  "animations": [
    {"name": "animation", "duration": 0.7,
     "events": [{"name": "late", "time": 0.6, "string": "s"},
                {"name": "boom", "time": 0.5, "int": -3, "float": 0.25}]},
    {"name": "idle", "duration": 0}
  ]
})";

TEST(SkeletonDataTest, ReadsSlotsSkinsAnimationsAndEvents) {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(kFull), error);
    // The parser returns null on failure and puts the reason in error, so the message is printed
    // if this stops the test.
    ASSERT_TRUE(data) << error;
    EXPECT_FLOAT_EQ(data->defaultMix(), 0.2f);

    ASSERT_EQ(data->slots().size(), 2u);
    // Slots keep the order of the file, and that position is the index used by skins and
    // timelines; a name that is not found gives -1.
    EXPECT_EQ(data->slots()[1].name, "hat");
    EXPECT_EQ(data->slots()[1].offset, Vector2(0.5f, -0.25f));
    EXPECT_FLOAT_EQ(data->slots()[1].color.g, 0.5f);
    EXPECT_FLOAT_EQ(data->slots()[1].color.a, 0.75f);
    EXPECT_EQ(data->FindSlotIndex("hat"), 1);
    EXPECT_EQ(data->FindSlotIndex("tail"), -1);

    ASSERT_NE(data->defaultSkin(), nullptr);
    // An attachment is looked up by slot index and attachment name and yields a pointer to the
    // sprite name, or null when the skin has no such entry. The pointer must be tested before it
    // is read.
    ASSERT_NE(data->defaultSkin()->GetAttachment(0, "body"), nullptr);
    EXPECT_EQ(*data->defaultSkin()->GetAttachment(0, "body"), "body_plain");
    const Skin* cap = data->FindSkin("cap");
    ASSERT_NE(cap, nullptr);
    // A skin answers for its own entries alone; falling back to the default skin is left to the
    // skeleton, so body is null here.
    EXPECT_EQ(cap->GetAttachment(0, "body"), nullptr);
    EXPECT_EQ(*cap->GetAttachment(1, "hat"), "cap_red");

    auto animation = data->FindAnimation("animation");
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->duration, 0.7f);
    // The file lists 0.6 before 0.5, so finding boom first proves the sort. Its index must be
    // checked before the events are read.
    ASSERT_EQ(animation->events.size(), 2u);  // sorted by time
    EXPECT_EQ(animation->events[0].name, "boom");
    EXPECT_EQ(animation->events[0].intValue, -3);
    EXPECT_FLOAT_EQ(animation->events[0].floatValue, 0.25f);
    EXPECT_EQ(animation->events[1].stringValue, "s");
    EXPECT_EQ(data->FindAnimation("run"), nullptr);
    EXPECT_FALSE(data->empty());
}

// Covers the longer forms: slots that name their setup attachment, skins with several entries for
// one slot, and animations that key a slot over time. Values left out of the text are as much the
// subject as those given.
TEST(SkeletonDataTest, ReadsAttachmentEntriesAndKeyedTimelines) {
    auto data = DataFrom(R"({
      "slots": [{"name": "body"}, {"name": "fuse", "attachment": "fuse_off"}, {"name": "glow", "attachment": null}],
      "skins": [{"name": "default", "sprite": "body_plain",
                 "attachments": [{"slot": "fuse", "sprite": "fuse_dark"},
                                 {"slot": "fuse", "name": "spark", "sprite": "fuse_spark"},
                                 {"slot": "glow", "name": "flash", "sprite": "flash"}]}],
      "animations": [{"name": "fly", "duration": 1, "timelines": [
        {"slot": "fuse", "attachment": [{"time": 0, "name": "spark"}, {"time": 0.5}],
         "offset": [{"time": 0, "y": 0.25}], "scale": [{"time": 0.5, "x": 2}],
         "color": [{"time": 1, "color": [0, 0, 0, 1]}]}]}]
    })");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->slots()[0].attachmentName, "body");  // the slot's own name when not given
    EXPECT_EQ(data->slots()[1].attachmentName, "fuse_off");
    // An explicit null differs from leaving the field out: the slot starts with nothing shown
    // instead of using its own name.
    EXPECT_EQ(data->slots()[2].attachmentName, "");
    const Skin* skin = data->defaultSkin();
    // The short form and the entries without a name key the slot's setup attachment.
    EXPECT_EQ(*skin->GetAttachment(0, "body"), "body_plain");
    // This entry gives no name, so it is stored under the slot's setup attachment fuse_off, not
    // under the slot name fuse.
    EXPECT_EQ(*skin->GetAttachment(1, "fuse_off"), "fuse_dark");
    EXPECT_EQ(*skin->GetAttachment(1, "spark"), "fuse_spark");
    // Entries are kept per slot, so flash exists in slot 2 and is not found through slot 1.
    EXPECT_EQ(skin->GetAttachment(1, "flash"), nullptr);
    EXPECT_EQ(*skin->GetAttachment(2, "flash"), "flash");

    const Animation& fly = *data->FindAnimation("fly");
    ASSERT_EQ(fly.timelines.size(), 1u);
    // Timelines are found by slot index, not by their position in the list: fuse is slot 1
    // although its timeline comes first. A slot without a timeline gives null.
    const SlotTimeline* fuse = fly.FindTimeline(1);
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fly.FindTimeline(0), nullptr);
    ASSERT_EQ(fuse->attachments.size(), 2u);
    EXPECT_EQ(fuse->attachments[0].name, "spark");
    EXPECT_EQ(fuse->attachments[1].name, "");  // no name: nothing shows
    // An offset axis left out is 0, so giving y alone yields (0, 0.25).
    EXPECT_EQ(fuse->offsets[0].value, Vector2(0, 0.25f));
    EXPECT_EQ(fuse->scales[0].value, Vector2(2, 1));  // a scale not given is 1
    EXPECT_EQ(fuse->colors[0].value, Color(0, 0, 0, 1));
}

TEST(SkeletonDataTest, AMinimalFileHasOneSlotAndNoMix) {
    // The bomb's file: one skin, one animation, nothing else.
    auto data = DataFrom(R"({"skins": [{"name": "default", "sprite": "bomb"}],
                             "animations": [{"name": "animation", "duration": 0.7}]})");
    ASSERT_NE(data, nullptr);
    // With no slots in the file a single slot named main is supplied. The skin lands there, and
    // many malformed cases below refer to main without declaring it.
    ASSERT_EQ(data->slots().size(), 1u);
    EXPECT_EQ(data->slots()[0].name, "main");
    // A missing defaultMix means 0, not an error.
    EXPECT_EQ(data->defaultMix(), 0.0f);
    EXPECT_GE(data->FindAnimation("animation")->duration, 0.66f);
}

// AddSkin copies entries keyed by slot and attachment name, so an entry with the same key is
// overwritten while the others accumulate.
TEST(SkeletonDataTest, MixingSkinsLetsTheLaterOneWinItsSlots) {
    auto data = DataFrom(kFull);
    ASSERT_NE(data, nullptr);
    Skin mixed("cap");
    mixed.AddSkin(*data->defaultSkin());
    mixed.AddSkin(*data->FindSkin("cap"));
    // A skin can be built by hand without skeleton data; the attachment name hat has to match the
    // key the parser used for slot 1, or it would be added next to the old entry.
    Skin other("red");
    other.SetAttachment(1, "hat", "cap_blue");
    mixed.AddSkin(other);
    EXPECT_EQ(*mixed.GetAttachment(0, "body"), "body_plain");
    EXPECT_EQ(*mixed.GetAttachment(1, "hat"), "cap_blue");
    // Slot 1 received cap_red and then cap_blue under the same key, so with body the total is two
    // entries, not three.
    EXPECT_EQ(mixed.attachments().size(), 2u);
}

// One refused input. The text is valid JSON with the wrong shape or values, so that Json::parse
// succeeds and the refusal comes from the skeleton reader.
struct MalformedCase {
    // Shown when a case fails and turned into the test's name, so it must stay unique after spaces
    // become underscores.
    const char* what;
    const char* json;
    const char* where;  // part of the error message naming the place
};

// Prints the short description instead of the raw pointers; it must share a namespace with
// MalformedCase for GoogleTest to find it.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.what;
}

class MalformedDataTest : public ::testing::TestWithParam<MalformedCase> {};

// A refusal has two halves: no data is returned, and the message contains the path of the
// offending value.
TEST_P(MalformedDataTest, IsRefusedNamingThePlace) {
    std::string error;
    EXPECT_FALSE(SkeletonData::FromJson(Json::parse(GetParam().json), error));
    // A substring search, so the wording around the path may change without breaking the cases.
    // The full message is printed on a mismatch.
    EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
}

// Paths count from zero and point at the value to blame: for a repeated name or a key out of order
// that is the second one, so times 0.5 then 0.25 give offset[1]. Numbers are checked against the
// type that stores them: 3000000000 exceeds a 32-bit int, and 1e300 is a valid double but too
// large for a float. Event and key times must lie between 0 and the duration, so 1.25 fails in an
// animation of 1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDataTest,
    ::testing::Values(
        MalformedCase{"root not an object", R"([1, 2])", "(root)"},
        MalformedCase{"skins not a list", R"({"skins": {"name": "a"}})", "skins"},
        MalformedCase{"skin without sprite", R"({"skins": [{"name": "a"}]})", "skins[0].sprite"},
        MalformedCase{"skin sprite not text", R"({"skins": [{"name": "a", "sprite": 3}]})",
                      "skins[0].sprite"},
        MalformedCase{"skin repeated",
                      R"({"skins": [{"name": "a", "sprite": "x"}, {"name": "a", "sprite": "y"}]})",
                      "skins[1].name"},
        MalformedCase{"skin in an unknown slot",
                      R"({"skins": [{"name": "a", "sprite": "x", "slot": "hat"}]})", "skins[0].slot"},
        MalformedCase{"slot without name", R"({"slots": [{"x": 1}]})", "slots[0].name"},
        MalformedCase{"slot colour out of range", R"({"slots": [{"name": "s", "color": [2, 0, 0, 1]}]})",
                      "slots[0].color[0]"},
        MalformedCase{"slot colour too short", R"({"slots": [{"name": "s", "color": [1, 1]}]})",
                      "slots[0].color"},
        MalformedCase{"animation without duration", R"({"animations": [{"name": "a"}]})",
                      "animations[0].duration"},
        MalformedCase{"negative duration", R"({"animations": [{"name": "a", "duration": -1}]})",
                      "animations[0].duration"},
        MalformedCase{"huge duration", R"({"animations": [{"name": "a", "duration": 1e300}]})",
                      "animations[0].duration"},
        MalformedCase{"duration as text", R"({"animations": [{"name": "a", "duration": "1"}]})",
                      "animations[0].duration"},
        MalformedCase{"animation repeated",
                      R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
                      "animations[1].name"},
        MalformedCase{
            "event after the end",
            R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 1.5}]}]})",
            "animations[0].events[0].time"},
        MalformedCase{"event without time",
                      R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e"}]}]})",
                      "animations[0].events[0].time"},
        MalformedCase{"event int out of range",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "events": [{"name": "e", "time": 0, "int": 3000000000}]}]})",
                      "animations[0].events[0].int"},
        MalformedCase{"event int not whole",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "events": [{"name": "e", "time": 0, "int": 1.5}]}]})",
                      "animations[0].events[0].int"},
        MalformedCase{"default mix negative", R"({"defaultMix": -0.1})", "defaultMix"},
        MalformedCase{"slot attachment a number", R"({"slots": [{"name": "s", "attachment": 2}]})",
                      "slots[0].attachment"},
        MalformedCase{"skin entry without sprite",
                      R"({"skins": [{"name": "a", "attachments": [{"slot": "main", "name": "x"}]}]})",
                      "skins[0].attachments[0].sprite"},
        MalformedCase{"skin entry without slot",
                      R"({"skins": [{"name": "a", "attachments": [{"sprite": "x"}]}]})",
                      "skins[0].attachments[0].slot"},
        MalformedCase{"skin entry in an unknown slot",
                      R"({"skins": [{"name": "a", "attachments": [{"slot": "tail", "sprite": "x"}]}]})",
                      "skins[0].attachments[0].slot"},
        MalformedCase{
            "skin entry with an empty name",
            R"({"skins": [{"name": "a", "attachments": [{"slot": "main", "name": "", "sprite": "x"}]}]})",
            "skins[0].attachments[0].name"},
        MalformedCase{"skin entries not a list", R"({"skins": [{"name": "a", "attachments": {}}]})",
                      "skins[0].attachments"},
        MalformedCase{"timelines not a list",
                      R"({"animations": [{"name": "a", "duration": 1, "timelines": {}}]})",
                      "animations[0].timelines"},
        MalformedCase{"timeline without slot",
                      R"({"animations": [{"name": "a", "duration": 1, "timelines": [{"offset": []}]}]})",
                      "animations[0].timelines[0].slot"},
        MalformedCase{"timeline of an unknown slot",
                      R"({"animations": [{"name": "a", "duration": 1, "timelines": [{"slot": "tail"}]}]})",
                      "animations[0].timelines[0].slot"},
        MalformedCase{"timeline slot repeated",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main"}, {"slot": "main"}]}]})",
                      "animations[0].timelines[1].slot"},
        MalformedCase{"key without time",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "offset": [{"x": 1}]}]}]})",
                      "animations[0].timelines[0].offset[0].time"},
        MalformedCase{"key at a negative time",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "scale": [{"time": -0.5}]}]}]})",
                      "animations[0].timelines[0].scale[0].time"},
        MalformedCase{"key after the end",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "attachment": [{"time": 1.25, "name": "x"}]}]}]})",
                      "animations[0].timelines[0].attachment[0].time"},
        MalformedCase{"keys out of order",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "offset": [{"time": 0.5}, {"time": 0.25}]}]}]})",
                      "animations[0].timelines[0].offset[1].time"},
        MalformedCase{"key not an object",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "offset": [0.5]}]}]})",
                      "animations[0].timelines[0].offset[0]"},
        MalformedCase{"keys not a list",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "color": {"time": 0}}]}]})",
                      "animations[0].timelines[0].color"},
        MalformedCase{"offset as text",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "offset": [{"time": 0, "x": "1"}]}]}]})",
                      "animations[0].timelines[0].offset[0].x"},
        MalformedCase{"huge scale",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "scale": [{"time": 0, "y": 1e300}]}]}]})",
                      "animations[0].timelines[0].scale[0].y"},
        MalformedCase{"attachment key name a number",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "attachment": [{"time": 0, "name": 4}]}]}]})",
                      "animations[0].timelines[0].attachment[0].name"},
        MalformedCase{"colour key without colour",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "color": [{"time": 0}]}]}]})",
                      "animations[0].timelines[0].color[0].color"},
        MalformedCase{"colour key out of range",
                      R"({"animations": [{"name": "a", "duration": 1,
                          "timelines": [{"slot": "main", "color": [{"time": 0, "color": [1, 1, -1, 1]}]}]}]})",
                      "animations[0].timelines[0].color[0].color[2]"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "skin
        // without sprite" becomes skin_without_sprite.
        std::string name = info.param.what;
        // The cast inside the loop matters because isalnum is undefined for a negative char, which
        // a character outside ASCII can be.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

/// The assets folder points at a fresh temporary folder with a "Spine" folder in it.
class SkeletonAssetTest : public ::testing::Test {
protected:
    // Gives each test its own folder, so files written by one test cannot be read by another, even
    // when tests run in parallel processes.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-skeleton-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and pattern holds the real path afterwards. On failure the assertion leaves
        // SetUp with _root still empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        fs::create_directories(_root / "Spine");
        Resources::SetRoot(_root);
        // Assets are cached by name across tests; without this, a "bomb" or "broken" read earlier
        // would be returned instead of the new file.
        SkeletonDataAsset::Clear();
    }
    // The cache and the root are reset before the folder is deleted, so nothing later resolves
    // names against a path that is gone.
    void TearDown() override {
        SkeletonDataAsset::Clear();
        Resources::SetRoot({});
        // The overload taking an error code does not throw, so a failed cleanup cannot turn into a
        // test failure.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // The stream is a temporary, closed and flushed at the end of the statement, so the file is
    // complete when the caller goes on to read it. Writing the same name again replaces the old
    // text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Spine" / (name + ".json")) << text;
    }
    fs::path _root;
    // Captures messages for the whole life of the fixture, so tests can count what loading
    // reports.
    LogCapture log;
};

TEST_F(SkeletonAssetTest, AFileIsReadByNameOnceAndShared) {
    Write("bomb", R"({"skins": [{"name": "default", "sprite": "bomb"}],
                      "animations": [{"name": "animation", "duration": 0.7}]})");
    auto asset = SkeletonDataAsset::Find("bomb");
    ASSERT_NE(asset, nullptr);
    // Find hands out the asset without reading its file; the first GetSkeletonData does that.
    EXPECT_FALSE(asset->loaded());
    SkeletonDataPtr data = asset->GetSkeletonData();
    EXPECT_EQ(data->name(), "bomb");
    EXPECT_NE(data->FindAnimation("animation"), nullptr);
    // The same name gives the same asset object, so its users share one parsed copy.
    EXPECT_EQ(SkeletonDataAsset::Find("bomb"), asset);
    // Read once: a change on disk does not reach the asset already read.
    Write("bomb", "{}");
    // The file now holds an empty object, yet the same data pointer comes back, which shows that
    // the file was not read again.
    EXPECT_EQ(asset->GetSkeletonData(), data);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Three ways to fail with one outcome: valid JSON that the reader refuses, text that is not JSON,
// and no file.
TEST_F(SkeletonAssetTest, AMissingOrDamagedFileLogsAndLeavesTheSkeletonEmpty) {
    // The skin here is well formed and only the animation lacks its duration, so the skins check
    // below shows that a refused file is dropped whole, not kept in part.
    Write("broken", R"({"skins": [{"name": "default", "sprite": "x"}], "animations": [{"name": "a"}]})");
    Write("garbled", R"({"skins": [)");
    for (const char* name : {"broken", "garbled", "absent"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the count below cannot be met by a message from the
        // previous name.
        log.Clear();
        // Find returns an asset even for a name without a file, and GetSkeletonData returns empty
        // data instead of null, so neither result needs a null check here.
        SkeletonDataPtr data = SkeletonDataAsset::Find(name)->GetSkeletonData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->empty());
        EXPECT_TRUE(data->skins().empty());
        EXPECT_EQ(data->FindAnimation("a"), nullptr);
        EXPECT_GE(log.Count(LogLevel::Error, std::string("the skeleton '") + name + "' stays empty"), 1);
        // The skeleton built from it is empty and safe to use.
        Skeleton skeleton(data);
        EXPECT_FALSE(skeleton.SetSkin("default"));
        // Any slots an empty skeleton may have must show no sprite; the loop also passes when
        // there are none.
        for (const Slot& slot : skeleton.slots())
            EXPECT_TRUE(slot.spriteName.empty());
    }
}

// The log line joins two parts, the resource path without its extension and the place found by the
// reader, so the author of a file can go straight to the bad value.
TEST_F(SkeletonAssetTest, TheLogOfAMalformedFileNamesTheFileAndThePlace) {
    Write("broken", R"({"animations": [{"name": "a", "duration": -2}]})");
    SkeletonDataAsset::Find("broken")->GetSkeletonData();
    // The bracket is left open on purpose: the message goes on after the path, and matching stops
    // there.
    EXPECT_EQ(log.Count(LogLevel::Error, "'Spine/broken' is malformed (animations[0].duration"), 1);
}

TEST_F(SkeletonAssetTest, BadNamesAndRegisteredDataNeedNoFile) {
    // An empty name is the case where Find itself returns null, so callers passing names from data
    // must check for it; other names that cannot be loaded still give an asset with empty data.
    EXPECT_EQ(SkeletonDataAsset::Find(""), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "needs a name"), 1);
    // A name that leaves the assets folder is refused by the lookup and the skeleton stays empty.
    EXPECT_TRUE(SkeletonDataAsset::Find("../outside")->GetSkeletonData()->empty());

    auto made = SkeletonDataAsset::RegisterJson(
        "made", Json::parse(R"({"animations": [{"name": "a", "duration": 1}]})"));
    // Registered JSON is parsed up front, so the asset counts as loaded at once and Find returns
    // it by name without touching the folder, where no such file exists.
    EXPECT_TRUE(made->loaded());
    EXPECT_EQ(SkeletonDataAsset::Find("made"), made);
    EXPECT_NE(made->GetSkeletonData()->FindAnimation("a"), nullptr);
    // Registering malformed JSON still returns an asset; it ends like a damaged file, with empty
    // data and one error in the log.
    auto bad = SkeletonDataAsset::RegisterJson("bad", Json::parse(R"({"slots": 3})"));
    EXPECT_TRUE(bad->GetSkeletonData()->empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "the skeleton 'bad' stays empty"), 1);
}

}  // namespace
