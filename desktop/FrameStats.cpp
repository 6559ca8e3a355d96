/*
 * Collects the timing and draw counts of each frame and boils them down to figures a person or a
 * script can read. add() stores the frames, and summarise() works out the percentiles, averages
 * and time shares from a chosen frame onwards. reportJson() uses it over the whole run and
 * overlayText() over the latest frames only. CPU time is counted from the moment the object is
 * made, so it should be made just before the work to be measured.
 */
#include "FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// The value below which `share` of the sorted values lie (nearest rank).
double rank(const std::vector<double>& sorted, double share) {
    // The index is cut to a whole number and held at the last value. Of 200 values, share 0.99
    // takes index 198; of 4 values, share 0.5 takes index 2, the upper of the middle two.
    if (sorted.empty()) return 0;
    std::size_t at = static_cast<std::size_t>(share * static_cast<double>(sorted.size()));
    return sorted[std::min(at, sorted.size() - 1)];
}

// Text as a JSON string's contents: quotes, backslashes and control bytes escaped.
std::string jsonEscaped(const std::string& text) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up do not turn negative and pass for control bytes;
    // UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

// User and system time of all the process's threads together, so it can grow faster than the clock
// on the wall.
double FrameStats::processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

FrameStats::FrameStats() : cpuAtStart_(processCpuSeconds()) {}

void FrameStats::add(const Frame& frame) { frames_.push_back(frame); }

FrameStats::Summary FrameStats::summarise(std::size_t first) const {
    Summary s;
    // Past this point there is at least one frame, which the division by n and ms.back() depend
    // on.
    if (first >= frames_.size()) return s;
    std::vector<double> ms;
    double total = 0, draw = 0, present = 0;
    for (std::size_t i = first; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        ms.push_back(f.seconds * 1e3);
        total += f.seconds;
        draw += f.drawSeconds;
        present += f.presentSeconds;
        s.drawCalls += f.drawCalls;
        s.triangles += f.triangles;
    }
    const double n = static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    s.medianMs = rank(ms, 0.5);
    s.p99Ms = rank(ms, 0.99);
    s.maxMs = ms.back();
    s.drawCalls /= n;
    s.triangles /= n;
    if (total > 0) {
        s.presentShare = present / total;
        // A frame's draw time includes its present time, so present is taken off. With total 10,
        // draw 4 and present 1 the shares are 0.1, 0.3 and 0.6, which add up to 1.
        s.drawShare = (draw - present) / total;
        s.simulationShare = 1.0 - draw / total;
    }
    return s;
}

std::string FrameStats::reportJson() const {
    const Summary s = summarise(0);
    const double cpuPerFrameMs =
        frames_.empty() ? 0 : (processCpuSeconds() - cpuAtStart_) * 1e3 / static_cast<double>(frames_.size());
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"stats\":{\"frames\":%zu,\"renderer\":\"%s\",\"frame_ms\":{\"median\":%.3f,\"p99\":%.3f,"
                  "\"max\":%.3f},\"cpu_ms_per_frame\":%.3f,\"draw_calls_per_frame\":%.1f,"
                  "\"triangles_per_frame\":%.1f,\"share\":{\"simulation\":%.3f,\"draw\":%.3f,\"present\":%.3f}}}",
                  frames_.size(), renderer_.c_str(), s.medianMs, s.p99Ms, s.maxMs, cpuPerFrameMs, s.drawCalls,
                  s.triangles, s.simulationShare, s.drawShare, s.presentShare);
    std::string json = line;
    // Two characters from the end lies before the braces that close stats and the whole object, so
    // the reason becomes a field of stats.
    if (!rendererReason_.empty())  // the reason goes last, so the fields before keep their place
        json.insert(json.size() - 2, ",\"renderer_reason\":\"" + jsonEscaped(rendererReason_) + "\"");
    return json;
}

std::string FrameStats::overlayText(std::size_t recent) const {
    // Compared before subtracting, as the sizes are unsigned and would wrap round. With 500 frames
    // and recent 120, first is 380.
    const std::size_t first = frames_.size() > recent ? frames_.size() - recent : 0;
    const Summary s = summarise(first);
    char text[400];
    std::snprintf(text, sizeof text,
                  "%s%s  frame ms: median %.2f  p99 %.2f  max %.2f\n"
                  "draw calls %.0f  triangles %.0f\n"
                  "simulation %.0f%%  draw %.0f%%  present %.0f%%",
                  renderer_.c_str(), rendererReason_.empty() ? "" : (" (" + rendererReason_ + ")").c_str(), s.medianMs,
                  s.p99Ms, s.maxMs, s.drawCalls, s.triangles, s.simulationShare * 100, s.drawShare * 100,
                  s.presentShare * 100);
    return text;
}
