/*
 * Draws the engine's triangles on a browser canvas through WebGL 1, gathering consecutive ones of
 * the same texture into one call. beginFrame sets the GL state and the mapping from design to
 * canvas pixels, drawTriangles appends to the batch, and flush sends it; endFrame sends what is
 * left. A change of texture or stencil state has to flush first, because waiting triangles are
 * drawn with the state in force when they are sent. Pictures are decoded at their first draw or
 * ahead of it by preparePictures, and their GL textures stay attached to the Texture objects.
 */
#include "engine/render/webgl/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

// The picture decoder: a single header, built here only (PNG and JPEG, what the data holds).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// What this backend keeps in Texture::backendData: the GL texture made from the picture (0 for
// one that could not be decoded, so it is not tried again every frame).
struct GlPicture {
    GLuint texture = 0;
    std::weak_ptr<int> owner;  // the renderer whose context holds the texture
    // A picture can outlive its renderer. Once the owner has expired the context is going or gone,
    // and the texture name must not be deleted in whatever context is current then.
    ~GlPicture() {
        if (texture && !owner.expired()) glDeleteTextures(1, &texture);
    }
};

// Positions arrive in canvas pixels (y down) and leave as clip coordinates; the colour
// multiplies the texel (a solid draw samples a white texel). alphaAbove > -1 only while a
// stencil shape is drawn: what is not above it leaves no mark.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_output;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_output.x * 2.0 - 1.0, 1.0 - a_position.y / u_output.y * 2.0, 0.0, 1.0);
}
)";

// The discard is what shapes a stencil: a fragment that survives marks the stencil however
// transparent it is, a discarded one does not. At -1 nothing is discarded, as alpha is at least 0;
// at 0.5 a fragment of alpha 0.5 is dropped and one of 0.6 stays.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaAbove;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_uv) * v_color;
    if (c.a <= u_alphaAbove) discard;
    gl_FragColor = c;
}
)";

// Returns 0 after logging the reason when compiling fails; 0 is never a valid shader name, so
// setUp can test for it.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {0};
        glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
        log("WebGlRenderer: a shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound. That does not disturb a waiting batch, because flush binds the
// batch's own texture again before drawing.
GLuint makeTexture(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Pictures of any size: no mipmaps, edges clamped (what WebGL 1 allows for them).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::create(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    // The stencil functions below need this buffer; a context has none unless it is asked for.
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // Keeps the drawn picture in the buffer after the browser has shown it, so the canvas can
    // still be read between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) {
        log("WebGlRenderer: the browser gives no WebGL context on %s (error %d)", canvasSelector,
            static_cast<int>(context));
        return nullptr;
    }
    // GL calls go to the current context, so this has to come before setUp.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(static_cast<int>(context), canvasSelector));
    // On failure the unique_ptr destroys the renderer, which frees whatever was built so far and
    // the context.
    if (!renderer->setUp()) return nullptr;
    return renderer;
}

// Only the ownership of life_ matters, not the number in it: pictures hold weak pointers to it,
// which tell whether their renderer still lives.
WebGlRenderer::WebGlRenderer(int context, const std::string& canvas)
    : context_(context), canvas_(canvas), life_(std::make_shared<int>(0)) {}

WebGlRenderer::~WebGlRenderer() {
    // Comes first, so that a picture destroyed from here on sees its owner expired and leaves its
    // texture to go with the context.
    life_.reset();
    if (program_) glDeleteProgram(program_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebGlRenderer::setUp() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at linking, so they are bound before it; flush and beginFrame rely on
    // the numbers 0, 1 and 2.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("WebGlRenderer: the shaders do not link");
        return false;
    }
    // The uniform calls write to the program in use, so it has to be selected first.
    glUseProgram(program_);
    outputLoc_ = glGetUniformLocation(program_, "u_output");
    alphaAboveLoc_ = glGetUniformLocation(program_, "u_alphaAbove");
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const unsigned char whiteTexel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, whiteTexel);
    // Space for 1024 quads of 4 vertices and 6 indices before the vectors have to grow.
    batchVertices_.reserve(4096);
    batchIndices_.reserve(6144);
    return true;
}

// The area is in canvas pixels with y down from the top, and takes effect at the next beginFrame.
// An area without width or height leaves drawing unclipped.
void WebGlRenderer::setFrameArea(int x, int y, int width, int height) {
    areaX_ = x;
    areaY_ = y;
    areaWidth_ = width;
    areaHeight_ = height;
}

void WebGlRenderer::beginFrame() {
    resetCounters();
    submittedCalls_ = submittedTriangles_ = 0;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    emscripten_webgl_get_drawing_buffer_size(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_), &outputWidth_,
                                             &outputHeight_);
    const Director& director = Director::instance();
    // Three mapped points give the whole affine mapping: the origin and the step on the canvas for
    // one design unit along each axis. If (0, 0) lands at x = 100 and (1, 0) at x = 102, stepXx_
    // is 2.
    const Vec2 o = director.designToFrame(Vec2(0, 0));
    const Vec2 x = director.designToFrame(Vec2(1, 0));
    const Vec2 y = director.designToFrame(Vec2(0, 1));
    // Half a pixel up and left: GL fills the pixels whose centres a triangle covers, SDL's
    // software renderer (whose pictures the native screenshots are) the pixels from a corner
    // rounded down; this way an edge lands on the same pixel in both.
    originX_ = o.x + static_cast<float>(areaX_) - 0.5f;
    originY_ = o.y + static_cast<float>(areaY_) - 0.5f;
    stepXx_ = x.x - o.x;
    stepXy_ = x.y - o.y;
    stepYx_ = y.x - o.x;
    stepYy_ = y.y - o.y;

    glViewport(0, 0, outputWidth_, outputHeight_);
    // glClear obeys the scissor and the colour mask, so both are reset before it; otherwise the
    // bars would keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the whole canvas: the bars stay black
    if (areaWidth_ > 0 && areaHeight_ > 0) {
        glEnable(GL_SCISSOR_TEST);
        // GL counts the scissor's y from the bottom. On a canvas 600 high, an area at 20 with
        // height 500 starts at 600 - 520 = 80.
        glScissor(areaX_, outputHeight_ - (areaY_ + areaHeight_), areaWidth_, areaHeight_);
    }
    glUseProgram(program_);
    // The vertex shader divides by this size, so an empty canvas counts as one pixel.
    glUniform2f(outputLoc_, static_cast<float>(outputWidth_ > 0 ? outputWidth_ : 1),
                static_cast<float>(outputHeight_ > 0 ? outputHeight_ : 1));
    useAlphaTest(-1.0f);
    // The same blending as the SDL backend's: straight alpha over what is there.
    glEnable(GL_BLEND);
    // Alpha has a source factor of its own so that it is not multiplied by itself: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    inStencilShape_ = stencilOn_ = false;
}

void WebGlRenderer::endFrame() {
    // A stencil left open is closed here, so its state does not reach the next frame.
    if (stencilOn_ || inStencilShape_) endStencil();
    flush();
}

unsigned WebGlRenderer::textureFor(const Texture& texture) {
    auto* picture = static_cast<GlPicture*>(texture.backendData.get());
    // An expired owner locks to null, which never equals life_, so a picture from a destroyed
    // renderer is made anew.
    if (picture && picture->owner.lock() == life_) return picture->texture;
    // Not prepared (or made for another renderer): decoded now, at its first draw.
    auto made = std::make_shared<GlPicture>();
    made->owner = life_;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = texture.getFullPath().empty()
                              ? nullptr
                              : stbi_load(texture.getFullPath().c_str(), &width, &height, &channels, 4);
    if (rgba) {
        made->texture = makeTexture(width, height, rgba);
        stbi_image_free(rgba);
    } else if (undecodable_.insert(texture.getPath()).second) {
        log("WebGlRenderer: cannot decode picture %s (%s): %s", texture.getPath().c_str(),
            texture.getFullPath().c_str(), stbi_failure_reason());
    }
    // Stored even when decoding failed: the entry with texture 0 is what stops further attempts.
    // The old entry is released here.
    texture.backendData = made;
    return made->texture;
}

// Returns how many pictures still wait, so a caller can repeat it until it gives 0. The budget is
// checked before each decoding, so the last one may run past it, and a budget of 0 decodes
// nothing.
std::size_t WebGlRenderer::preparePictures(const TextureCache& cache, double budgetSeconds) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t left = 0;
    cache.forEachTexture([&](const Texture& texture) {
        auto* picture = static_cast<GlPicture*>(texture.backendData.get());
        if (picture && picture->owner.lock() == life_) return;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) {
            ++left;
            return;
        }
        const auto one = std::chrono::steady_clock::now();
        textureFor(texture);
        ++prepared_;
        prepareSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - one).count();
    });
    return left;
}

void WebGlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount) {
    // Counts what was asked for, even draws that turn out empty; submittedCalls_ counts what flush
    // really sends.
    countDraw((indices ? indexCount : vertexCount) / 3);
    if (vertexCount <= 0) return;
    // The stencil's geometry alone marks the shape when the threshold lets every texel through.
    const bool shapeOnly = inStencilShape_ && shapeByGeometry_;
    GLuint id = white_;
    if (texture && !shapeOnly) {
        id = textureFor(*texture);
        if (!id) return;  // a missing picture draws nothing
    }
    // Consecutive triangles of one texture go out in one call; anything else flushes first, so
    // the order on the canvas stays the order given.
    if (id != batchTexture_ || batchVertices_.size() + static_cast<std::size_t>(vertexCount) > kBatchVertices) flush();
    // The indices are 16 bits wide, so kBatchVertices must not exceed 65536, or the sums below
    // would wrap.
    batchTexture_ = id;
    // The caller's indices start at 0 for each draw and are moved past the vertices already
    // waiting: with base 4, a quad's 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
    const std::size_t base = batchVertices_.size();
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        GlVertex out;
        out.x = originX_ + v.x * stepXx_ + v.y * stepYx_;
        out.y = originY_ + v.x * stepXy_ + v.y * stepYy_;
        out.u = v.u;
        out.v = v.v;
        out.r = shapeOnly ? 255 : v.color.r;
        out.g = shapeOnly ? 255 : v.color.g;
        out.b = shapeOnly ? 255 : v.color.b;
        out.a = shapeOnly ? 255 : v.color.a;
        batchVertices_.push_back(out);
    }
    if (indices && indexCount > 0) {
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(static_cast<uint16_t>(base + indices[i]));
    } else {
        for (int i = 0; i < vertexCount; ++i) batchIndices_.push_back(static_cast<uint16_t>(base + i));
    }
}

void WebGlRenderer::flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // Replaces the whole store rather than part of it, so a draw still using the previous contents
    // is not disturbed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(GlVertex)),
                 batchVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint16_t)),
                 batchIndices_.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(GlVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++submittedCalls_;
    submittedTriangles_ += static_cast<int>(batchIndices_.size() / 3);
    batchVertices_.clear();
    batchIndices_.clear();
}

// The threshold applies to triangles sent later, so the batch has to be flushed before it changes.
// An unchanged value is not uploaded again.
void WebGlRenderer::useAlphaTest(float alphaAbove) {
    if (alphaAbove == alphaAbove_) return;
    alphaAbove_ = alphaAbove;
    glUniform1f(alphaAboveLoc_, alphaAbove);
}

void WebGlRenderer::beginStencilShape(float alphaThreshold) {
    if (stencilOn_ || inStencilShape_) endStencil();  // nesting is not supported: close the open one
    // What was gathered before the shape must still be drawn with colour on and no stencil test.
    flush();
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every surviving fragment writes 1, so overlapping parts of a shape simply join.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // No alpha exceeds 1, so a threshold of 1 could mark nothing if it were tested; it stands for
    // the whole geometry instead.
    shapeByGeometry_ = alphaThreshold >= 1.0f;
    useAlphaTest(shapeByGeometry_ ? -1.0f : alphaThreshold);
    inStencilShape_ = true;
}

// Does nothing unless a shape is open. The flush sends the shape's last triangles while they still
// write marks rather than colour.
void WebGlRenderer::beginStencilContent(bool inverted) {
    if (!inStencilShape_) return;
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Marked pixels hold 1 and the rest 0, so inverted content appears only outside the shape.
    glStencilFunc(GL_EQUAL, inverted ? 0 : 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    useAlphaTest(-1.0f);
    inStencilShape_ = false;
    stencilOn_ = true;
}

void WebGlRenderer::endStencil() {
    // The content still waiting has to be clipped, so it goes out before the test is switched off.
    flush();
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    useAlphaTest(-1.0f);
    inStencilShape_ = stencilOn_ = false;
}

}  // namespace engine
