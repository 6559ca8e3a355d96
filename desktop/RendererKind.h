// desktop/RendererKind.h -- for the command line and the window runner: the renderer a player
// asks for (--renderer auto|software|gl), and which GL drivers rasterise on the CPU.
#pragma once

#include <string>

enum class RendererKind { Auto, Software, Gl };

// "auto", "software" or "gl"; false for anything else.
bool rendererKindNamed(const std::string& name, RendererKind& kind);
inline const char* rendererKindNames() { return "auto, software or gl"; }

// True when a GL_RENDERER string names a rasteriser that runs on the CPU (llvmpipe, softpipe,
// swrast, lavapipe, a "software" or "basic render" driver).
bool isSoftwareRasteriser(const std::string& glRenderer);
