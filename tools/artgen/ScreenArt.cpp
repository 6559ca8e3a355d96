// Pieces of the menu, the level map, the lucky wheel, the shop and the lives dialog.
#include <cmath>
#include <cstdio>

#include "ArtRegistry.h"
#include "Icons.h"

namespace artgen {

namespace {

using namespace palette;

// ---- menu ----

Canvas logo() {
    // Letters are drawn one at a time, since each has its own colour and height. x is the left
    // edge of the next letter, and drawText is given the middle, x + w / 2.
    Canvas c(520, 200);
    cairo_t* cr = c.cr();
    const char* letters = "Quorvel";
    // One colour per letter, looked up by the letter's index, so a longer word needs more entries
    // here.
    const unsigned cols[7] = {0xE8282E, 0xFF9800, 0xFFC81A, 0x2DBE3C, 0x2A72F0, 0xA03CDC, 0xE8282E};
    double x = 38;
    for (int i = 0; letters[i]; ++i) {
        std::string ch(1, letters[i]);
        TextStyle st;
        st.size = 112;
        st.fill = lighten(hex(cols[i]), 0.35);
        st.fillBottom = hex(cols[i]);
        st.outline = hex(0xFFFFFF);
        st.outlineWidth = 9;
        st.shadowAlpha = 0.35;
        double w = textWidth(ch, st.size);
        // y grows downwards, so odd letters sit 8 below the line at 100 and even ones 6 above it:
        // the centres alternate between 94 and 108.
        double bob = (i % 2 ? 8 : -6);
        drawText(cr, ch, x + w / 2, 100 + bob, st);
        // Stepping 4 less than the measured width pulls neighbours together, and each letter is
        // painted over the right edge of the one before.
        x += w - 4;
    }
    return c;
}

// kind runs from 0 to 6. Kinds 3 and 4 share the speaker and 5 and 6 share the note; the even one
// of each pair is the "off" picture and gets a slash after the switch. The caption is drawn last,
// so it stays on top of the icon.
Canvas iconButton(int kind, const char* caption) {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    const double cx = 55, cy = 52;
    drawRoundButton(cr, cx, cy, 48, hex(0x7CC8FF), blueDark());
    const Rgba white = {1, 1, 1, 1}, line = hex(0x0D3C8C);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes first and fills second, so the fill covers the inner half of the 5 wide line and 2.5
    // stays visible outside the shape. The final cairo_fill also clears the path, which lets the
    // next shape start fresh.
    auto outlinedFill = [&]() {
        setColor(cr, line);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, white);
        cairo_fill(cr);
    };
    // The icon is centred 8 above the button's centre, at y 44, to leave room for the caption at
    // cy + 28.
    const double iy = cy - 8;
    switch (kind) {
        case 0:  // leaderboard: a trophy
            // The cup is traced down its right side, across the foot and up the left side with
            // mirrored offsets, so a change on one side needs the same change on the other.
            cairo_move_to(cr, cx - 18, iy - 18);
            cairo_line_to(cr, cx + 18, iy - 18);
            cairo_curve_to(cr, cx + 18, iy + 4, cx + 8, iy + 8, cx + 4, iy + 10);
            cairo_line_to(cr, cx + 6, iy + 16);
            cairo_line_to(cr, cx + 12, iy + 20);
            cairo_line_to(cr, cx - 12, iy + 20);
            cairo_line_to(cr, cx - 6, iy + 16);
            cairo_line_to(cr, cx - 4, iy + 10);
            cairo_curve_to(cr, cx - 8, iy + 8, cx - 18, iy + 4, cx - 18, iy - 18);
            cairo_close_path(cr);
            // Same order as outlinedFill, written out because the cup is filled with a gradient
            // instead of plain white.
            setColor(cr, line);
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            fillVertical(cr, iy - 18, iy + 20, hex(0xFFF59D), hex(0xFFA000));
            for (int side = -1; side <= 1; side += 2) {
                // cairo_arc adds a line from the current point when there is one, so each handle
                // starts on an empty path.
                cairo_new_path(cr);
                cairo_arc(cr, cx + side * 20, iy - 8, 7, 0, 2 * M_PI);
                strokeColor(cr, hex(0xFFC107), 3.5);
            }
            break;
        case 1:  // rate: a star
            drawStar(cr, cx, iy, 24, true);
            break;
        case 2:  // more games: four tiles
            for (int i = 0; i < 4; ++i) {
                // i % 2 is the column and i / 2 the row. Tiles are 17 wide and 21 apart, which
                // leaves a gap of 4 and makes the block 38 wide, from cx - 19 to cx + 19. Tile 3
                // starts at (57, 46).
                roundedRect(cr, cx - 19 + (i % 2) * 21, iy - 19 + (i / 2) * 21, 17, 17, 4);
                outlinedFill();
            }
            break;
        case 3:
        case 4: {  // sound: a speaker with waves, or struck out
            cairo_move_to(cr, cx - 20, iy - 7);
            cairo_line_to(cr, cx - 10, iy - 7);
            cairo_line_to(cr, cx + 2, iy - 18);
            cairo_line_to(cr, cx + 2, iy + 18);
            cairo_line_to(cr, cx - 10, iy + 7);
            cairo_line_to(cr, cx - 20, iy + 7);
            cairo_close_path(cr);
            outlinedFill();
            // Only the "on" picture has waves: two arcs of radius 10 and 19 around the speaker's
            // right edge, each reaching 0.8 radians (about 46 degrees) above and below the
            // horizontal.
            if (kind == 3) {
                for (int w = 0; w < 2; ++w) {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx + 2, iy, 10 + w * 9, -0.8, 0.8);
                    strokeColor(cr, white, 4.5);
                }
            }
            break;
        }
        case 5:
        case 6:  // music: a note, or struck out
            cairo_arc(cr, cx - 10, iy + 12, 8, 0, 2 * M_PI);
            outlinedFill();
            cairo_arc(cr, cx + 12, iy + 7, 8, 0, 2 * M_PI);
            outlinedFill();
            // The stems and the beam are one open line, stroked 9 wide in the dark colour and then
            // 4.5 wide in white, which leaves a dark rim of 2.25 on each side. It comes after the
            // two heads so that the white runs into them and hides their outline where they join.
            cairo_move_to(cr, cx - 3, iy + 12);
            cairo_line_to(cr, cx - 3, iy - 16);
            cairo_line_to(cr, cx + 19, iy - 21);
            cairo_line_to(cr, cx + 19, iy + 7);
            setColor(cr, line);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            strokeColor(cr, white, 4.5);
            break;
    }
    if (kind == 4 || kind == 6) {
        // The slash is laid over the finished icon. The first strokeColor keeps the path (its last
        // argument), so the narrower red line follows exactly the same route and leaves a dark rim
        // of 2.
        cairo_move_to(cr, cx - 24, iy + 22);
        cairo_line_to(cr, cx + 24, iy - 22);
        strokeColor(cr, hex(0x7F1010), 10, true);
        strokeColor(cr, hex(0xFF5252), 6);
    }
    drawText(cr, caption, cx, cy + 28, labelStyle(15, line), 84);
    return c;
}

Canvas startButton() {
    Canvas c(300, 130);
    drawButton(c.cr(), 8, 6, 284, 116, hex(0xA5EB5F), greenDark(), "Play", 64);
    return c;
}

Canvas cloud(int w, int h, double alpha) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Each row holds centre x, centre y and radius as fractions: x and the radius scale with w, y
    // with h. On a 260 by 120 cloud the first puff has its centre at (57.2, 74.4) and a radius of
    // 52.
    const double puffs[6][3] = {{0.22, 0.62, 0.2}, {0.4, 0.45, 0.26}, {0.6, 0.4, 0.24},
                                {0.78, 0.6, 0.2},  {0.5, 0.68, 0.22}, {0.32, 0.7, 0.18}};
    // All six circles go into one path that is filled once, so the cloud has the same alpha where
    // puffs overlap. Filling them one by one would make the overlaps denser.
    for (const auto& p : puffs) cairo_arc(cr, p[0] * w, p[1] * h, p[2] * w, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, alpha});
    cairo_fill(cr);
    blur(c, 3);
    return c;
}

// ---- level map ----

Canvas levelBadge(int theme) {
    // theme is the index into both colour tables, so it must stay within 0 to 4. Theme 0 is the
    // grey, locked badge and the only one with a padlock; 1 to 4 are left bare inside the ring.
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    const unsigned tops[5] = {0xB0BEC5, 0x9BE15D, 0xFFCC66, 0x64E0D0, 0x8AB4FF};
    const unsigned bottoms[5] = {0x607D8B, 0x2E9E2E, 0xE2741B, 0x00897B, 0x3949AB};
    drawRoundButton(cr, 50, 48, 42, hex(tops[theme]), hex(bottoms[theme]));
    cairo_arc(cr, 50, 48, 30, 0, 2 * M_PI);
    strokeColor(cr, {1, 1, 1, 0.55}, 3);
    if (theme == 0) {
        // Padlock.
        cairo_new_path(cr);
        // Angles grow clockwise on the screen, so pi to 2 * pi is the upper half of the circle.
        // The shackle ends at y 42 and is drawn before the body, which starts at y 40 and covers
        // both ends.
        cairo_arc(cr, 50, 42, 11, M_PI, 2 * M_PI);
        strokeColor(cr, hex(0x37474F), 9, true);
        strokeColor(cr, hex(0xCFD8DC), 5);
        roundedRect(cr, 35, 40, 30, 24, 5);
        setColor(cr, hex(0x37474F));
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        fillVertical(cr, 40, 64, hex(0xFFE082), hex(0xF9A825));
        cairo_arc(cr, 50, 50, 3.5, 0, 2 * M_PI);
        setColor(cr, hex(0x5D4037));
        cairo_fill(cr);
    }
    return c;
}

// kind picks the colours as well as the icon and must stay within 0 to 3; the last branch takes
// whatever is not 0, 1 or 2.
Canvas mapButton(int kind, const char* caption) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    const double cx = 60, cy = 56;
    const unsigned tops[4] = {0x7CC8FF, 0xFFB3E0, 0xFFCC66, 0xD59BFF};
    const unsigned bottoms[4] = {0x1A56C4, 0xD81B7A, 0xE2561B, 0x6A2FB8};
    drawRoundButton(cr, cx, cy, 52, hex(tops[kind]), hex(bottoms[kind]));
    // The outline and caption colour is derived from the button's lower colour, so a change in the
    // table carries over to both.
    const Rgba line = darken(hex(bottoms[kind]), 0.4);
    const double iy = cy - 9;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (kind == 0) {  // home
        cairo_move_to(cr, cx, iy - 24);
        cairo_line_to(cr, cx + 24, iy - 2);
        cairo_line_to(cr, cx + 16, iy - 2);
        cairo_line_to(cr, cx + 16, iy + 20);
        cairo_line_to(cr, cx - 16, iy + 20);
        cairo_line_to(cr, cx - 16, iy - 2);
        cairo_line_to(cr, cx - 24, iy - 2);
        cairo_close_path(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        // The door has the same colour as bottoms[0], which makes it look like an opening onto the
        // button. Change the two together.
        roundedRect(cr, cx - 6, iy + 6, 12, 14, 2);
        setColor(cr, hex(0x1A56C4));
        cairo_fill(cr);
    } else if (kind == 1) {  // daily reward: a gift box
        roundedRect(cr, cx - 22, iy - 8, 44, 30, 4);
        setColor(cr, line);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        fillVertical(cr, iy - 8, iy + 22, hex(0xFFFFFF), hex(0xFFE0F0));
        // The lid overlaps the top 3 pixels of the box, hiding the outline there, and its stroke
        // relies on the line width of 5 set for the box. The vertical ribbon comes next and spans
        // both, from iy - 16 to iy + 22, the bottom of the box.
        roundedRect(cr, cx - 25, iy - 16, 50, 11, 3);
        setColor(cr, line);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 5, iy - 16, 10, 38);
        setColor(cr, hex(0xFFD54F));
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            // The scale turns the circle of radius 6 into an ellipse reaching 8.4 sideways and 4.8
            // up and down. Cairo transforms points as they are added to the path, so the ellipse
            // survives the restore, and the next loop starts from the plain matrix.
            cairo_save(cr);
            cairo_translate(cr, cx + side * 9, iy - 21);
            cairo_scale(cr, 1.4, 0.8);
            cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xFFD54F));
            cairo_fill(cr);
        }
    } else if (kind == 2) {  // shop: coins
        drawCoin(cr, cx - 9, iy + 6, 16);
        drawCoin(cr, cx + 10, iy - 4, 16);
    } else {  // wheel
        // Eight wedges of 45 degrees in alternating colours. The white ring and the hub are drawn
        // afterwards and cover the wedges' outer edges and their tips.
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, cx, iy);
            cairo_arc(cr, cx, iy, 22, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? hex(0xFFD54F) : hex(0xFF5A5F));
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, iy, 22, 0, 2 * M_PI);
        strokeColor(cr, {1, 1, 1, 1}, 4);
        cairo_arc(cr, cx, iy, 5, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    }
    drawText(cr, caption, cx, cy + 30, labelStyle(17, line), 90);
    return c;
}

Canvas topBar(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shape is pushed past the left, right and top of the canvas, so only its lower edge
    // shows. For 800 by 120 it spans x -20 to 820 and y -30 to 110; of each lower corner's 36 wide
    // curve 16 pixels are visible, and the strip below the bar stays clear.
    roundedRect(cr, -20, -30, w + 40, h + 20, 36);
    fillVertical(cr, 0, h, hex(0x6A4BC4, 0.95), hex(0x3F2A8C, 0.95), true);
    strokeColor(cr, hex(0xFFD54F), 4);
    return c;
}

Canvas plusButton() {
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    drawRoundButton(cr, 28, 27, 24, hex(0x9BE15D), greenDark());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars are in one path, so the dark 9 wide stroke is finished for the whole cross before
    // the white 5 wide one goes on top. Stroking bar by bar would leave a dark line across the
    // middle.
    cairo_move_to(cr, 28, 16);
    cairo_line_to(cr, 28, 38);
    cairo_move_to(cr, 17, 27);
    cairo_line_to(cr, 39, 27);
    strokeColor(cr, hex(0x1B5E20), 9, true);
    strokeColor(cr, {1, 1, 1, 1}, 5);
    return c;
}

// ---- lucky wheel ----
// Segment k (1..8) covers the 45 degrees counter-clockwise from the top starting at (k-1) * 45:
// when the wheel picture turns clockwise one full turn over the timeline's frames 0 to 40, the
// pointer at the top reads prize (frame / 5) + 1.

Canvas wheel() {
    const int size = 560;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The rim reaches R + 14 plus half of its 5 wide line, 278.5 in all, just inside the half size
    // of 280. A larger R needs a larger canvas.
    const double cx = size / 2.0, cy = size / 2.0, R = 262;
    cairo_arc(cr, cx, cy, R + 14, 0, 2 * M_PI);
    fillVertical(cr, cy - R, cy + R, hex(0xFFE082), hex(0xE09A0E));
    // The fill above has used up the path, so the circle is built again for its outline.
    cairo_arc(cr, cx, cy, R + 14, 0, 2 * M_PI);
    strokeColor(cr, hex(0x8A4B00), 5);
    const unsigned segs[8] = {0x4FC3F7, 0xFF8A80, 0xFFD54F, 0xA5D6A7, 0xCE93D8, 0xFFCC80, 0x80DEEA, 0xF48FB1};
    for (int k = 1; k <= 8; ++k) {
        // Screen angles grow clockwise; the top is -90 degrees.
        double a1 = -M_PI / 2 - (k - 1) * M_PI / 4, a0 = a1 - M_PI / 4;
        // For k = 1 the wedge runs from -135 to -90 degrees, just left of the top; k = 2 runs from
        // -180 to -135. a0 has to be the smaller angle, because cairo_arc adds full turns to an
        // end angle below the start and would draw the other 315 degrees.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R, a0, a1);
        cairo_close_path(cr);
        fillRadial(cr, cx, cy, 40, R, lighten(hex(segs[k - 1]), 0.5), hex(segs[k - 1]), true);
        strokeColor(cr, {1, 1, 1, 0.95}, 4);
        double mid = (a0 + a1) / 2;
        // Save and restore keep the move and the turn to this one segment; otherwise they would
        // add up from prize to prize and shift the later wedges too.
        cairo_save(cr);
        // The prize sits in the middle of its wedge, 0.64 * R or about 168 from the centre. For k
        // = 1 the middle is at -112.5 degrees, so the picture is drawn tilted by -22.5 degrees.
        cairo_translate(cr, cx + std::cos(mid) * R * 0.64, cy + std::sin(mid) * R * 0.64);
        cairo_rotate(cr, mid + M_PI / 2);  // the prize stands upright when its segment is at the top
        drawPrize(cr, k, 0, 0, 128);       // wheel prize k shows prize picture k
        cairo_restore(cr);
    }
    // Bulbs on the rim.
    for (int i = 0; i < 24; ++i) {
        // 24 bulbs at steps of 15 degrees, centred at R + 7, halfway across the rim. The count is
        // even, so the two colours still alternate where the circle closes.
        double a = i * M_PI / 12;
        double x = cx + std::cos(a) * (R + 7), y = cy + std::sin(a) * (R + 7);
        cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
        fillRadial(cr, x - 1.5, y - 1.5, 0, 6, hex(0xFFFFFF), i % 2 ? hex(0xFFEB3B) : hex(0xFF7043));
    }
    // The hub goes on after the segments to cover the point where their tips and white borders
    // meet.
    cairo_arc(cr, cx, cy, 44, 0, 2 * M_PI);
    fillRadial(cr, cx - 10, cy - 12, 4, 46, hex(0xFFF9C4), hex(0xF9A825), true);
    strokeColor(cr, hex(0x8A4B00), 5);
    starPath(cr, cx, cy, 26, 12, 5);
    setColor(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    return c;
}

Canvas pointer() {
    Canvas c(90, 120);
    cairo_t* cr = c.cr();
    // The outline starts at the tip (45, 112), climbs the left side to (8, 40), follows the upper
    // half circle to (82, 40) and returns down the right side. The arc's centre and radius must
    // match the ends of both curves, or straight joins appear.
    cairo_move_to(cr, 45, 112);
    cairo_curve_to(cr, 30, 80, 8, 60, 8, 40);
    cairo_arc(cr, 45, 40, 37, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 82, 60, 60, 80, 45, 112);
    cairo_close_path(cr);
    fillVertical(cr, 3, 112, hex(0xFF8A80), hex(0xC62828), true);
    strokeColor(cr, hex(0x6D0E0E), 5);
    cairo_arc(cr, 45, 40, 14, 0, 2 * M_PI);
    fillRadial(cr, 41, 36, 0, 15, hex(0xFFFFFF), hex(0xFFCDD2));
    return withShadow(c, 0, 3, 3, 0.35);
}

Canvas stand() {
    Canvas c(300, 200);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 120, 10);
    cairo_line_to(cr, 180, 10);
    cairo_line_to(cr, 230, 160);
    cairo_line_to(cr, 70, 160);
    cairo_close_path(cr);
    fillVertical(cr, 10, 160, hex(0xB388FF), hex(0x5E35B1), true);
    strokeColor(cr, hex(0x311B92), 4);
    // The foot starts at y 150, above the column's lower edge at 160, so it hides that edge and
    // its outline.
    roundedRect(cr, 20, 150, 260, 44, 20);
    fillVertical(cr, 150, 194, hex(0x9575CD), hex(0x4527A0), true);
    strokeColor(cr, hex(0x311B92), 4);
    return c;
}

Canvas promptBackground() {
    Canvas c(420, 70);
    drawPill(c.cr(), 3, 3, 414, 64, hex(0x7E57C2), false);
    return c;
}

// ---- shop ----

Canvas packRow(int pack) {
    Canvas c(520, 100);
    cairo_t* cr = c.cr();
    // Packs are numbered from 1; entry 0 only fills the gap so that pack can be used as the index.
    // The amounts become part of the picture, so a changed amount shows only after the art is
    // drawn again.
    static const int coins[5] = {0, 5000, 10000, 30000, 150000};
    static const int pile[5] = {0, 3, 5, 7, 10};
    roundedRect(cr, 4, 4, 512, 92, 24);
    fillVertical(cr, 4, 96, hex(0xFFFFFF), hex(0xFFE9C2), true);
    strokeColor(cr, hex(0xC9803A), 3.5);
    drawCoinPile(cr, 72, 86, 92, pile[pack]);
    char t[32];
    std::snprintf(t, sizeof t, "%d", coins[pack]);
    TextStyle st = labelStyle(40, hex(0x8A4B00));
    st.fill = hex(0xFFE082);
    st.fillBottom = hex(0xFFA000);
    drawText(cr, t, 250, 48, st, 190);
    drawButton(cr, 370, 20, 136, 62, hex(0x9BE15D), greenDark(), "Buy", 30);
    if (pack == 4) {
        // Painted last, because the label lies across the row's upper border: it starts at y 2 and
        // the row at y 4.
        roundedRect(cr, 150, 2, 130, 26, 12);
        setColor(cr, hex(0xE53935));
        cairo_fill(cr);
        drawText(cr, "Best value", 215, 15, labelStyle(15, hex(0x7F0000)), 122);
    }
    return c;
}

// ---- lives ----

Canvas fullBadge() {
    Canvas c(90, 44);
    // The corner radius of 19 is half the height of 38, which makes both ends full half circles.
    roundedRect(c.cr(), 3, 3, 84, 38, 19);
    fillVertical(c.cr(), 3, 41, hex(0x9BE15D), greenDark(), true);
    strokeColor(c.cr(), hex(0x1B5E20), 3);
    drawText(c.cr(), "FULL", 45, 22, labelStyle(22, hex(0x1B5E20)), 76);
    return c;
}

Canvas rays(int size, const Rgba& color) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double cx = size / 2.0;
    // Sixteen thin triangles, 22.5 degrees apart and 0.18 radians (about 10 degrees) wide,
    // gathered in one path for a single fill. The gradient drops to alpha 0 at radius cx, where
    // the triangles end, so no hard edge shows.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cx);
        cairo_line_to(cr, cx + std::cos(a - 0.09) * cx, cx + std::sin(a - 0.09) * cx);
        cairo_line_to(cr, cx + std::cos(a + 0.09) * cx, cx + std::sin(a + 0.09) * cx);
        cairo_close_path(cr);
    }
    fillRadial(cr, cx, cx, 10, cx, withAlpha(color, 0.85), withAlpha(color, 0));
    return c;
}

}  // namespace

// Pairs each file name with a function that returns the finished picture. Functions without
// parameters are passed directly; lambdas supply arguments or draw small pieces on the spot.
void registerScreenArt(ArtRegistry& reg) {
    reg.add("menu_logo.png", [] { return withShadow(logo(), 0, 5, 6, 0.35); });
    reg.add("menu_start.png", startButton);
    reg.add("menu_rank.png", [] { return iconButton(0, "Rank"); });
    reg.add("menu_rate.png", [] { return iconButton(1, "Rate"); });
    reg.add("menu_more.png", [] { return iconButton(2, "More"); });
    reg.add("menu_sound.png", [] { return iconButton(3, "Sound"); });
    reg.add("sound_off.png", [] { return iconButton(4, "Sound"); });
    reg.add("menu_music.png", [] { return iconButton(5, "Music"); });
    reg.add("music_off.png", [] { return iconButton(6, "Music"); });
    reg.add("menu_cloud.png", [] { return cloud(260, 120, 0.95); });

    reg.add("level_off.png", [] { return levelBadge(0); });
    // Gives level_1.png to level_4.png. t is captured by value so that each entry keeps its own
    // number; a reference would be dead once the loop has ended.
    for (int t = 1; t <= 4; ++t) reg.add("level_" + std::to_string(t) + ".png", [t] { return levelBadge(t); });
    reg.add("lv_back.png", [] { return mapButton(0, "Menu"); });
    reg.add("lv_reward.png", [] { return mapButton(1, "Daily"); });
    reg.add("lv_shop.png", [] { return mapButton(2, "Shop"); });
    reg.add("lv_spin.png", [] { return mapButton(3, "Spin"); });
    reg.add("lv_top.png", [] { return topBar(800, 120); });
    reg.add("lv_gold_bg.png", [] {
        Canvas c(220, 60);
        drawPill(c.cr(), 2, 2, 216, 56, hex(0x7E57C2), true);
        return c;
    });
    reg.add("lv_life_bg.png", [] {
        Canvas c(220, 60);
        drawPill(c.cr(), 2, 2, 216, 56, hex(0x7E57C2), false);
        // The heart is part of this background, so it sits at a fixed place on the left of the
        // pill.
        drawHeart(c.cr(), 30, 31, 46);
        return c;
    });
    reg.add("lv_timer_bg.png", [] {
        Canvas c(150, 44);
        drawPill(c.cr(), 2, 2, 146, 40, hex(0x7E57C2), false);
        return c;
    });
    reg.add("lv_add.png", plusButton);

    reg.add("spin_wheel.png", wheel);
    reg.add("spin_pointer.png", pointer);
    reg.add("spin_btn.png", [] {
        Canvas c(240, 100);
        drawButton(c.cr(), 6, 4, 228, 90, hex(0xA5EB5F), greenDark(), "Spin", 46);
        return c;
    });
    reg.add("spin_close.png", [] {
        Canvas c(90, 90);
        drawCloseButton(c.cr(), 90);
        return c;
    });
    reg.add("spin_title.png", [] {
        Canvas c(460, 100);
        drawRibbon(c.cr(), 4, 4, 452, 92, hex(0x8E24AA), "Lucky Wheel");
        return c;
    });
    reg.add("spin_prompt_bg.png", promptBackground);
    reg.add("spin_stand.png", stand);

    reg.add("shop_title.png", [] {
        Canvas c(460, 100);
        drawRibbon(c.cr(), 4, 4, 452, 92, hex(0xF57C00), "Gold Shop");
        return c;
    });
    reg.add("shop_buy.png", [] {
        Canvas c(160, 80);
        drawButton(c.cr(), 4, 4, 152, 70, hex(0x9BE15D), greenDark(), "Buy", 34);
        return c;
    });
    for (int p = 1; p <= 4; ++p) reg.add("shop_pack" + std::to_string(p) + ".png", [p] { return packRow(p); });

    reg.add("lv_full.png", fullBadge);
    reg.add("lives_guang.png", [] { return rays(300, hex(0xFFF59D)); });
    reg.add("lives_heart_big.png", [] {
        Canvas c(160, 150);
        drawHeart(c.cr(), 80, 76, 150);
        return withShadow(c, 0, 4, 5, 0.35);
    });
    reg.add("lives_buy.png", [] {
        Canvas c(300, 110);
        cairo_t* cr = c.cr();
        // The button gets an empty label because its text is not centred: "Refill" is placed in
        // the upper half at y 34, leaving the lower half for the coin and the price.
        drawButton(cr, 6, 4, 288, 100, hex(0x9BE15D), greenDark(), "", 0);
        drawText(cr, "Refill", 150, 34, labelStyle(34, hex(0x1B5E20)), 260);
        drawCoin(cr, 108, 70, 14);  // the game draws the price right of the coin
        return c;
    });
    reg.add("lives_title.png", [] {
        Canvas c(460, 100);
        drawRibbon(c.cr(), 4, 4, 452, 92, hex(0xE53935), "More Lives");
        return c;
    });
}

}  // namespace artgen
