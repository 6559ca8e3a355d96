/*
 * Turns a renderer name into its enum value, and spots CPU rasterisers by searching a GL driver's
 * string for known words.
 */
#include "RendererKind.h"

#include <algorithm>
#include <cctype>

bool rendererKindNamed(const std::string& name, RendererKind& kind) {
    // Names match exactly, so "GL" is refused, and a refused name leaves kind untouched.
    if (name == "auto") {
        kind = RendererKind::Auto;
    } else if (name == "software") {
        kind = RendererKind::Software;
    } else if (name == "gl") {
        kind = RendererKind::Gl;
    } else {
        return false;
    }
    return true;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    // The words below are lower case, so the text must be too; unsigned char matters because
    // tolower is undefined for most negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kOnTheCpu[] = {"llvmpipe", "softpipe", "swrast",
                                            "software", "lavapipe", "basic render driver"};
    for (const char* word : kOnTheCpu)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}
