// Replays as text: what the recorder writes reads back the same, what is not a replay is refused
// with its line, and the recorder notes every input at the frame it came in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "desktop/replay/ReplayFile.h"
#include "desktop/replay/ReplayRecorder.h"
#include "desktop/runners/AppLifecycle.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "level/LevelTables.h"
#include "support/GameFixture.h"

namespace {

using Kind = ReplayEvent::Kind;

// Builds the header that the tests below share. Its values strain the text form: a negative seed,
// a clock start in microseconds too large for 32 bits, and stored strings holding a space, a
// percent sign, a newline, a tab or nothing.
ReplayFile sampleHeader() {
    ReplayFile r;
    r.program = "0ebe5bb1a690+changes-1234";
    r.resources = "4cc8b71daf59b2d9";
    r.resourceFiles = 242;
    r.runner = "window";
    r.seedLocked = true;
    r.seed = -7;
    r.clockStartMicros = 1798152965635883;
    r.clockRate = 60;
    r.timezone = "QRV-01:00:00";
    r.frameWidth = 800;
    r.frameHeight = 600;
    r.scene = "shop";
    r.level = 3;
    r.forcedFailure = true;
    // Each entry is type, key and value, and the value is kept as text whatever the type, so the
    // int is "-5". A line is split at spaces, so the key "gold num" and the first value only
    // survive if they are escaped, and the empty value must come back as empty, not as a missing
    // field.
    r.store = {{"string", "loadMsg", "a b%c\nd\te"}, {"int", "gold num", "-5"}, {"string", "empty", ""}};
    return r;
}

// Sets only the frame and the kind. The other fields keep their defaults, which is enough for
// kinds such as Cancel or Background; for the rest the caller fills in the fields that kind uses.
ReplayEvent event(long long frame, Kind kind) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    return e;
}

// Compares the whole text after a round trip and then single fields with their source. The text
// alone is not enough: a field that was never written would be absent from both texts and they
// would still agree.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    ReplayFile r = sampleHeader();
    ReplayEvent down = event(0, Kind::Down);
    // Neither 400.123456 nor -0.000123 has an exact binary form, so the writer has to give enough
    // digits for the reader to arrive at the same float again.
    down.x = 400.123456f;
    down.y = -0.000123f;
    ReplayEvent move = event(3, Kind::Move);
    move.id = 2;
    move.x = 1e5f;
    ReplayEvent key = event(4, Kind::KeyDown);
    key.text = "back";
    ReplayEvent answer = event(9, Kind::Answer);
    // An answer is one value on its line, so its spaces must be escaped, and so must the percent
    // sign, because it starts an escape: "%zz" is refused in the test below.
    answer.text = "{\"to_group\":\"group_3\",\"name\":\"Nia Moss 100%\"}";
    ReplayEvent clock = event(9, Kind::Clock);
    clock.value = 2500000;
    ReplayEvent resize = event(10, Kind::Resize);
    // A resize has no fields of its own: the first size travels in id and the second in number.
    resize.id = 1024;
    resize.number = 768;
    ReplayEvent enter = event(10, Kind::Enter);
    enter.text = "direct";
    enter.number = LevelTables::kLevelCount;  // the last level reads back
    ReplayEvent reseed = event(11, Kind::Reseed);
    // The lowest 32-bit value. Its digits without the sign, 2147483648, do not fit a 32-bit int,
    // so reading them first and negating afterwards would overflow in that width.
    reseed.value = -2147483648LL;
    ReplayEvent stock = event(11, Kind::StoreInt);
    stock.text = "gold num";
    stock.value = 1500;
    // Frames may repeat but not go down, or the parse refuses the file; here they run 0, 3, 3, 4,
    // 5, 5, 9, 9, 10, 10, 11, 11. The checks below pick events by position: 6 is the answer, 10
    // the reseed and 11 the stored int.
    r.events = {down,
                move,
                event(3, Kind::Cancel),
                key,
                event(5, Kind::Background),
                event(5, Kind::Foreground),
                answer,
                clock,
                resize,
                enter,
                reseed,
                stock};
    r.ended = true;
    // The end may not lie before the last input, which is at frame 11, and an end also needs a
    // fingerprint to be readable.
    r.endFrame = 12;
    r.fingerprint = "{\"fingerprint\":\"00ff\",\"frame\":12}";
    r.failure = "store: gold_num=-5\nsecond line";

    ReplayFile back;
    std::string error;
    ASSERT_TRUE(back.parse(r.text(), "r.replay", error)) << error << "\n" << r.text();
    EXPECT_EQ(back.text(), r.text());
    EXPECT_EQ(back.seed, -7);
    EXPECT_EQ(back.clockRate, 60);
    ASSERT_EQ(back.store.size(), 3u);
    EXPECT_EQ(back.store[0].value, "a b%c\nd\te");
    EXPECT_EQ(back.store[1].key, "gold num");
    EXPECT_EQ(back.store[2].value, "");
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(back.events.size(), r.events.size());
    EXPECT_EQ(back.events[0].x, down.x);  // exactly: a replayed touch lands where the recorded one did
    EXPECT_EQ(back.events[0].y, down.y);
    EXPECT_EQ(back.events[6].text, answer.text);
    EXPECT_EQ(back.events[10].value, reseed.value);
    EXPECT_EQ(back.events[11].text, stock.text);
    EXPECT_EQ(back.events[11].value, stock.value);
    EXPECT_EQ(back.failure, r.failure);
}

// Each text breaks one rule. Where the text is written out in full, the expected error includes
// the line number; where it starts with the sample header, only the reason is given, so those
// cases do not depend on how many lines the header takes.
TEST(ReplayFile, RefusesWhatIsNotAReplayWithItsLine) {
    ReplayFile good = sampleHeader();
    good.events = {event(5, Kind::Background)};
    const std::string header = good.headerText();
    // One past the last level, taken from the table's size so that the cases for 'enter' and
    // 'level' stay right at the limit when levels are added.
    const std::string kPastLastLevel = std::to_string(LevelTables::kLevelCount + 1);
    struct Case {
        std::string text;
        std::string where;  // the start of the error after the file name
    } cases[] = {
        {"", ":0: not a replay (empty)"},
        {"quorvel-script 1\n", ":1: not a replay"},
        {"quorvel-replay 2\n", ":1: a replay of format 2"},
        {"quorvel-replay 1\nprogram x\ninputs\n", ":3: the header has no 'resources' line"},
        {"quorvel-replay 1\nprogram x\nprogram y\n", ":3: 'program' given twice"},
        {"quorvel-replay 1\nprogram ../../etc\n", ":2: unknown or malformed header line"},
        {"quorvel-replay 1\nstore blob k v\n", ":2: a stored value is int, bool, float or string"},
        {"quorvel-replay 1\nstore int k%G1 v\n", ":2: 'store' takes TYPE KEY VALUE"},
        {"quorvel-replay 1\nframe-size 8 600\n", ":2: 'frame-size' takes"},
        {header + "1 jump 3\n", "unknown input 'jump'"},
        {header + "1 down 0 nan 5\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "1 down 0 5e9 5\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "1 down 99 5 5\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "1 down 0 5\n", "'down' takes 3 values"},
        {header + "9 back\n", "unknown input 'back'"},
        {header + "-1 background\n", "an input line starts with its frame"},
        {header + "5 background\n4 foreground\n", "frames must not go down"},
        {header + "5 enter target " + kPastLastLevel + "\n",
         "'enter' takes target or direct and a level 1.." + std::to_string(LevelTables::kLevelCount)},
        {"quorvel-replay 1\nlevel " + kPastLastLevel + "\n",
         ":2: 'level' takes a level 1.." + std::to_string(LevelTables::kLevelCount)},
        {header + "5 clock -5\n", "'clock' takes +MICROSECONDS"},
        {header + "5 answer %zz\n", "'answer' takes the answer's text"},
        {header + "5 store-int gold_num 1e3\n", "'store-int' takes a key (escaped) and a whole number"},
        {header + "5 store-int gold_num\n", "'store-int' takes 2 values"},
        {header + "9 background\nend 8\nfingerprint {}\n", "inputs after the end frame"},
        {header + "end 9\n", "the end has no fingerprint"},
        {header + "end 9\nfingerprint {}\n10 background\n", "unexpected line after the inputs"},
        {header + "crash 11\n", "unexpected line after the inputs"},
        {header + std::string(ReplayFile::kMaxLineBytes + 1, '7') + "\n", "line longer than 1 MiB"},
        // Every field is read whole, as the type it is stored as.
        {"quorvel-replay 1\nstore int gold_num 14o\n", ":2: the int value of 'gold_num' is not a whole number"},
        {"quorvel-replay 1\nstore int gold_num 99999999999\n", ":2: the int value of 'gold_num' is not"},
        {"quorvel-replay 1\nstore bool sound 2\n", ":2: the bool value of 'sound' is not 0 or 1"},
        {"quorvel-replay 1\nstore float volume 0.5x\n", ":2: the float value of 'volume' is not a decimal"},
        {"quorvel-replay 1\nseed +5\n", ":2: 'seed' takes a whole number or none"},
        {header + "1 down 0 0x10 5\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "1 down 0 inf 5\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "1 down 0 5 5.\n", "a touch takes an id 0..15 and a point X Y"},
        {header + "+1 background\n", "an input line starts with its frame"},
        // A NUL cut the touch short: "5" was read where "5\0 7" stood.
        {header + std::string("1 down 0 5 5\0 7\n", 15), "a control byte"},
        {header + "1 key-down\tback\n", "a control byte"},
        {"quorvel-replay 1\nprogram x\x1b[2J\n", ":2: a control byte"},
        // Frames are held to what a replay can hold: a day of play.
        {header + "end 1000000000\nfingerprint {}\n", "'end' takes the frame count, at most 5184000"},
        {header + "5184001 background\n", "an input line starts with its frame (0 to 5184000"},
        {header + "crash 11 99999999\n", "'crash' takes the signal number and the frame"},
    };
    // Every case gets a new ReplayFile, so nothing read from one text can affect the next. The
    // failure message shows at most 200 characters of the text, since one case holds a line of
    // more than 1 MiB.
    for (const Case& c : cases) {
        ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.parse(c.text, "x.replay", error)) << c.where;
        EXPECT_NE(error.find(c.where), std::string::npos) << "got: " << error << "\nfor: " << c.text.substr(0, 200);
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // error begins with the file name.
        EXPECT_EQ(error.rfind("x.replay:", 0), 0u) << error;
    }
    // A run that died keeps what it had: no end, the signal and the frame.
    ReplayFile crashed;
    std::string error;
    // The crash line gives signal 11 and then frame 7. It stands in place of the end and
    // fingerprint lines, and the replay is still accepted without them; "crash 11" with no frame
    // is among the refused texts above.
    ASSERT_TRUE(crashed.parse(header + "5 background\ncrash 11 7\n", "c.replay", error)) << error;
    EXPECT_TRUE(crashed.crashed);
    EXPECT_FALSE(crashed.ended);
    EXPECT_EQ(crashed.crashSignal, 11);
    EXPECT_EQ(crashed.crashFrame, 7);
}

// Covers what the larger round trip leaves out: the invariants mark and stored values of type
// float and bool.
TEST(ReplayFile, ReadsBackWhatItWritesWithTheInvariantsMark) {
    ReplayFile r = sampleHeader();
    r.invariants = true;
    // The value has to come back with the same digits, as the texts are compared below. An
    // exponent is fine in a float, while the whole number of 'store-int' refuses "1e3".
    r.store.push_back({"float", "volume", "1.00000001e-05"});
    r.store.push_back({"bool", "sound", "1"});
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(back.parse(r.text(), "r.replay", error)) << error;
    EXPECT_TRUE(back.invariants);
    EXPECT_EQ(back.text(), r.text());
    // The line of the start screen, for a refusal that names it.
    EXPECT_EQ(back.startLine, 9);
}

// Uses the harness for its temporary folder; the tests above work on text in memory and need none.
class ReplayFileLoadTest : public testing_support::GameFixture {};

// What is not a regular file is refused before it is opened: a folder read as empty.
TEST_F(ReplayFileLoadTest, RefusesWhatIsNotARegularFileNamingIt) {
    // Besides the folder these are a missing file and a missing file with a newline in its name.
    // The newline must show as \x0a, so that the message stays on one line.
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {tempDir(), ": not a replay (a folder"},
        {tempDir() + "/none.replay", "none.replay: cannot read the replay (No such file"},
        {tempDir() + "/new\nline.replay", "new\\x0aline.replay: cannot read"},
    };
    for (const auto& c : cases) {
        ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.load(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The refusal must give the real reason and not blame the size limit, whose message speaks
        // of MiB.
        EXPECT_EQ(error.find("MiB"), std::string::npos) << error;
    }
}

// A FIFO would block the open until something writes to it.
TEST_F(ReplayFileLoadTest, RefusesAFifoWithoutOpeningIt) {
    const std::string fifo = tempDir() + "/pipe.replay";
    // Without the FIFO the load would be refused for a missing file, and the check of the reason
    // would mislead. Nothing ever opens the other end, so a load that did open it would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ReplayFile r;
    std::string error;
    EXPECT_FALSE(r.load(fifo, error));
    EXPECT_NE(error.find("pipe.replay: not a replay (not a regular file"), std::string::npos) << error;
}

class ReplayRecorderTest : public testing_support::GameFixture {};

// The least an AppLifecycle can be built on. Its callbacks do nothing, so going to the background
// and back has no effect here beyond what the lifecycle and the recorder do.
class QuietApplication : public engine::Application {
public:
    void initContextAttributes() override {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sends inputs through the real dispatcher and lifecycle while a recorder is alive, then reads the
// file back and compares it line by line. Calls that change nothing must leave no line.
TEST_F(ReplayRecorderTest, NotesEveryInputAtItsFrameAndRunsTheClockByFrames) {
    const std::string path = tempDir() + "/r.replay";
    ReplayFile header = sampleHeader();
    // 1000 seconds in microseconds; at rate 60, sixty frames later the clock must stand exactly
    // one second further on.
    header.clockStartMicros = 1000000LL * 1000;
    header.clockRate = 60;
    engine::EventDispatcher& input = engine::Director::instance().getEventDispatcher();
    QuietApplication app;
    AppLifecycle lifecycle(app);
    // The recorder counts in the director's total frames, which need not be 0 at this point, so
    // the expected frames are all taken relative to this one.
    const unsigned long long start = engine::Director::instance().getTotalFrames();
    {
        ReplayRecorder recorder(header, ReplayRecorder::Keep::File, path);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        input.touchBegan(0, engine::Vec2(10, 20));
        stepFrames(60);
        input.touchBegan(0, engine::Vec2(11, 21));
        // The clock is the frame's: 1/60 s a frame from the recorded start.
        EXPECT_EQ(engine::Clock::nowMicros(),
                  header.clockStartMicros + static_cast<long long>(start + 60) * 1000000LL / 60);
        // That second touch of the same id ended the first inside the dispatcher: not an input.
        input.touchEnded(0, engine::Vec2(12, 22));
        // Only the first of the two calls changes the state, so the file gets one background line.
        lifecycle.enterBackground();
        lifecycle.enterBackground();  // no change: not an input
        lifecycle.enterForeground();
        input.keyPressed(engine::KeyCode::Back);
        // Called without a recorder object: the note goes to the one that is active, and it is
        // stamped with the current frame like any other input.
        ReplayRecorder::noteAnswer("{\"a\":1}");
        // Two frames with no input put the end at 62, past the last input at 60, so the end frame
        // cannot simply be copied from the last event.
        stepFrames(2);
        EXPECT_EQ(recorder.finish(""), path);
        EXPECT_EQ(engine::Director::instance().getTotalFrames() - start, 62u);
    }
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(back.load(path, error)) << error;
    std::vector<std::string> lines;
    // Works on a copy of each event, so the shift by the start frame leaves the loaded replay as
    // it was read.
    for (ReplayEvent e : back.events) {
        e.frame -= static_cast<long long>(start);
        lines.push_back(ReplayFile::eventLine(e));
    }
    // The touch at 10 20 has no "up" line, although a second touch with its id followed: the
    // dispatcher ended it by itself, and a replay that sends the second "down" again makes that
    // happen again.
    const std::vector<std::string> expected = {"0 down 0 10 20\n",     "60 down 0 11 21\n", "60 up 0 12 22\n",
                                               "60 background\n",      "60 foreground\n",   "60 key-down back\n",
                                               "60 answer {\"a\":1}\n"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(back.ended);
    EXPECT_EQ(back.endFrame, static_cast<long long>(start) + 62);
    // Only the opening of the fingerprint is checked, since its value depends on the state of the
    // engine.
    EXPECT_EQ(back.fingerprint.rfind("{\"fingerprint\":\"", 0), 0u) << back.fingerprint;
    // Nothing is noted once the recorder is gone.
    input.touchBegan(0, engine::Vec2(1, 1));
    // The block above destroyed the recorder, so a pointer still held here would dangle, and the
    // touch just sent would have reached it.
    EXPECT_EQ(ReplayRecorder::active(), nullptr);
}

}  // namespace
