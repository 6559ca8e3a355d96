// engine/render/TextureCache.h -- pictures by file name, loaded once; also in the background.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    using Completion = std::function<void(Texture* textureOrNull)>;

    // The current engine context's (engine/Context.h).
    static TextureCache& instance();
    ~TextureCache();

    // Loads now. Null (logged once per file) when the file is missing or not a picture.
    Texture* addImage(const std::string& path);
    // Reads and checks the file on a worker thread (in place where there are no threads); the completion runs on the
    // main thread in the next frame (deliverCompleted), in the order the loads finish, with null on failure.
    void addImageAsync(const std::string& path, Completion completion);
    // Runs the completions of finished background loads. Called once per frame by the director.
    void deliverCompleted();
    std::size_t pendingCount();

    Texture* getTextureForKey(const std::string& path) const;
    // Every picture loaded so far, for a backend that decodes pictures ahead of their first draw.
    template <typename Visit> void forEachTexture(Visit&& visit) const {
        for (const auto& entry : textures_) visit(*entry.second);
    }
    void removeAllTextures();

private:
    TextureCache() = default;
    friend class Context;
    struct Job {
        std::string path;
        std::string fullPath;
        Completion completion;
        bool ok = false;
        Size size;
    };
    void worker();
    Texture* store(const std::string& path, const std::string& fullPath, const Size& size);

    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> reportedMissing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedWake_;
    bool working_ = false;
    std::deque<Job> queued_;
    std::deque<Job> finished_;
    std::size_t inFlight_ = 0;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace engine
