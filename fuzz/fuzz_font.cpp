// fuzz/fuzz_font.cpp -- bitmap font files (.fnt, BMFont text format).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BitmapFontData font;
    std::string error;
    engine::BitmapFont::parse(text, font, error);
    return 0;
}
