// desktop/FrameStats.h -- for the desktop runners: what each frame cost (--stats at exit, the
// F3 overlay in the window): frame time's median, 99th percentile and maximum, draw calls and
// triangles per frame, and the shares of simulation, draw and present.
#pragma once

#include <string>
#include <vector>

class FrameStats {
public:
    struct Frame {
        double seconds = 0;         // the whole step: simulation, draw and present
        double drawSeconds = 0;     // the draw within it, present included
        double presentSeconds = 0;  // the present within the draw
        int drawCalls = 0;          // calls that reached the drawing backend
        int triangles = 0;
    };

    // Starts the count (and the process's CPU clock) afresh.
    FrameStats();
    void add(const Frame& frame);
    // The renderer in use, and why it was taken (shown beside its name; "" for none).
    void setRendererName(const std::string& name, const std::string& reason = "") {
        renderer_ = name;
        rendererReason_ = reason;
    }
    long frames() const { return static_cast<long>(frames_.size()); }

    // The process's CPU time so far in seconds, every thread's (a GL driver draws on threads of
    // its own).
    static double processCpuSeconds();

    // One JSON line for the whole run: {"stats":{...}}.
    std::string reportJson() const;
    // A few lines of text for the last `recent` frames, for the overlay.
    std::string overlayText(std::size_t recent = 120) const;

private:
    struct Summary {
        double medianMs = 0, p99Ms = 0, maxMs = 0;
        double drawCalls = 0, triangles = 0;
        double simulationShare = 0, drawShare = 0, presentShare = 0;
    };
    Summary summarise(std::size_t first) const;

    std::vector<Frame> frames_;
    std::string renderer_;
    std::string rendererReason_;
    double cpuAtStart_ = 0;
};
