// The page's events as GLUT's callbacks: which events reach the program,
// and at which window pixels.
#include "platform/web/page_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> calls;

void mouse(int button, int state, int x, int y) {
    calls.push_back("mouse " + std::to_string(button) + (state == page::kDown ? " down " : " up ") +
                    std::to_string(x) + " " + std::to_string(y));
}
void motion(int x, int y) { calls.push_back("motion " + std::to_string(x) + " " + std::to_string(y)); }
void keyboard(unsigned char key, int, int) { calls.push_back("key " + std::to_string(key)); }

// The picture at (100, 50) on the page, shown at 400 x 300 CSS pixels: half size.
constexpr page::Picture kHalf{100, 50, 400, 300};
constexpr int LEFT = 0, MIDDLE = 1, RIGHT = 2;          // DOM buttons
constexpr int LEFT_HELD = 1, MIDDLE_HELD = 4;  // DOM `buttons` bits (right is 2)

class PageInputTest : public ::testing::Test {
protected:
    page::PageInput input{};
    void SetUp() override {
        calls.clear();
        input.callbacks = {mouse, motion, keyboard};
        input.windowWidth = 800;
        input.windowHeight = 600;
    }
};

}  // namespace

TEST_F(PageInputTest, PositionsAreWindowPixelsRoundedDown) {
    EXPECT_EQ(input.windowX(100, kHalf), 0);
    EXPECT_EQ(input.windowX(100.49, kHalf), 0);
    EXPECT_EQ(input.windowX(100.5, kHalf), 1);
    EXPECT_EQ(input.windowX(99.9, kHalf), -1);      // left of the picture
    EXPECT_EQ(input.windowX(600, kHalf), 1000);     // beyond its right edge
    EXPECT_EQ(input.windowY(350, kHalf), 600);
    EXPECT_EQ(input.windowX(1e300, kHalf), 32767);  // held at X's range
    input.lastX = 7;
    EXPECT_EQ(input.windowX(200, {0, 0, 0, 0}), 7);  // a hidden picture: where it was
}

TEST_F(PageInputTest, ADragFromThePictureFollowsThePointerUntilItsButtonIsReleased) {
    input.pressed(MIDDLE, 110, 60, kHalf);
    input.moved(MIDDLE_HELD, 120, 60, kHalf);
    input.moved(MIDDLE_HELD, 700, 10, kHalf);   // off the picture, still dragging
    input.pressed(RIGHT, 130, 70, kHalf);       // a second button on the picture counts too
    input.released(RIGHT, 900, 900, kHalf);
    input.released(MIDDLE, 900, 900, kHalf);
    input.moved(0, 140, 80, kHalf);             // no button held: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{
        "mouse 1 down 20 20", "motion 40 20", "motion 1200 -80", "mouse 2 down 60 40", "mouse 2 up 1600 1700",
        "mouse 1 up 1600 1700"}));
}

TEST_F(PageInputTest, PressesElsewhereNeverReachTheProgram) {
    // The page hands over presses on the picture only; a release or a motion
    // of a button pressed elsewhere is not the program's.
    input.released(LEFT, 150, 100, kHalf);
    input.moved(LEFT_HELD, 160, 100, kHalf);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PageInputTest, AButtonLetGoWithoutAReleaseIsReleasedAtTheNextMotion) {
    input.pressed(LEFT, 110, 60, kHalf);
    input.moved(0, 120, 60, kHalf);  // the buttons now held: none
    input.moved(0, 130, 60, kHalf);
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 0 down 20 20", "mouse 0 up 40 20"}));
}

TEST_F(PageInputTest, BackAndForwardAreFreeglutsSevenAndEight) {
    input.pressed(3, 100, 50, kHalf);
    input.released(3, 100, 50, kHalf);
    input.pressed(4, 100, 50, kHalf);
    input.pressed(9, 100, 50, kHalf);  // no such button
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 7 down 0 0", "mouse 7 up 0 0", "mouse 8 down 0 0"}));
}

TEST_F(PageInputTest, KeysAreTheCharactersTyped) {
    const struct {
        const char* key;
        int         byte;  // -1: not the program's
    } cases[] = {
        {"a", 'a'}, {"A", 'A'}, {"1", '1'}, {"!", '!'}, {" ", ' '}, {"\xc3\xa9", 0xE9},  // é
        {"\xc2\xa0", 0xA0}, {"\xc4\xb1", -1},                                            // U+00A0, dotless i
        {"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127},
        {"Tab", -1}, {"ArrowUp", -1}, {"F1", -1}, {"Shift", -1}, {"Dead", -1}, {"", -1}, {"ab", -1},
        {"\xe2\x82\xac", -1},                                                           // €
    };
    for (const auto& c : cases) {
        calls.clear();
        EXPECT_EQ(input.typed(c.key, false, false, false), c.byte >= 0) << c.key;
        EXPECT_EQ(calls, c.byte >= 0 ? std::vector<std::string>{"key " + std::to_string(c.byte)}
                                     : std::vector<std::string>{}) << c.key;
    }
    for (bool ctrl : {false, true})
        for (bool alt : {false, true})
            for (bool meta : {false, true})
                if (ctrl || alt || meta) {
                    EXPECT_FALSE(input.typed("z", ctrl, alt, meta));  // the browser's
                }
}

TEST_F(PageInputTest, TheWheelIsAPressAndAReleaseOfButtonsThreeToSix) {
    input.wheeled(0, -40, 300, 200, kHalf);
    input.wheeled(0, 40, 300, 200, kHalf);
    input.wheeled(-10, 0, 300, 200, kHalf);
    input.wheeled(0, 0, 300, 200, kHalf);
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 3 down 400 300", "mouse 3 up 400 300", "mouse 4 down 400 300",
                                               "mouse 4 up 400 300", "mouse 5 down 400 300", "mouse 5 up 400 300"}));
}

TEST_F(PageInputTest, OneFingerDragsWithTheLeftButtonAndEveryPixelArrives) {
    const page::Touch down[] = {{7, 200, 150}};
    const page::Touch moved[] = {{7, 200.5, 150}};
    const page::Touch same[] = {{7, 200.7, 150}};
    input.touched(down, 1, kHalf);
    input.touched(moved, 1, kHalf);
    input.touched(same, 1, kHalf);  // still the same window pixel
    input.touched(nullptr, 0, kHalf);
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 0 down 200 200", "motion 201 200", "mouse 0 up 201 200"}));
}

TEST_F(PageInputTest, TwoFingersPinchAsARightDragByTheChangeInTheirDistance) {
    // 100 window pixels apart, then 100.6, 101.2 and 98: the change so far,
    // rounded, is 1, 1 and -2, so the drag moves 1 up, then not, then 3 down.
    auto at = [](double apart) {
        return std::vector<page::Touch>{{1, 200 - apart / 4, 150}, {2, 200 + apart / 4, 150}};
    };
    input.touched(at(0).data(), 1, kHalf);  // a finger first: a drag begins
    for (double apart : {100.0, 100.6, 101.2, 98.0}) input.touched(at(apart).data(), 2, kHalf);
    const page::Touch one[] = {{1, 150, 150}};
    input.touched(one, 1, kHalf);  // a finger lifts: the pinch ends where it is
    input.touched(one, 1, kHalf);  // the other goes on alone: nothing
    input.touched(nullptr, 0, kHalf);
    EXPECT_EQ(calls, (std::vector<std::string>{
        "mouse 0 down 200 200", "mouse 0 up 150 200",  // the drag ends where its finger is
        "mouse 2 down 200 200", "motion 200 199", "motion 200 202", "mouse 2 up 200 202"}));
    calls.clear();
    input.touched(one, 1, kHalf);  // all lifted: the next touch drags again
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 0 down 100 200"}));
}

TEST_F(PageInputTest, TwoFingersAtOnceAndAThirdBeginAPinchOfTheFirstTwo) {
    const page::Touch two[] = {{4, 150, 150}, {9, 250, 150}};
    const page::Touch three[] = {{4, 150, 150}, {9, 250, 150}, {5, 300, 300}};
    input.touched(two, 2, kHalf);
    input.touched(three, 3, kHalf);
    const page::Touch lifted[] = {{9, 250, 150}, {5, 300, 300}};
    input.touched(lifted, 2, kHalf);
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse 2 down 200 200", "mouse 2 up 200 200"}));
}
