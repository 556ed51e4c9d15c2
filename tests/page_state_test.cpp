// The page's view of the program: its named state fields and the controls
// list it is given.
#include "web/page_state.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "app/controls.h"
#include "tests/support/scene_fixture.h"
#include "web/page_controls.h"

namespace {

struct Field {
    std::string name;
    int         width, at;
};

std::vector<Field> fields() {
    std::istringstream in(pageStateLayout().text);
    std::vector<Field> all;
    int at = 0;
    for (Field f; in >> f.name >> f.width;) {
        f.at = at;
        at += f.width;
        all.push_back(f);
    }
    return all;
}

Field field(const std::string& name) {
    for (const Field& f : fields())
        if (f.name == name) return f;
    ADD_FAILURE() << "no field " << name;
    return {name, 0, 0};
}

}  // namespace

using PageStateTest = SceneTest;

TEST_F(PageStateTest, TheLayoutNamesEveryNumberOfTheBufferOnce) {
    int total = 0;
    std::vector<std::string> names;
    for (const Field& f : fields()) {
        total += f.width;
        EXPECT_EQ(std::count(names.begin(), names.end(), f.name), 0) << f.name;
        names.push_back(f.name);
    }
    EXPECT_EQ(total, kPageStateSize);
    EXPECT_EQ(field("matrix").width, 16);
    EXPECT_EQ(field("direction").width, 3);
}

TEST_F(PageStateTest, EachFieldHoldsItsValueExactly) {
    projectionDirection.set(-0.07f, 0.3f, 2);
    updateProjection();
    selectedSolid = 3;
    camera.pan(1, 0, 0);
    showRays = 1;
    double state[kPageStateSize];
    writePageState(state);
    EXPECT_EQ(state[field("direction").at], double(-0.07f));
    EXPECT_EQ(state[field("direction").at + 1], double(0.3f));
    EXPECT_EQ(state[field("matrix").at + 2], double(-0.035f));   // (1, 3)
    EXPECT_EQ(state[field("matrix").at + 10], 0);                // (3, 3)
    EXPECT_EQ(state[field("solid").at], 3);
    EXPECT_EQ(state[field("distance").at], double(camera.distance()));
    EXPECT_EQ(state[field("center").at], double(0.1f));
    EXPECT_EQ(state[field("eye").at + 1], double(camera.eye.y));
    EXPECT_EQ(state[field("yaw").at], double(cameraYaw));
    EXPECT_EQ(state[field("rays").at], 1);
    EXPECT_EQ(state[field("axes").at], 1);
}

// Every row names a field the page can watch, and each switch's field is
// its flag.
TEST_F(PageStateTest, EveryControlChangesAFieldOfTheState) {
    for (const Control& c : kControls) {
        if (std::string(c.changes) == "picture") continue;
        EXPECT_GT(field(c.changes).width, 0) << c.label;
        if (!c.flag) continue;
        double before[kPageStateSize], after[kPageStateSize];
        writePageState(before);
        runKey(c);
        writePageState(after);
        EXPECT_EQ(after[field(c.changes).at], 1 - before[field(c.changes).at]) << c.label;
    }
}

TEST_F(PageStateTest, TheControlsListHoldsEveryRowAndEverySolidsName) {
    const PageControlsJson gathered = pageControlsJson();
    EXPECT_FALSE(gathered.overflowed);
    EXPECT_FALSE(pageStateLayout().overflowed);
    const std::string json = gathered.text;
    EXPECT_EQ(json.substr(json.size() - 2), "]}");
    for (const Control& c : kControls)
        EXPECT_NE(json.find("\"label\": \"" + std::string(c.label) + "\""), std::string::npos) << c.label;
    for (const SolidDemo& s : kSolidDemos) EXPECT_NE(json.find('"' + std::string(s.name) + '"'), std::string::npos);
    EXPECT_NE(json.find("\"does\": \"show the cube\""), std::string::npos);
    EXPECT_NE(json.find("\"group\": \"pan\", \"label\": \"a\", \"keys\": \"aA\""), std::string::npos);
}

TEST(PageTextTest, NumbersQuotesAndACutShortText) {
    PageText<64> t{};
    t.add(-120), t.add(' '), t.add(0), t.add(' ');
    t.addQuoted("a\"b\\c\n");
    EXPECT_STREQ(t.text, "-120 0 \"a\\\"b\\\\c\\u000a\"");
    EXPECT_FALSE(t.overflowed);
    PageText<4> small{};
    small.add("abcdef");
    EXPECT_STREQ(small.text, "abc");
    EXPECT_TRUE(small.overflowed);
}
