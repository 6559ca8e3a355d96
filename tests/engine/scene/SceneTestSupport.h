// tests/engine/scene/SceneTestSupport.h -- doubles shared by the scene tests: a renderer that
// records what it is asked to do, cached frames on a fake sheet, and a PNG header for fixtures.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

namespace scene_test {

// Every call as one word ("shape", "content", "end", "tris"), with the arguments that matter.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        std::string what;
        float threshold = 0;
        bool inverted = false;
        std::vector<engine::Vertex> vertices;
    };
    void beginFrame() override { calls.clear(); }
    void endFrame() override {}
    void drawTriangles(const engine::Texture*, const engine::Vertex* v, int count, const uint16_t*, int) override {
        calls.push_back({"tris", 0, false, std::vector<engine::Vertex>(v, v + count)});
    }
    void beginStencilShape(float threshold) override { calls.push_back({"shape", threshold, false, {}}); }
    void beginStencilContent(bool inverted) override { calls.push_back({"content", 0, inverted, {}}); }
    void endStencil() override { calls.push_back({"end", 0, false, {}}); }

    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
    std::vector<Call> calls;
};

// A 64 x 64 sheet that exists only in the caches; frames of any name can be cut from it.
inline engine::Texture* fakeSheet() {
    static engine::Texture* sheet = [] {
        engine::Texture* t =
            engine::Texture::create("test/fake_sheet.png", "/nonexistent/fake_sheet.png", engine::Size(64, 64));
        t->retain();  // lives for the whole test run
        return t;
    }();
    return sheet;
}

inline engine::SpriteFrame* addFrame(const std::string& name, float w = 16, float h = 16) {
    engine::SpriteFrame* f =
        engine::SpriteFrame::create(fakeSheet(), engine::Rect(0, 0, w, h), false, engine::Vec2(), engine::Size(w, h));
    engine::SpriteFrameCache::instance().addSpriteFrame(f, name);
    return f;
}

// Enough of a PNG file for the texture cache to learn its size.
inline std::string pngHeader(unsigned w, unsigned h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0');
    return s;
}

}  // namespace scene_test
