#include "platform/engine/Boxed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/CommaDecimalLocale.h"

namespace {

enum class Fruit { Cherry = 0, Grape = 3 };
enum class Unnamed : int64_t { A = 7 };

}  // namespace

ORCHARD_ENUM_NAMES(Fruit, {Fruit::Cherry, "Cherry"}, {Fruit::Grape, "Grape"});

namespace {

/// Runs the test body under a comma-decimal locale (the C++ one always; the C one when installed).
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override { _locale.emplace(); }
    void TearDown() override { _locale.reset(); }

private:
    std::optional<CommaDecimalLocale> _locale;
};

struct TextCase {
    const char* name;
    Boxed value;
    Boxed::Kind kind;
    std::string text;
    std::string json;
};

class BoxedTextTest : public GermanLocale, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BoxedTextTest, EachKindHasOneLocaleIndependentTextAndJsonForm) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.value.GetKind(), c.kind);
    EXPECT_EQ(c.value.Text(), c.text);
    EXPECT_EQ(c.value.Json(), c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoxedTextTest,
    ::testing::Values(
        TextCase{"Missing", Boxed(), Boxed::Kind::Missing, "", "null"},
        TextCase{"NullText", Boxed(static_cast<const char*>(nullptr)), Boxed::Kind::Missing, "", "null"},
        TextCase{"Text", Boxed("say \"hi\"\n"), Boxed::Kind::Text, "say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
        TextCase{"True", Boxed(true), Boxed::Kind::Bool, "True", "true"},
        TextCase{"False", Boxed(false), Boxed::Kind::Bool, "False", "false"},
        TextCase{"Int32", Boxed(-1234567), Boxed::Kind::Int32, "-1234567", "-1234567"},
        TextCase{"Int64", Boxed(int64_t{9000000000}), Boxed::Kind::Int64, "9000000000", "9000000000"},
        TextCase{"Unsigned32", Boxed(uint32_t{4000000000u}), Boxed::Kind::Int64, "4000000000", "4000000000"},
        TextCase{"Float", Boxed(0.01f), Boxed::Kind::Float, "0.01", "0.01"},
        TextCase{"WidenedFloat", Boxed(static_cast<double>(0.01f)), Boxed::Kind::Double,
                 "0.009999999776482582", "0.009999999776482582"},
        TextCase{"Double", Boxed(1234.5), Boxed::Kind::Double, "1234.5", "1234.5"},
        TextCase{"NotANumber", Boxed(0.0 / 0.0), Boxed::Kind::Double, "NaN", "\"NaN\""},
        TextCase{"Infinity", Boxed(-1.0f / 0.0f), Boxed::Kind::Float, "-Infinity", "\"-Infinity\""},
        TextCase{"NamedEnum", Boxed(Fruit::Grape), Boxed::Kind::Enum, "Grape", "\"Grape\""},
        TextCase{"EnumWithoutName", Boxed(static_cast<Fruit>(9)), Boxed::Kind::Enum, "9", "\"9\""},
        TextCase{"EnumWithoutTable", Boxed(Unnamed::A), Boxed::Kind::Enum, "7", "\"7\""},
        TextCase{"EmptyOptional", Boxed(std::optional<int>()), Boxed::Kind::Missing, "", "null"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(BoxedTest, NumbersWidenAndIntegersStayIntegers) {
    EXPECT_DOUBLE_EQ(*Boxed(0.01f).AsDouble(), static_cast<double>(0.01f));
    EXPECT_EQ(*Boxed(5).AsInteger(), 5);
    EXPECT_EQ(*Boxed(int64_t{-9}).AsInteger(), -9);
    EXPECT_FALSE(Boxed(2.5).AsInteger());
    EXPECT_FALSE(Boxed("5").AsDouble());
    EXPECT_EQ(Boxed(Fruit::Grape).If<BoxedEnum>()->value, 3);
}

TEST_F(GermanLocale, AMapKeepsItsOrderAndSettingAKeyReplacesItInPlace) {
    BoxedParams params{{"level", 3}, {"mode", "classic"}, {"ratio", 0.5}};
    SetBoxed(params, "mode", "endless");
    SetBoxed(params, "revenue", 0.25);
    EXPECT_EQ(BoxedParamsJson(params), R"({"level":3,"mode":"endless","ratio":0.5,"revenue":0.25})");
    ASSERT_NE(FindBoxed(params, "ratio"), nullptr);
    EXPECT_EQ(FindBoxed(params, "ratio")->Text(), "0.5");
    EXPECT_EQ(FindBoxed(params, "absent"), nullptr);
    EXPECT_EQ(BoxedParamsJson({}), "{}");
}

}  // namespace
