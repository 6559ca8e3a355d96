// Items: jewels, the bonus icons on the board, prize pictures, coins, stars, hearts, goal marks.
#include <cmath>

#include "ArtRegistry.h"
#include "Icons.h"

namespace artgen {

namespace {

// Size 60 in a 64-pixel square leaves a narrow margin, into which the shadow can fall 2 pixels
// below the jewel.
Canvas jewel(int kind) {
    Canvas c(64, 64);
    drawJewel(c.cr(), kind, 32, 32, 60);
    return withShadow(c, 0, 2, 3, 0.35);
}

// A bonus icon floating on the board: the power-up in a glassy bubble.
Canvas bonusIcon(int kind) {
    // kind has to be 1, 2 or 3, because it indexes tint directly; entry 0 is only there so that
    // the kinds can count from 1.
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    const Rgba tint[4] = {{}, hex(0xE070FF), hex(0x4FC3F7), hex(0xFF8A3D)};
    cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
    // The gradient centre sits up and to the left of the circle's own centre, (40, 38) against
    // (48, 48), which makes the bubble look lit from that side. The closing true keeps the circle
    // as the current path, so the stroke below can outline it.
    fillRadial(cr, 40, 38, 4, 46, withAlpha(lighten(tint[kind], 0.6), 0.9), withAlpha(tint[kind], 0.75), true);
    strokeColor(cr, {1, 1, 1, 0.95}, 3.5);
    drawPowerIcon(cr, kind, 48, 50, 58);
    // Highlight: squashing y by half turns the circle of radius 18 into an ellipse 36 wide and 18
    // high. Cairo transforms points as they are added, so the shape survives the restore, and the
    // fill then runs in plain picture coordinates.
    cairo_save(cr);
    cairo_translate(cr, 38, 24);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return withShadow(c, 0, 3, 4, 0.35);
}

// Prize pictures: what a wheel segment or a calendar day gives, with the amount underneath.
struct Prize {
    enum Kind { Power, Gold } kind;
    // Zero for gold, whose branch in drawPrize never looks up a tint.
    int power;  // 1 colour change, 2 lightning, 3 fireball
    // At most 3, the number of places in drawPrize's offset table.
    int count;  // icons shown, for power-ups
    std::string label;
    int coins;  // coins in the pile, for gold
};

// Picture 13 is handled by the default, as is any number outside 1 to 12, so a prize is always
// returned.
Prize prizeOf(int picture) {
    switch (picture) {
        case 1:
            return {Prize::Power, 2, 1, "x1", 0};
        case 2:
            return {Prize::Power, 1, 2, "x2", 0};
        case 3:
            return {Prize::Power, 3, 1, "x1", 0};
        case 4:
            return {Prize::Gold, 0, 0, "1000", 3};
        case 5:
            return {Prize::Power, 1, 3, "x3", 0};
        case 6:
            return {Prize::Gold, 0, 0, "5000", 6};
        case 7:
            return {Prize::Power, 2, 3, "x3", 0};
        // The same picture serves the wheel's two fireballs and the calendar's three: no number on it.
        case 8:
            return {Prize::Power, 3, 2, "Fireballs", 0};
        case 9:
            return {Prize::Gold, 0, 0, "10000", 8};
        case 10:
            return {Prize::Gold, 0, 0, "15000", 9};
        case 11:
            return {Prize::Gold, 0, 0, "25000", 10};
        case 12:
            // Three icons stand for five here: the label carries the real amount.
            return {Prize::Power, 2, 3, "x5", 0};
        default:
            return {Prize::Power, 3, 3, "x5", 0};
    }
}

}  // namespace

// All measures are fractions of size, so the layout scales as a whole. With cy 66 and size 134,
// the glow is centred at y 55.3, a coin pile stands on y 95.5 and the label sits at y 114.2.
void drawPrize(cairo_t* cr, int picture, double cx, double cy, double size) {
    Prize p = prizeOf(picture);
    const Rgba tint[4] = {{}, hex(0xC77DFF), hex(0x4FC3F7), hex(0xFF9E40)};
    if (p.kind == Prize::Gold) {
        // Sunburst behind the pile.
        cairo_arc(cr, cx, cy - size * 0.08, size * 0.42, 0, 2 * M_PI);
        fillRadial(cr, cx, cy - size * 0.08, 0, size * 0.42, hex(0xFFF59D, 0.9), hex(0xFFD54F, 0));
        drawCoinPile(cr, cx, cy + size * 0.22, size * 0.72, p.coins);
    } else {
        cairo_arc(cr, cx, cy - size * 0.08, size * 0.4, 0, 2 * M_PI);
        fillRadial(cr, cx, cy - size * 0.08, 0, size * 0.4, withAlpha(lighten(tint[p.power], 0.5), 0.85),
                   withAlpha(tint[p.power], 0));
        // Places as fractions of size: the first in the middle, the second to its left, the third
        // to its right, both slightly lower.
        const double offs[3][2] = {{0, 0}, {-0.16, 0.04}, {0.16, 0.04}};
        // Counting down paints the larger middle icon last, so it overlaps its neighbours.
        for (int i = p.count - 1; i >= 0; --i) {
            double s = size * (i == 0 ? 0.5 : 0.4);
            double x = cx + offs[i][0] * size, y = cy - size * 0.1 + offs[i][1] * size;
            cairo_arc(cr, x, y, s * 0.55, 0, 2 * M_PI);
            fillRadial(cr, x - s * 0.15, y - s * 0.2, 0, s * 0.6, withAlpha(lighten(tint[p.power], 0.6), 1),
                       withAlpha(darken(tint[p.power], 0.1), 1), true);
            strokeColor(cr, {1, 1, 1, 0.9}, size * 0.02);
            drawPowerIcon(cr, p.power, x, y, s * 0.8);
        }
    }
    // Labels over four characters get smaller text: at size 134, "1000" is set at 32.2 and "10000"
    // at 26.8.
    TextStyle st = labelStyle(size * (p.label.size() > 4 ? 0.2 : 0.24), hex(0x5A2D0C));
    drawText(cr, p.label, cx, cy + size * 0.36, st, size * 0.95);
}

namespace {

Canvas prize(int picture) {
    Canvas c(140, 140);
    drawPrize(c.cr(), picture, 70, 66, 134);
    return withShadow(c, 0, 3, 4, 0.3);
}

// No shadow here; a caller that wants one wraps the result in withShadow.
Canvas star(int size, bool filled) {
    Canvas c(size, size);
    drawStar(c.cr(), size / 2.0, size / 2.0, size * 0.44, filled);
    return c;
}

Canvas combo() {
    Canvas c(400, 130);
    cairo_t* cr = c.cr();
    // A burst behind the word.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays 22.5 degrees apart, each 0.2 radians (about 11.5 degrees) wide, so rays and
        // gaps are nearly equal. The radii 190 and 62 stretch the burst into an ellipse that stays
        // inside the 400 by 130 picture.
        double a = i * M_PI / 8;
        cairo_move_to(cr, 200, 65);
        cairo_line_to(cr, 200 + std::cos(a - 0.1) * 190, 65 + std::sin(a - 0.1) * 62);
        cairo_line_to(cr, 200 + std::cos(a + 0.1) * 190, 65 + std::sin(a + 0.1) * 62);
        cairo_close_path(cr);
    }
    // One fill colours all the rays together. The gradient is a true circle, so sideways rays fade
    // out completely at 180, while upright ones end at 62, still well visible.
    fillRadial(cr, 200, 65, 10, 180, hex(0xFFF59D, 0.85), hex(0xFFB300, 0));
    TextStyle st;
    st.size = 84;
    st.fill = hex(0xFFF176);
    st.fillBottom = hex(0xFF6D00);
    st.outline = hex(0x8E1B00);
    st.outlineWidth = 7;
    st.shadowAlpha = 0.35;
    drawText(c.cr(), "COMBO!", 200, 62, st, 380);
    return c;
}

// The third number passed to draw is the shorter side times scale. draw is a plain function
// pointer, so a lambda given here must not capture anything.
Canvas iconCanvas(int w, int h, void (*draw)(cairo_t*, double, double, double), double scale) {
    Canvas c(w, h);
    draw(c.cr(), w / 2.0, h / 2.0, std::min(w, h) * scale);
    return withShadow(c, 0, 2, 3, 0.3);
}

Canvas lizi() {
    // The glowing orb that flies from the meter to the shooter when the laser is earned.
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    fillRadial(cr, 32, 32, 0, 31, hex(0xFFFFFF, 0.95), hex(0xFF2D55, 0));
    cairo_arc(cr, 32, 32, 13, 0, 2 * M_PI);
    // Centring the gradient 3 pixels up and left of the core puts the bright spot off-centre and
    // leaves the lower right edge in the full end colour.
    fillRadial(cr, 29, 29, 0, 13, hex(0xFFFFFF), hex(0xFF5A7A));
    starPath(cr, 32, 32, 30, 3, 4, 0.3);
    setColor(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
    return c;
}

}  // namespace

void registerItemArt(ArtRegistry& reg) {
    // Each lambda holds its own copy of the number, so it doesn't depend on the loop variable
    // after the loop moves on.
    for (int k = 1; k <= 5; ++k) reg.add("jewel" + std::to_string(k) + ".png", [k] { return jewel(k); });
    reg.add("eff_changecolor.png", [] { return bonusIcon(1); });
    reg.add("eff_lightning.png", [] { return bonusIcon(2); });
    reg.add("eff_fireball.png", [] { return bonusIcon(3); });
    for (int p = 1; p <= 13; ++p) reg.add(std::to_string(p) + ".png", [p] { return prize(p); });
    reg.add("level_star1.png", [] { return star(44, true); });
    reg.add("level_star2.png", [] { return star(44, false); });
    reg.add("sc_star.png", [] { return withShadow(star(120, true), 0, 3, 4, 0.35); });
    reg.add("sc_star_empty.png", [] { return star(120, false); });
    reg.add("combo.png", combo);
    reg.add("shop_gold.png", [] { return iconCanvas(64, 64, drawCoin, 0.44); });
    reg.add("lv_life.png", [] {
        // The heart takes a size rather than a radius, hence the factor: 60 * 0.6 gives 36, and 36
        // * 1.6 gives 57.6.
        return iconCanvas(
            64, 60, [](cairo_t* cr, double x, double y, double s) { drawHeart(cr, x, y, s * 1.6); }, 0.6);
    });
    reg.add("score_tg.png", [] { return iconCanvas(72, 72, drawTarget, 0.36); });
    reg.add("fh_xj.png", [] { return iconCanvas(60, 60, drawTarget, 0.36); });
    reg.add("time.png", [] { return iconCanvas(72, 72, drawClock, 0.33); });
    reg.add("star_s.png", [] {
        return iconCanvas(
            56, 56, [](cairo_t* cr, double x, double y, double s) { drawStar(cr, x, y, s, true); }, 0.42);
    });
    reg.add("fh_.png", [] {
        return iconCanvas(
            48, 48, [](cairo_t* cr, double x, double y, double s) { drawCheck(cr, x, y, s, true); }, 0.4);
    });
    reg.add("fh_4.png", [] {
        return iconCanvas(
            48, 48, [](cairo_t* cr, double x, double y, double s) { drawCheck(cr, x, y, s, false); }, 0.4);
    });
    reg.add("lizi.png", lizi);
}

}  // namespace artgen
