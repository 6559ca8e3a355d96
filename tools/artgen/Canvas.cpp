/*
 * Wraps a cairo ARGB32 surface and its context in an owning, move-only object, and draws shapes,
 * gradients, text, blurs and shadows on cairo contexts. The shape functions only lay down a path;
 * a fill or stroke function then paints it and clears it unless told to preserve it. Blurring
 * works on the premultiplied pixels directly, so data() flushes cairo first and blur() marks the
 * surface dirty afterwards. glowOf builds on blur, and withShadow on glowOf. Font faces are loaded
 * once, on first use, and shared by drawing and measuring.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace artgen {

// ---- colours ---------------------------------------------------------------------------------

Rgba hex(unsigned rgb, double a) {
    // Reads rgb as 0xRRGGBB: 0xFF8A80 gives r = 1, g = 138/255, b = 128/255. Bits above the low 24
    // are ignored, so alpha comes only from a.
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate. Alpha is
    // mixed as well.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white carries c's own alpha, so mixing changes the colour but not the transparency.
Rgba lighten(const Rgba& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darken(const Rgba& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// ---- canvas ----------------------------------------------------------------------------------

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // cairo returns an error object rather than null on failure, so valid() tells an empty canvas
    // from a made one, not a failed one.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    // Both pointers are null in a default-made or moved-from canvas, which then has nothing to
    // release.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    // Clearing the source leaves one owner; otherwise both destructors would release the same
    // surface. The source keeps its old width and height, but valid() turns false.
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    // Without this test a self-move would destroy the surface and then keep the dead pointers.
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
    }
    return *this;
}

unsigned char* Canvas::data() const {
    // Drawing that cairo still holds back must reach memory before the pixels are read. Code that
    // writes through the pointer must mark the surface dirty, as blur() does.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}
// The distance between rows in bytes, not pixels; row addresses are stepped by this rather than by
// width * 4.
int Canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpeg(const std::string& path, int quality) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width_);
    cinfo.image_height = static_cast<JDIMENSION>(height_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after,
    // because the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const unsigned char* px = data();
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(px + y * stride());
        for (int x = 0; x < width_; ++x) {
            // Background pictures are opaque; a transparent pixel is written as black.
            uint32_t p = src[x];
            // A cairo pixel is a native-endian 32-bit word with alpha on top, so shifts pick the
            // channels correctly on any byte order. The values are premultiplied: half-transparent
            // white comes out as mid grey.
            row[x * 3 + 0] = (p >> 16) & 255;
            row[x * 3 + 1] = (p >> 8) & 255;
            row[x * 3 + 2] = p & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the last buffered bytes, so a full disk can first show up here. It has to
    // follow jpeg_finish_compress, which still writes to the file.
    return std::fclose(f) == 0;
}

// ---- shapes ----------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // At most half the shorter side: w = 100, h = 30, r = 20 gives 15 and fully round ends, where
    // 20 would make the arcs overlap.
    r = std::min(r, std::min(w, h) / 2);
    // Drops the current point so no line runs from an earlier path to the first arc. Between the
    // arcs cairo adds joining lines by itself, and those are the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // y grows downwards, so -pi/2 puts the first tip at the top and a positive rot turns
        // clockwise. Five points give ten corners 36 degrees apart, outer and inner by turns.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // The first corner points up when rot is 0; six sides step by 60 degrees.
        double a = rot - M_PI / 2 + i * 2 * M_PI / sides;
        double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch and comes back down the mirrored
    // right one. For s = 100 the tip is 42 below cy and the notch 20 above.
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.62, cy + s * 0.02, cx - s * 0.52, cy - s * 0.5, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.52, cy - s * 0.5, cx + s * 0.62, cy + s * 0.02, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

void boltPath(cairo_t* cr, double cx, double cy, double h) {
    // Corners as fractions of h around the centre. They run from -0.5 to 0.5 vertically, so the
    // bolt is exactly h tall, and 0.58 h wide.
    const double pts[][2] = {{0.12, -0.5}, {-0.28, 0.06}, {-0.02, 0.06}, {-0.14, 0.5},
                             {0.3, -0.1},  {0.04, -0.1},  {0.2, -0.5}};
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < sizeof(pts) / sizeof(pts[0]); ++i) {
        double x = cx + pts[i][0] * h, y = cy + pts[i][1] * h;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// ---- paint -----------------------------------------------------------------------------------

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve) {
    // Both ends share x = 0, so the colour varies with y alone. Above y0 and below y1 the end
    // colours simply continue.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference, so this drops only ours. The gradient stays the current
    // source until another colour is set.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner, const Rgba& outer,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void strokeColor(cairo_t* cr, const Rgba& c, double width, bool preserve) {
    setColor(cr, c);
    // The width is in user units at the time of stroking, so a scale still in force would thicken
    // or distort the line.
    cairo_set_line_width(cr, width);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

// ---- text ------------------------------------------------------------------------------------

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

struct Fonts {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
};

// Loads both faces on the first call and hands out the same set afterwards. They are kept for the
// life of the process, and call_once makes a first use from several threads load them once.
Fonts& fonts() {
    static Fonts f;
    static std::once_flag once;
    std::call_once(once, [] {
        const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
        bool haveLib = FT_Init_FreeType(&f.library) == 0;
        for (int i = 0; i < 2; ++i) {
            FT_Face face = nullptr;
            std::string path = std::string(kFontDir) + files[i];
            if (haveLib && FT_New_Face(f.library, path.c_str(), 0, &face) == 0) {
                // The FT_Face is not freed here, because the cairo face goes on reading glyphs
                // from it.
                f.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
            } else {
                // The fallback is chosen per face, so one missing file does not affect the other.
                std::fprintf(stderr, "artgen: %s not found, using the system sans font\n", path.c_str());
                f.faces[i] = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                        i ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            }
        }
    });
    return f;
}

}  // namespace

// The result is borrowed from the shared set: callers must not destroy it.
cairo_font_face_t* fontFace(Weight weight) { return fonts().faces[weight == Weight::Bold ? 1 : 0]; }

double textWidth(const std::string& text, double size, Weight weight) {
    // A one-pixel scratch picture, needed only because cairo measures text through a context.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_set_font_face(cr, fontFace(weight));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The advance, not the ink width: it counts side bearings and trailing spaces, and no outline.
    // drawText fits by ink width instead.
    return e.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle st, double maxWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(st.weight));
    cairo_set_font_size(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The outline sticks out by outlineWidth on both sides of the ink.
    double full = e.width + st.outlineWidth * 2;
    if (maxWidth > 0 && full > maxWidth) {
        // Text and outline shrink by the same factor: ink 194 with outline 3 is 200 wide, so
        // maxWidth 100 halves both. The text is then measured again, since its position depends on
        // the new extents.
        st.size *= maxWidth / full;
        st.outlineWidth *= maxWidth / full;
        cairo_set_font_size(cr, st.size);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // Centre horizontally on the ink and vertically on the capital height, so that words with and
    // without descenders sit alike on their buttons.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // Ink starts x_bearing to the right of the pen, so subtracting it puts the middle of the ink,
    // not of the advance, on cx.
    double x = cx - e.x_bearing - e.width / 2;
    double y = cy + cap.height / 2;
    // Mitred joins would grow spikes at sharp glyph corners under a wide outline.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.shadowAlpha > 0) {
        // For size 50 and outline 4 the shadow lies 4 + 2 = 6 pixels lower. It is widened by the
        // outline too, so it still shows below outlined text.
        cairo_move_to(cr, x, y + st.size * 0.08 + st.outlineWidth * 0.5);
        cairo_text_path(cr, text.c_str());
        setColor(cr, {0, 0, 0, st.shadowAlpha});
        if (st.outlineWidth > 0) {
            cairo_set_line_width(cr, st.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        setColor(cr, st.outline);
        // A stroke straddles the glyph edge, hence twice the width. The fill painted next covers
        // the inner half and leaves outlineWidth visible outside.
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    if (st.fillBottom.r >= 0) {
        // y_bearing is negative for ink above the baseline, so the gradient spans exactly the ink
        // from top to bottom.
        fillVertical(cr, y + e.y_bearing, y + e.y_bearing + e.height, st.fill, st.fillBottom);
    } else {
        setColor(cr, st.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// ---- effects ---------------------------------------------------------------------------------

namespace {

// One horizontal or vertical box-blur pass over premultiplied ARGB.
void boxPass(std::vector<float>& img, int w, int h, int radius, bool horizontal) {
    // A separate output is needed: the running sum later subtracts original values that writing in
    // place would have replaced.
    std::vector<float> out(img.size());
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    // The divisor is the full window even at the edges, which is what fades them. With radius 2,
    // an all-255 line gives 255 * 3/5 = 153 at its first pixel.
    const float inv = 1.0f / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> size_t {
            i = std::clamp(i, 0, n - 1);
            return horizontal ? (static_cast<size_t>(line) * w + i) * 4 : (static_cast<size_t>(i) * w + line) * 4;
        };
        float sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            // Outside the picture counts as transparent, so edges fade instead of smearing.
            if (i < 0 || i >= n) continue;
            for (int c = 0; c < 4; ++c) sum[c] += img[at(i) + c];
        }
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < 4; ++c) out[at(i) + c] = sum[c] * inv;
            // Slides the window on by one instead of summing afresh, so the cost does not grow
            // with the radius. With radius 2 at i = 4 it covers 2..6, then takes in 7 and drops 2.
            int add = i + radius + 1, drop = i - radius;
            if (add < n)
                for (int c = 0; c < 4; ++c) sum[c] += img[at(add) + c];
            if (drop >= 0)
                for (int c = 0; c < 4; ++c) sum[c] -= img[at(drop) + c];
        }
    }
    img.swap(out);
}

}  // namespace

void blur(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    const int w = canvas.width(), h = canvas.height();
    unsigned char* px = canvas.data();
    const int stride = canvas.stride();
    // Floats keep rounding errors from piling up over the six passes. Averaging premultiplied
    // values also stops transparent pixels from tinting their neighbours.
    std::vector<float> img(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            float* d = &img[(static_cast<size_t>(y) * w + x) * 4];
            d[0] = (p >> 24) & 255;
            d[1] = (p >> 16) & 255;
            d[2] = (p >> 8) & 255;
            d[3] = p & 255;
        }
    }
    // Three passes widen each other, so each uses half the radius: 8 gives 4 and a total reach of
    // 12 pixels. Radius 1 would halve to 0, hence the minimum.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(img, w, h, r, true);
        boxPass(img, w, h, r, false);
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            const float* s = &img[(static_cast<size_t>(y) * w + x) * 4];
            auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            uint32_t a = c(s[0]);
            // Premultiplied colour may not exceed its alpha; float drift could break that by a
            // step, so it is capped.
            uint32_t rr = std::min(c(s[1]), a), gg = std::min(c(s[2]), a), bb = std::min(c(s[3]), a);
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

Canvas glowOf(const Canvas& shape, const Rgba& color, int blurRadius) {
    Canvas g(shape.width(), shape.height());
    setColor(g.cr(), color);
    // Uses only the shape's alpha as a stencil, ignoring its colours. The result has the shape's
    // size, so a glow reaching past the edge is cut off; leave a margin in the shape.
    cairo_mask_surface(g.cr(), shape.surface(), 0, 0);
    blur(g, blurRadius);
    return g;
}

Canvas withShadow(const Canvas& shape, double dx, double dy, int blurRadius, double alpha) {
    Canvas shadow = glowOf(shape, {0, 0, 0, alpha}, blurRadius);
    Canvas out(shape.width(), shape.height());
    // The shadow goes down first so the shape covers it.
    paintAt(out.cr(), shadow, dx, dy);
    paintAt(out.cr(), shape, 0, 0);
    return out;
}

void paintAt(cairo_t* dst, const Canvas& src, double x, double y, double opacity) {
    cairo_save(dst);
    // Outside src the source is transparent, so painting everything touches only its rectangle.
    // The restore also brings back dst's former source.
    cairo_set_source_surface(dst, src.surface(), x, y);
    if (opacity >= 1.0)
        cairo_paint(dst);
    else
        cairo_paint_with_alpha(dst, opacity);
    cairo_restore(dst);
}

void paintScaled(cairo_t* dst, const Canvas& src, double x, double y, double w, double h, double opacity) {
    cairo_save(dst);
    cairo_translate(dst, x, y);
    // Maps src pixels onto the target, so src must not be empty: a 260 wide picture drawn 130 wide
    // is scaled by 0.5.
    cairo_scale(dst, w / src.width(), h / src.height());
    cairo_set_source_surface(dst, src.surface(), 0, 0);
    // The filter belongs to the source pattern, which the line before creates anew, so the order
    // matters.
    cairo_pattern_set_filter(cairo_get_source(dst), CAIRO_FILTER_BEST);
    if (opacity >= 1.0)
        cairo_paint(dst);
    else
        cairo_paint_with_alpha(dst, opacity);
    cairo_restore(dst);
}

// ---- random ----------------------------------------------------------------------------------

unsigned Rng::next() {
    // A xorshift step. Zero would map to itself for ever; the constructor's mixing turns seed 0
    // into 12345.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}
// Keeps the upper 24 bits and divides by 2^24, so the largest result is 16777215/16777216, just
// under 1.
double Rng::uniform() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

}  // namespace artgen
