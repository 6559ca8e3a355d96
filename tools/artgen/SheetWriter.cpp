/*
 * Packs a set of pictures onto one texture page and writes it as a PNG together with a plist that
 * says where each picture lies. writeSheet drives the work: packFrames chooses the page size and
 * stores a position in each frame, then the pictures are painted there and frameListText turns the
 * same numbers into text. Packing has to come first, since both later steps read the stored
 * positions. The positions are also scratch space during packing, because every trial width
 * overwrites them.
 */
#include "SheetWriter.h"

#include <algorithm>
#include <cstdio>

#include "ArtRegistry.h"

namespace artgen {

namespace {

// Added to the right and bottom of each frame only, so a frame may touch the left or top edge of
// the sheet. The sizes in the plist leave it out.
constexpr int kPadding = 2;  // transparent gap between frames, so filtering never bleeds

// Skyline bottom-left packing: the skyline is a list of horizontal segments; each rectangle goes
// where its top edge would be lowest (smallest y, as y grows downwards), ties broken to the left.
struct Segment {
    // y is the first free row below the segment. The list runs from left to right without gaps and
    // covers the full width.
    int x, y, w;
};

// Places the frames in the given order and stores x and y in each. Returns false at the first one
// that does not fit, with the earlier ones already moved. usedHeight includes the padding below
// the lowest frame.
bool skylinePack(std::vector<SheetFrame*>& order, int width, int maxHeight, int& usedHeight) {
    std::vector<Segment> sky = {{0, 0, width}};
    usedHeight = 0;
    for (SheetFrame* f : order) {
        const int w = f->picture.width() + kPadding, h = f->picture.height() + kPadding;
        // maxHeight + 1 is worse than any allowed position, and an index of sky.size() means that
        // no place was found.
        int bestY = maxHeight + 1, bestX = 0;
        size_t bestIndex = sky.size();
        for (size_t i = 0; i < sky.size(); ++i) {
            // Segments further right start at a larger x, so none of them can fit either.
            if (sky[i].x + w > width) break;
            int y = 0, remaining = w;
            // The rectangle may lie across several segments and has to clear the one reaching
            // furthest down, hence the maximum. Free space above it under the shallower segments
            // is given up.
            for (size_t j = i; j < sky.size() && remaining > 0; ++j) {
                y = std::max(y, sky[j].y);
                remaining -= sky[j].w;
            }
            if (remaining > 0) continue;
            if (y + h <= maxHeight && (y < bestY || (y == bestY && sky[i].x < bestX))) {
                bestY = y;
                bestX = sky[i].x;
                bestIndex = i;
            }
        }
        if (bestIndex == sky.size()) return false;
        f->x = bestX;
        f->y = bestY;
        usedHeight = std::max(usedHeight, bestY + h);
        // Replace the covered part of the skyline with the rectangle's top.
        const int r0 = bestX, r1 = bestX + w, top = bestY + h;
        std::vector<Segment> next;
        bool inserted = false;
        // Segments outside the rectangle are copied, and those partly under it keep only the parts
        // that stick out. With {62, 0, 66} and a rectangle from 62 to 124 whose bottom is at 52,
        // the result is {62, 52, 62} and {124, 0, 4}. inserted makes sure the new segment goes in
        // once, at its place in the order.
        for (const auto& s : sky) {
            const int s0 = s.x, s1 = s.x + s.w;
            if (s1 <= r0 || s0 >= r1) {
                if (!inserted && s0 >= r1) {
                    next.push_back({r0, top, w});
                    inserted = true;
                }
                next.push_back(s);
                continue;
            }
            if (s0 < r0) next.push_back({s0, s.y, r0 - s0});
            if (!inserted) {
                next.push_back({r0, top, w});
                inserted = true;
            }
            if (s1 > r1) next.push_back({r1, s.y, s1 - r1});
        }
        if (!inserted) next.push_back({r0, top, w});
        // Merge neighbours of equal height.
        sky.clear();
        for (const auto& s : next) {
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x)
                sky.back().w += s.w;
            else
                sky.push_back(s);
        }
    }
    return true;
}

}  // namespace

bool packFrames(std::vector<SheetFrame>& frames, int& sheetWidth, int& sheetHeight) {
    // Sorting pointers leaves the caller's vector in its own order while the positions still land
    // in its frames.
    std::vector<SheetFrame*> order;
    for (auto& f : frames) order.push_back(&f);
    // Tall frames go first, so that smaller ones can fill the space beside them. Width and then
    // name settle ties, so the layout does not depend on the input order as long as names differ.
    std::sort(order.begin(), order.end(), [](const SheetFrame* a, const SheetFrame* b) {
        if (a->picture.height() != b->picture.height()) return a->picture.height() > b->picture.height();
        if (a->picture.width() != b->picture.width()) return a->picture.width() > b->picture.width();
        return a->name < b->name;
    });
    long best = -1;
    int bestW = 0;
    for (int w = 128; w <= kMaxSheetSide; w *= 2) {
        int used = 0;
        if (!skylinePack(order, w, kMaxSheetSide, used)) continue;
        // The height counts as at least a quarter of the width, which keeps very flat sheets from
        // winning: 1024 wide with 100 used counts as 1024 * 256. On equal areas the narrower sheet
        // stays.
        long area = static_cast<long>(w) * std::max(used, w / 4);
        if (best < 0 || area < best) {
            best = area;
            bestW = w;
        }
    }
    if (best < 0) return false;
    int used = 0;
    // Later trials have overwritten the positions, so the chosen width is packed again. It
    // succeeded before with the same input, so the result needs no check.
    skylinePack(order, bestW, kMaxSheetSide, used);
    sheetWidth = bestW;
    // Rounds up to a multiple of 8, so 101 becomes 104, but never beyond the limit.
    sheetHeight = std::min(kMaxSheetSide, (used + 7) / 8 * 8);
    return true;
}

std::string frameListText(const std::vector<SheetFrame>& frames, const std::string& textureFileName, int sheetWidth,
                          int sheetHeight) {
    // Sorted by name through pointers, as the frames themselves are const here.
    std::vector<const SheetFrame*> sorted;
    for (const auto& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const SheetFrame* a, const SheetFrame* b) { return a->name < b->name; });
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    char buf[512];
    for (const SheetFrame* f : sorted) {
        // Frames are neither trimmed nor rotated, so the same width and height serve as frame
        // size, source rectangle and source size, and the offset is zero.
        const int w = f->picture.width(), h = f->picture.height();
        std::snprintf(buf, sizeof buf,
                      "        <key>%s</key>\n        <dict>\n"
                      "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key>\n            <string>{0,0}</string>\n"
                      "            <key>rotated</key>\n            <false/>\n"
                      "            <key>sourceColorRect</key>\n            <string>{{0,0},{%d,%d}}</string>\n"
                      "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n"
                      "        </dict>\n",
                      f->name.c_str(), f->x, f->y, w, h, w, h, w, h);
        t += buf;
    }
    std::snprintf(buf, sizeof buf,
                  "    </dict>\n    <key>metadata</key>\n    <dict>\n"
                  "        <key>format</key>\n        <integer>2</integer>\n"
                  "        <key>realTextureFileName</key>\n        <string>%s</string>\n"
                  "        <key>size</key>\n        <string>{%d,%d}</string>\n"
                  "        <key>textureFileName</key>\n        <string>%s</string>\n"
                  "    </dict>\n</dict>\n</plist>\n",
                  textureFileName.c_str(), sheetWidth, sheetHeight, textureFileName.c_str());
    t += buf;
    return t;
}

// Changes the positions in frames. On failure it returns false with the reason in error; if only
// the plist fails, the PNG is already on disk.
bool writeSheet(const std::string& outDir, const std::string& sheet, std::vector<SheetFrame>& frames,
                std::string& error) {
    int w = 0, h = 0;
    if (!packFrames(frames, w, h)) {
        error = sheet + ": frames do not fit on a " + std::to_string(kMaxSheetSide) + " square sheet";
        return false;
    }
    Canvas page(w, h);
    for (const auto& f : frames) paintAt(page.cr(), f.picture, f.x, f.y);
    const std::string base = outDir + "/" + sheet;
    // sheet may contain a folder. For "ui/menu" the files go to outDir/ui, but the plist names
    // just "menu.png", the picture next to it.
    const std::string textureFile = base.substr(base.find_last_of('/') + 1) + ".png";
    if (!makeParentDirs(base + ".png") || !page.writePng(base + ".png")) {
        error = sheet + ": cannot write " + base + ".png";
        return false;
    }
    if (!writeTextFile(base + ".plist", frameListText(frames, textureFile, w, h))) {
        error = sheet + ": cannot write " + base + ".plist";
        return false;
    }
    logLine("sheet %s: %zu frames on %dx%d", sheet.c_str(), frames.size(), w, h);
    return true;
}

}  // namespace artgen
