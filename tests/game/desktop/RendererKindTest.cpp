// Which GL drivers the window's automatic choice takes for software rasterisers, and the names
// --renderer takes.
#include <gtest/gtest.h>

#include "desktop/RendererKind.h"

namespace {

// Matching on LLVM alone would be wrong, since a hardware driver in the table names it too.
// Capitals vary between the software names, and an empty name counts as not running on the CPU.
TEST(RendererKind, GlDriversThatRasteriseOnTheCpuAreKnownByTheirNames) {
    struct Case {
        const char* glRenderer;
        bool onTheCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 (swrast)", true},
        {"Software Rasterizer", true},
        {"zink (lavapipe)", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.onTheCpu) << c.glRenderer;
}

TEST(RendererKind, NamesAreReadExactly) {
    // Each accepted name differs from the value held before it, starting from Gl, so every check
    // proves that the call wrote its result.
    RendererKind kind = RendererKind::Gl;
    EXPECT_TRUE(rendererKindNamed("auto", kind));
    EXPECT_EQ(kind, RendererKind::Auto);
    EXPECT_TRUE(rendererKindNamed("software", kind));
    EXPECT_EQ(kind, RendererKind::Software);
    EXPECT_TRUE(rendererKindNamed("gl", kind));
    EXPECT_EQ(kind, RendererKind::Gl);
    // Other capitals, longer or shortened names and a trailing space are all refused. What kind
    // holds after a refusal is not checked.
    for (const char* bad : {"", "GL", "opengl", "soft", "auto "}) EXPECT_FALSE(rendererKindNamed(bad, kind)) << bad;
}

}  // namespace
