/*
 * Turns script text into a list of commands in frame order and hands them out frame by frame.
 * load() reads the whole file and passes it to parse(), which checks each line and stops at the
 * first bad one; the commands before that line then stay in the list, so a false result means the
 * script should not be used. next_ marks the first command not yet taken. hasScreenshotAt() looks
 * only from there on, so it has to be asked before takeCommandsFor() takes that frame.
 */
#include "InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "desktop/commandline/PrintableText.h"

namespace {

bool readLong(const std::string& word, long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an old error would make a good
    // number fail.
    errno = 0;
    out = std::strtol(word.c_str(), &end, 10);
    // The whole word has to be used up: "12" passes, while "12x" stops at the 'x' and is refused.
    return errno == 0 && end && *end == '\0';
}

bool readFloat(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns "1e99" into infinity; none of these can be a
    // coordinate.
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    const std::string shown = printableText(path);
    std::error_code ec;
    // Checked first so that a folder and a missing file get their own messages; with `ec` the
    // calls report errors instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = shown + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // The buffer iterators leave the stream's state alone at the end of the file, so an empty file
    // passes the next test and gives a script with no commands.
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        error = shown + ": cannot read the script";
        return false;
    }
    return parse(text, shown, error);
}

bool InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
    // Starting over here lets one object load another script.
    commands_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    long previousFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // A file with CRLF line ends leaves a '\r' here, which would otherwise show up in the line
        // quoted by an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string frameWord, verb;
        words >> frameWord;
        // '#' starts a comment only as the first thing on a line: in "5 back # go" it counts as an
        // extra word, and the line is refused.
        if (frameWord.empty() || frameWord[0] == '#') continue;
        auto fail = [&](const std::string& reason) {
            // The line is shown escaped and cut short: a binary file must not spill into the error.
            error = name + ":" + std::to_string(lineNumber) + ": " + reason + ": '" + printableText(line, 60) + "'";
            return false;
        };
        ScriptCommand command;
        if (!readLong(frameWord, command.frame) || command.frame < 1) return fail("the frame must be a number from 1");
        // Equal frames are allowed, so several commands can share one: 10, 10, 12 passes and 12,
        // 10 does not. The lookups below rely on this order.
        if (command.frame < previousFrame) return fail("frames must not go down");
        words >> verb;
        std::vector<std::string> rest;
        // Every extra word is kept, so the size checks below catch too many arguments as well as
        // too few.
        for (std::string w; words >> w;) rest.push_back(w);
        using Kind = ScriptCommand::Kind;
        if (verb == "down" || verb == "move" || verb == "up") {
            command.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            if (rest.size() != 2 || !readFloat(rest[0], command.x) || !readFloat(rest[1], command.y)) {
                return fail("'" + verb + "' takes two numbers X Y");
            }
        } else if (verb == "tap") {
            command.kind = Kind::Tap;
            if (rest.size() != 2 || !readFloat(rest[0], command.x) || !readFloat(rest[1], command.y)) {
                return fail("'tap' takes two numbers PX PY (window pixels)");
            }
        } else if (verb == "resize") {
            command.kind = Kind::Resize;
            long w = 0, h = 0;
            if (rest.size() != 2 || !readLong(rest[0], w) || !readLong(rest[1], h) || w < 16 || h < 16 || w > 16384 ||
                h > 16384) {
                return fail("'resize' takes two whole numbers W H from 16 to 16384");
            }
            // The size travels in x and y; whole numbers up to 16384 are exact in a float.
            command.x = static_cast<float>(w);
            command.y = static_cast<float>(h);
        } else if (verb == "fullscreen") {
            command.kind = Kind::FullScreen;
            if (!rest.empty()) return fail("'fullscreen' takes nothing after it");
        } else if (verb == "back" || verb == "background" || verb == "foreground") {
            command.kind = verb == "back" ? Kind::Back : verb == "background" ? Kind::Background : Kind::Foreground;
            if (!rest.empty()) return fail("'" + verb + "' takes nothing after it");
        } else if (verb == "screenshot") {
            command.kind = Kind::Screenshot;
            if (rest.size() != 1) return fail("'screenshot' takes one PATH (without spaces)");
            command.path = rest[0];
        } else if (verb.empty()) {
            return fail("a command must follow the frame");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        previousFrame = command.frame;
        commands_.push_back(command);
    }
    return true;
}

bool InputScript::hasScreenshotAt(long frame) const {
    // The order lets the search stop at the first later frame.
    for (std::size_t i = next_; i < commands_.size() && commands_[i].frame <= frame; ++i) {
        if (commands_[i].frame == frame && commands_[i].kind == ScriptCommand::Kind::Screenshot) return true;
    }
    return false;
}

// Commands of frames that were passed over come along too. With commands at 3, 5, 5 and 9, asking
// for 5 first returns three and leaves next_ at the one for 9.
std::vector<ScriptCommand> InputScript::takeCommandsFor(long frame) {
    std::vector<ScriptCommand> due;
    while (next_ < commands_.size() && commands_[next_].frame <= frame) due.push_back(commands_[next_++]);
    return due;
}
