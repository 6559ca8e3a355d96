// desktop/runners/WindowManagerProbe.h -- for the window runner: whether a window manager looks after the
// game's window. Full screen is a request to it; on a bare X server (no window manager) nothing
// answers the request, the window keeps its size while SDL believes it fills the screen, so the
// runner makes full screen by hand there.
#pragma once

struct SDL_Window;

class WindowManagerProbe {
public:
    // True when a window manager runs on the window's display, or when that cannot be told (not
    // X11, no X library): then full screen is left to SDL as usual.
    static bool present(SDL_Window* window);
};
