#include "DataFolder.h"

#include <filesystem>

#include "PrintableText.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

namespace {
// Files the game cannot start without: the level goals and the menu's layout (committed), and
// the menu's sprite sheet (made by the art generator at build time).
const char* const kNeeded[] = {"target.xml", "MenuScene.csb", "menu.plist", "menu.png"};
}  // namespace

std::string DataFolder::programFolder() {
#ifdef __EMSCRIPTEN__
    // Under node the program is the script node runs (quorvel.js beside its .wasm), not node
    // itself, which /proc/self/exe names; a page has no folder of its own.
    char folder[4096] = {0};
    EM_ASM(
        {
            if (typeof __filename == 'string') stringToUTF8(require('path').dirname(__filename), $0, $1);
        },
        folder, sizeof folder);
    return folder;
#else
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
#endif
}

std::vector<std::string> DataFolder::candidates(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    const fs::path bin(programFolder);
    return {(bin.parent_path() / "share" / "quorvel" / "Resources").string(), (bin / "Resources").string()};
}

std::string DataFolder::locate(const std::string& programFolder, std::string& error) {
    const std::vector<std::string> places = candidates(programFolder);
    std::string looked;
    for (const std::string& place : places) {
        std::string reason;
        if (check(place, reason)) return place;
        looked += (looked.empty() ? "" : " and ") + printableText(place);
    }
    error = "cannot find the game's data" + (looked.empty() ? std::string() : " (looked in " + looked + ")") +
            "; build it with scripts/build, or give --resources DIR";
    return "";
}

bool DataFolder::check(const std::string& folder, std::string& error) {
    std::error_code ec;
    const std::string shown = printableText(folder);
    if (!fs::exists(folder, ec)) {
        error = shown + ": no such folder";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = shown + ": not a folder";
        return false;
    }
    for (const char* file : kNeeded) {
        if (!fs::is_regular_file(fs::path(folder) / file, ec)) {
            error = shown + " does not hold the game's data: " + file + " is missing";
            return false;
        }
    }
    return true;
}
