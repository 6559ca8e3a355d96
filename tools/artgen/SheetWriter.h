// tools/artgen/SheetWriter.h -- for artgen: packs painted frames into one sprite sheet and writes the
// sheet picture with its frame list (an XML property list of format 2, TexturePacker style).
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct SheetFrame {
    std::string name;
    Canvas picture;
    int x = 0, y = 0;  // placement, filled by the packer
};

constexpr int kMaxSheetSide = 2048;

// Places the frames on the smallest sheet (width a power of two, height at most kMaxSheetSide)
// that holds them; returns false when they do not fit. Sets each frame's x and y.
bool packFrames(std::vector<SheetFrame>& frames, int& sheetWidth, int& sheetHeight);

// The frame list text for frames already placed on a sheet of the given size.
std::string frameListText(const std::vector<SheetFrame>& frames, const std::string& textureFileName, int sheetWidth,
                          int sheetHeight);

// Packs and writes "<outDir>/<sheet>.png" and "<outDir>/<sheet>.plist". On failure fills error.
bool writeSheet(const std::string& outDir, const std::string& sheet, std::vector<SheetFrame>& frames,
                std::string& error);

}  // namespace artgen
