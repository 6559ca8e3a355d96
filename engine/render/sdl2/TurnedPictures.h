// engine/render/sdl2/TurnedPictures.h -- for SdlRenderer: small pictures drawn turned or scaled
// (the balls, their shadows, the shooter's balls), kept already turned. SDL's software renderer
// fills a turned quad texel by texel through its triangle filler and scales an upright one
// through a scratch surface, each time it is drawn; with two hundred balls on the board that is
// most of a frame. Here a picture is turned once per step of angle (enough steps that its rim
// moves at most half a pixel between two), per size on the frame and per piece of its sheet,
// into a clear target, exactly as SDL would draw it; afterwards it is only copied in as a
// rectangle. What differs from drawing it directly: the angle is rounded to the nearest step and
// the picture's place to the nearest whole pixel.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/render/sdl2/SpanPicture.h"

namespace engine {

class FrameSurface;

class TurnedPictures {
public:
    explicit TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TurnedPictures() { clear(); }
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    // A new frame: the budget of pictures made afresh starts again.
    void beginFrame();
    // Draws `texture` on the quad `corners` (viewport pixels, counter-clockwise as the node gives
    // them, all one colour) from its kept turned picture, turning one first if needed. `held`
    // keeps the picture whose texture this is alive while a turned copy of it is kept;
    // `beforeCopy` runs just before the copy (the caller sends what it gathered first).
    // `frame`, when ready, takes the picture directly from its own blitter (its clear pixels
    // skipped, its opaque ones copied, only the rest blended; the pixels SDL's copy would give);
    // otherwise SDL copies it. False when the quad is not one to keep (too large, not a
    // rectangle, unscaled and upright) or this frame's budget of new pictures is spent: the
    // caller draws it as usual.
    bool draw(SDL_Texture* texture, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4],
              const FrameSurface& frame, const std::function<void()>& beforeCopy);
    // Frees every kept picture.
    void clear();
    std::size_t kept() const { return pictures_.size(); }
    std::size_t keptBytes() const { return bytes_; }

    // A picture larger than this on the frame is drawn as usual (a dialog's picture popping
    // up): in area, a square of 160 pixels; in length, a bar across most of the frame.
    static constexpr float kLargestAreaPixels = 160.0f * 160.0f;
    static constexpr float kLongestSidePixels = 400.0f;
    // What the kept pictures may take in all; the ones used longest ago make room.
    static constexpr std::size_t kBudgetBytes = 48u << 20;
    // Pictures turned afresh in one frame at most (the first frames of a level meet many).
    static constexpr int kMadePerFrame = 64;

    // The steps of a full turn for a picture whose diagonal is `diagonalPixels` long on the
    // frame: the rim moves at most half a pixel from one step to the next's halfway point.
    static int stepsFor(float diagonalPixels);

private:
    // What makes two draws the same picture: the texture and the piece of it (texture
    // coordinates of the corners in order), the sides' lengths in quarter pixels, the turn in
    // steps and whether the picture is mirrored.
    struct Key {
        SDL_Texture* texture = nullptr;
        float texCoord[8] = {};
        int sideA = 0, sideB = 0;  // quarter pixels
        int step = 0, steps = 0;
        bool mirrored = false;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Picture {
        SDL_Texture* target = nullptr;       // owned
        std::unique_ptr<SpanPicture> spans;  // the same pixels, for the frame's own blitter; null
                                             // when they could not be read
        std::size_t bytes = 0;               // what the two take
        int width = 0, height = 0;
        std::shared_ptr<void> held;
        unsigned long long lastFrame = 0;
    };
    // The key of a quad; false when it is not a rectangle to keep.
    bool keyFor(SDL_Texture* texture, const SDL_Vertex (&corners)[4], Key& key) const;
    // Turns the picture into a new target; null when it cannot be made.
    Picture* make(const Key& key, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4]);
    void makeRoom(std::size_t bytes);
    static void release(Picture& picture);

    SDL_Renderer* renderer_;  // not owned
    std::unordered_map<Key, Picture, KeyHash> pictures_;
    std::size_t bytes_ = 0;
    unsigned long long frame_ = 1;
    int madeThisFrame_ = 0;
};

}  // namespace engine
