/*
 * Checks the value types and helpers under the game model against worked values: grid points and
 * their direction enums, angles, integer helpers, tuples, enum counts and deep clones. The tests
 * share no state and can run in any order. Two angle conventions meet here: Point2D::ToDegrees
 * counts anticlockwise from east, while DegAngle::GetVectorAngle and the sectors of QuantifyVector
 * count clockwise from north. Several failure cases also pin the exact exception or log text, so
 * changing a message breaks them.
 */
#include "TestBoards.h"
#include "core/CollectionsExtensions.h"
#include "core/DegAngle.h"
#include "core/EnumExtensions.h"
#include "core/MathInt.h"
#include "core/Point2D.h"
#include "core/TileType.h"
#include "core/TipModel.h"
#include "core/Tuple.h"
#include "engine/base/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace Loomkit::Utils::Math;
using Loomkit::Utils::Extensions::CollectionsExtensions;
using Loomkit::Utils::Extensions::EnumExtensions;
using Loomkit::Utils::Structures::Tuple;

TEST(Point2D, ArithmeticAndText) {
    const Point2D p{3, -1};
    // The extra parentheses around braced values are needed: the preprocessor would otherwise
    // split the macro's arguments at the comma inside the braces.
    EXPECT_EQ(p + Point2D(1, 2), (Point2D{4, 1}));
    EXPECT_EQ(p - Point2D(1, 2), (Point2D{2, -3}));
    EXPECT_EQ(p * 2, (Point2D{6, -2}));
    EXPECT_EQ(-2 * p, (Point2D{-6, 2}));
    EXPECT_EQ(p.Opposite(), (Point2D{-3, 1}));
    // The flag picks the component that changes sign: true flips y, false flips x.
    EXPECT_EQ(p.Symmetrical(true), (Point2D{3, 1}));
    EXPECT_EQ(p.Symmetrical(false), (Point2D{-3, -1}));
    // Normalize reduces each component to its sign, so (-7, 5) becomes (-1, 1) and not a vector of
    // length one.
    EXPECT_EQ((Point2D{-7, 5}).Normalize(), (Point2D{-1, 1}));
    EXPECT_EQ(p.ToString(), "(3, -1)");
    EXPECT_EQ(p.GetHashCode(), (Point2D{3, -1}).GetHashCode());
    // The hash has to depend on the order of the components, or mirrored points would collide.
    EXPECT_NE((Point2D{1, 0}).GetHashCode(), (Point2D{0, 1}).GetHashCode());
    EXPECT_FLOAT_EQ(Point2D::N.ToDegrees(), 90.0f);
    EXPECT_FLOAT_EQ(Point2D::W.ToDegrees(), 180.0f);
    EXPECT_FLOAT_EQ(Point2D::SE.ToDegrees(), -45.0f);
    EXPECT_EQ(p.ToVector3(), (Vector3f{3.0f, -1.0f, 0.0f}));
}

TEST(Point2D, TetraConversionsAndFailures) {
    const Point2D expected[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};
    for (int v = 0; v < 4; ++v) {
        const auto direction = static_cast<DirectionTetra>(v);
        EXPECT_EQ(Point2D::FromDirection(direction), expected[v]);
        EXPECT_EQ(expected[v].ToDirection(), direction);
        EXPECT_EQ(expected[v].ToDirection<DirectionTetra>(), direction);
    }
    // The plain form is lenient for stored values outside the members; the generic forms are not.
    EXPECT_EQ(Point2D::FromDirection(static_cast<DirectionTetra>(7)), Point2D::zero);
    // Naming DirectionTetra as the template argument is just as lenient: -1 gives the zero point
    // here and does not throw.
    EXPECT_EQ(Point2D::FromDirection<DirectionTetra>(static_cast<DirectionTetra>(-1)), Point2D::zero);
    try {
        (void)Point2D::NE.ToDirection();
        // FAIL returns from the test, so a call that does not throw is reported here and the catch
        // block is not entered.
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot convert this vector to direction!");
    }
}

TEST(Point2D, GenericConversionsRoundTripEveryMember) {
    // The tag argument only carries the enum type. The points must be listed in enumerator order,
    // since index i is cast to the enum; the count is checked first, so a member added without its
    // point fails at once. Casting the size itself gives the first value past the end, which must
    // throw.
    auto check = [](auto tag, std::vector<Point2D> points) {
        using T = decltype(tag);
        ASSERT_EQ(static_cast<int>(points.size()), EnumExtensions::NumItems<T>());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(Point2D::FromDirection(static_cast<T>(i)), points[i]) << i;
            EXPECT_EQ(points[i].template ToDirection<T>(), static_cast<T>(i)) << i;
        }
        EXPECT_THROW((void)Point2D::FromDirection(static_cast<T>(points.size())), std::invalid_argument);
    };
    check(DirectionHex{}, {Point2D::N, Point2D::NE, Point2D::SE, Point2D::S, Point2D::SW, Point2D::NW});
    check(DirectionCornerTetra{}, {Point2D::NE, Point2D::SE, Point2D::SW, Point2D::NW});
    check(DirectionCornerHex{}, {Point2D::NNE, Point2D::E, Point2D::SSE, Point2D::SSW, Point2D::W, Point2D::NNW});

    // The same point belongs to several enums with different positions: NE is member 0 of
    // DirectionCornerTetra but member 1 of DirectionHex.
    EXPECT_EQ(Point2D::NE.ToDirection<DirectionCornerTetra>(), DirectionCornerTetra::NE);
    EXPECT_EQ(Point2D::NE.ToDirection<DirectionHex>(), DirectionHex::NE);
    try {
        (void)Point2D{2, 0}.ToDirection<DirectionHex>();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot convert this vector (2, 0) to direction!");
    }
    try {
        (void)Point2D::FromDirection(static_cast<DirectionHex>(7));
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "type must be direction enum type!");
    }
    EXPECT_THROW((void)Point2D::FromDirection(TileType::Source), std::invalid_argument);
    // std::invalid_argument derives from std::logic_error, so this check would accept either of
    // them.
    EXPECT_THROW((void)Point2D::N.ToDirection<TileType>(), std::logic_error);
}

TEST(Point2D, QuantifyVectorSectors) {
    struct Case {
        Vector2f drag;
        Point2D tetra;
        Point2D hex;
    };
    // Four-way sectors are 90 degrees wide and centred on their direction, so east covers 45 up to
    // but not including 135. Six-way sectors are 60 wide: north-east runs from 30 to 90, which is
    // why exactly 90 already counts as south-east.
    const Case cases[] = {
        {{0, 0}, Point2D::N, Point2D::N},     // no drag at all
        {{-1, 0}, Point2D::W, Point2D::NW},   // bearing 270
        {{1, -3}, Point2D::S, Point2D::S},    // bearing about 161.6
        {{1, 1}, Point2D::E, Point2D::NE},    // exactly 45: lower bounds are inclusive
        {{-1, 1}, Point2D::N, Point2D::NW},   // exactly 315
        {{1, 0}, Point2D::E, Point2D::SE},    // bearing 90
        {{0, -1}, Point2D::S, Point2D::S},    // 180
        {{-1, -1}, Point2D::W, Point2D::SW},  // 225
        {{0.1f, 1}, Point2D::N, Point2D::N},  // just east of north
        {{-0.1f, 1}, Point2D::N, Point2D::N}, // just west of north
    };
    // A start away from the origin shows that only the difference of the two points counts. These
    // coordinates plus whole numbers are exact in float, so the boundary cases stay exactly on
    // their boundary.
    const Vector2f source{2.5f, -4.0f};
    for (const Case& c : cases) {
        EXPECT_EQ(Point2D::QuantifyVector<DirectionTetra>(source, source + c.drag), c.tetra)
            << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(Point2D::QuantifyVector<DirectionHex>(source, source + c.drag), c.hex) << c.drag.x << "," << c.drag.y;
    }
    try {
        (void)Point2D::QuantifyVector<DirectionCornerTetra>({0, 0}, {1, 0});
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Wrong type specified!");
    }
}

TEST(DegAngle, TrimSectionsAndBearings) {
    // Negative input gives its remainder plus 360: -725 leaves -5 and becomes 355, while -360
    // leaves 0 and becomes 360, so the result can be 360 itself.
    const std::pair<float, float> trims[] = {{-360, 360}, {360, 0}, {-90, 270}, {725, 5}, {-725, 355}, {0, 0}};
    for (auto [in, out] : trims)
        EXPECT_FLOAT_EQ(DegAngle::Trim(in), out) << in;
    EXPECT_FLOAT_EQ(DegAngle(-90).val(), 270.0f);
    // The section runs clockwise from the first angle to the second. From 350 to 10 it is 20 long,
    // so its centre is 350 + 10 = 360, trimmed to 0; swapping the arguments selects the other 340
    // degrees.
    EXPECT_FLOAT_EQ(DegAngle::FindCenterAngle(DegAngle(350), DegAngle(10)), 0.0f);
    EXPECT_FLOAT_EQ(DegAngle::FindCenterAngle(DegAngle(10), DegAngle(50)), 30.0f);
    EXPECT_FLOAT_EQ(DegAngle::GetSectionLength(DegAngle(350), DegAngle(10)), 20.0f);
    EXPECT_FLOAT_EQ(DegAngle::GetSectionLength(DegAngle(10), DegAngle(350)), 340.0f);
    EXPECT_FLOAT_EQ((DegAngle(300) + DegAngle(90)).val(), 30.0f);
    EXPECT_FLOAT_EQ((DegAngle(30) - DegAngle(90)).val(), 300.0f);
    EXPECT_TRUE(DegAngle(10) < DegAngle(20));
    // The constructor trims its input, so 370 is already 10 when the two are compared.
    EXPECT_TRUE(DegAngle(370) <= DegAngle(10));
    EXPECT_FLOAT_EQ(DegAngle::GetVectorAngle({0, 5}), 0.0f);
    EXPECT_FLOAT_EQ(DegAngle::GetVectorAngle({3, 0}), 90.0f);
    EXPECT_FLOAT_EQ(DegAngle::GetVectorAngle({0, -2}), 180.0f);
    EXPECT_FLOAT_EQ(DegAngle::GetVectorAngle({-1, 0}), 270.0f);
    // The vector points south and slightly east: 180 minus atan(1/3), about 18.435, gives 161.565.
    EXPECT_NEAR(DegAngle::GetVectorAngle({1, -3}), 161.565f, 1e-3f);
}

TEST(MathInt, Helpers) {
    EXPECT_EQ(MathInt::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(MathInt::Clamp(7, 0, 3), 3);
    EXPECT_EQ(MathInt::Clamp(2, 0, 3), 2);
    // The value does not fit in 32 bits, so it would be lost if Max narrowed its arguments to int.
    EXPECT_EQ(MathInt::Max(std::int64_t{1} << 40, 3), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(MathInt::Max(-0.5, -1.5), -0.5);
    EXPECT_TRUE(MathInt::Contains(1.0f, 1.0f, 2.0f));
    EXPECT_FALSE(MathInt::Contains(2.5f, 1.0f, 2.0f));
    EXPECT_EQ(MathInt::Sign(-9), -1);
    EXPECT_EQ(MathInt::Sign(0), 0);
    EXPECT_EQ(MathInt::Sign(4), 1);
}

TEST(Tuple, EqualityTextAndAbsence) {
    using Pair = Tuple<int, int>;
    EXPECT_EQ((Pair{1, 2}), (Pair{1, 2}));
    EXPECT_NE((Pair{1, 2}), (Pair{2, 1}));
    EXPECT_EQ((Pair{1, 2}).ToString(), "(1, 2)");
    EXPECT_EQ((Tuple<Point2D, Point2D>{Point2D::one, Point2D::minusOne}).ToString(), "((1, 1), (-1, -1))");
    // An absent tuple is an empty optional: unequal to any tuple, equal to another absent one.
    const std::optional<Pair> none, other;
    EXPECT_NE(none, std::optional<Pair>(Pair{0, 0}));
    EXPECT_EQ(none, other);
}

TEST(EnumExtensions, NumItemsLogsForNonEnums) {
    EXPECT_EQ(EnumExtensions::NumItems<DirectionTetra>(), 4);
    EXPECT_EQ(EnumExtensions::NumItems<TileType>(), 9);
    // The capture has to exist before the call below, so that the logged error can be read back;
    // the call itself just returns 0.
    Loom::Log::Capture capture;
    EXPECT_EQ(EnumExtensions::NumItems<int>(), 0);
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Error), std::vector<std::string>{"Cannot call this method on non-enum!"});
}

TEST(CollectionsExtensions, DeepClonesAreIndependentAndKeepOrder) {
    std::vector<std::unique_ptr<TipModel>> list;
    list.push_back(std::make_unique<TipModel>(4, 1, Point2D{1, 1}));
    // A null entry must keep its place in the copy as null.
    list.push_back(nullptr);
    const auto listCopy = CollectionsExtensions::DeepClone(list);
    ASSERT_EQ(listCopy.size(), 2u);
    EXPECT_NE(listCopy[0].get(), list[0].get());
    EXPECT_EQ(listCopy[1], nullptr);
    // Moving the original tip after cloning shows that the copy owns a separate object.
    list[0]->position = Point2D{3, 3};
    EXPECT_EQ(listCopy[0]->position, (Point2D{1, 1}));
    EXPECT_TRUE(CollectionsExtensions::DeepClone(std::vector<std::unique_ptr<TipModel>>{}).empty());

    Loom::OrderedMap<std::int32_t, std::unique_ptr<TipModel>> map;
    // The keys are inserted out of numeric order, so a clone that sorted them would fail.
    for (int id : {9, 2, 5})
        map.Insert(id, std::make_unique<TipModel>(id, id, Point2D::zero));
    const auto mapCopy = CollectionsExtensions::DeepClone(map);
    EXPECT_EQ(mapCopy.Keys(), (std::vector<std::int32_t>{9, 2, 5}));
    EXPECT_NE(mapCopy.At(2).get(), map.At(2).get());
    EXPECT_EQ(mapCopy.At(5)->value, 5);
}
