// Balls: shaded spheres rendered per pixel, each colour carrying its own symbol so that players who
// cannot tell the hues apart still can tell the balls apart. The 21 rolling frames turn the sphere
// about its horizontal axis, so the symbol runs over the top as the ball advances (frames count down
// while a ball moves forward, so the next lower frame shows the surface turned further forward).
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtRegistry.h"

namespace artgen {

namespace {

constexpr int kBallSize = 60;         // picture side in pixels (one pixel is one design unit)
constexpr double kBallRadius = 28.5;  // touching balls are 57 units apart
constexpr int kRollFrames = 21;

struct Vec3 {
    double x, y, z;
};
Vec3 normalize(Vec3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

enum class Mark { Ring, Star, Triangle, Square, Diamond, Chevron };

struct BallStyle {
    Rgba base;
    Mark mark;
};

BallStyle ballStyle(int colour) {
    switch (colour) {
        case 1:
            return {hex(0xE8282E), Mark::Ring};
        case 2:
            return {hex(0xFFC81A), Mark::Star};
        case 3:
            return {hex(0x2A72F0), Mark::Triangle};
        case 4:
            return {hex(0x2DBE3C), Mark::Square};
        default:
            return {hex(0xA03CDC), Mark::Diamond};
    }
}

// Signed distance (negative inside) to a convex polygon given counter-clockwise.
double polygonDistance(double u, double v, const double (*pts)[2], int n) {
    double d = -1e9;
    for (int i = 0; i < n; ++i) {
        const double* a = pts[i];
        const double* b = pts[(i + 1) % n];
        double ex = b[0] - a[0], ey = b[1] - a[1];
        double len = std::sqrt(ex * ex + ey * ey);
        // Outward normal of a counter-clockwise edge.
        double nx = ey / len, ny = -ex / len;
        d = std::max(d, (u - a[0]) * nx + (v - a[1]) * ny);
    }
    return d;
}

// Signed distance to the symbol in its own plane (v up, symbol about 0.45 across).
double markDistance(Mark mark, double u, double v) {
    switch (mark) {
        case Mark::Ring: {
            double r = std::sqrt(u * u + v * v);
            return std::abs(r - 0.27) - 0.1;
        }
        case Mark::Star: {
            // Five-pointed star as the union of five kite-shaped points around a pentagon core.
            double best = 1e9;
            for (int i = 0; i < 5; ++i) {
                double a = M_PI / 2 + i * 2 * M_PI / 5;
                double l = a + M_PI / 5, r = a - M_PI / 5;
                const double tip[2] = {0.44 * std::cos(a), 0.44 * std::sin(a)};
                const double left[2] = {0.19 * std::cos(l), 0.19 * std::sin(l)};
                const double right[2] = {0.19 * std::cos(r), 0.19 * std::sin(r)};
                const double tri[3][2] = {{right[0], right[1]}, {tip[0], tip[1]}, {left[0], left[1]}};
                const double core[3][2] = {{0, 0}, {right[0], right[1]}, {left[0], left[1]}};
                best = std::min(best, polygonDistance(u, v, tri, 3));
                best = std::min(best, polygonDistance(u, v, core, 3) - 0.01);
            }
            return best;
        }
        case Mark::Triangle: {
            const double tri[3][2] = {{0, 0.42}, {-0.38, -0.24}, {0.38, -0.24}};
            // Counter-clockwise order: top, bottom-left, bottom-right.
            return polygonDistance(u, v, tri, 3);
        }
        case Mark::Square:
            return std::max(std::abs(u), std::abs(v)) - 0.26;
        case Mark::Diamond:
            return (std::abs(u) / 0.27 + std::abs(v) / 0.42 - 1) * 0.22;
        case Mark::Chevron: {
            // An arrow head pointing forward (up), for the pusher ball.
            const double a[4][2] = {{0, 0.44}, {-0.4, 0.0}, {-0.2, 0.0}, {0, 0.2}};
            const double b[4][2] = {{0, 0.44}, {0, 0.2}, {0.2, 0.0}, {0.4, 0.0}};
            const double c[4][2] = {{0, 0.04}, {-0.4, -0.4}, {-0.2, -0.4}, {0, -0.16}};
            const double d[4][2] = {{0, 0.04}, {0, -0.16}, {0.2, -0.4}, {0.4, -0.4}};
            // Each quad above is a convex piece; reverse-winding pieces are normalised by testing both.
            auto piece = [&](const double(*p)[2]) {
                double q[4][2];
                for (int i = 0; i < 4; ++i) {
                    q[i][0] = p[3 - i][0];
                    q[i][1] = p[3 - i][1];
                }
                return std::min(polygonDistance(u, v, p, 4), polygonDistance(u, v, q, 4));
            };
            return std::min(std::min(piece(a), piece(b)), std::min(piece(c), piece(d)));
        }
    }
    return 1;
}

struct SurfaceSample {
    Rgba albedo;
    double gloss;  // specular strength
};

// Colour of the ball's surface at a point given in the ball's own (material) coordinates.
SurfaceSample surfaceAt(const BallStyle& style, Vec3 m, bool tail) {
    const Rgba base = style.base;
    const Rgba ink = tail ? hex(0xFFD54A) : hex(0xFFF8E6);
    const Rgba edge = darken(base, tail ? 0.6 : 0.55);
    // Two symbols on opposite sides of the ball, each upright when turned to face the viewer.
    double u, v, facing;
    if (m.z >= 0) {
        u = m.x;
        v = m.y;
        facing = m.z;
    } else {
        u = m.x;
        v = -m.y;
        facing = -m.z;
    }
    if (tail) {
        u = m.x;
        v = m.y;
        facing = m.z;
    }
    if (facing > 0.2) {
        // Marks drawn a little larger than their unit shapes, to read well at play size.
        const double scale = tail ? 1.0 : 1.2;
        double d = markDistance(style.mark, u / scale, v / scale) * scale;
        if (d < 0) return {ink, 0.9};
        if (d < 0.055) return {edge, 0.6};
    }
    if (!tail) {
        // Small light spots between the symbols make the turning easy to follow.
        const double spots[2][3] = {{0, 1, 0}, {0, -1, 0}};
        for (int i = 0; i < 2; ++i) {
            Vec3 s{spots[i][0], spots[i][1], spots[i][2]};
            double c = dot(m, s);
            if (c > 0.985) return {lighten(base, 0.55), 0.8};
        }
    } else {
        // Rivets around the pusher's rim.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            Vec3 s = normalize({0.72 * std::cos(a), 0.72 * std::sin(a), 0.69});
            if (dot(m, s) > 0.992) return {hex(0xD8DDE6), 1.0};
        }
    }
    return {base, 0.7};
}

Canvas renderSphere(const BallStyle& style, double rollAngle, bool tail) {
    Canvas c(kBallSize, kBallSize);
    unsigned char* px = c.data();
    const int stride = c.stride();
    const double cx = kBallSize / 2.0, cy = kBallSize / 2.0;
    const Vec3 light = normalize({-0.45, 0.62, 0.64});
    const Vec3 half = normalize({light.x, light.y, light.z + 1});
    const int ss = 4;
    const double cosA = std::cos(rollAngle), sinA = std::sin(rollAngle);
    for (int y = 0; y < kBallSize; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(px + y * stride);
        for (int x = 0; x < kBallSize; ++x) {
            double accR = 0, accG = 0, accB = 0, accA = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    double fx = x + (sx + 0.5) / ss, fy = y + (sy + 0.5) / ss;
                    double nx = (fx - cx) / kBallRadius, ny = -(fy - cy) / kBallRadius;
                    double r2 = nx * nx + ny * ny;
                    if (r2 > 1) continue;
                    double nz = std::sqrt(1 - r2);
                    Vec3 n{nx, ny, nz};
                    // Material point: undo the roll about the x axis (features move up as it grows).
                    Vec3 m{nx, ny * cosA - nz * sinA, ny * sinA + nz * cosA};
                    SurfaceSample s = surfaceAt(style, m, tail);
                    double diffuse = std::max(0.0, dot(n, light));
                    double bounce = std::max(0.0, -ny) * 0.18;
                    double shade = 0.34 + 0.78 * diffuse + bounce;
                    double rim = 0.72 + 0.28 * std::pow(nz, 0.6);
                    double specular = std::pow(std::max(0.0, dot(n, half)), tail ? 24 : 48) * s.gloss;
                    double soft = std::pow(std::max(0.0, dot(n, half)), 6) * 0.12 * s.gloss;
                    double r = s.albedo.r * shade * rim + specular + soft;
                    double g = s.albedo.g * shade * rim + specular + soft;
                    double b = s.albedo.b * shade * rim + specular + soft;
                    // A thin darker edge keeps touching balls apart.
                    if (r2 > 0.93) {
                        double t = (r2 - 0.93) / 0.07 * 0.45;
                        r *= 1 - t;
                        g *= 1 - t;
                        b *= 1 - t;
                    }
                    accR += std::min(1.0, r);
                    accG += std::min(1.0, g);
                    accB += std::min(1.0, b);
                    accA += 1;
                }
            const double n = ss * ss;
            auto to8 = [](double v) { return static_cast<uint32_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0)); };
            // Sums are already premultiplied: uncovered samples added nothing.
            row[x] = (to8(accA / n) << 24) | (to8(accR / n) << 16) | (to8(accG / n) << 8) | to8(accB / n);
        }
    }
    cairo_surface_mark_dirty(c.surface());
    return c;
}

Canvas ballFrame(int colour, int frame) {
    // Frame 21 shows the symbol straight on; each lower frame is turned 1/21 of a turn further.
    double angle = (kRollFrames - frame) * 2 * M_PI / kRollFrames;
    return renderSphere(ballStyle(colour), angle, false);
}

Canvas tailBall() {
    BallStyle steel{hex(0x4A4F5C), Mark::Chevron};
    return renderSphere(steel, 0, true);
}

Canvas shadow(double radius, double alpha) {
    Canvas c(kBallSize, kBallSize);
    cairo_arc(c.cr(), kBallSize / 2.0, kBallSize / 2.0, radius, 0, 2 * M_PI);
    setColor(c.cr(), {0.05, 0.04, 0.08, alpha});
    cairo_fill(c.cr());
    blur(c, 4);
    return c;
}

// Colour change: a swirl of the new colour that closes over the ball, flashes and settles.
Canvas changeFrame(int colour, int k) {
    const int size = 80;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0;
    Rgba col = ballStyle(colour).base;
    const double grow[4] = {0.45, 0.75, 1.0, 0.9};
    const double alpha[4] = {0.55, 0.8, 0.95, 0.5};
    double r = 34 * grow[k - 1];
    fillRadial(cr, cx, cy, 0, r, withAlpha(lighten(col, 0.6), alpha[k - 1]), withAlpha(col, 0.0));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, r * 0.2, r, withAlpha(lighten(col, 0.5), alpha[k - 1] * 0.8), withAlpha(col, 0));
    // Swirl arms.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
        double start = arm * 2 * M_PI / 3 + k * 0.9;
        cairo_new_path(cr);
        for (int i = 0; i <= 20; ++i) {
            double t = i / 20.0;
            double a = start + t * 2.4;
            double rr = r * (0.25 + 0.75 * t);
            double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        strokeColor(cr, withAlpha(lighten(col, 0.35), alpha[k - 1]), 4.5 - arm * 0.6);
    }
    // Sparkles.
    Rng rng(static_cast<unsigned>(colour * 10 + k));
    for (int i = 0; i < 6; ++i) {
        double a = rng.range(0, 2 * M_PI), rr = rng.range(0.5, 1.05) * r;
        starPath(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), 5.5, 1.6, 4, rng.range(0, 1));
        setColor(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
    }
    return c;
}

// One jagged bolt from a point outwards, stroked as a glow and a white core.
void jaggedBolt(cairo_t* cr, Rng& rng, double x0, double y0, double angle, double length, double width,
                const Rgba& glow) {
    std::vector<std::pair<double, double>> pts;
    const int steps = 7;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double off = (i == 0 || i == steps) ? 0 : rng.range(-0.13, 0.13) * length;
        double x = x0 + std::cos(angle) * length * t - std::sin(angle) * off;
        double y = y0 + std::sin(angle) * length * t + std::cos(angle) * off;
        pts.push_back({x, y});
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i == 0)
                cairo_move_to(cr, pts[i].first, pts[i].second);
            else
                cairo_line_to(cr, pts[i].first, pts[i].second);
        }
        if (pass == 0)
            strokeColor(cr, glow, width * 3.2);
        else
            strokeColor(cr, {1, 1, 1, glow.a}, width);
    }
}

// Electric flash over a bursting ball: bolts grow, peak at frame 3 or 4, then fade.
Canvas electricFrame(int k) {
    const int size = 110;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0;
    const double strength[7] = {0.45, 0.75, 1.0, 1.0, 0.8, 0.55, 0.3};
    double s = strength[k - 1];
    fillRadial(cr, cx, cy, 0, 50 * s + 8, {0.75, 0.95, 1, 0.85 * s}, {0.3, 0.6, 1, 0});
    cairo_paint(cr);
    Rng rng(static_cast<unsigned>(k * 7919));
    int bolts = 4 + (k % 3);
    for (int i = 0; i < bolts; ++i) {
        double a = rng.range(0, 2 * M_PI);
        jaggedBolt(cr, rng, cx, cy, a, (32 + rng.range(0, 18)) * (0.65 + 0.35 * s), 1.6 + 1.2 * s,
                   {0.45, 0.8, 1, 0.55 + 0.4 * s});
    }
    cairo_arc(cr, cx, cy, 9 * s + 3, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, 0, 9 * s + 3, {1, 1, 1, 1}, {0.6, 0.9, 1, 0.2});
    return c;
}

// Sparkle behind a jewel: a rotating star burst that swells and fades over four frames.
Canvas lightFrame(int k) {
    const int size = 130;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0;
    const double grow[4] = {0.55, 0.85, 1.0, 1.0};
    const double alpha[4] = {0.8, 1.0, 0.85, 0.4};
    double r = 62 * grow[k - 1];
    fillRadial(cr, cx, cy, 0, r, {1, 0.98, 0.75, 0.75 * alpha[k - 1]}, {1, 0.85, 0.3, 0});
    cairo_paint(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6 + k * 0.13;
        double len = (i % 2 ? 0.65 : 1.0) * r;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a - 0.07) * 8, cy + std::sin(a - 0.07) * 8);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_line_to(cr, cx + std::cos(a + 0.07) * 8, cy + std::sin(a + 0.07) * 8);
        cairo_close_path(cr);
        fillRadial(cr, cx, cy, 6, len, {1, 1, 0.9, alpha[k - 1]}, {1, 0.9, 0.4, 0});
    }
    starPath(cr, cx, cy, 20 * grow[k - 1], 5, 4, k * 0.2);
    setColor(cr, {1, 1, 1, alpha[k - 1]});
    cairo_fill(cr);
    return c;
}

// The game's icon (the window's and the desktop entry's, and the browser page's at the sizes an
// installed web app needs): a chain of balls curling into the hole on a rounded green tile,
// drawn on a 256-unit tile scaled to `pixels`.
Canvas gameIcon(int pixels) {
    const double size = 256;
    Canvas c(pixels, pixels);
    cairo_t* cr = c.cr();
    cairo_scale(cr, pixels / size, pixels / size);
    roundedRect(cr, 8, 8, size - 16, size - 16, 48);
    fillVertical(cr, 8, size - 8, hex(0x6FD86A), hex(0x1E8C5A), true);
    strokeColor(cr, hex(0x145C3C), 6);
    const double cx = size / 2, cy = size / 2;
    cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, 4, 26, hex(0x05040A), hex(0x3B2414));
    // A chain of touching balls on a spiral that ends in the hole: from the head, next to the
    // hole, out to the tail; drawn tail first so the balls nearer the hole lie on top.
    struct Placed {
        double x, y, d;
        int colour;
    };
    std::vector<Placed> chain;
    const int colours[] = {1, 1, 3, 3, 3, 2, 5, 5, 4, 4};
    double angle = -0.2 * M_PI, radius = 46;
    for (int colour : colours) {
        const double d = 26 + (radius - 46) * 0.4;
        chain.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), d, colour});
        // The next ball, a bit larger, touches this one further out along the spiral.
        const double step = (d + 2) / radius;
        angle -= step;
        radius += 13.0 * step;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Canvas picture = ballFrame(it->colour, kRollFrames);
        paintScaled(cr, picture, it->x - it->d / 2, it->y - it->d / 2, it->d, it->d);
    }
    return c;
}

}  // namespace

void registerBallArt(ArtRegistry& reg) {
    for (int colour = 1; colour <= 5; ++colour) {
        for (int f = 1; f <= kRollFrames; ++f)
            reg.add("ball" + std::to_string(colour) + "_" + std::to_string(f) + ".png",
                    [colour, f] { return ballFrame(colour, f); });
        for (int k = 1; k <= 4; ++k)
            reg.add("change_" + std::to_string(colour) + "_" + std::to_string(k) + ".png",
                    [colour, k] { return changeFrame(colour, k); });
    }
    reg.add("balltail.png", tailBall);
    reg.add("ball_shadow.png", [] { return shadow(25, 0.38); });
    reg.add("tail_shadow.png", [] { return shadow(26.5, 0.48); });
    for (int k = 1; k <= 7; ++k) reg.add("electric" + std::to_string(k) + ".png", [k] { return electricFrame(k); });
    for (int k = 1; k <= 4; ++k) reg.add("light" + std::to_string(k) + ".png", [k] { return lightFrame(k); });
    reg.add("icon/quorvel.png", [] { return gameIcon(256); });
    for (int pixels : {192, 512})
        reg.add("icon/quorvel-" + std::to_string(pixels) + ".png", [pixels] { return gameIcon(pixels); });
}

}  // namespace artgen
