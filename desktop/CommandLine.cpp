#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool toLong(const char* text, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0';
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: quorvel [options]\n"
           "  --headless            no window and no sound\n"
           "  --frames N            step N frames, then exit\n"
           "  --store PATH          the settings store file (default: the user's data folder)\n"
           "  --seed S              fix the random seed\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --screenshot FILE     write the last frame as a PNG (works headless)\n"
           "  --level N             start level N (1..60) as a player reaches it: the map opens the\n"
           "                        level (the panda walks there if it is new) and its target\n"
           "                        dialog, and the program presses the dialog's play button (a\n"
           "                        life is spent); the level is in play some 250 frames in\n"
           "  --scene NAME          start on a screen once the sprite sheets are loaded (instead of\n"
           "                        the menu, faded in over 1 s):\n"
           "                          loading, menu, wheel, and the map with a dialog: shop,\n"
           "                          calendar (collects the day when it is due), lives;\n"
           "                          map [--level N: opened up to N], target [--level N];\n"
           "                          over a level in play, built directly (default level 1), the\n"
           "                          dialog once its intro is over: pause, fail (the chain rolls\n"
           "                          out first), revive (time-out offer on timed levels), success\n"
           "                          (the score staged for three stars; two on 5, 10, 15),\n"
           "                          rate [--level 5|10|15], tutorial [--level 2..5 or 7]\n"
           "  --script FILE         scripted input: lines 'FRAME down|move|up X Y', 'FRAME back',\n"
           "                        'FRAME background|foreground', 'FRAME screenshot PATH'\n"
           "  --events PATH         record the texts sent to the Java side as JSON lines\n"
           "  --purchases MODE      approve (default), decline or none\n"
           "  --fb-user ID:NAME     report a logged-in Facebook user\n"
           "  --resources DIR       the folder with the game's data\n"
           "  --autoplay            a bot plays level N (--level N) and prints a JSON line\n"
           "  --all                 with --autoplay: the sixty levels in order on one store,\n"
           "                        a line each and a summary\n"
           "  --monkey N            random touches and back keys for N frames (on --scene NAME\n"
           "                        when given, else from the menu)\n"
           "  --stats               at exit, one JSON line on stdout: frame time (median, 99th\n"
           "                        percentile, max), CPU, draw calls and triangles per frame, the\n"
           "                        shares of simulation, draw and present (window or headless;\n"
           "                        F3 in the window shows the same over the game)\n";
}

bool CommandLine::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--headless") headless = true;
        else if (a == "--autoplay") autoplay = true;
        else if (a == "--all") all = true;
        else if (a == "--stats") stats = true;
        else if (a == "--help" || a == "-h") help = true;
        else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!toLong(v, frames) || frames < 0) { error = "--frames takes a whole number"; return false; }
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            if (!toLong(v, seed)) { error = "--seed takes a whole number"; return false; }
        } else if (a == "--monkey") {
            const char* v = value("--monkey");
            if (!v) return false;
            if (!toLong(v, monkey) || monkey < 0) { error = "--monkey takes a whole number"; return false; }
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v) return false;
            if (!toLong(v, n) || n < 1 || n > 60) { error = "--level takes a level number from 1 to 60"; return false; }
            level = static_cast<int>(n);
        } else if (a == "--window") {
            const char* v = value("--window");
            if (!v) return false;
            if (std::sscanf(v, "%dx%d", &windowWidth, &windowHeight) != 2 || windowWidth < 16 || windowHeight < 16) {
                error = "--window takes WIDTHxHEIGHT, for example 540x960";
                return false;
            }
        } else if (a == "--store" || a == "--screenshot" || a == "--scene" || a == "--script" || a == "--events" ||
                   a == "--purchases" || a == "--fb-user" || a == "--resources") {
            const char* v = value(a.c_str());
            if (!v) return false;
            if (a == "--store") storePath = v;
            else if (a == "--screenshot") screenshot = v;
            else if (a == "--scene") scene = v;
            else if (a == "--script") script = v;
            else if (a == "--events") events = v;
            else if (a == "--purchases") {
                purchases = v;
                if (purchases != "approve" && purchases != "decline" && purchases != "none") {
                    error = "--purchases takes approve, decline or none";
                    return false;
                }
            } else if (a == "--fb-user") fbUser = v;
            else resources = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}
