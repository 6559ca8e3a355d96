/*
 * Turns argv into a filled CommandLine, or into one line that says what is wrong. The option table
 * drives both directions: parse() looks each argument up there and lets the row's apply function
 * check and store the value, and usage() prints the same rows as help. The small readers at the
 * top do the checking and write the error text, so a row mostly just names its field and limits.
 * Once every argument is read, checkTogether() judges the combinations, which cannot be done
 * earlier because options may come in any order.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "BotSkill.h"
#include "PrintableText.h"
#include "RendererKind.h"
#include "level/LevelTables.h"

#ifndef QUORVEL_VERSION
// Has to be a string literal, because versionText() joins it to the program's name by placing the
// two side by side.
#define QUORVEL_VERSION "unknown"
#endif

namespace {

using Apply = bool (*)(CommandLine& cl, const std::string& value, std::string& error);

// One option: its name, the name of its value ("" for a flag), its help (lines after the first
// are indented under it) and how its value is read.
struct OptionRow {
    // The exact text that findOption() compares and that given_ stores. It must be unique: the
    // first matching row wins.
    const char* name;
    // An empty string, not null, marks a flag: parse() and usage() both read its first character.
    const char* value;
    // A std::string rather than a literal, since the row for --level builds its text from
    // kLevelCount.
    std::string help;
    // Returns true when the value was taken; on false it must have filled error, as parse() adds
    // nothing. Flag rows return the assignment itself, which is true. The lambdas must capture
    // nothing, or they would not convert to this pointer type.
    Apply apply;
};

std::string quoted(const std::string& value) { return "'" + printableText(value) + "'"; }

// A whole decimal number from min to max: digits only (a '-' first when min is below 0), nothing
// before or after it, no overflow.
bool wholeNumber(const std::string& text, long min, long max, long& out) {
    // Skips the sign only where negatives are allowed; elsewhere '-' stays in the checked part and
    // fails as a non-digit.
    std::size_t start = (min < 0 && !text.empty() && text[0] == '-') ? 1 : 0;
    // Refuses an empty text and a lone '-'. Nineteen digits is the length of the largest 64-bit
    // number, so longer texts are turned away even when they are only padded with zeros.
    if (text.size() == start || text.size() - start > 19) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would spoil
    // the test. 9999999999999999999 has 19 digits, passes the length test and is caught here.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // The range is tested on the long long, before the cast, so the narrowing loses nothing where
    // long has 32 bits.
    if (errno != 0 || *end != '\0' || n < min || n > max) return false;
    out = static_cast<long>(n);
    return true;
}

// On failure out is left as it was and the error names the option, its range and the refused text.
bool number(const char* option, const std::string& value, long min, long max, long& out, std::string& error) {
    if (wholeNumber(value, min, max, out)) return true;
    error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
            ", not " + quoted(value);
    return false;
}

// A plain decimal number from min to max ("2", "0.5"): digits with at most one point, nothing else.
bool decimal(const char* option, const std::string& value, double min, double max, double& out, std::string& error) {
    // At least one digit is needed, so "." fails while ".5" and "5." pass. Signs and exponents are
    // refused by the loop, so "-1" and "1e3" fail whatever the range is.
    bool digits = false, point = false, ok = !value.empty() && value.size() <= 12;
    for (char c : value) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            ok = false;
    }
    if (ok && digits) {
        out = std::strtod(value.c_str(), nullptr);
        if (out >= min && out <= max) return true;
    }
    // to_string gives six decimals, so the lower limit is cut to three characters: 0.100000
    // becomes 0.1. The upper limit is shown as a whole number. A row with other kinds of limits
    // would need another format here.
    error = std::string(option) + " takes a number from " + printableText(std::to_string(min).substr(0, 3)) + " to " +
            std::to_string(static_cast<long>(max)) + ", not " + quoted(value);
    return false;
}

// Empty values are refused because an empty field means "not given" elsewhere: checkTogether()
// tests scene and logFile that way.
bool text(const char* option, const std::string& value, std::string& out, std::string& error) {
    if (value.empty()) {
        error = std::string(option) + " takes a value that is not empty";
        return false;
    }
    out = value;
    return true;
}

bool windowSize(CommandLine& cl, const std::string& value, std::string& error) {
    // Splits at the first 'x'. In "540x960x2" the second part is "960x2", which wholeNumber()
    // refuses.
    const std::size_t x = value.find('x');
    long w = 0, h = 0;
    const long lo = CommandLine::kMinWindowSide, hi = CommandLine::kMaxWindowSide;
    if (x == std::string::npos || !wholeNumber(value.substr(0, x), lo, hi, w) ||
        !wholeNumber(value.substr(x + 1), lo, hi, h)) {
        error = "--window takes WIDTHxHEIGHT in pixels, each from " + std::to_string(lo) + " to " + std::to_string(hi) +
                " (for example 540x960), not " + quoted(value);
        return false;
    }
    // Both sides are stored only after both were accepted, so a bad height does not leave a new
    // width behind.
    cl.windowWidth = static_cast<int>(w);
    cl.windowHeight = static_cast<int>(h);
    return true;
}

// Built once, on the first call, and kept until the program ends, so the row pointers that
// findOption() returns stay valid. The order of the rows is the order of the help text.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> rows = {
        {"--headless", "", "no window and no sound",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.headless = true; }},
        {"--frames", "N",
         "step N frames (1/60 s each), then exit (headless: 600 when not\n"
         "given; the window: until it is closed)",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             // Zero is a valid count; "not given" is the field's starting value of -1, which this
             // range cannot produce.
             return number("--frames", v, 0, CommandLine::kMaxFrames, cl.frames, e);
         }},
        {"--store", "PATH",
         "the settings store file (default: the player's own save,\n"
         "$XDG_DATA_HOME/quorvel/settings.sqlite). Without --store, --scene,\n"
         "--autoplay, --monkey, --fb-user and a --level past the player's\n"
         "progress run on a scratch copy of the player's save, deleted at\n"
         "exit: they never change the player's own save",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--store", v, cl.storePath, e); }},
        {"--seed", "S", "fix the random seed (0 to 2147483647)",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             return number("--seed", v, 0, CommandLine::kMaxSeed, cl.seed, e);
         }},
        {"--window", "WxH", "window size in pixels (default 540x960, at most 8192x8192)", windowSize},
        {"--screenshot", "FILE", "write the last frame as a PNG (works headless)",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             return text("--screenshot", v, cl.screenshot, e);
         }},
        {"--level", "N",
         "start level N (1.." + std::to_string(LevelTables::kLevelCount) +
             ") as a player reaches it: the map opens the\n"
             "level (the panda walks there if it is new) and its target\n"
             "dialog, and the program presses the dialog's play button (a\n"
             "life is spent); the level is in play some 250 frames in",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             // Read into a long first because wholeNumber() writes one; the limit of kLevelCount
             // is checked before the value is narrowed to the int field.
             long n = 0;
             if (!wholeNumber(v, 1, LevelTables::kLevelCount, n)) {
                 e = "--level takes a level number from 1 to " + std::to_string(LevelTables::kLevelCount) + ", not " +
                     quoted(v);
                 return false;
             }
             cl.level = static_cast<int>(n);
             return true;
         }},
        {"--scene", "NAME",
         "start on a screen once the sprite sheets are loaded (instead of\n"
         "the menu, faded in over 1 s):\n"
         "  loading, menu, wheel, and the map with a dialog: shop,\n"
         "  calendar (collects the day when it is due), lives;\n"
         "  map [--level N: opened up to N], target [--level N];\n"
         "  over a level in play, built directly (default level 1), the\n"
         "  dialog once its intro is over: pause, fail (the chain rolls\n"
         "  out first), revive (time-out offer on timed levels), success\n"
         "  (the score staged for three stars; two on 5, 10, 15),\n"
         "  rate [--level 5|10|15], tutorial [--level 2..5 or 7]",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--scene", v, cl.scene, e); }},
        {"--script", "FILE",
         "scripted input: lines 'FRAME down|move|up X Y' (X, Y in design\n"
         "units: 800 x 1280, y up), 'FRAME back', 'FRAME background|foreground',\n"
         "'FRAME screenshot PATH'",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--script", v, cl.script, e); }},
        {"--events", "PATH", "record the texts sent to the Java side as JSON lines",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--events", v, cl.events, e); }},
        {"--purchases", "MODE", "approve (default), decline or none",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             // The words must match exactly, capitals included: "Approve" is refused.
             if (v != "approve" && v != "decline" && v != "none") {
                 e = "--purchases takes approve, decline or none, not " + quoted(v);
                 return false;
             }
             cl.purchases = v;
             return true;
         }},
        {"--fb-user", "ID:NAME", "report a logged-in Facebook user",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--fb-user", v, cl.fbUser, e); }},
        {"--resources", "DIR",
         "the folder with the game's data (default: share/quorvel/Resources\n"
         "beside the program's bin folder, else Resources beside the program)",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--resources", v, cl.resources, e); }},
        {"--autoplay", "", "a bot plays --level N (or --all) and prints a JSON line a level",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.autoplay = true; }},
        {"--all", "", "with --autoplay: every level in order on one store,\na line each and a summary",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.all = true; }},
        {"--skill", "MODEL", "with --autoplay: how well the bot plays: expert (default), good\nor casual",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             // The model is looked up only to check the name and is then dropped. What is kept is
             // the text, so whoever uses cl.skill has to look it up again.
             BotSkill model;
             if (!BotSkill::named(v, model)) {
                 e = std::string("--skill takes ") + BotSkill::names() + ", not " + quoted(v);
                 return false;
             }
             cl.skill = v;
             return true;
         }},
        {"--invariants", "",
         "with --autoplay: random actions mixed into the bot's, the play\n"
         "invariants checked every frame; exit 1 on a violation",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.invariants = true; }},
        {"--monkey", "N",
         "random touches and back keys for N frames (on --scene NAME\n"
         "when given, else from the menu), then a JSON line",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             return number("--monkey", v, 0, CommandLine::kMaxFrames, cl.monkey, e);
         }},
        {"--record", "FILE", "write a replay of the run (its start and every input)",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--record", v, cl.record, e); }},
        {"--replay", "FILE",
         "play a replay back (headless or in the window) and print the\n"
         "game's fingerprint at its end; --frames N stops it sooner",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--replay", v, cl.replay, e); }},
        {"--check", "",
         "with --replay: exit 0 only when it ends as recorded and its\n"
         "checks pass (1: a failure again, 3: it ends elsewhere, 4: made\n"
         "by another program or on other resources)",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.check = true; }},
        {"--speed", "N", "with --replay in the window: N times normal speed (0.1 to 100)",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             return decimal("--speed", v, 0.1, 100, cl.speed, e);
         }},
        {"--stats", "",
         "at exit, one JSON line on stdout: frame time (median, 99th\n"
         "percentile, max), CPU, draw calls and triangles per frame, the\n"
         "shares of simulation, draw and present (window or headless;\n"
         "F3 in the window shows the same over the game)",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.stats = true; }},
        {"--renderer", "KIND",
         "what draws the window: auto (default: the GL driver, unless it\n"
         "rasterises on the CPU, as llvmpipe does; then SDL's software\n"
         "renderer), software, or gl (the accelerated one, whatever it is)",
         [](CommandLine& cl, const std::string& v, std::string& e) {
             // As with --skill, the kind found here only proves the name is known; the field keeps
             // the text.
             RendererKind kind;
             if (!rendererKindNamed(v, kind)) {
                 e = std::string("--renderer takes ") + rendererKindNames() + ", not " + quoted(v);
                 return false;
             }
             cl.renderer = v;
             return true;
         }},
        {"--log", "FILE", "write the log to FILE instead of standard error",
         [](CommandLine& cl, const std::string& v, std::string& e) { return text("--log", v, cl.logFile, e); }},
        {"--quiet", "", "no log at all (errors that stop the program are still shown)",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.quiet = true; }},
        {"--version", "", "print the version and exit",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.version = true; }},
        {"--help", "", "print this help and exit (also -h)",
         [](CommandLine& cl, const std::string&, std::string&) { return cl.help = true; }},
    };
    return rows;
}

// Returns null for an unknown name. Names must match in full, so neither a shortened name nor
// "--level=3" is found. Since -h leads to the row of --help, giving both counts as giving one
// option twice.
const OptionRow* findOption(const std::string& name) {
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionRow& row : optionTable())
        if (wanted == row.name) return &row;
    return nullptr;
}

}  // namespace

const char* CommandLine::versionText() { return "quorvel " QUORVEL_VERSION; }

std::string CommandLine::usage() {
    std::string out =
        "usage: quorvel [options]\n"
        "The game in a window (Escape is the phone's back key; Escape on the main menu,\n"
        "or closing the window, quits). Standard output carries only the JSON lines of\n"
        "--autoplay and --monkey, --help, --version and --stats; the log goes to\n"
        "standard error.\n";
    for (const OptionRow& row : optionTable()) {
        std::string head = std::string("  ") + row.name + (*row.value ? std::string(" ") + row.value : "");
        // Pads the option to the help column at 24, and keeps at least one space when the option
        // is longer. "  --fb-user ID:NAME" has 19 characters and gets 5 spaces.
        head.resize(std::max<std::size_t>(head.size() + 1, 24), ' ');
        const std::string help = row.help;
        std::size_t start = 0;
        bool first = true;
        // The test is <= so that a row with empty help still prints its name. For "a\nb", of size
        // 3, start goes 0, 2, 4 and the loop ends after two lines.
        while (start <= help.size()) {
            std::size_t end = help.find('\n', start);
            if (end == std::string::npos) end = help.size();
            out += (first ? head : std::string(24, ' ')) + help.substr(start, end - start) + "\n";
            first = false;
            start = end + 1;
        }
    }
    return out;
}

// Values are stored as they are read, so after a false return the options before the bad one are
// already set. Since given_ is not emptied here, a second parse needs a new object.
bool CommandLine::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionRow* row = findOption(arg);
        if (!row) {
            error = "unknown option " + quoted(arg) + " (quorvel --help lists them)";
            return false;
        }
        // Stores the row's name rather than the typed one, so that given("--help") also holds for
        // -h. The insert fails when the name is already there.
        if (!given_.insert(row->name).second) {
            error = std::string(row->name) + " is given twice";
            return false;
        }
        std::string value;
        if (*row->value) {
            if (i + 1 >= argc) {
                error = std::string(row->name) + " needs a value (" + row->value + ")";
                return false;
            }
            // Takes the next argument whatever it looks like, and the loop then steps past it.
            // After "--store --seed" the path is "--seed".
            value = argv[++i];
        }
        if (!row->apply(*this, value, error)) return false;
    }
    return checkTogether(error);
}

// Rules are tried from top to bottom and only the first broken one is reported. It relies on
// given_ and on the fields parse() has filled.
bool CommandLine::checkTogether(std::string& error) const {
    // A request for help or the version is answered whatever else was combined with it. Unknown
    // options and bad values are still refused, since parse() meets them first.
    if (help || version) return true;
    // Returns false so that each rule can set its message and leave in one statement.
    auto refuse = [&](const std::string& line) {
        error = line;
        return false;
    };
    if (all && !autoplay) return refuse("--all goes with --autoplay");
    if (invariants && !autoplay) return refuse("--invariants goes with --autoplay");
    // Asks given() because skill starts as "expert": the field alone cannot tell a default from a
    // choice.
    if (given("--skill") && !autoplay) return refuse("--skill goes with --autoplay");
    // Together with the next rule this makes --autoplay need exactly one of --level and --all.
    if (autoplay && all && given("--level")) return refuse("--autoplay takes --level N or --all, not both");
    if (autoplay && !all && !given("--level")) return refuse("--autoplay needs --level N (or --all)");
    if (autoplay && !scene.empty()) return refuse("--scene cannot be combined with --autoplay");
    // Asks given() rather than the count, so that --monkey 0 is refused here too.
    if (autoplay && given("--monkey")) return refuse("--monkey cannot be combined with --autoplay");
    // The bots step their own frames and draw nothing.
    for (const char* option : {"--frames", "--screenshot", "--script"}) {
        if (!given(option)) continue;
        if (autoplay) return refuse(std::string(option) + " cannot be combined with --autoplay");
        if (given("--monkey")) return refuse(std::string(option) + " cannot be combined with --monkey");
    }
    if (quiet && !logFile.empty()) return refuse("--quiet cannot be combined with --log");
    // Only the window has a choice of renderer; everything else draws with the software one.
    for (const char* option : {"--headless", "--autoplay", "--monkey"})
        if (given("--renderer") && given(option))
            return refuse(std::string("--renderer is for the window: it cannot be combined with ") + option);
    return true;
}
