/*
 * Tests how ConfigController saves the GameInfo store to Config.txt and reads it back: the exact
 * bytes and log lines, tolerance for odd input, and behaviour when a file cannot be read or
 * written. Each test points DRIVESIM_DATA_DIR at its own temporary directory and works on real
 * files there. Restart replaces the Runtime to get a store with its creation values, so what a
 * load brings in can be told from what was there before. Many inputs are kSaved with one change,
 * which ties the outcome to that change.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/frame/ConfigController.h"
#include "game/frame/GameInfo.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file as the store below saves it.
const std::string kSaved =
    "right_x=5.4\n"
    "right_y=9.4\n"
    "left_x=-5.4\n"
    "left_y=0.1\n"
    "chair_x=-2\n"
    "chair_y=3\n"
    "btn0=True\n"
    "btn1=False\n"
    "btn2=True\n"
    "btn3=False\n"
    "btn4=True\n"
    "btn5=True\n"
    "wheelSlider=0.75\n"
    "gearsSlider=1\n"
    "throttle=True\n"
    "Hand=False\n"
    "CarText=True\n"
    "TextView=True\n"
    "isC1=False\n"
    "carNumb=2\n"
    "isPortrait=True\n"
    "RotationView=False\n"
    "\n";

// Sets the values that kSaved spells out, so the two must be changed together. The field
// bl_rotation is the one saved under the key isPortrait.
void FillStore(GameInfo& g) {
    g.right_x = 5.4f;
    g.right_y = 9.4f;
    g.left_x = -5.4f;
    g.left_y = 0.1f;
    g.chair_x = -2;
    g.chair_y = 3;
    *g.btnList = {true, false, true, false, true, true};
    g.wheelSlider = 0.75f;
    g.gearsSlider = 1.0f;
    g.throttle = true;
    g.Hand = false;
    g.CarText = true;
    g.TextView = true;
    g.isC1 = false;
    g.carNumb = 2;
    g.bl_rotation = true;
    g.RotationView = false;
}

// Changes the first match only. Without a match the text comes back unchanged and no error is
// raised, so a pattern has to agree with kSaved to the letter.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Expects plain line feeds: a "\r\n" already in the text would become "\r\r\n".
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Each test gets its own data directory.
class ConfigControllerTest : public ::testing::Test {
  public:
    void SetUp() override {
        // mkdtemp writes the chosen name into this buffer, so it must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/drivesim-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // hadDir tells a variable that was unset from one that was empty, so TearDown can put back
        // either state.
        if (const char* old = std::getenv("DRIVESIM_DATA_DIR")) oldDir = old, hadDir = true;
        UseDataDir(dir);
    }
    void TearDown() override {
        if (hadDir)
            setenv("DRIVESIM_DATA_DIR", oldDir.c_str(), 1);
        else
            unsetenv("DRIVESIM_DATA_DIR");
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void UseDataDir(const std::string& d) { setenv("DRIVESIM_DATA_DIR", d.c_str(), 1); }
    // Built from dir, not from the environment, so it still names the test's own file after
    // UseDataDir has pointed elsewhere.
    std::string File() const { return dir + "/Config.txt"; }
    void Write(const std::string& content) const {
        std::ofstream(File(), std::ios::binary) << content;
    }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Loads `content` into a fresh store.
    bool LoadFresh(const std::string& content) {
        // Restarted before loading, so a field that the content does not set shows its creation
        // value and not one from an earlier case.
        Restart();
        Write(content);
        return ConfigController::Instance()->LoadConfig();
    }
    GameInfo& Store() { return *GameInfo::Instance(); }
    void Restart() {
        // The old Runtime is destroyed before the new one is built. Assigning alone would
        // construct the second while the first is still alive.
        rt.reset();
        rt = std::make_unique<Runtime>();
    }

    std::string dir;
    std::string oldDir;
    bool hadDir = false;
    // Built together with the fixture, before SetUp sets the directory, so the path must be looked
    // up later than this.
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
};

}  // namespace

TEST_F(ConfigControllerTest, SaveThenLoadRestoresAllValuesByteForByte) {
    EXPECT_EQ(ConfigController::Instance()->gameObject()->name(), "ConfigController");
    FillStore(Store());
    ConfigController::Instance()->Save();
    ASSERT_EQ(Read(File()), kSaved);
    EXPECT_FALSE(fs::exists(File() + ".tmp"));

    Restart();  // a fresh store holding its creation values
    LogCapture cap;
    ASSERT_TRUE(ConfigController::Instance()->LoadConfig());

    // The load logs the path first, then each line with its number, and last one flag for each
    // key.
    std::vector<std::string> expected{File()};
    std::istringstream lines(kSaved);
    std::string line;
    // kSaved has 22 keys and a closing blank line, so getline yields 23 lines. The echoed value
    // comes right after its own line, which gives "1:right_x=5.4", "5.4", "2:right_y=9.4", "9.4".
    for (int n = 1; std::getline(lines, line); ++n) {
        expected.push_back(Format("{0}:{1}", n, line));
        if (n <= 2)
            expected.push_back(n == 1 ? "5.4" : "9.4");  // right_x and right_y echo their value
    }
    ASSERT_EQ(expected.size(), 1u + 23u + 2u);
    for (int i = 0; i < 22; ++i)
        expected.push_back("bl_list:True");
    EXPECT_EQ(cap.lines(), expected);

    // Saving the loaded store again must give the same bytes, so no value loses digits on the way
    // through.
    ConfigController::Instance()->Save();
    EXPECT_EQ(Read(File()), kSaved);
}

TEST_F(ConfigControllerTest, TolerantReader) {
    struct Case {
        const char* what;
        std::string content;
        // What LoadConfig returns: true once each of the 22 keys has had a usable value on some
        // line. A bad chair_x line does no harm if a good one follows, but alone it makes the load
        // incomplete.
        bool complete;
        // Looks at the fields the case is about. A value that cannot be used leaves its field as
        // created, here 0, while a readable number such as carNumb=-7 is stored without a range
        // check.
        std::function<void(GameInfo&)> check;
    };
    // A key counts even inside a longer word, and a number is read after the last = sign, so
    // carNumb=7=3 gives 3. The value 1e39 stands with the infinities because it exceeds the float
    // range of about 3.4e38.
    const Case cases[] = {
        {"spaces around = and the number", Replace(kSaved, "right_x=5.4", "  right_x = 3.5  "),
         true, [](GameInfo& g) { EXPECT_EQ(g.right_x, 3.5f); }},
        {"a key inside a longer word", Replace(kSaved, "btn1=False", "xbtn1y=True"), true,
         [](GameInfo& g) { EXPECT_TRUE((*g.btnList)[1]); }},
        {"two = signs: the number after the last", Replace(kSaved, "carNumb=2", "carNumb=7=3"),
         true, [](GameInfo& g) { EXPECT_EQ(g.carNumb, 3); }},
        {"booleans in any letter case",
         Replace(Replace(kSaved, "Hand=False", "Hand=tRUE"), "btn0=True", "btn0=FALSE"), true,
         [](GameInfo& g) { EXPECT_TRUE(g.Hand && !(*g.btnList)[0]); }},
        {"CRLF line ends", Crlf(kSaved), true,
         [](GameInfo& g) { EXPECT_TRUE(g.carNumb == 2 && !g.RotationView && g.TextView); }},
        {"a byte-order mark", "\xEF\xBB\xBF" + kSaved, true,
         [](GameInfo& g) { EXPECT_EQ(g.right_x, 5.4f); }},
        {"a bad value followed by a good line",
         Replace(kSaved, "chair_x=-2", "chair_x=abc\nchair_x=1"), true,
         [](GameInfo& g) { EXPECT_EQ(g.chair_x, 1); }},
        {"a later line overrides", kSaved + "carNumb=5\n", true,
         [](GameInfo& g) { EXPECT_EQ(g.carNumb, 5); }},
        {"lines without a key and blank lines", "# notes\n\n   \n" + kSaved + "==\n", true,
         [](GameInfo& g) { EXPECT_EQ(g.left_y, 0.1f); }},
        {"white space of any script around a line",
         Replace(kSaved, "isC1=False", "\u3000\tisC1=True\u3000"), true,
         [](GameInfo& g) { EXPECT_TRUE(g.isC1); }},
        {"a bad value alone keeps the field", Replace(kSaved, "chair_x=-2", "chair_x=abc"), false,
         [](GameInfo& g) { EXPECT_EQ(g.chair_x, 0); }},
        {"no = on the line", Replace(kSaved, "carNumb=2", "carNumb2"), false,
         [](GameInfo& g) { EXPECT_EQ(g.carNumb, 0); }},
        {"NaN is no number", Replace(kSaved, "right_x=5.4", "right_x=NaN"), false,
         [](GameInfo& g) { EXPECT_EQ(g.right_x, 0.0f); }},
        {"infinities are no numbers",
         Replace(Replace(kSaved, "right_y=9.4", "right_y=inf"), "left_y=0.1", "left_y=1e39"), false,
         [](GameInfo& g) { EXPECT_TRUE(g.right_y == 0.0f && g.left_y == 0.0f); }},
        {"a decimal comma is no number", Replace(kSaved, "wheelSlider=0.75", "wheelSlider=0,75"),
         false, [](GameInfo& g) { EXPECT_EQ(g.wheelSlider, 0.0f); }},
        {"an int out of range", Replace(kSaved, "chair_y=3", "chair_y=99999999999"), false,
         [](GameInfo& g) { EXPECT_EQ(g.chair_y, 0); }},
        {"out-of-range settings are stored as read", Replace(kSaved, "carNumb=2", "carNumb=-7"),
         true, [](GameInfo& g) { EXPECT_EQ(g.carNumb, -7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFresh(c.content), c.complete);
        c.check(Store());
    }
}

TEST_F(ConfigControllerTest, TwentyOneKeysOfTwentyTwo) {
    LogCapture cap;
    EXPECT_FALSE(LoadFresh(Replace(kSaved, "TextView=True\n", "")));
    EXPECT_EQ(cap.Count("bl_list:True"), 21);
    EXPECT_EQ(cap.Count("bl_list:False"), 1);
    // TextView is the 20th flag of the reader's order; the values found are kept.
    ASSERT_GE(cap.lines().size(), 22u);
    // The flags are the last 22 lines, so the third from the end is the 20th. This order is the
    // reader's own: in the file, TextView is the 18th line.
    EXPECT_EQ(cap.lines()[cap.lines().size() - 3], "bl_list:False");
    // An incomplete load returns false but does not undo the values it has read.
    EXPECT_EQ(Store().carNumb, 2);
    EXPECT_FALSE(Store().TextView);
}

TEST_F(ConfigControllerTest, UnusableFilesReadAsFalseAndAreLeftAlone) {
    {
        // The capture ends with this block, so it sees the load of the missing file and nothing
        // else.
        LogCapture cap;
        EXPECT_FALSE(ConfigController::Instance()->LoadConfig());
        EXPECT_EQ(cap.lines(),
                  std::vector<std::string>{File()});  // missing: nothing else is logged
        // Loading must not create the file.
        EXPECT_FALSE(fs::exists(File()));
    }
    // A directory under the file's name is refused too, and stays.
    fs::create_directory(File());
    EXPECT_FALSE(ConfigController::Instance()->LoadConfig());
    EXPECT_TRUE(fs::is_directory(File()));
    fs::remove(File());

    // The good lines come first and the padding only makes the file too large. With carNumb still
    // 0, the reader has refused the file as a whole and not taken its first part.
    const std::string big = kSaved + std::string(64 * 1024, '#');
    EXPECT_FALSE(LoadFresh(big));
    EXPECT_EQ(Store().carNumb, 0);
    EXPECT_EQ(Read(File()), big);
}

TEST_F(ConfigControllerTest, FailedSavesKeepTheOldFileAndTheSettings) {
    // Static, so that the lambdas below can use it without capturing it, in one to store the limit
    // and in the other to restore it.
    static rlimit sizeLimit;  // restored by the case that lowers it
    struct Case {
        const char* what;
        std::function<void(ConfigControllerTest&)> arrange;
        std::function<void(ConfigControllerTest&)> verify;
    };
    const Case cases[] = {
        {"the disk takes only part of the save",
         [](ConfigControllerTest&) {
             // By default this signal ends the process, so it must be ignored before the limit is
             // lowered.
             std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
             ::getrlimit(RLIMIT_FSIZE, &sizeLimit);
             rlimit small = sizeLimit;
             // Only the soft limit drops, to 16 bytes, well below the size of a save. The hard
             // limit stays, so the process may raise the soft one again.
             small.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [](ConfigControllerTest& t) {
             ::setrlimit(RLIMIT_FSIZE, &sizeLimit);
             // Reset only after the limit is back up, and both before the checks, since the limit
             // holds for each file this process writes.
             std::signal(SIGXFSZ, SIG_DFL);
             EXPECT_EQ(t.Read(t.File()), "old\n");
             // Counts what is left in the directory: the old Config.txt alone.
             int files = 0;
             for (const auto& e : fs::directory_iterator(fs::path(t.File()).parent_path()))
                 files += e.is_regular_file();
             EXPECT_EQ(files, 1) << "the cut temporary is removed";
         }},
        {"the file's place is taken by a directory",
         [](ConfigControllerTest& t) {
             // The old file has to go first, because a directory cannot be created over it.
             fs::remove(t.File());
             fs::create_directory(t.File());
         },
         [](ConfigControllerTest& t) { EXPECT_TRUE(fs::is_directory(t.File())); }},
        {"the data directory cannot be created",
         [](ConfigControllerTest& t) { t.UseDataDir(t.File() + "/below-a-file"); },
         [](ConfigControllerTest& t) { EXPECT_EQ(t.Read(t.File()), "old\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::error_code ec;
        // The case before may have left a directory here, which Write could not open as a file.
        // remove_all handles both kinds.
        fs::remove_all(File(), ec);
        // Undoes the directory change of an earlier case.
        UseDataDir(dir);
        // The old content must be in place before arrange, which may replace it or make writing
        // fail.
        Write("old\n");
        c.arrange(*this);
        FillStore(Store());
        // Started after the setup, so the single error expected below comes from Save.
        LogCapture cap;
        ConfigController::Instance()->Save();
        EXPECT_EQ(cap.errors().size(), 1u);
        c.verify(*this);
        EXPECT_EQ(Store().carNumb, 2);  // still in memory for the rest of the run
    }
}

TEST_F(ConfigControllerTest, SaveCreatesAMissingDataDirectory) {
    // Two levels are missing, so creating only the last one would not be enough.
    UseDataDir(dir + "/a/b");
    FillStore(Store());
    ConfigController::Instance()->Save();
    EXPECT_EQ(Read(dir + "/a/b/Config.txt"), kSaved);
}

// The loader shares the store's option array rather than replacing it.
TEST_F(ConfigControllerTest, LoadingWritesIntoTheSharedOptionArray) {
    // Taken before the load, as a second holder of the array would have it. If loading put a new
    // array in the store, this one would keep showing the old options.
    auto panel = Store().btnList;
    Write(kSaved);
    ASSERT_TRUE(ConfigController::Instance()->LoadConfig());
    EXPECT_EQ(Store().btnList, panel);
    EXPECT_EQ(*panel, (std::array<bool, 6>{true, false, true, false, true, true}));
}

// Arbitrary bytes, salted with pieces of real lines: never a crash, a hang or a sanitizer report.
TEST_F(ConfigControllerTest, ArbitraryBytesNeverBreakTheReader) {
    // Keys, separators, numbers and line ends get the random bytes past the first checks of the
    // reader, and the broken UTF-8 pieces try its handling of white space and the byte-order mark.
    // The last entry names its length because a plain literal would end at the zero byte.
    const std::vector<std::string> pieces{"right_x",
                                          "btn3",
                                          "carNumb",
                                          "isPortrait",
                                          "=",
                                          "==",
                                          "True",
                                          "fAlse",
                                          "-5.4",
                                          "1e38",
                                          "nan",
                                          "\r\n",
                                          "\n",
                                          "\r",
                                          " ",
                                          "\t",
                                          "\xEF\xBB\xBF",
                                          "\u3000",
                                          "\xE3\x80",
                                          "\xFF",
                                          "\xC0\x80",
                                          "\xED\xA0\x80",
                                          std::string(1, '\0')};
    // The fixed seed repeats the same bytes on each run with the same library, so a failing round
    // can be reproduced.
    std::mt19937 rng(20240601);
    LogCapture cap;
    for (int round = 0; round < 1500; ++round) {
        std::string bytes;
        // Zero parts is possible and gives an empty file.
        const int parts = std::uniform_int_distribution<int>(0, 60)(rng);
        for (int p = 0; p < parts; ++p) {
            // About half of the parts are real pieces, the rest single random bytes.
            if (rng() % 2)
                bytes += pieces[rng() % pieces.size()];
            else
                bytes += static_cast<char>(rng() % 256);
        }
        Write(bytes);
        // The result is ignored, since some rounds may hold usable lines; what matters is that the
        // call returns. The store is not renewed between rounds.
        ConfigController::Instance()->LoadConfig();
        // Keeps the captured log from growing over 1500 rounds.
        cap.Clear();
    }
    // After all that, a good file must still load completely.
    EXPECT_TRUE(LoadFresh(kSaved));
}
