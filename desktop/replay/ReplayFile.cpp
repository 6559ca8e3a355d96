/*
 * Turns a recorded run into its line-based text and reads that text back under strict bounds.
 * Writing is done in pieces, headerText, then one eventLine per input, then endText, in the order
 * the reader needs. Reading starts in load, which vets the path and hands the bytes to parse;
 * parse walks the lines through the parts of a replay and passes each to readHeaderLine,
 * parseEvent or readEndLine. Those fill the fields directly and give a reason on refusal, to which
 * parse adds the name and line number. After a refusal the fields may be half filled and must not
 * be used.
 */
#include "ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>

#include "desktop/commandline/PrintableText.h"
#include "level/LevelTables.h"

namespace {

constexpr float kMaxCoordinate = 1e6f;
// For answers, stored values and failures this bounds the unescaped text, so a line may be up to
// three times as long; the fingerprint, which is not escaped, is held to it as it stands.
constexpr std::size_t kMaxTextBytes = 64 * 1024;
constexpr int kMaxFrameSide = 16384;
constexpr int kLevelCount = LevelTables::kLevelCount;
const std::string kLevelRange = "1.." + std::to_string(kLevelCount);

// The one table of input words: eventLine writes from it and kindOf searches it, so a word changed
// here changes for writing and reading together, and replays already saved with the old word no
// longer load.
const char* kindWord(ReplayEvent::Kind kind) {
    using Kind = ReplayEvent::Kind;
    switch (kind) {
        case Kind::Down:
            return "down";
        case Kind::Move:
            return "move";
        case Kind::Up:
            return "up";
        case Kind::Cancel:
            return "cancel";
        case Kind::KeyDown:
            return "key-down";
        case Kind::KeyUp:
            return "key-up";
        case Kind::Background:
            return "background";
        case Kind::Foreground:
            return "foreground";
        case Kind::Answer:
            return "answer";
        case Kind::Clock:
            return "clock";
        case Kind::Resize:
            return "resize";
        case Kind::Enter:
            return "enter";
        case Kind::Reseed:
            return "reseed";
        case Kind::StoreInt:
            return "store-int";
    }
    return "?";
}

// Tries every kind from 0 up to StoreInt, so StoreInt has to stay the last enumerator: a kind
// added after it would be written but never recognised on reading. Leaves out untouched when no
// word matches.
bool kindOf(const std::string& word, ReplayEvent::Kind& out) {
    for (int k = 0; k <= static_cast<int>(ReplayEvent::Kind::StoreInt); ++k) {
        if (word == kindWord(static_cast<ReplayEvent::Kind>(k))) {
            out = static_cast<ReplayEvent::Kind>(k);
            return true;
        }
    }
    return false;
}

std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // enough digits to read back the same float
    return buf;
}

// Only what the writer writes: digits, with a '-' first when negative. No sign '+', no spaces,
// nothing after the digits (strtoll alone would read "14o" as 14).
bool isWholeNumberText(const std::string& word) {
    const std::size_t start = !word.empty() && word[0] == '-' ? 1 : 0;
    // Refuses "" and a lone "-", where nothing is left after the optional sign. Nineteen digits
    // are as many as the largest long long has, yet 9999999999999999999 passes here and overflows;
    // readLongLong catches that through errno.
    if (word.size() == start || word.size() - start > 19) return false;
    for (std::size_t i = start; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

bool readLongLong(const std::string& word, long long lo, long long hi, long long& out) {
    if (!isWholeNumberText(word)) return false;
    char* end = nullptr;
    // strtoll reports overflow only by setting errno and never clears it, so an old error would
    // otherwise refuse a good number. Both bounds are inclusive, and out may already hold the
    // refused number when this returns false.
    errno = 0;
    out = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= lo && out <= hi;
}

// Goes through long long so that a number too large for int is refused by the range check before
// the cast could change it; out is written only on success.
bool readInt(const std::string& word, int lo, int hi, int& out) {
    long long v = 0;
    if (!readLongLong(word, lo, hi, v)) return false;
    out = static_cast<int>(v);
    return true;
}

// A decimal number as "%.9g" writes it: [-]DIGITS[.DIGITS][e[+-]DIGITS]; no hex, inf or nan.
bool isDecimalText(const std::string& word) {
    std::size_t i = !word.empty() && word[0] == '-' ? 1 : 0;
    // Steps i over a run of digits and demands at least one, which is why ".5", "5." and "1e" are
    // refused. For "1.5e-07" it runs three times, over "1", "5" and "07", and i ends at 7, the
    // length of the word.
    auto digits = [&] {
        const std::size_t from = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < word.size() && word[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < word.size() && word[i] == 'e') {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == word.size();
}

bool readFloat(const std::string& word, float& out) {
    if (word.size() > 32 || !isDecimalText(word)) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // The spelling check alone is not enough: "1e99" is a well-formed decimal but becomes infinity
    // as a float, and is refused here.
    return end && *end == '\0' && std::isfinite(out);
}

bool readCoordinate(const std::string& word, float& out) {
    return readFloat(word, out) && std::fabs(out) <= kMaxCoordinate;
}

// A stored value must read back as its type does in the store, whole.
bool storedValueFits(const std::string& type, const std::string& value) {
    long long n = 0;
    float f = 0;
    if (type == "int") return readLongLong(value, -2147483648LL, 2147483647LL, n);
    if (type == "bool") return value == "0" || value == "1";
    if (type == "float") return readFloat(value, f);
    // Only "string" gets this far, because readHeaderLine has already refused unknown types; a
    // string may hold any text, the empty one included.
    return true;
}

// A byte a replay line never holds: every text in it is escaped.
bool hasControlByte(const std::string& line) {
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and up, pass; as a signed char they
    // would be negative and count as below 0x20.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

bool isHash(const std::string& word) {
    if (word.empty() || word.size() > 64) return false;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A word made only of what a version, a runner or a scene name needs.
bool isPlainWord(const std::string& word) {
    if (word.empty() || word.size() > 128) return false;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
              c == '+' || c == '_' || c == ':'))
            return false;
    return true;
}

// Splits "WORD REST": the first word and what follows its single space.
void splitFirst(const std::string& line, std::string& first, std::string& rest) {
    const std::size_t space = line.find(' ');
    // Without a space, find gives npos and substr takes the whole line as the first word, with
    // rest empty. Only one space is dropped, so further spaces stay at the front of rest.
    first = line.substr(0, space);
    rest = space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Always false, so that a reader can set its reason and refuse in a single return statement.
bool bad(std::string& why, const std::string& text) {
    why = text;
    return false;
}

// Splits at runs of whitespace, so the exact spacing is lost. Values that may contain spaces,
// answers and stored values, are therefore cut from the line itself and not taken from these
// words.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::string ReplayFile::escape(const std::string& text, bool spaces) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // '%' has to be escaped as well, or a text that already contains "%41" would come back as
        // "A". With spaces set, "50% off" becomes "50%25%20off", a single word that the
        // space-separated fields can hold.
        if (c == '%' || c < 0x20 || c == 0x7f || (spaces && c == ' ')) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Accepts hex digits in either case, though escape writes capitals. The text must not be the same
// string as out, which is cleared before it is read; on failure out keeps the part decoded so far.
bool ReplayFile::unescape(const std::string& text, std::string& out) {
    out.clear();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must lie inside the text: in "a%4" the '%' is at 1 and 1 + 2 reaches the
        // size 3, so it is refused, while "a%41" has size 4 and gives "aA".
        if (i + 2 >= text.size()) return false;
        const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Optional lines are left out when their field has its default, which parse restores before
// reading. The program, runner, timezone and scene go out unescaped, and the reader takes them
// only as plain words, so a space in one would make a replay that does not load.
std::string ReplayFile::headerText() const {
    std::ostringstream out;
    out << "quorvel-replay " << kFormat << "\n";
    out << "program " << program << "\n";
    out << "resources " << resources << " " << resourceFiles << "\n";
    out << "runner " << runner << "\n";
    if (seedLocked)
        out << "seed " << seed << "\n";
    else
        out << "seed none\n";
    out << "clock " << clockStartMicros << " " << clockRate << "\n";
    out << "timezone " << timezone << "\n";
    out << "frame-size " << frameWidth << " " << frameHeight << "\n";
    if (!scene.empty()) out << "scene " << scene << "\n";
    if (level > 0) out << "level " << level << "\n";
    if (forcedFailure) out << "forced-failure\n";
    if (invariants) out << "invariants\n";
    // The key escapes its spaces because the reader finds the value by the first space after the
    // key; the value runs to the end of the line and can keep its own.
    for (const StoreValue& v : store)
        out << "store " << v.type << " " << escape(v.key, true) << " " << escape(v.value, false) << "\n";
    out << "inputs\n";
    return out.str();
}

std::string ReplayFile::eventLine(const ReplayEvent& e) {
    using Kind = ReplayEvent::Kind;
    std::string line = std::to_string(e.frame) + " " + kindWord(e.kind);
    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            line += " " + std::to_string(e.id) + " " + floatText(e.x) + " " + floatText(e.y);
            break;
        case Kind::Cancel:
            line += " " + std::to_string(e.id);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            line += " " + e.text;
            break;
        case Kind::Background:
        case Kind::Foreground:
            break;
        case Kind::Answer:
            line += " " + escape(e.text, false);
            break;
        case Kind::Clock:
            // The '+' is part of the format and parseOther insists on it. The value must not be
            // negative: "+-5" is refused on reading.
            line += " +" + std::to_string(e.value);
            break;
        case Kind::Resize:
            line += " " + std::to_string(e.id) + " " + std::to_string(e.number);
            break;
        case Kind::Enter:
            line += " " + e.text + " " + std::to_string(e.number);
            break;
        case Kind::Reseed:
            line += " " + std::to_string(e.value);
            break;
        case Kind::StoreInt:
            line += " " + escape(e.text, true) + " " + std::to_string(e.value);
            break;
    }
    return line + "\n";
}

std::string ReplayFile::eventsText() const {
    std::string out;
    for (const ReplayEvent& e : events) out += eventLine(e);
    return out;
}

// The order is fixed by readEndLine, which takes a fingerprint or a failure only once it has seen
// "end". The fingerprint is not escaped, so it has to be a single line from '{' to '}' without
// control bytes.
std::string ReplayFile::endText() const {
    std::string out = "end " + std::to_string(endFrame) + "\n";
    out += "fingerprint " + fingerprint + "\n";
    if (!failure.empty()) out += "failure " + escape(failure, false) + "\n";
    return out;
}

// A refusal before parse is reached leaves the object as it was; parse itself begins by resetting
// it.
bool ReplayFile::load(const std::string& path, std::string& error) {
    const std::string shown = printablePath(path);
    // Looked at before it is opened: a FIFO would block the open, a folder reads as nothing.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = shown + ": cannot read the replay (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = shown + ": not a replay (" + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file") +
                "; give the replay's file)";
        return false;
    }
    if (static_cast<long long>(st.st_size) > kMaxBytes) {
        error = shown + ": not a replay (larger than " + std::to_string(kMaxBytes >> 20) + " MiB)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = shown + ": cannot read the replay";
        return false;
    }
    // Read up to one byte past the bound: the file may have grown since it was looked at.
    std::string text(static_cast<std::size_t>(kMaxBytes) + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer, the normal case, sets eofbit and failbit, so testing the
    // stream as a whole would refuse good replays. Only badbit stands for a read that broke off.
    if (in.bad()) {
        error = shown + ": cannot read the replay";
        return false;
    }
    // If the file grew past the bound, the text is now kMaxBytes + 1 long and the size check in
    // parse refuses it.
    return parse(text, shown, error);
}

namespace {

// The inputs that are not touches, keys or focus: answers, clock jumps, resizes, the bot's steps.
bool parseOther(const std::vector<std::string>& w, const std::string& line, ReplayEvent& e, std::string& why) {
    using Kind = ReplayEvent::Kind;
    // n counts all words of the line, the frame and the input's name included, so the message
    // takes off two: count(4) on a short resize line says "'resize' takes 2 values".
    auto count = [&](std::size_t n) {
        if (w.size() == n) return true;
        why = "'" + w[1] + "' takes " + std::to_string(n - 2) + " values";
        return false;
    };
    switch (e.kind) {
        case Kind::Answer: {
            // The text is everything after "FRAME answer ", spaces and all.
            const std::size_t at = line.find(" answer ");
            if (at == std::string::npos || !ReplayFile::unescape(line.substr(at + 8), e.text) || e.text.empty() ||
                e.text.size() > kMaxTextBytes) {
                why = "'answer' takes the answer's text (escaped, at most 64 KiB)";
                return false;
            }
            return true;
        }
        case Kind::Clock:
            if (!count(3)) return false;
            // The sign is checked and stripped here because readLongLong refuses a '+'. The upper
            // bound, 2^50 microseconds, is a jump of about 35 years; zero is allowed.
            if (w[2].size() < 2 || w[2][0] != '+' || !readLongLong(w[2].substr(1), 0, 1LL << 50, e.value)) {
                why = "'clock' takes +MICROSECONDS";
                return false;
            }
            return true;
        case Kind::Resize:
            if (!count(4)) return false;
            // A resize has no fields of its own: the width goes into id and the height into
            // number, the same places eventLine writes them from.
            if (!readInt(w[2], 16, kMaxFrameSide, e.id) || !readInt(w[3], 16, kMaxFrameSide, e.number)) {
                why = "'resize' takes a width and a height of 16 to 16384 pixels";
                return false;
            }
            return true;
        case Kind::Enter:
            if (!count(4)) return false;
            if ((w[2] != "target" && w[2] != "direct") || !readInt(w[3], 1, kLevelCount, e.number)) {
                why = "'enter' takes target or direct and a level " + kLevelRange;
                return false;
            }
            e.text = w[2];
            return true;
        case Kind::Reseed:
            if (!count(3)) return false;
            if (!readLongLong(w[2], -2147483648LL, 2147483647LL, e.value)) {
                why = "'reseed' takes a seed";
                return false;
            }
            return true;
        case Kind::StoreInt:
            if (!count(4)) return false;
            if (!ReplayFile::unescape(w[2], e.text) || e.text.empty() || e.text.size() > kMaxTextBytes ||
                !readLongLong(w[3], -2147483648LL, 2147483647LL, e.value)) {
                why = "'store-int' takes a key (escaped) and a whole number";
                return false;
            }
            return true;
        default:
            break;
    }
    // Reached only for a kind that has no case above, and then why stays empty. A new kind needs a
    // case here or in parseEvent, or its lines are refused without a reason.
    return false;
}

// Reads one input line ("FRAME WHAT ..."); false with the reason.
bool parseEvent(const std::vector<std::string>& w, const std::string& line, ReplayEvent& e, std::string& why) {
    using Kind = ReplayEvent::Kind;
    // The frame bound also keeps every later sum or comparison of frames small. The size test
    // comes first because w[0] and w[1] are read without further checks.
    if (w.size() < 2 || !readLongLong(w[0], 0, ReplayFile::kMaxFrame, e.frame)) {
        why = "an input line starts with its frame (0 to " + std::to_string(ReplayFile::kMaxFrame) +
              ", the most a replay holds)";
        return false;
    }
    if (!kindOf(w[1], e.kind)) {
        why = "unknown input '" + w[1] + "'";
        return false;
    }
    auto count = [&](std::size_t n) {
        if (w.size() == n) return true;
        why = "'" + w[1] + "' takes " + std::to_string(n - 2) + " values";
        return false;
    };
    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!count(5)) return false;
            if (!readInt(w[2], 0, 15, e.id) || !readCoordinate(w[3], e.x) || !readCoordinate(w[4], e.y)) {
                why = "a touch takes an id 0..15 and a point X Y";
                return false;
            }
            return true;
        case Kind::Cancel:
            if (!count(3)) return false;
            if (!readInt(w[2], 0, 15, e.id)) {
                why = "'cancel' takes a touch id 0..15";
                return false;
            }
            return true;
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (!count(3)) return false;
            if (w[2] != "back" && w[2] != "menu" && w[2] != "other") {
                why = "a key is back, menu or other";
                return false;
            }
            e.text = w[2];
            return true;
        case Kind::Background:
        case Kind::Foreground:
            // These carry no values, so the frame and the word must be the whole line.
            return count(2);
        default:
            return parseOther(w, line, e, why);
    }
    return false;
}

}  // namespace

// The conditions of the chain test a line's shape: its word, the number of words and sometimes
// their characters. A known word of the wrong shape falls through to the general refusal at the
// end, while a value out of range gets a message of its own. A new header line needs a branch here
// and a line in headerText.
bool ReplayFile::readHeaderLine(const std::string& first, const std::vector<std::string>& w, const std::string& line,
                                const std::map<std::string, int>& seen, bool& inputsBegin, std::string& why) {
    if (first == "program" && w.size() == 2 && isPlainWord(w[1])) {
        program = w[1];
    } else if (first == "resources" && w.size() == 3 && isHash(w[1])) {
        resources = w[1];
        long long n = 0;
        if (!readLongLong(w[2], 0, 10000000, n)) return bad(why, "'resources' takes a hash and a file count");
        resourceFiles = static_cast<long>(n);
    } else if (first == "runner" && w.size() == 2 && isPlainWord(w[1])) {
        runner = w[1];
    } else if (first == "seed" && w.size() == 2) {
        long long s = 0;
        if (w[1] == "none") {
            seedLocked = false;
        } else if (readLongLong(w[1], -2147483648LL, 2147483647LL, s)) {
            seedLocked = true;
            seed = static_cast<long>(s);
        } else {
            return bad(why, "'seed' takes a whole number or none");
        }
    } else if (first == "clock" && w.size() == 3) {
        // The start may reach 2^56 microseconds, some 2283 years after the epoch.
        if (!readLongLong(w[1], 0, 1LL << 56, clockStartMicros) || !readInt(w[2], 0, 1000, clockRate))
            return bad(why, "'clock' takes the start in microseconds and the frames per second it advances at");
    } else if (first == "timezone" && w.size() == 2 && isPlainWord(w[1])) {
        timezone = w[1];
    } else if (first == "frame-size" && w.size() == 3) {
        if (!readInt(w[1], 16, kMaxFrameSide, frameWidth) || !readInt(w[2], 16, kMaxFrameSide, frameHeight))
            return bad(why, "'frame-size' takes a width and a height of 16 to 16384 pixels");
    } else if (first == "scene" && w.size() == 2 && isPlainWord(w[1])) {
        scene = w[1];
    } else if (first == "level" && w.size() == 2) {
        if (!readInt(w[1], 1, kLevelCount, level)) return bad(why, "'level' takes a level " + kLevelRange);
    } else if (first == "forced-failure" && w.size() == 1) {
        forcedFailure = true;
    } else if (first == "invariants" && w.size() == 1) {
        invariants = true;
    } else if (first == "store" && w.size() >= 3) {
        StoreValue v;
        v.type = w[1];
        if (v.type != "int" && v.type != "bool" && v.type != "float" && v.type != "string")
            return bad(why, "a stored value is int, bool, float or string");
        // Starts the search at the key: for "store int gold_num 1500" that is 6 + 3 + 1 = 10, the
        // next space is at 18 and the value begins at 19. This counts on single spaces between the
        // words, as headerText writes them. No space after the key means an empty value, which
        // only a string may have.
        const std::size_t valueAt = line.find(' ', 6 + v.type.size() + 1);
        std::string rawValue = valueAt == std::string::npos ? std::string() : line.substr(valueAt + 1);
        if (!unescape(w[2], v.key) || v.key.empty() || !unescape(rawValue, v.value) || v.value.size() > kMaxTextBytes)
            return bad(why, "'store' takes TYPE KEY VALUE (escaped)");
        if (!storedValueFits(v.type, v.value))
            return bad(why, "the " + v.type + " value of '" + w[2] + "' is not " +
                                (v.type == "int"    ? "a whole number from -2147483648 to 2147483647"
                                 : v.type == "bool" ? "0 or 1"
                                                    : "a decimal number"));
        if (store.size() >= kMaxStoreValues) return bad(why, "more than 100000 stored values");
        store.push_back(v);
    } else if (first == "inputs" && w.size() == 1) {
        // The parser has counted each header word in seen before this runs. Only lines a run
        // cannot do without are listed; a missing "runner" leaves the default "headless", and the
        // other lines are optional.
        for (const char* required : {"program", "resources", "seed", "clock", "timezone", "frame-size"})
            if (!seen.count(required)) return bad(why, std::string("the header has no '") + required + "' line");
        inputsBegin = true;
    } else {
        return bad(why, "unknown or malformed header line");
    }
    return true;
}

// What has been read so far decides what may follow. "end" and "crash" shut each other out and
// come once; the fingerprint and the failure need "end" first and also come once. After "crash"
// nothing more is accepted.
bool ReplayFile::readEndLine(const std::string& first, const std::string& rest, const std::vector<std::string>& w,
                             std::string& why) {
    if (first == "crash" && w.size() == 3 && !ended && !crashed) {
        if (!readInt(w[1], 0, 128, crashSignal) || !readLongLong(w[2], 0, kMaxFrame, crashFrame))
            return bad(why,
                       "'crash' takes the signal number and the frame (at most " + std::to_string(kMaxFrame) + ")");
        crashed = true;
    } else if (first == "end" && w.size() == 2 && !ended && !crashed) {
        if (!readLongLong(w[1], 0, kMaxFrame, endFrame))
            return bad(why, "'end' takes the frame count, at most " + std::to_string(kMaxFrame) +
                                " (a day at 60 frames a second: the most a replay holds)");
        // Looking at the last input is enough, since parse keeps the frames from going down. An
        // input in the end frame itself is allowed.
        if (!events.empty() && events.back().frame > endFrame) return bad(why, "inputs after the end frame");
        ended = true;
    } else if (first == "fingerprint" && ended && !hasFingerprint_ && rest.size() >= 2 && rest.front() == '{' &&
               rest.back() == '}' && rest.size() <= kMaxTextBytes) {
        fingerprint = rest;
        hasFingerprint_ = true;
    } else if (first == "failure" && ended && failure.empty() && !rest.empty()) {
        // An empty failure field also means that no failure line was read yet, which is how a
        // second one is refused.
        if (!unescape(rest, failure) || failure.size() > kMaxTextBytes) return bad(why, "a bad 'failure' line");
    } else {
        return bad(why, "unexpected line after the inputs");
    }
    return true;
}

bool ReplayFile::parse(const std::string& text, const std::string& name, std::string& error) {
    *this = ReplayFile();
    hasFingerprint_ = false;
    if (static_cast<long long>(text.size()) > kMaxBytes) {
        error = name + ": not a replay (too large)";
        return false;
    }
    std::size_t at = 0;
    int lineNumber = 0;
    // Moves only forward. Each part handles its line and continues the loop; what drops through to
    // the bottom belongs to the end.
    enum class Part { First, Header, Inputs, End } part = Part::First;
    std::map<std::string, int> seen;
    std::string line;
    // Reads lineNumber when called, so the checks after the loop name the last line read, or 0 for
    // an empty text.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        // The last line may lack its newline; at then moves past the size and the loop stops.
        if (nl == std::string::npos) nl = text.size();
        ++lineNumber;
        if (nl - at > kMaxLineBytes) return fail("line longer than 1 MiB");
        line.assign(text, at, nl - at);
        at = nl + 1;
        // Must come before the control byte check, or every line of a file with CRLF endings would
        // be refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (hasControlByte(line))
            return fail("a control byte (a NUL, a tab, an escape) in the line; texts in a replay are escaped");
        // Blank lines and comments are allowed in every part, even before the first line of the
        // format. They still count as lines, so the numbers in messages match an editor's.
        if (line.empty() || line[0] == '#') continue;
        std::string first, rest;
        splitFirst(line, first, rest);
        const std::vector<std::string> w = words(line);
        if (part == Part::First) {
            if (first != "quorvel-replay") return fail("not a replay (it must start with 'quorvel-replay 1')");
            if (rest != std::to_string(kFormat))
                return fail("a replay of format " + rest + "; this program reads format " + std::to_string(kFormat));
            part = Part::Header;
            continue;
        }
        if (part == Part::Header) {
            // Counted before the line is read, so that readHeaderLine finds the words in seen when
            // it reaches "inputs". Only "store" may repeat.
            if (first != "store" && ++seen[first] > 1) return fail("'" + first + "' given twice");
            bool inputsBegin = false;
            std::string why;
            if (!readHeaderLine(first, w, line, seen, inputsBegin, why)) return fail(why);
            // A scene wins over a level in either order: "level" sets the line only while none is
            // set, "scene" replaces it.
            if (first == "scene" || (first == "level" && startLine == 0)) startLine = lineNumber;
            if (inputsBegin) part = Part::Inputs;
            continue;
        }
        // The first "end" or "crash" closes the inputs; an input line after it goes to readEndLine
        // and is refused there.
        if (part == Part::Inputs && first != "end" && first != "crash") {
            ReplayEvent e;
            std::string why;
            if (!parseEvent(w, line, e, why)) return fail(why);
            // Equal frames are fine: several inputs can arrive in one frame, and they keep the
            // order of their lines.
            if (!events.empty() && e.frame < events.back().frame) return fail("frames must not go down");
            if (events.size() >= kMaxEvents) return fail("more than " + std::to_string(kMaxEvents) + " inputs");
            events.push_back(e);
            continue;
        }
        std::string why;
        if (!readEndLine(first, rest, w, why)) return fail(why);
        part = Part::End;
    }
    if (part == Part::First) return fail("not a replay (empty)");
    if (part == Part::Header) return fail("the header does not end with 'inputs'");
    // A crashed run needs no fingerprint. A text that simply stops after "inputs" or after a whole
    // input line is accepted too, with ended and crashed both false, so callers have to look at
    // these flags.
    if (ended && !hasFingerprint_) return fail("the end has no fingerprint");
    return true;
}
