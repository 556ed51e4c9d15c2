#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

constexpr WindowPlacement kStart{800, 600, 100, 150};
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

}  // namespace

// Each X geometry form as X programs treat it, on a 1280 x 1024 screen.
TEST(CommandLineTest, GeometryFormsPlaceTheWindowAsXProgramsDo) {
    const struct {
        const char*     geometry;
        WindowPlacement placed;
    } cases[] = {
        {"400x300+0+0", {400, 300, 0, 0}},
        {"=400x300+0+0", {400, 300, 0, 0}},
        {"400X300", {400, 300, 100, 150}},   // a size alone keeps the position
        {"+10+10", {800, 600, 10, 10}},      // a position alone keeps the size
        {"+0+0", {800, 600, 0, 0}},
        {"-0-0", {800, 600, 480, 424}},      // from the right and bottom edges
        {"-5-5", {800, 600, 475, 419}},
        {"+5-5", {800, 600, 5, 419}},
        {"400x300-0+7", {400, 300, 880, 7}},
        {"400", {800, 600, 100, 150}},       // a width without its height
        {"x300", {800, 600, 100, 150}},
        {"+10", {800, 600, 100, 150}},       // an offset without its partner
        {"400x300+10", {400, 300, 100, 150}},
        {"400x0", {800, 600, 100, 150}},     // a zero size asks for nothing
        {"0x0", {800, 600, 100, 150}},
        {"0x0+10+20", {800, 600, 10, 20}},
        {"abc", {800, 600, 100, 150}},       // malformed: nothing at all
        {"400x300+0+0junk", {800, 600, 100, 150}},
        {"400x-300", {800, 600, 100, 150}},
        {"++10+10", {800, 600, 100, 150}},
        {"", {800, 600, 100, 150}},
        {"99999x300", {800, 600, 100, 150}}, // beyond X's 16 bits
        {"400x300+99999999999+0", {800, 600, 100, 150}},
    };
    for (const auto& c : cases) {
        const WindowPlacement w = placeWindow(parseGeometry(c.geometry), kStart, kScreenWidth, kScreenHeight);
        EXPECT_EQ(w.width, c.placed.width) << c.geometry;
        EXPECT_EQ(w.height, c.placed.height) << c.geometry;
        EXPECT_EQ(w.x, c.placed.x) << c.geometry;
        EXPECT_EQ(w.y, c.placed.y) << c.geometry;
    }
}

TEST(CommandLineTest, GeometryIsTakenOutOfTheArgumentsAndTheLastOneCounts) {
    char name[] = "veltrano", g1[] = "-geometry", v1[] = "400x300", iconic[] = "-iconic", g2[] = "-geometry",
         v2[] = "+1+2", trailing[] = "-geometry";
    char* argv[] = {name, g1, v1, iconic, g2, v2, trailing, nullptr};
    int argc = 7;
    const GeometryRequest r = takeGeometryOption(&argc, argv);  // a last -geometry with no value asks nothing
    EXPECT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "-iconic");
    EXPECT_EQ(argv[2], nullptr);
    EXPECT_FALSE(r.hasSize);
    EXPECT_FALSE(r.hasPosition);

    char* again[] = {name, g1, v1, g2, v2, nullptr};
    argc = 5;
    const WindowPlacement w = placeWindow(takeGeometryOption(&argc, again), kStart, kScreenWidth, kScreenHeight);
    EXPECT_EQ(argc, 1);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.x, 1);
    EXPECT_EQ(w.y, 2);

    char* none[] = {nullptr};
    argc = 0;
    takeGeometryOption(&argc, none);  // a command line without even a name is left alone
    EXPECT_EQ(argc, 0);
}
