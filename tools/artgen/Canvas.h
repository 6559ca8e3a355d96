// tools/artgen/Canvas.h -- for the art painters: an owned cairo picture and the drawing helpers
// (colours, shapes, gradients, text, blur, shadows) that every painter shares.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba hex(unsigned rgb, double a = 1.0);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighten(const Rgba& c, double t);  // towards white by t (0..1)
Rgba darken(const Rgba& c, double t);   // towards black by t (0..1)
Rgba withAlpha(const Rgba& c, double a);

// An ARGB32 picture with its cairo context; transparent when made. Move-only.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return surface_ != nullptr; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Premultiplied ARGB pixel access, for the per-pixel painters.
    unsigned char* data() const;
    int stride() const;

    bool writePng(const std::string& path) const;
    bool writeJpeg(const std::string& path, int quality) const;

private:
    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// ---- shapes (paths only; the caller fills or strokes) ----
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationRad = 0);
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotationRad = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void boltPath(cairo_t* cr, double cx, double cy, double h);  // a lightning bolt about h tall

// ---- paint ----
void setColor(cairo_t* cr, const Rgba& c);
// Fills the current path with a vertical gradient from top colour at y0 to bottom colour at y1.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve = false);
// Fills the current path with a radial gradient centred at (cx, cy).
void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner, const Rgba& outer,
                bool preserve = false);
void strokeColor(cairo_t* cr, const Rgba& c, double width, bool preserve = false);

// ---- text, DejaVu Sans ----
enum class Weight { Regular, Bold };
cairo_font_face_t* fontFace(Weight weight);
struct TextStyle {
    double size = 24;
    Rgba fill = {1, 1, 1, 1};
    Rgba fillBottom = {-1, 0, 0, 0};  // r < 0: no gradient
    Rgba outline = {0, 0, 0, 0};
    double outlineWidth = 0;
    Weight weight = Weight::Bold;
    double shadowAlpha = 0;  // a soft dark copy under the text, offset downwards
};
// Draws the text centred on (cx, cy), shrinking it to fit maxWidth when given (> 0).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style, double maxWidth = 0);
double textWidth(const std::string& text, double size, Weight weight = Weight::Bold);

// ---- whole-picture effects ----
// Box blur of the picture (three passes approximate a gaussian of about the radius).
void blur(Canvas& canvas, int radius);
// A new picture: the shape's soft shadow (black, alpha, blurred, offset) under the shape itself.
Canvas withShadow(const Canvas& shape, double dx, double dy, int blurRadius, double alpha);
// A new picture of the source's alpha, coloured and blurred: a glow to put under shapes.
Canvas glowOf(const Canvas& shape, const Rgba& color, int blurRadius);
// Paints src onto dst at (x, y) with the given opacity.
void paintAt(cairo_t* dst, const Canvas& src, double x, double y, double opacity = 1.0);
// Paints src scaled into the rectangle (x, y, w, h).
void paintScaled(cairo_t* dst, const Canvas& src, double x, double y, double w, double h, double opacity = 1.0);

// A small deterministic random source, so every build makes the same pictures.
class Rng {
public:
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    unsigned next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
private:
    unsigned state_;
};

}  // namespace artgen
