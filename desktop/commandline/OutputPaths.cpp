/*
 * Refuses a run whose output files would land on the settings store, in the data folder or on one
 * another. Outputs are gathered in order with add(); check() turns each into an Identity, compares
 * it with the store's files, then the data folder, then the outputs before it, and stops at the
 * first clash. It only looks at the file system and creates nothing, so it has to run before the
 * outputs are opened for a refusal to come in time.
 */
#include "OutputPaths.h"

#include <sys/stat.h>

#include <filesystem>

#include "PrintableText.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as the system follows them

// The absolute path with every link followed, the last one too even when what it points to is
// not made yet (a dangling link to the store is the store once the store is made).
std::string resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    // weakly_canonical leaves a dangling link as it stands, so the last name is followed by hand,
    // one link a pass. With out.db -> save.db and no save.db yet, the first pass gives save.db in
    // the same folder and the second finds no link and stops.
    for (int i = 0; i < kMostLinks; ++i) {
        // The folder is made canonical first, because a relative link target counts from the
        // folder the link really lies in.
        p = fs::weakly_canonical(p.parent_path(), ec) / p.filename();
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path whole = fs::weakly_canonical(p, ec);
    return (ec ? p : whole).lexically_normal().string();
}

struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;  // resolved

    explicit Identity(const std::string& file) : path(resolved(file)) {
        struct stat st {};
        exists = ::stat(file.c_str(), &st) == 0;
        device = st.st_dev;
        inode = st.st_ino;
    }
    bool sameAs(const Identity& other) const {
        // Device and inode also catch hard links, whose paths differ. When either file is missing,
        // only the resolved paths can be compared.
        if (exists && other.exists) return device == other.device && inode == other.inode;
        return path == other.path;
    }
};

bool inside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    // The closing slash keeps /data/Resources2 from counting as inside /data/Resources.
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return path == folder || path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

OutputPaths::OutputPaths(const std::string& store, const std::string& resources)
    : store_(store), resources_(resources) {}

void OutputPaths::add(const std::string& option, const std::string& path) {
    if (!path.empty()) outputs_.push_back({option, path});
}

bool OutputPaths::check(std::string& error) const {
    // The store and the files SQLite and the lock keep beside it.
    std::vector<Identity> storeFiles;
    if (!store_.empty() && store_ != ":memory:")
        for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) storeFiles.emplace_back(store_ + suffix);
    const std::string data = resources_.empty() ? std::string() : resolved(resources_);
    std::vector<Identity> seen;
    for (const Output& out : outputs_) {
        const Identity id(out.path);
        const std::string head = out.option + " " + printablePath(out.path);
        for (const Identity& file : storeFiles) {
            if (!id.sameAs(file)) continue;
            error = head + " is the settings store's file " + printablePath(file.path) +
                    ": writing it would destroy the save; give another file";
            return false;
        }
        if (inside(id.path, data)) {
            error = head + " is inside the game's data folder " + printablePath(data) + "; give a file elsewhere";
            return false;
        }
        // Each earlier pass added one entry or returned, so seen[i] belongs to outputs_[i].
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!id.sameAs(seen[i])) continue;
            const Output& earlier = outputs_[i];
            error = head + " is the same file as " + earlier.option + " " + printablePath(earlier.path) +
                    "; give each output a file of its own";
            return false;
        }
        seen.push_back(id);
    }
    return true;
}
