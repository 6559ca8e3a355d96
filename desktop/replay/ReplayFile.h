// desktop/replay/ReplayFile.h -- for the replay recorder, player and their tests: a recorded run
// as data, and its text form.
//
// A replay is a line-based text a person can read and cut. The header says what the run started
// from; each input line is "FRAME WHAT ..." with FRAME the number of frames stepped before the
// input came in; the end says where the run stopped and what the game looked like then:
//
//   quorvel-replay 1
//   program 0ebe5bb1c2d3               the program's version (git commit, + a hash of changes)
//   resources 5f0e...c1 242            fingerprint of the resources folder and its file count
//   runner headless                    headless | window | monkey | autoplay (for the reader)
//   seed 7                             the locked random seed, or "seed none"
//   clock 1766615853000000 0           start (microseconds since the epoch) and frames per
//                                      second it advances at (0: it stands still)
//   timezone UTC-01:00:00              the local time zone (POSIX TZ) the run saw
//   frame-size 540 960                 pixels
//   scene shop / level 3               the --scene and --level the run started with (optional)
//   forced-failure                     the run's checks were made to fail on purpose (optional)
//   invariants                         the run checked the play invariants (optional)
//   store int gold_num 1500            the store at the start, one value a line
//   inputs
//   12 down 0 400.5 310                touch id, design point
//   14 move 0 401 300 / 16 up 0 401 300 / 20 cancel 0
//   30 key-down back / 30 key-up back
//   40 background / 52 foreground      the app left / came back (focus)
//   75 answer {"to_group":...}         a text the Java side delivered
//   80 clock +2000000                  the clock was moved on (microseconds)
//   90 resize 800 600                  the frame changed size
//   95 enter target 5 / enter direct 5 the bot opened level 5's target dialog / the level
//   95 reseed 1001                     the bot reseeded the random numbers
//   96 store-int gold_num 1500         the run itself (not the game) set a stored value: the
//                                      random actions stock power-ups and gold to press
//   end 900                            frames stepped in all
//   fingerprint {...}                  the game state then (GameFingerprint)
//   failure store: gold_num=-1         a check that failed (optional)
//   crash 11 5234                      the run died of this signal (instead of the end) in
//                                      that frame; signal 0: a sanitizer report ended it
//
// Texts (store keys and values, answers, failures) escape '%', line breaks and control bytes as
// %XX; store keys also escape spaces. Lines starting with '#' are comments.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ReplayEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        KeyDown,
        KeyUp,
        Background,
        Foreground,
        Answer,
        Clock,
        Resize,
        Enter,
        Reseed,
        StoreInt
    };
    long long frame = 0;
    Kind kind = Kind::Down;
    int id = 0;           // touch id; Resize: width
    int number = 0;       // Resize: height; Enter: level number 1..LevelTables::kLevelCount
    float x = 0, y = 0;   // touches
    long long value = 0;  // Clock: microseconds; Reseed: the seed; StoreInt: the value
    // Answer: the text; KeyDown/KeyUp: "back", "menu" or "other"; Enter: "target" or "direct";
    // StoreInt: the key
    std::string text;
};

struct StoreValue {
    std::string type, key, value;
};

class ReplayFile {
public:
    static constexpr int kFormat = 1;
    // Bounds a replay read from outside is held to.
    static constexpr long long kMaxBytes = 48LL << 20;  // above the window's in-memory budget
    static constexpr std::size_t kMaxEvents = 4000000;
    static constexpr std::size_t kMaxLineBytes = 1 << 20;
    static constexpr std::size_t kMaxStoreValues = 100000;
    // A day at 60 frames a second: more than the bot needs for all levels at their frame caps, and
    // a replay that claims more is refused rather than stepped for hours.
    static constexpr long long kMaxFrame = 24LL * 60 * 60 * 60;

    // ---- the header ----
    std::string program;
    std::string resources;
    long resourceFiles = 0;
    std::string runner = "headless";
    bool seedLocked = false;
    long seed = 0;
    long long clockStartMicros = 0;
    int clockRate = 0;
    std::string timezone;
    int frameWidth = 540, frameHeight = 960;
    std::string scene;
    int level = 0;
    bool forcedFailure = false;
    bool invariants = false;  // the run checked the play invariants: its replay checks them again
    std::vector<StoreValue> store;
    int startLine = 0;  // read back: the line of "scene" (else "level"), to name in a refusal

    // ---- the inputs, in the order they came ----
    std::vector<ReplayEvent> events;

    // ---- the end ----
    bool ended = false;
    long long endFrame = 0;
    std::string fingerprint;  // one JSON object
    std::string failure;      // "" when every check passed
    bool crashed = false;
    int crashSignal = 0;       // the signal a crashed run died of; 0: a sanitizer report
    long long crashFrame = 0;  // the frame it died in

    // The header and the "inputs" line.
    std::string headerText() const;
    static std::string eventLine(const ReplayEvent& event);
    // "end", "fingerprint" and, when there is one, "failure".
    std::string endText() const;
    std::string text() const { return headerText() + eventsText() + (ended ? endText() : std::string()); }
    std::string eventsText() const;

    // Strict reading: false with "NAME:LINE: reason" for the first line that is not as above,
    // a bound exceeded, frames that go down or a header line missing.
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& path, std::string& error);

    static std::string escape(const std::string& text, bool spaces);
    // False for a bad %XX.
    static bool unescape(const std::string& text, std::string& out);

private:
    // One line of the header; sets inputsBegin at "inputs". False with the reason.
    bool readHeaderLine(const std::string& first, const std::vector<std::string>& words, const std::string& line,
                        const std::map<std::string, int>& seen, bool& inputsBegin, std::string& why);
    // One line after the inputs: the end, its fingerprint and failure, or a crash.
    bool readEndLine(const std::string& first, const std::string& rest, const std::vector<std::string>& words,
                     std::string& why);
    bool hasFingerprint_ = false;
};
