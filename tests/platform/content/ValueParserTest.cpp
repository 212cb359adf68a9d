/*
 * Checks ValueParser::parse, which turns JSON values into typed fields, one group of types per
 * test. Most tests give checkRows a table of JSON texts with the value each must produce, or
 * nullopt where parsing must fail. The rule they share is all or nothing: a refused input returns
 * false, fills in a reason and leaves the target as it was. Lists of vectors and curves are
 * checked by hand, since they look at the message text or at single keys.
 */
#include "platform/content/ValueParser.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/math/Curve.hpp"

namespace skid {
namespace {

template <class T>
struct Row {
    // Must be well-formed JSON, because nlohmann::json::parse throws on a syntax error before
    // ValueParser is reached. A refused row is therefore refused for its type, shape or range.
    const char* json;
    std::optional<T> expected;  // nullopt: must be refused and leave the target alone
};

// The marker is the target's value before each parse, so it should differ from anything a
// half-finished parse could leave behind. The ASSERT inside needs a void function, and when it
// fails it skips the remaining rows but not the caller's next checkRows call.
template <class T>
void checkRows(std::initializer_list<Row<T>> rows, T marker) {
    for (const Row<T>& row : rows) {
        SCOPED_TRACE(row.json);
        T out = marker;
        std::string why;
        const bool ok = ValueParser::parse(nlohmann::json::parse(row.json), out, why);
        ASSERT_EQ(ok, row.expected.has_value()) << why;
        if (ok) {
            EXPECT_EQ(out, *row.expected);
        } else {
            EXPECT_EQ(out, marker);
            EXPECT_NE(why.find("expected"), std::string::npos) << why;
        }
    }
}

TEST(ValueParserTest, Scalars) {
    // A number with a fraction part is accepted when it is whole, so 2.0 gives 2 and 2.5 is
    // refused. 3000000000 is past the 32-bit limit of 2147483647 and must be refused, not wrapped.
    checkRows<int>({{"3", 3},
                    {"-4", -4},
                    {"2.0", 2},
                    {"2.5", std::nullopt},
                    {"3000000000", std::nullopt},
                    {"-3000000000", std::nullopt},
                    {"true", std::nullopt},
                    {"\"3\"", std::nullopt}},
                   12345);
    checkRows<float>(
        {{"1", 1.0f}, {"-0.25", -0.25f}, {"1e-3", 1e-3f}, {"\"1\"", std::nullopt}, {"null", std::nullopt}},
        -9.0f);
    checkRows<bool>({{"true", true}, {"false", false}, {"1", std::nullopt}, {"\"true\"", std::nullopt}},
                    true);
    checkRows<std::string>({{"\"Zorvel\"", "Zorvel"}, {"\"\"", ""}, {"5", std::nullopt}}, "marker");
}

TEST(ValueParserTest, VectorsAndRotations) {
    checkRows<Vec3>({{"[1, 2, 3]", Vec3{1, 2, 3}},
                     {"[1, 2]", std::nullopt},
                     {"[1, 2, 3, 4]", std::nullopt},
                     {"[1, 2, \"3\"]", std::nullopt},
                     {"{\"x\": 1, \"y\": 2, \"z\": 3}", std::nullopt}},
                    Vec3{9, 9, 9});
    checkRows<Vec2>({{"[0.5, 2]", Vec2{0.5f, 2}}, {"[1]", std::nullopt}}, Vec2{9, 9});
    // Rotations are three Euler angles, so a four-number quaternion is refused.
    checkRows<Quat>({{"[0, 90, 0]", Quat::euler(0, 90, 0)},
                     {"[10, 20, 30]", Quat::euler(10, 20, 30)},
                     {"[1, 0, 0, 0]", std::nullopt}},
                    Quat::euler(1, 1, 1));
}

TEST(ValueParserTest, Colours) {
    const Color marker{0.1f, 0.2f, 0.3f, 0.4f};
    // Hex text needs the # and six or eight digits. The last pair is alpha: 80 is 128, giving
    // 128/255, and a missing alpha means 1.
    checkRows<Color>({{"\"#FFFFFF\"", Color{1, 1, 1, 1}},
                      {"\"#ff000080\"", Color{1, 0, 0, 128 / 255.0f}},
                      {"[1, 0, 0]", Color{1, 0, 0, 1}},
                      {"[0.5, 0.5, 0.5, 0.25]", Color{0.5f, 0.5f, 0.5f, 0.25f}},
                      {"\"#GG0000\"", std::nullopt},
                      {"\"#FFF\"", std::nullopt},
                      {"\"FFFFFF\"", std::nullopt},
                      {"[1, 0]", std::nullopt},
                      {"[1, 0, 0, 1, 1]", std::nullopt}},
                     marker);
}

TEST(ValueParserTest, ListsNameTheBadElementAndStayUnchangedOnError) {
    // An empty list is a real value and replaces the marker, while one bad element refuses the
    // whole list.
    checkRows<std::vector<int>>({{"[]", std::vector<int>{}},
                                 {"[1, 2]", std::vector<int>{1, 2}},
                                 {"[1, 2.5]", std::nullopt},
                                 {"3", std::nullopt}},
                                {7, 7, 7});
    std::vector<Vec3> points{{1, 1, 1}};
    std::string why;
    EXPECT_FALSE(ValueParser::parse(nlohmann::json::parse("[[0, 0, 0], [1, 2]]"), points, why));
    // Elements count from 0, so the short [1, 2] is element 1.
    EXPECT_NE(why.find("element 1"), std::string::npos) << why;
    EXPECT_EQ(points.size(), 1u);
}

TEST(ValueParserTest, CurvesTakeKeysAsPairsQuadruplesOrObjects) {
    Curve curve;
    std::string why;
    ASSERT_TRUE(ValueParser::parse(
        nlohmann::json::parse(R"([[1, 2], [0, 0.5, 0.25, -1], {"time": 2, "value": 4, "outTangent": 3}])"),
        curve, why))
        << why;
    // Keys stay in the order given, with time 1 first. A pair is time and value, and four numbers
    // add the in and out tangents.
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 1.0f);
    EXPECT_FALSE(curve.keys[0].inTangent.has_value());
    // An empty optional never equals a number, so this also proves that the tangent was set.
    EXPECT_EQ(curve.keys[1].inTangent, 0.25f);
    EXPECT_EQ(curve.keys[1].outTangent, -1.0f);
    EXPECT_EQ(curve.keys[2].value, 4.0f);
    EXPECT_FALSE(curve.keys[2].inTangent.has_value());
    EXPECT_EQ(curve.keys[2].outTangent, 3.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0), 0.5f) << "keys need not be in time order";

    // In turn: a key outside a list, three numbers, a missing value, an unknown member, text as
    // time, and a bare number as key.
    const char* refused[] = {
        R"({"time": 0, "value": 1})",
        R"([[0, 1, 2]])",
        R"([{"time": 0}])",
        R"([{"time": 0, "value": 1, "slope": 1}])",
        R"([{"time": "0", "value": 1}])",
        R"([5])",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Plays the marker's part: it must still evaluate to 7 after the refusal.
        Curve kept = Curve::constant(7);
        EXPECT_FALSE(ValueParser::parse(nlohmann::json::parse(text), kept, why));
        EXPECT_FALSE(why.empty());
        EXPECT_FLOAT_EQ(kept.evaluate(0), 7.0f);
    }
}

}  // namespace
}  // namespace skid
