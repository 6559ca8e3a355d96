/*
 * Draws coins, jewels, stars, buttons, ribbons and similar small art as vector shapes on a cairo
 * context supplied by the caller. Dimensions are mostly fractions of one size or radius, with a
 * few fixed pixel offsets and minimum line widths. Painting goes from back to front, so changing
 * the order hides parts. A fill or stroke uses up its path unless it is a preserve call or gets a
 * final true, which keeps the path for the next step. Larger pieces reuse smaller ones:
 * drawCoinPile and drawPill call drawCoin, and drawButton and drawRibbon take their text style
 * from labelStyle.
 */
#include "Icons.h"

#include <cmath>
#include <vector>

namespace artgen {

// White text fading to cream. The outline is 9% of the size but at least 1.5: size 40 gives 3.6,
// while size 16 would give 1.44 and is raised to 1.5.
TextStyle labelStyle(double size, const Rgba& outline) {
    TextStyle st;
    st.size = size;
    st.fill = {1, 1, 1, 1};
    st.fillBottom = hex(0xFFF1C9);
    st.outline = outline;
    st.outlineWidth = std::max(1.5, size * 0.09);
    st.shadowAlpha = 0.25;
    return st;
}

// The edge disc sits 0.1 r lower than the face, so the coin needs room for 1.1 r below its centre.
// The max calls keep lines visible on small coins: at r = 10 the inner ring would be 0.9 wide and
// becomes 1.
void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // Edge (thickness) below, then the face.
    cairo_arc(cr, cx, cy + r * 0.1, r, 0, 2 * M_PI);
    setColor(cr, hex(0xB86E00));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.2, hex(0xFFF3A0), hex(0xF2A900));
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
    strokeColor(cr, hex(0xC77D00, 0.9), std::max(1.0, r * 0.09));
    starPath(cr, cx, cy, r * 0.46, r * 0.2, 5);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, hex(0xFFFBE0), hex(0xF7C21B), true);
    strokeColor(cr, hex(0xC77D00), std::max(0.8, r * 0.05));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0x9A5A00), std::max(1.0, r * 0.07));
    // Glint.
    starPath(cr, cx - r * 0.45, cy - r * 0.45, r * 0.22, r * 0.05, 4);
    setColor(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Rows hold 4, 3, 2 and 1 coins and then one each, so coins beyond the tenth form a column. At
// size 100, r is 16 and the bottom row sits at -37.2, -12.4, 12.4 and 37.2 from cx. Zero or fewer
// coins draw nothing.
void drawCoinPile(cairo_t* cr, double cx, double bottom, double size, int coins) {
    // Coins stacked in rows, widest at the bottom.
    double r = size * 0.16;
    int placed = 0, row = 0;
    while (placed < coins) {
        int inRow = std::max(1, 4 - row);
        for (int i = 0; i < inRow && placed < coins; ++i, ++placed) {
            // Coins are 1.55 r apart, less than a diameter, so they overlap. A row is centred as
            // if it were full: a fifth coin, alone in row 1, lands 1.55 r left of cx.
            double x = cx + (i - (inRow - 1) / 2.0) * r * 1.55;
            double y = bottom - r - row * r * 1.05;
            drawCoin(cr, x, y, r);
        }
        ++row;
    }
}

namespace {

struct GemCut {
    Rgba base;
    std::vector<std::pair<double, double>> outer;  // unit coordinates, clockwise from the top
    double table;                                  // inner polygon scale
};

// Gives drawJewel its outline in units where the stone is about 1 across and y points down. Any
// kind other than 1 to 4 gets the last cut. Points must go round the stone in order, because
// drawJewel joins each one to the next.
GemCut gemCut(int kind) {
    GemCut g;
    auto poly = [](int sides, double rot, double sx, double sy) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < sides; ++i) {
            // The quarter turn subtracted here puts the first corner at the top, and angles grow
            // clockwise because y points down. With 8 sides and rot = pi / 8 the first corner is
            // near (0.19, -0.46), which gives that cut a flat top edge.
            double a = rot - M_PI / 2 + i * 2 * M_PI / sides;
            p.push_back({std::cos(a) * sx, std::sin(a) * sy});
        }
        return p;
    };
    switch (kind) {
        case 1:  // ruby, round brilliant
            g = {hex(0xF0203C), poly(10, 0, 0.48, 0.48), 0.55};
            break;
        case 2:  // topaz, cushion square
            g = {hex(0xFFB300), poly(8, M_PI / 8, 0.5, 0.5), 0.56};
            break;
        case 3:  // sapphire, trillion
            g = {hex(0x2F6BFF), {{0, -0.5}, {0.2, -0.2}, {0.5, 0.38}, {0, 0.44}, {-0.5, 0.38}, {-0.2, -0.2}}, 0.5};
            break;
        case 4:  // emerald, tall step cut
            g = {hex(0x10B35A),
                 {{-0.2, -0.5},
                  {0.2, -0.5},
                  {0.38, -0.32},
                  {0.38, 0.32},
                  {0.2, 0.5},
                  {-0.2, 0.5},
                  {-0.38, 0.32},
                  {-0.38, -0.32}},
                 0.6};
            break;
        default:  // amethyst, marquise
            g = {hex(0xA637E8),
                 {{0, -0.52},
                  {0.24, -0.28},
                  {0.34, 0},
                  {0.24, 0.28},
                  {0, 0.52},
                  {-0.24, 0.28},
                  {-0.34, 0},
                  {-0.24, -0.28}},
                 0.5};
            break;
    }
    return g;
}

}  // namespace

void drawJewel(cairo_t* cr, int kind, double cx, double cy, double size) {
    GemCut g = gemCut(kind);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const size_t n = g.outer.size();
    // Glow.
    cairo_arc(cr, 0, 0, 0.56, 0, 2 * M_PI);
    fillRadial(cr, 0, 0, 0.2, 0.56, withAlpha(lighten(g.base, 0.5), 0.45), withAlpha(g.base, 0));
    // Facets between the outline and the table, shaded by the direction they face.
    for (size_t i = 0; i < n; ++i) {
        auto a = g.outer[i], b = g.outer[(i + 1) % n];
        double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
        // The middle of an edge, seen from the centre, serves as the direction it faces. A level
        // top edge gives 0.9 and is lightened by 0.15 + 0.45 * 0.9 = 0.555; a level bottom edge
        // gives -0.9 and is darkened by 0.405. The 1e-9 keeps the divisor above zero.
        double facing = (-mx * 0.7 - my * 0.9) / std::sqrt(mx * mx + my * my + 1e-9);  // light from top-left
        Rgba c = facing > 0 ? lighten(g.base, 0.15 + 0.45 * facing) : darken(g.base, -0.45 * facing);
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
        cairo_line_to(cr, b.first * g.table, b.second * g.table);
        cairo_line_to(cr, a.first * g.table, a.second * g.table);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // Table.
    for (size_t i = 0; i < n; ++i) {
        auto a = g.outer[i];
        if (i == 0)
            cairo_move_to(cr, a.first * g.table, a.second * g.table);
        else
            cairo_line_to(cr, a.first * g.table, a.second * g.table);
    }
    cairo_close_path(cr);
    fillVertical(cr, -0.3, 0.3, lighten(g.base, 0.55), g.base, true);
    cairo_set_line_width(cr, 0.012);
    setColor(cr, withAlpha(lighten(g.base, 0.8), 0.8));
    cairo_stroke(cr);
    // Facet lines.
    for (size_t i = 0; i < n; ++i) {
        auto a = g.outer[i];
        // Each move_to starts a separate line, so the single stroke after the loop draws them all.
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, a.first * g.table, a.second * g.table);
    }
    cairo_set_line_width(cr, 0.012);
    setColor(cr, withAlpha(lighten(g.base, 0.7), 0.7));
    cairo_stroke(cr);
    // Outline.
    for (size_t i = 0; i < n; ++i) {
        auto a = g.outer[i];
        if (i == 0)
            cairo_move_to(cr, a.first, a.second);
        else
            cairo_line_to(cr, a.first, a.second);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.035);
    setColor(cr, darken(g.base, 0.55));
    cairo_stroke(cr);
    // Sparkles.
    starPath(cr, -0.16, -0.18, 0.13, 0.025, 4);
    setColor(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    starPath(cr, 0.2, 0.16, 0.06, 0.015, 4);
    setColor(cr, {1, 1, 1, 0.75});
    cairo_fill(cr);
    cairo_restore(cr);
}

// The border is stroked first and the fill then covers its inner half: at r = 50 the stroke is 10
// wide and 5 show outside. In the unfilled star the fill is only 85% opaque, so the inner half
// still shows through faintly.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        starPath(cr, cx, cy + r * 0.06, r, r * 0.5, 5);
        setColor(cr, hex(0xB36B00));
        cairo_set_line_width(cr, r * 0.2);
        cairo_stroke_preserve(cr);
        fillVertical(cr, cy - r, cy + r, hex(0xFFF59D), hex(0xFFA000));
        // Upper bevel highlight.
        starPath(cr, cx, cy - r * 0.02, r * 0.62, r * 0.3, 5);
        fillVertical(cr, cy - r * 0.6, cy + r * 0.4, {1, 1, 0.92, 0.75}, {1, 0.95, 0.6, 0.0});
    } else {
        starPath(cr, cx, cy + r * 0.06, r, r * 0.5, 5);
        setColor(cr, {0.2, 0.14, 0.3, 0.55});
        cairo_set_line_width(cr, r * 0.2);
        cairo_stroke_preserve(cr);
        fillVertical(cr, cy - r, cy + r, {0.55, 0.5, 0.62, 0.85}, {0.36, 0.32, 0.44, 0.85});
    }
    cairo_restore(cr);
}

void drawHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    heartPath(cr, cx, cy + s * 0.04, s);
    setColor(cr, hex(0x8E0E24));
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fillVertical(cr, cy - s * 0.45, cy + s * 0.45, hex(0xFF7A8A), hex(0xD8133A));
    cairo_arc(cr, cx - s * 0.2, cy - s * 0.16, s * 0.1, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
    // Filling clears the path but not the colour, so this smaller highlight reuses the white set
    // for the first.
    cairo_arc(cr, cx - s * 0.3, cy - s * 0.02, s * 0.045, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // Bells on top.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.78, r * 0.3, 0, 2 * M_PI);
        fillVertical(cr, cy - r * 1.1, cy - r * 0.5, hex(0xFF8A65), hex(0xD84315));
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, hex(0xFF7043), hex(0xC62828), true);
    strokeColor(cr, hex(0x7F1D1D), r * 0.08);
    cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * M_PI);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.2, 0, r, hex(0xFFFFFF), hex(0xE8E4F0));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Marks start at 0.66 r and run inward, to 0.50 r at the four quarters and to 0.58 r
        // elsewhere.
        double l = i % 3 == 0 ? 0.16 : 0.08;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.66, cy + std::sin(a) * r * 0.66);
        cairo_line_to(cr, cx + std::cos(a) * r * (0.66 - l), cy + std::sin(a) * r * (0.66 - l));
    }
    strokeColor(cr, hex(0x5D4037), r * 0.06);
    // Set after the marks have been stroked, so that the round ends apply to the hands alone.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.34, cy + r * 0.12);
    strokeColor(cr, hex(0x3E2723), r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.08, 0, 2 * M_PI);
    setColor(cr, hex(0xD32F2F));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTarget(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    const Rgba rings[4] = {hex(0xE53935), hex(0xFFFFFF), hex(0xE53935), hex(0xFFD54F)};
    // The largest disc comes first and each smaller one leaves a ring of it showing: the radii are
    // r, 0.76 r, 0.52 r and 0.28 r.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx, cy, r * (1 - i * 0.24), 0, 2 * M_PI);
        setColor(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0x7F1D1D), r * 0.08);
    // Arrow in the middle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + r * 0.05, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.85, cy - r * 0.85);
    strokeColor(cr, hex(0x5D4037), r * 0.12);
    cairo_move_to(cr, cx + r * 0.85, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.95);
    cairo_line_to(cr, cx + r * 1.0, cy - r * 1.0);
    cairo_line_to(cr, cx + r * 0.95, cy - r * 0.55);
    cairo_close_path(cr);
    setColor(cr, hex(0x43A047));
    cairo_fill(cr);
    cairo_restore(cr);
}

// met picks both the colours and the mark: a green disc with a tick, or a grey one with a faint
// ring. The fill keeps the disc's path so that the rim can be stroked on it.
void drawCheck(cairo_t* cr, double cx, double cy, double r, bool met) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    if (met)
        fillVertical(cr, cy - r, cy + r, hex(0x8EE86B), hex(0x2E9E2E), true);
    else
        fillVertical(cr, cy - r, cy + r, hex(0xD9D4E0), hex(0x9C94A8), true);
    strokeColor(cr, met ? hex(0x1B5E20) : hex(0x5E5470), r * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (met) {
        cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
        cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.38);
        strokeColor(cr, {1, 1, 1, 1}, r * 0.24);
    } else {
        cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * M_PI);
        strokeColor(cr, {1, 1, 1, 0.7}, r * 0.14);
    }
    cairo_restore(cr);
}

// angle is the direction the pointed end faces, with 0 to the right and positive values turning
// clockwise on screen. The shape is built pointing up, hence the extra quarter turn: -pi / 4
// becomes a turn of pi / 4 and points it to the upper right.
void drawFlame(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle + M_PI / 2);  // the shape below has its head at the top (-y)
    auto flame = [&](double s, const Rgba& top, const Rgba& bottom) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.62 * s);
        cairo_curve_to(cr, 0.18 * s, -0.35 * s, 0.42 * s, -0.1 * s, 0.36 * s, 0.18 * s);
        cairo_curve_to(cr, 0.3 * s, 0.42 * s, 0.12 * s, 0.5 * s, 0, 0.5 * s);
        cairo_curve_to(cr, -0.12 * s, 0.5 * s, -0.3 * s, 0.42 * s, -0.36 * s, 0.18 * s);
        cairo_curve_to(cr, -0.42 * s, -0.1 * s, -0.18 * s, -0.35 * s, 0, -0.62 * s);
        cairo_close_path(cr);
        fillVertical(cr, -0.62 * s, 0.5 * s, top, bottom);
    };
    flame(size, hex(0xFFCC33, 0.95), hex(0xE53900));
    // The translations add up, so the two smaller layers sit 0.1 and then 0.18 of size towards the
    // round end. The innermost one spans about -0.01 to 0.33 of size, well inside the outer
    // flame's -0.62 to 0.5.
    cairo_translate(cr, 0, size * 0.1);
    flame(size * 0.62, hex(0xFFF3A0), hex(0xFF8F00));
    cairo_translate(cr, 0, size * 0.08);
    flame(size * 0.3, hex(0xFFFFFF), hex(0xFFE082));
    cairo_restore(cr);
}

void drawPowerIcon(cairo_t* cr, int kind, double cx, double cy, double size) {
    cairo_save(cr);
    if (kind == 1) {
        // Colour change: a ball split into the five ball colours with two turning arrows.
        const unsigned cols[5] = {0xE8282E, 0xFFC81A, 0x2DBE3C, 0x2A72F0, 0xA03CDC};
        double r = size * 0.3;
        for (int i = 0; i < 5; ++i) {
            // Slices of 72 degrees, going clockwise from the top. The move to the centre makes
            // cairo_arc add the straight edge from there to the start of the arc.
            double a0 = -M_PI / 2 + i * 2 * M_PI / 5, a1 = a0 + 2 * M_PI / 5;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r, a0, a1);
            cairo_close_path(cr);
            setColor(cr, hex(cols[i]));
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        fillRadial(cr, cx - r * 0.35, cy - r * 0.4, 0, r * 1.1, {1, 1, 1, 0.6}, {1, 1, 1, 0}, true);
        strokeColor(cr, {0.2, 0.1, 0.25, 0.8}, size * 0.03);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int side = 0; side < 2; ++side) {
            // Two arcs of 2.2 radians, about 126 degrees, lie half a turn apart, which leaves gaps
            // of about 54 degrees for the arrowheads.
            double a0 = side * M_PI - 0.2, a1 = a0 + 2.2;
            double rr = size * 0.42;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, rr, a0, a1);
            strokeColor(cr, {1, 1, 1, 1}, size * 0.07);
            double ex = cx + rr * std::cos(a1), ey = cy + rr * std::sin(a1);
            // (tx, ty) is the unit direction of travel at the end of the arc and (-ty, tx) is at
            // right angles to it. The tip therefore lies 0.12 of size ahead and the base corners
            // 0.09 to each side.
            double tx = -std::sin(a1), ty = std::cos(a1);
            cairo_move_to(cr, ex + tx * size * 0.12, ey + ty * size * 0.12);
            cairo_line_to(cr, ex - ty * size * 0.09, ey + tx * size * 0.09);
            cairo_line_to(cr, ex + ty * size * 0.09, ey - tx * size * 0.09);
            cairo_close_path(cr);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
    } else if (kind == 2) {
        boltPath(cr, cx, cy, size * 0.86);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(0x1A3A8C));
        cairo_set_line_width(cr, size * 0.09);
        cairo_stroke_preserve(cr);
        fillVertical(cr, cy - size * 0.43, cy + size * 0.43, hex(0xFFFDE0), hex(0xFFC400));
    } else {
        drawFlame(cr, cx + size * 0.05, cy - size * 0.02, size * 0.95, -M_PI / 4);
        cairo_arc(cr, cx - size * 0.08, cy + size * 0.1, size * 0.2, 0, 2 * M_PI);
        fillRadial(cr, cx - size * 0.14, cy + size * 0.04, 0, size * 0.22, hex(0xFFFDE7), hex(0xFF6F00));
    }
    cairo_restore(cr);
}

// The box x, y, w, h includes the button's depth: at h = 100 the face runs from 0 to 90 and the
// base from 8 to 100, leaving a rim of 10 below. The shadow ends 2 pixels past the bottom, so the
// canvas needs that room.
void drawButton(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom,
                const std::string& label, double textSize) {
    cairo_save(cr);
    double r = h * 0.42;
    // Base (the button's depth) and soft drop shadow.
    roundedRect(cr, x + 2, y + 6, w - 4, h - 4, r);
    setColor(cr, {0, 0, 0, 0.22});
    cairo_fill(cr);
    roundedRect(cr, x, y + h * 0.08, w, h * 0.92, r);
    setColor(cr, darken(bottom, 0.35));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h * 0.9, r);
    fillVertical(cr, y, y + h * 0.9, top, bottom, true);
    strokeColor(cr, darken(bottom, 0.4), std::max(2.0, h * 0.04));
    // Gloss on the upper half.
    roundedRect(cr, x + w * 0.05, y + h * 0.06, w * 0.9, h * 0.36, r * 0.7);
    fillVertical(cr, y + h * 0.06, y + h * 0.42, {1, 1, 1, 0.55}, {1, 1, 1, 0.05});
    // An empty label leaves the face bare. Text is centred at 0.45 h, the middle of the face
    // rather than of the whole box.
    if (!label.empty())
        drawText(cr, label, x + w / 2, y + h * 0.45, labelStyle(textSize, darken(bottom, 0.45)), w * 0.86);
    cairo_restore(cr);
}

// Draws into a square whose corner is the origin, so a caller moves the context to place it. At
// size 100 the button has r = 42 about (50, 48), and its shadow ends near y = 95.
void drawCloseButton(cairo_t* cr, double size) {
    double r = size * 0.42, cx = size / 2.0, cy = size / 2.0 - size * 0.02;
    drawRoundButton(cr, cx, cy, r, hex(0xFF7A7A), hex(0xD32F2F));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double k = r * 0.38;
    cairo_move_to(cr, cx - k, cy - k);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_move_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx - k, cy + k);
    // One path is stroked twice, wide and dark and then narrow and white, which leaves a dark edge
    // of 0.07 r on each side of the cross.
    strokeColor(cr, hex(0x7F1010), r * 0.34, true);
    strokeColor(cr, {1, 1, 1, 1}, r * 0.2);
}

// The shadow disc reaches 1.12 r below the centre, so callers must leave more room there than r.
void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom) {
    cairo_save(cr);
    cairo_arc(cr, cx + 1, cy + r * 0.12, r, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0, 0.22});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + r * 0.07, r * 0.98, 0, 2 * M_PI);
    setColor(cr, darken(bottom, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, top, bottom, true);
    strokeColor(cr, darken(bottom, 0.4), std::max(2.0, r * 0.06));
    cairo_save(cr);
    // cairo transforms points as the path is built, and restore does not touch the path. The arc
    // therefore stays an ellipse, while the gradient after the restore is given in unscaled
    // coordinates.
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, cy - r * 0.85, cy - r * 0.05, {1, 1, 1, 0.55}, {1, 1, 1, 0.05});
    cairo_restore(cr);
}

// The head is 0.9 s wide. happy changes only the eyes, and the smile is the same either way. The
// ears are painted first so that the head covers their inner parts.
void drawPandaHead(cairo_t* cr, double cx, double cy, double s, bool happy) {
    cairo_save(cr);
    const Rgba black = hex(0x25212B);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.34, cy - s * 0.32, s * 0.16, 0, 2 * M_PI);
        setColor(cr, black);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.88);
    cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * M_PI);
    cairo_restore(cr);
    fillRadial(cr, cx - s * 0.1, cy - s * 0.15, 0, s * 0.55, hex(0xFFFFFF), hex(0xE6E1EA), true);
    strokeColor(cr, hex(0x3A3440), s * 0.03);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.17, cy - s * 0.02);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 0.8, 1.05);
        cairo_arc(cr, 0, 0, s * 0.12, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, black);
        cairo_fill(cr);
        if (happy) {
            // With y pointing down, 1.1 pi to 1.9 pi is the upper part of a circle, which gives
            // arched, closed eyes. The mouth uses 0.15 pi to 0.85 pi, the lower part.
            cairo_arc(cr, cx + side * s * 0.16, cy, s * 0.05, M_PI * 1.1, M_PI * 1.9);
            strokeColor(cr, {1, 1, 1, 1}, s * 0.03);
        } else {
            cairo_arc(cr, cx + side * s * 0.16, cy - s * 0.02, s * 0.045, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.14);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, s * 0.05, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, black);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + s * 0.17, s * 0.1, M_PI * 0.15, M_PI * 0.85);
    strokeColor(cr, black, s * 0.025);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.3, cy + s * 0.14, s * 0.06, 0, 2 * M_PI);
        setColor(cr, hex(0xFF8FA3, 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace artgen

namespace artgen {

void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgba& color, const std::string& text) {
    cairo_save(cr);
    const double tail = h * 0.45, fold = h * 0.18;
    // Tails behind the band.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? x : x + w;
        double ix = side < 0 ? x + tail * 1.3 : x + w - tail * 1.3;
        cairo_move_to(cr, ex, y + h * 0.3);
        cairo_line_to(cr, ix, y + h * 0.3);
        cairo_line_to(cr, ix, y + h);
        cairo_line_to(cr, ex, y + h);
        // side * -tail points inward at both ends, so one formula cuts the notch into either tail.
        cairo_line_to(cr, ex + side * -tail * 0.45, y + h * 0.65);
        cairo_close_path(cr);
        setColor(cr, darken(color, 0.25));
        cairo_fill(cr);
        // This darker triangle hangs just below the band, from its lower edge to the tail's bottom
        // corner, and reads as the ribbon folding back behind it.
        cairo_move_to(cr, ix, y + h - fold);
        cairo_line_to(cr, ix + side * -tail * 0.6, y + h - fold);
        cairo_line_to(cr, ix, y + h);
        cairo_close_path(cr);
        setColor(cr, darken(color, 0.5));
        cairo_fill(cr);
    }
    roundedRect(cr, x + tail * 0.7, y, w - tail * 1.4, h - fold, h * 0.16);
    fillVertical(cr, y, y + h - fold, lighten(color, 0.25), darken(color, 0.1), true);
    strokeColor(cr, darken(color, 0.45), 3);
    roundedRect(cr, x + tail * 0.7 + 6, y + 5, w - tail * 1.4 - 12, (h - fold) * 0.4, h * 0.12);
    setColor(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    drawText(cr, text, x + w / 2, y + (h - fold) * 0.5, labelStyle(h * 0.42, darken(color, 0.5)), w - tail * 2.2);
    cairo_restore(cr);
}

// Corners of h / 2 make the ends half circles, so w should be at least h. The coin is centred in
// the left end, where its radius of 0.42 h leaves 0.08 h of the pill showing at the side.
void drawPill(cairo_t* cr, double x, double y, double w, double h, const Rgba& color, bool coin) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, h / 2);
    fillVertical(cr, y, y + h, withAlpha(darken(color, 0.55), 0.85), withAlpha(darken(color, 0.35), 0.85), true);
    strokeColor(cr, withAlpha(lighten(color, 0.5), 0.9), 2.5);
    roundedRect(cr, x + 4, y + 3, w - 8, h * 0.38, h * 0.2);
    setColor(cr, {1, 1, 1, 0.12});
    cairo_fill(cr);
    if (coin) drawCoin(cr, x + h / 2, y + h / 2, h * 0.42);
    cairo_restore(cr);
}

}  // namespace artgen
