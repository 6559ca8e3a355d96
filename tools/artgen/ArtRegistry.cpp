/*
 * Keeps painters in a map by name, holds the run's settings, and offers the log and file helpers.
 * Adding a name again replaces its painter. setConfig changes the shared settings without a lock,
 * so call it before other threads read config. writeTextFile creates missing folders through
 * makeParentDirs.
 */
#include "ArtRegistry.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace artgen {

void ArtRegistry::add(const std::string& name, PaintFn fn) { painters_[name] = std::move(fn); }

// The pointer aims into the map, so it must not outlive the registry.
const PaintFn* ArtRegistry::find(const std::string& name) const {
    auto it = painters_.find(name);
    return it == painters_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : painters_) out.push_back(name);
    return out;
}

namespace {
ArtConfig g_config;
std::mutex g_logMutex;
}  // namespace

const ArtConfig& config() { return g_config; }
void setConfig(const ArtConfig& c) { g_config = c; }

void logLine(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // Formatting uses a local buffer; only printing needs the lock.
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::printf("artgen: %s\n", buf);
    std::fflush(stdout);
}

bool makeParentDirs(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (!makeParentDirs(path)) return false;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace artgen
