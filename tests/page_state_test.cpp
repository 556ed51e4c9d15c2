// The page's view of the program: its named state fields and the controls
// list it is given.
#include "web/page_state.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "app/controls.h"
#include "tests/support/checks.h"
#include "tests/support/scene_fixture.h"
#include "web/page_controls.h"
#include "web/page_locks.h"

namespace {

// One named run of numbers in the state buffer: width is how many doubles it takes and at is the
// index of the first, so its last is at + width - 1.
struct Field {
    std::string name;
    int         width, at;
};

// Reads the layout text as pairs of name and width until a read fails, and gives each field the
// sum of the widths before it as its place. Fields of widths 3 and 16 at the front would start at
// 0 and 3, and the next one at 19.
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
    // ADD_FAILURE marks the test as failed but lets it go on, so the caller still needs a field.
    // Width 0 stands for one not found, and place 0 keeps the caller's index inside the buffer.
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
    // The matrix lies row by row, with (r, c) at 4 * (r - 1) + (c - 1): (1, 3) is number 2 and
    // holds -0.07 / 2, and (3, 3) is number 10.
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
        // Taken afresh for each row, as the keys run before it have already changed the scene. A
        // flag goes from 0 to 1 or back, hence 1 - before.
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
    for (const SolidShape& s : kSolids) {
        EXPECT_NE(json.find('"' + std::string(s.name) + '"'), std::string::npos);
        EXPECT_NE(json.find("\"does\": \"show the " + std::string(s.name) + '"'), std::string::npos);
    }
    EXPECT_NE(json.find("\"group\": \"pan\", \"label\": \"a\", \"keys\": \"aA\""), std::string::npos);
}

// Each solid's outline as the page draws it on paper: its strokes, in order.
TEST_F(PageStateTest, TheStrokesListHoldsEachSolidsOutline) {
    const PageStrokesJson strokes = pageStrokesJson();
    EXPECT_FALSE(strokes.overflowed);
    EXPECT_EQ(std::string(strokes.text).substr(0, 16), "[[[1, 2, 5, 3], ");
    std::size_t opened = 0;
    // Counts opening brackets: one for the whole list, one for each solid and one for each stroke.
    // Two solids with 3 and 4 strokes would give 1 + 2 + 7 = 10.
    for (const char* c = strokes.text; *c; ++c) opened += *c == '[';
    std::size_t expected = 1 + kSolidCount;
    for (const SolidShape& s : kSolids) expected += s.strokeCount;
    EXPECT_EQ(opened, expected);
}

TEST(PageTextTest, NumbersQuotesAndACutShortText) {
    PageText<64> t{};
    t.add(-120), t.add(' '), t.add(0), t.add(' ');
    t.addQuoted("a\"b\\c\n");
    EXPECT_STREQ(t.text, "-120 0 \"a\\\"b\\\\c\\u000a\"");
    EXPECT_FALSE(t.overflowed);
    // Room for four characters includes the closing zero, so abc is kept, the rest is dropped and
    // the overflow is flagged.
    PageText<4> small{};
    small.add("abcdef");
    EXPECT_STREQ(small.text, "abc");
    EXPECT_TRUE(small.overflowed);
}

TEST_F(PageStateTest, SettersTakeTheFloatNearestEachValueAndRefuseWhatTheCameraWouldNot) {
    setPageDirection(0.3, -1e-9);
    EXPECT_EQ(projectionDirection.x, 0.3f);
    EXPECT_EQ(projectionDirection.y, -1e-9f);
    EXPECT_EQ(projectionDirection.z, 2);
    setPageDirection(std::nan(""), 1);
    EXPECT_EQ(projectionDirection.x, 0.3f);

    // Solids are numbered from 1, so 0 is as wrong as a number past the last; each of the three
    // leaves the starting selection, 2.
    for (int solid : {0, kSolidCount + 1, -3}) setPageSolid(solid);
    EXPECT_EQ(selectedSolid, 2);
    setPageSolid(kSolidCount);
    EXPECT_EQ(selectedSolid, kSolidCount);

    // The result tells whether the name is a switch, not whether the value was taken: 7 returns
    // true and leaves the grid at 1, while solid, a field but no switch, returns false.
    EXPECT_TRUE(setPageSwitch("grid", 1));
    EXPECT_EQ(camera.showGrid, 1);
    EXPECT_TRUE(setPageSwitch("grid", 7));  // a switch, but not a value it takes
    EXPECT_EQ(camera.showGrid, 1);
    EXPECT_FALSE(setPageSwitch("solid", 1));
    EXPECT_FALSE(setPageSwitch("nothing", 1));

    const double centre[3] = {0.1, 0, 0};
    const double eye[3] = {3.1, 4, 0};  // 5 away: refused, as the zoom refuses it
    EXPECT_EQ(pageCameraDistance(eye, centre), 5);
    const std::string before = sceneState();
    EXPECT_FALSE(setPageCamera(eye, centre, 0, 0));
    const double far[3] = {50.1, 0, 0};
    EXPECT_FALSE(setPageCamera(far, centre, 0, 0));
    // The offset from the centre is (3, 4, 0.5), about 5.02 long, just over the 5 that is refused.
    // The same eye fails with a pitch slightly past the bound and passes with the pitch on it.
    const double good[3] = {3.1, 4, 0.5};
    EXPECT_FALSE(setPageCamera(good, centre, 0, kPitchBound * 1.0001));
    EXPECT_FALSE(setPageCamera(good, centre, std::nan(""), 0));
    EXPECT_EQ(sceneState(), before);
    EXPECT_TRUE(setPageCamera(good, centre, 123.4, -kPitchBound));
    EXPECT_EQ(camera.eye.z, 0.5f);
    EXPECT_EQ(camera.center.x, 0.1f);
    EXPECT_EQ(cameraYaw, 123.4f);
    EXPECT_EQ(cameraPitch, -kPitchBound);
}

// Numbers that no float holds are refused however they come, and an eye
// given alone implies its angles.
TEST_F(PageStateTest, NumbersBeyondAFloatAreRefusedAndAnEyeImpliesItsAngles) {
    const double huge = 0x1.ffffffp127;          // halfway past the largest float: infinity as a float
    const double largest = 0x1.fffffep127;       // the largest float
    const std::string before = sceneState();
    setPageDirection(huge, 0);
    setPageDirection(0, -huge);
    const double centre[3] = {0, 0, 0}, far[3] = {huge, 0, 0}, big[3] = {0, 0, largest};
    EXPECT_FALSE(setPageOrbit(far, 0, 0));
    EXPECT_FALSE(setPageOrbit(centre, huge, 0));
    EXPECT_FALSE(setPageOrbit(centre, 0, -huge));
    EXPECT_TRUE(std::isnan(pageCameraDistance(far, centre)));
    EXPECT_FALSE(setPageCamera(far, centre, 0, 0));
    EXPECT_FALSE(setPageCamera(big, centre, 0, 0));  // a float, but its distance is none
    EXPECT_EQ(sceneState(), before);

    const double eye[3] = {0, 0, 20};
    double angles[2];
    pageEyeAngles(eye, centre, angles);
    // Yaw comes first and pitch second, in radians. An eye straight out along +z, level with its
    // centre, has yaw -pi / 2 and pitch 0.
    EXPECT_EQ(angles[0], -kPi / 2);
    EXPECT_EQ(angles[1], 0);
    pageEyeAngles(centre, centre, angles);  // no direction from the centre to itself
    EXPECT_TRUE(std::isnan(angles[0]) && std::isnan(angles[1]));
    pageEyeAngles(far, centre, angles);
    EXPECT_TRUE(std::isnan(angles[0]));
}

// A direction or centre beyond what the float picture can show is refused:
// a shadow a million units away, or a centre so far out that the eye, as
// floats, rounds onto it. At the bound the eye keeps its distance.
TEST_F(PageStateTest, DirectionsAndCentresBeyondTheirBoundsAreRefused) {
    const std::string before = sceneState();
    // The next double above the bound. As a float it would round back to the bound, so a refusal
    // also shows that the check comes before the narrowing.
    const double beyond = std::nextafter(static_cast<double>(kDirectionBound), 2.0 * kDirectionBound);
    setPageDirection(beyond, 0);
    setPageDirection(0, -1e37);
    setPageGoal(-beyond, 0);
    const double far[3] = {0, 0, 1e9}, outside[3] = {std::nextafter(static_cast<double>(kCenterBound), 1e9), 0, 0};
    EXPECT_FALSE(setPageOrbit(far, 0, 0));
    EXPECT_FALSE(setPageOrbit(outside, 0, 0));
    // Floats near 1e9 lie 64 apart, so a z of 1e9 + 20 becomes 1e9 and the distance of 20 is lost.
    const double eye[3] = {0, 0, 1e9 + 20};
    EXPECT_FALSE(setPageCamera(eye, far, 0, 0));
    EXPECT_EQ(sceneState(), before);

    setPageDirection(kDirectionBound, -kDirectionBound);
    EXPECT_EQ(projectionDirection.x, kDirectionBound);
    EXPECT_EQ(projectionDirection.y, -kDirectionBound);
    const double edge[3] = {kCenterBound, kCenterBound, kCenterBound};
    ASSERT_TRUE(setPageOrbit(edge, cameraYaw, cameraPitch));
    // Near 1e6 floats lie 1/16 apart, which can put each coordinate of the eye off by 1/32 and its
    // place by about 0.054; the tolerance covers that.
    EXPECT_NEAR(camera.distance(), kCameraStart.distance, 0.1);  // 19.988 at 1e6, where 1e9 gave 0
}

// The images beside the vertices are the ones the frame draws in blue, and
// the goal's those it draws in orange.
TEST_F(PageStateTest, TheSolidsPointsAreItsVerticesAndTheImagesTheFrameDraws) {
    for (int s = 1; s <= kSolidCount; ++s) {
        selectedSolid = s;
        projectionDirection.set(0.5f, -0.25f, 2);
        setPageGoal(-0.7, 0.3);
        // The buffer starts with the vertex count, then holds three numbers for each vertex, three
        // for each image, a goal flag and three for each goal image. For the cube's 8 vertices
        // that puts the vertices at 1, the images at 25, the flag at 49 and the goal's images at
        // 50.
        double points[kSolidPointsSize];
        writeSolidPoints(points);
        const int count = kSolids[s - 1].vertexCount;
        ASSERT_EQ(points[0], count) << kSolids[s - 1].name;
        ASSERT_EQ(points[1 + 6 * count], 1);
        recorder::clear();
        drawDemo();
        std::vector<std::vector<double>> blue, orange;
        for (const auto& b : recorder::batches()) {
            if (b.colour[2] == 1 && b.colour[0] == 0 && b.lineWidth == 3) blue.insert(blue.end(), b.vertices.begin(), b.vertices.end());
            if (b.colour[0] == 1 && b.colour[2] == 0) orange.insert(orange.end(), b.vertices.begin(), b.vertices.end());
        }
        const auto at = [&](int k) { return std::vector<double>{points[k], points[k + 1], points[k + 2]}; };
        for (int n = 0; n < count; ++n) {
            const Vec3 v = solids.of[s - 1].vertex[n];
            EXPECT_EQ(points[1 + 3 * n], v.x);
            EXPECT_EQ(points[1 + 3 * n + 2], v.z);
            const std::vector<double> image = at(1 + 3 * (count + n));
            // Looked up among all the blue vertices, because the frame draws them stroke by stroke
            // and not in vertex order. The match is exact, so the buffer and the frame must round
            // alike.
            EXPECT_NE(std::find(blue.begin(), blue.end(), image), blue.end()) << kSolids[s - 1].name << " image " << n + 1;
            const std::vector<double> goal = at(2 + 3 * (2 * count + n));
            EXPECT_NE(std::find(orange.begin(), orange.end(), goal), orange.end()) << kSolids[s - 1].name << " goal " << n + 1;
        }
        clearPageGoal();
        writeSolidPoints(points);
        EXPECT_EQ(points[1 + 6 * count], 0);
    }
    selectedSolid = kSolidCount + 1;
    double none[kSolidPointsSize];
    writeSolidPoints(none);
    EXPECT_EQ(none[0], 0);
}

TEST_F(PageStateTest, ResetIsAFreshStart) {
    const std::string fresh = sceneState();
    setPageDirection(1, 2);
    camera.pan(1, 1, 1);
    runKey(kControls[kControlCount - 1]);
    resetPageScene();
    EXPECT_EQ(sceneState(), fresh);
}

TEST_F(PageStateTest, AnOrbitByValuePlacesTheEyeAsTheOrbitDoes) {
    Camera orbited = camera;
    // orbit moves the eye of the copy but leaves its angles in the shared cameraYaw and
    // cameraPitch, so they are read before the reset puts them back.
    orbited.orbit(100, 30);  // the angles it reaches, and where it puts the eye
    const float yaw = cameraYaw, pitch = cameraPitch;
    resetPageScene();
    const double centre[3] = {0, 0, 0};
    ASSERT_TRUE(setPageOrbit(centre, yaw, pitch));
    expectVec(camera.eye, orbited.eye.x, orbited.eye.y, orbited.eye.z);
    EXPECT_FALSE(setPageOrbit(centre, 0, 2));  // beyond the bound
}

TEST(PageLocksTest, EachLockRefusesItsControlsAndNoOthers) {
    const unsigned all = (1u << kLockCount) - 1;
    for (const Control& c : kControls) {
        const int lock = lockOf(c);
        ASSERT_GE(lock, 0) << c.label << " falls under no lock";
        // Four sets of locks for each control: none, its own, all, and all but its own. The last
        // shows that no other lock reaches it.
        for (unsigned locks : {0u, 1u << lock, all, all & ~(1u << lock)}) {
            const bool refused = locks >> lock & 1u;
            // A control without keys is a mouse drag and is asked by its button. The cast keeps a
            // character above 127 from turning negative where char is signed.
            const bool asked = *c.keys ? keyLocked(static_cast<unsigned char>(c.keys[0]), locks)
                                       : dragLocked(c.button, locks);
            EXPECT_EQ(asked, refused) << c.label;
        }
    }
    EXPECT_FALSE(keyLocked('!', all));  // no control: nothing to lock
    EXPECT_FALSE(dragLocked(3, all));   // the wheel
    EXPECT_STREQ(kLockNames[lockOf(*controlForDrag(1))], "direction");
    EXPECT_STREQ(kLockNames[lockOf(*controlForDrag(0))], "camera");
}
