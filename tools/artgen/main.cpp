// artgen: paints every picture of the game and writes the sprite sheets, bitmap fonts, particle
// files and armature files into the resources folder. Everything it makes is listed in the frame
// table; the run fails when a table entry has no painter or a painter is not in the table.
//
//   artgen --out <resources folder> --maps <folder of map<N>.tmx>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "ArtRegistry.h"
#include "FrameTable.h"
#include "SheetWriter.h"
#include "Writers.h"

using namespace artgen;

namespace {

// Runs the whole job in fixed stages: read the two folder options, fill the registry, compare it
// with the frame table, paint, pack, and write the frame list. A mismatch in the comparison ends
// the run before any job starts. Painting and packing each go through runParallel, which returns
// only when its jobs are done, so packing finds finished frames. Jobs report trouble to one shared
// Failures list, guarded by its mutex, and once the jobs have run the exit code is 0 only if that
// list is empty.
struct Failures {
    std::mutex mutex;
    std::vector<std::string> list;
    void add(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        list.push_back(what);
    }
};

// Each thread takes the next free index from the shared counter until none are left, so a slow job
// holds up only its own thread and each job runs once. A job must not let an exception out, as
// that would end the program.
void runParallel(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // one thread. A machine that reports 32 gets 16.
    unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back([&] {
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j]();
        });
    for (auto& t : threads) t.join();
}

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length check comes first, since the subtraction would wrap round for a string shorter
    // than the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

int usage() {
    std::fprintf(stderr, "usage: artgen --out <resources folder> --maps <folder with map<N>.tmx>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ArtConfig cfg;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last, without a value, falls through to usage.
        if (a == "--out" && i + 1 < argc)
            cfg.outDir = argv[++i];
        else if (a == "--maps" && i + 1 < argc)
            cfg.mapsDir = argv[++i];
        else
            return usage();
    }
    if (cfg.outDir.empty() || cfg.mapsDir.empty()) return usage();
    setConfig(cfg);
    const auto started = std::chrono::steady_clock::now();

    ArtRegistry reg;
    registerBallArt(reg);
    registerItemArt(reg);
    registerUiArt(reg);
    registerScreenArt(reg);
    registerBoardArt(reg);
    registerPathArt(reg);
    registerCharacterArt(reg);

    // The table and the painters must agree exactly, and no frame may sit in two sheets.
    std::vector<std::string> problems;
    std::set<std::string> wanted, framesSeen;
    for (const auto& sheet : sheetTable())
        for (const auto& f : sheet.frames) {
            if (!framesSeen.insert(f).second) problems.push_back("frame " + f + " is listed in two sheets");
            wanted.insert(f);
        }
    for (const auto& p : pictureTable()) wanted.insert(p);
    // Both directions are checked. The jobs below call what find returns without testing it, so
    // they rely on this.
    for (const auto& name : wanted)
        if (!reg.find(name)) problems.push_back("no painter for " + name);
    for (const auto& name : reg.names())
        if (!wanted.count(name)) problems.push_back("painter " + name + " is not in the frame table");
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "artgen: %s\n", p.c_str());
        return 1;
    }

    Failures failures;
    // Paint every frame and every plain picture in parallel.
    std::vector<std::vector<SheetFrame>> sheets(sheetTable().size());
    std::vector<std::function<void()>> jobs;
    for (size_t s = 0; s < sheetTable().size(); ++s) {
        const auto& def = sheetTable()[s];
        // Sized before a worker starts: each job then writes only its own slot, and no vector
        // moves its elements under another thread.
        sheets[s].resize(def.frames.size());
        for (size_t f = 0; f < def.frames.size(); ++f)
            jobs.push_back([&, s, f] {
                // s and f are copies because the loops are over by the time the job runs; what is
                // captured by reference lives until main ends.
                const std::string& name = sheetTable()[s].frames[f];
                sheets[s][f].name = name;
                sheets[s][f].picture = (*reg.find(name))();
            });
    }
    for (const auto& path : pictureTable())
        jobs.push_back([&, path] {
            Canvas c = (*reg.find(path))();
            const std::string file = cfg.outDir + "/" + path;
            // The folder has to exist before the write, so a failure there skips the write and is
            // reported the same way.
            bool ok = makeParentDirs(file) && (endsWith(path, ".jpg") ? c.writeJpeg(file, 88) : c.writePng(file));
            if (!ok) failures.add("cannot write " + file);
        });
    jobs.push_back([&] {
        std::string e;
        if (!writeFonts(cfg.outDir, e)) failures.add(e);
    });
    jobs.push_back([&] {
        std::string e;
        if (!writeParticles(cfg.outDir, e)) failures.add(e);
    });
    jobs.push_back([&] {
        std::string e;
        if (!writeArmatures(cfg.outDir, e)) failures.add(e);
    });
    runParallel(jobs);

    jobs.clear();
    for (size_t s = 0; s < sheetTable().size(); ++s)
        jobs.push_back([&, s] {
            std::string e;
            if (!writeSheet(cfg.outDir, sheetTable()[s].name, sheets[s], e)) failures.add(e);
        });
    runParallel(jobs);

    std::string table;
    for (const auto& sheet : sheetTable())
        for (const auto& f : sheet.frames) table += sheet.name + " " + f + "\n";
    if (!writeTextFile(cfg.outDir + "/frames.txt", table)) failures.add("cannot write frames.txt");

    // Read without the lock, as the worker threads have been joined.
    for (const auto& f : failures.list) std::fprintf(stderr, "artgen: %s\n", f.c_str());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    logLine("%zu sheets, %zu pictures, %zu fonts, %zu particle files in %lld ms%s", sheetTable().size(),
            pictureTable().size(), fontTable().size(), particleTable().size(), static_cast<long long>(ms.count()),
            failures.list.empty() ? "" : " (with failures)");
    return failures.list.empty() ? 0 : 1;
}
