// engine/render/Texture.h -- a picture known by file name and pixel size.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// The pixels themselves are the drawing backend's: it decodes the file the first time it draws
// the texture and keeps what it made in backendData.
class Texture : public Ref {
public:
    static Texture* create(const std::string& path, const std::string& fullPath, const Size& pixelSize);

    const std::string& getPath() const { return path_; }
    const std::string& getFullPath() const { return fullPath_; }
    const Size& getPixelSize() const { return pixelSize_; }
    float getPixelsWide() const { return pixelSize_.width; }
    float getPixelsHigh() const { return pixelSize_.height; }

    // Owned by the backend that made it; shared so the texture can outlive a backend switch.
    mutable std::shared_ptr<void> backendData;

private:
    Texture(std::string p, std::string fp, Size s) : path_(std::move(p)), fullPath_(std::move(fp)), pixelSize_(s) {}
    std::string path_;
    std::string fullPath_;
    Size pixelSize_;
};

}  // namespace engine
