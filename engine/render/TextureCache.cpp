/*
 * Keeps one Texture per path, reading only the picture's size, either at once or on a worker
 * thread. A background job goes from queued_ through the worker to finished_; deliverCompleted
 * then makes its Texture and runs its completion on the calling thread. mutex_ guards the queues,
 * the count and the flags, but not textures_ or reportedMissing_, so the worker must stay away
 * from those two.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageInfo.h"

namespace engine {

namespace {
// A browser build without threads (WebAssembly without -pthread) reads the file in place: the
// completion still runs in the next frame, so the game sees the same order and timing.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kLoadInPlace = true;
#else
constexpr bool kLoadInPlace = false;
#endif
}  // namespace

TextureCache::~TextureCache() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and falling asleep. Jobs still queued are dropped without running their
        // completions, while a read already under way is waited for by join.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

Texture* TextureCache::store(const std::string& path, const std::string& fullPath, const Size& size) {
    // A path already stored keeps its Texture, so two background loads of one path hand the same
    // object to both completions.
    auto& slot = textures_[path];
    if (!slot) slot = Texture::create(path, fullPath, size);
    return slot.get();
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* t = getTextureForKey(path)) return t;
    std::string full = FileUtils::instance().fullPathForFilename(path);
    Size size;
    if (full.empty() || !ImageInfo::sizeOfPath(full, size)) {
        if (reportedMissing_.insert(path).second)
            log("TextureCache: cannot load picture %s (%s)", path.c_str(),
                full.empty() ? "file not found" : "not a PNG or JPEG");
        return nullptr;
    }
    return store(path, full, size);
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
    Job job;
    job.path = path;
    job.fullPath = FileUtils::instance().fullPathForFilename(path);
    job.completion = std::move(completion);
    if (kLoadInPlace) {
        if (!job.fullPath.empty()) job.ok = ImageInfo::sizeOfPath(job.fullPath, job.size);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(job));
        ++inFlight_;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(job));
        ++inFlight_;
        // The thread starts with the first request and serves the later ones too.
        if (!thread_.joinable()) thread_ = std::thread(&TextureCache::worker, this);
    }
    wake_.notify_one();
}

void TextureCache::worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
            // A job being read is in neither queue. This flag covers that gap, or deliverCompleted
            // would take the empty queue for the end of the work and miss the job.
            working_ = true;
        }
        if (!job.fullPath.empty()) job.ok = ImageInfo::sizeOfPath(job.fullPath, job.size);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(job));
            working_ = false;
        }
        finishedWake_.notify_all();
    }
}

void TextureCache::deliverCompleted() {
    std::deque<Job> done;
    {
        // Every load asked for before this frame is finished by now: reading a picture's header
        // takes microseconds, and waiting makes a run the same however fast frames are stepped.
        std::unique_lock<std::mutex> lock(mutex_);
        finishedWake_.wait(lock, [this] { return queued_.empty() && !working_; });
        // The jobs are taken out under the lock but completed after its release, so a completion
        // may call addImageAsync, which locks mutex_ again. A load asked for that way is delivered
        // by the next call.
        done.swap(finished_);
        inFlight_ -= done.size();
    }
    for (auto& job : done) {
        Texture* texture = nullptr;
        if (job.ok) {
            texture = store(job.path, job.fullPath, job.size);
        } else {
            log("TextureCache: background load of %s failed (%s)", job.path.c_str(),
                job.fullPath.empty() ? "file not found" : "not a PNG or JPEG");
        }
        if (job.completion) job.completion(texture);
    }
}

std::size_t TextureCache::pendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
