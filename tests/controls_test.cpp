// The table of the controls: what --help prints from it, and the README and
// the man page held to it.
#include "app/controls.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"
#include "viewer/aids.h"

int veltranoMain(int argc, char** argv);  // app/main.cpp, renamed for the tests

namespace {

using Strings = std::vector<std::string>;

// Strips spaces and backquotes from both ends only, so "`a` / `b` " becomes "a` / `b". A string of
// nothing else gives "", because the first search then finds no position to cut from.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" `");
    const auto last = s.find_last_not_of(" `");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// Runs the whole program in this process with --help as its one argument and returns what it wrote
// to standard output.
std::string help() {
    recorder::reset();
    char name[] = "veltrano", option[] = "--help";
    char* argv[] = {name, option, nullptr};
    testing::internal::CaptureStdout();
    veltranoMain(2, argv);
    return testing::internal::GetCapturedStdout();
}

// The labels of the control lines of --help: the text in the label column.
Strings helpLabels(const std::string& text) {
    std::istringstream in(text);
    Strings labels;
    bool inControls = false;
    for (std::string line; std::getline(in, line);) {
        // The heading must match exactly. The block then lasts as long as lines start with two
        // spaces, and the label is cut from the 12 columns after them, so a longer label would
        // come back shortened and fail the comparison.
        if (line == "Controls") inControls = true;
        else if (inControls && line.rfind("  ", 0) == 0) labels.push_back(trim(line.substr(2, 12)));
        else if (inControls) break;
    }
    return labels;
}

}  // namespace

TEST(ControlsTest, HelpPrintsEveryRowWithWhatItDoes) {
    const std::string text = help();
    Strings labels;
    for (const Control& c : kControls) {
        labels.push_back(c.label);
        EXPECT_NE(text.find(controlText(c).text), std::string::npos) << c.label;
    }
    // Comparing whole lists also catches a row that is missing, repeated or out of order.
    EXPECT_EQ(helpLabels(text), labels);
    EXPECT_NE(text.find("show the tripod"), std::string::npos) << "a solid is named by its demonstration";
    EXPECT_NE(text.find("Close the window to quit."), std::string::npos);
}

TEST(ControlsTest, EveryKeyRowHasACaptionForItsButton) {
    for (const Control& c : kControls) {
        // Rows without a key, and rows that select a solid, are exempt.
        if (*c.keys && c.solid == 0) {
            EXPECT_TRUE(c.caption && *c.caption) << c.label;
        }
    }
}

TEST(ControlsTest, EachSwitchIsOneKeyWithItsFlagAndField) {
    for (const Switch& s : kSwitches) {
        int rows = 0;
        // Each comparison adds 0 or 1. Wrapping in std::string compares the text and not the
        // addresses.
        for (const Control& c : kControls)
            rows += c.flag == s.flag && std::string(c.changes) == s.field && std::string(c.keys) == s.keys;
        EXPECT_EQ(rows, 1) << s.label;
    }
}

TEST(ControlsTest, DragsAreTheThreeButtonsAndKeysAnswerToBothCases) {
    for (int button = 0; button <= 2; ++button) ASSERT_NE(controlForDrag(button), nullptr) << button;
    EXPECT_EQ(controlForDrag(3), nullptr);
    EXPECT_EQ(controlForDrag(-1), nullptr);
    for (const Control& c : kControls)
        for (const char* k = c.keys; *k; ++k) {
            const unsigned char byte = static_cast<unsigned char>(*k);
            // Comparing addresses means that two rows sharing a key would fail here, since a
            // lookup can return just one of them.
            EXPECT_EQ(controlForKey(byte), &c);
            if (byte >= 'a' && byte <= 'z') {
                EXPECT_EQ(controlForKey(static_cast<unsigned char>(byte - 'a' + 'A')), &c) << c.label;
            }
        }
}

#ifndef __EMSCRIPTEN__  // reads the sources; the desktop's run covers it

namespace {

std::string sourceFile(const char* name) {
    // A file that cannot be opened reads as empty text, which yields no labels.
    std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first cells of the rows of the README's controls table.
Strings readmeLabels() {
    std::istringstream in(sourceFile("README.md"));
    Strings labels;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Controls";
        else if (inSection && line.rfind("| ", 0) == 0 && line.rfind("| input", 0) != 0)
            labels.push_back(trim(line.substr(1, line.find('|', 1) - 1)));
    }
    return labels;
}

// The items of the man page's MOUSE and KEYS sections.
Strings manLabels() {
    std::istringstream in(sourceFile("packaging/veltrano.1"));
    Strings labels;
    bool inSection = false, item = false;
    for (std::string line; std::getline(in, line);) {
        // With no space in the line, find gives npos, and adding 1 wraps to 0, so the whole line
        // is kept.
        if (line.rfind(".SH ", 0) == 0) inSection = line == ".SH MOUSE" || line == ".SH KEYS";
        else if (inSection && item) labels.push_back(trim(line.substr(line.find(' ') + 1)));
        // Set last, so that it describes the previous line when the next is read: the label is the
        // line after .TP.
        item = inSection && line == ".TP";
    }
    return labels;
}

}  // namespace

TEST(ControlsTest, TheReadmeAndTheManPageListEveryRowInOrder) {
    const Strings labels = helpLabels(help());
    // Stops here if the help was read short, before the documents are held to it.
    ASSERT_EQ(labels.size(), kControlCount);
    EXPECT_EQ(readmeLabels(), labels) << "README.md, ## Controls";
    EXPECT_EQ(manLabels(), labels) << "packaging/veltrano.1, MOUSE and KEYS";
}

#endif
