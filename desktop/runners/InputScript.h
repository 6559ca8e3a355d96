// desktop/InputScript.h -- scripted input for demos and tests: touches, keys, app switches and
// screenshots at given frames, read from a text file.
//
// One command a line, frames counted from 1 (the first frame the program steps):
//   FRAME down X Y | FRAME move X Y | FRAME up X Y   touch id 0 at design point X, Y
//   FRAME back                                       the back key (pressed, then released)
//   FRAME background | FRAME foreground              the app leaves / comes back
//   FRAME screenshot PATH                            the frame as drawn, as a PNG
//   FRAME tap PX PY                                  a click at window pixel PX, PY (y down),
//                                                    through the game's area as a mouse's is
//   FRAME resize W H                                 the window becomes W x H pixels
//   FRAME fullscreen                                 full screen on or off, as F11 does (window only)
// Blank lines and lines starting with '#' are skipped. Frames must not go down.
#pragma once

#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Back, Background, Foreground, Screenshot, Tap, Resize, FullScreen };
    long frame = 0;
    Kind kind = Kind::Back;
    float x = 0, y = 0;  // design coordinates for touches; window pixels for tap and resize
    std::string path;    // for screenshots
};

class InputScript {
public:
    // Reads a script file; false with "FILE:LINE: reason" in error for the first bad line.
    bool load(const std::string& path, std::string& error);
    // Parses script text; `name` is used in error messages.
    bool parse(const std::string& text, const std::string& name, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    long lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }
    bool hasScreenshotAt(long frame) const;

    // The commands of `frame`, in file order; each frame is asked for once, in increasing order.
    std::vector<ScriptCommand> takeCommandsFor(long frame);

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};
