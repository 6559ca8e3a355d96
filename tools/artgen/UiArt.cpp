// Dialog pieces and the play display: word buttons, panels, titles, labels, bars, the revive offer's
// rows and buttons, the calendar cells and the goal banner.
#include <cmath>
#include <cstdio>

#include "ArtRegistry.h"
#include "Icons.h"

namespace artgen {

namespace {

using namespace palette;

// Paints the dialog and play-display pictures with cairo and hands them to the registry under
// their frame names. registerUiArt is the way in: it stores a callable per name and paints nothing
// itself, so a picture comes into being only when its callable is run. Each painter makes its own
// Canvas, draws from back to front and returns it, keeping no changeable state between calls, so
// artgen's main can run them on several threads in no fixed order. Pictures that differ only in
// words, colours or size share one painter with parameters.
struct WordButton {
    const char* frame;
    const char* word;
    Rgba top, bottom;
};

Canvas wordButton(const WordButton& b) {
    Canvas c(240, 96);
    drawButton(c.cr(), 6, 4, 228, 84, b.top, b.bottom, b.word, 40);
    return c;
}

Canvas closeButton(int size) {
    Canvas c(size, size);
    drawCloseButton(c.cr(), size);
    return c;
}

// Builds the dialog background in layers: blurred shadow, orange frame, cream sheet, dots, studs.
// For 600 by 760 the frame covers 10 to 590 across and 10 to 744 down, and the shadow lies 6 units
// lower.
Canvas panel(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double m = 10;
    roundedRect(cr, m, m + 6, w - 2 * m, h - 2 * m - 6, 44);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    // blur is given the whole canvas, not one shape, so it has to run while the shadow is the only
    // thing painted; after the frame it would soften that too.
    blur(c, 8);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 6, 44);
    // The frame is outlined along the path it was filled with, so the fill must keep the path; the
    // trailing true asks for that.
    fillVertical(cr, m, h - m, hex(0xFFB74D), hex(0xE0701C), true);
    strokeColor(cr, hex(0x8A3B0B), 5);
    // Inset 18 from the frame on all four sides: with a height of 760 the sheet runs from 28 to
    // 726, inside a frame running from 10 to 744.
    roundedRect(cr, m + 18, m + 18, w - 2 * m - 36, h - 2 * m - 42, 30);
    fillVertical(cr, m + 18, h - m - 24, hex(0xFFF9EC), hex(0xFCE7C2), true);
    strokeColor(cr, hex(0xC9803A), 3);
    // Polka dots for a friendly texture.
    cairo_save(cr);
    // The stroke used up the path, so the sheet's outline is built again, now as a clip that cuts
    // off dots at its edge. The save and restore around it matter: with the clip still active the
    // studs, which lie outside the sheet, would vanish.
    roundedRect(cr, m + 18, m + 18, w - 2 * m - 36, h - 2 * m - 42, 30);
    cairo_clip(cr);
    // Odd rows start 17 units in, half the spacing, so the dots are staggered: row 0 has them at
    // 0, 34, 68 and row 1 at 17, 51, 85.
    for (int y = 0; y < h; y += 34)
        for (int x = (y / 34) % 2 ? 17 : 0; x < w; x += 34) {
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            setColor(cr, hex(0xF2D3A0, 0.45));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // Studs in the corners of the frame.
    const double studs[4][2] = {
        {m + 9, m + 9}, {w - m - 9.0, m + 9}, {m + 9, h - m - 15.0}, {w - m - 9.0, h - m - 15.0}};
    // The lower studs use 15 where the upper ones use 9 because the frame stops 6 units short of
    // the lower margin; all four centres end up 9 units inside the frame's edges.
    for (const auto& s : studs) {
        cairo_arc(cr, s[0], s[1], 6, 0, 2 * M_PI);
        fillRadial(cr, s[0] - 2, s[1] - 2, 0, 7, hex(0xFFF3C4), hex(0xC77800));
    }
    return c;
}

Canvas title(const char* text, const Rgba& color) {
    Canvas c(460, 100);
    drawRibbon(c.cr(), 4, 4, 452, 92, color, text);
    return withShadow(c, 0, 3, 4, 0.3);
}

Canvas wordLabel(const char* text, int w, int h, const Rgba& outline) {
    Canvas c(w, h);
    drawText(c.cr(), text, w / 2.0, h / 2.0, labelStyle(h * 0.62, outline), w - 8);
    return c;
}

Canvas rateStars() {
    Canvas c(360, 80);
    for (int i = 0; i < 5; ++i) drawStar(c.cr(), 40 + i * 70, 40, 32, true);
    return withShadow(c, 0, 2, 3, 0.3);
}

// ---- play display ----

Canvas pauseButton() {
    Canvas c(90, 90);
    cairo_t* cr = c.cr();
    drawRoundButton(cr, 45, 43, 38, hex(0xFFCA28), hex(0xF57C00));
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, 45 + side * 10 - 6, 27, 12, 32, 4);
        setColor(cr, hex(0x8A3B00));
        // The outline is stroked first and the path kept; the white fill then covers its inner
        // half, leaving about 2 of the 4 units showing around the bar.
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    }
    return c;
}

// kind indexes both colour tables and must be 1, 2 or 3; no range check is made here. Entry 0 is
// only a filler that lets the number passed to drawPowerIcon pick the colours too.
Canvas powerButton(int kind) {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    const Rgba tops[4] = {{}, hex(0xD59BFF), hex(0x7FD3FF), hex(0xFFB36B)};
    const Rgba bottoms[4] = {{}, hex(0x8E3FD8), hex(0x1E7FE0), hex(0xE2561B)};
    drawRoundButton(cr, 55, 52, 46, tops[kind], bottoms[kind]);
    drawPowerIcon(cr, kind, 55, 52, 62);
    return c;
}

// The laser sight: its anchor is 10% up from the bottom, where the shooter stands; the beam runs up.
Canvas laser(bool firing) {
    const int w = firing ? 56 : 40, h = 1400;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double origin = h * 0.9, cx = w / 2.0;
    if (firing) {
        cairo_rectangle(cr, cx - 22, 0, 44, origin);
        // The gradient runs across the beam, not along it: clear at both edges and strongest in
        // the middle, which makes a soft glow of even strength along its length.
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - 22, 0, cx + 22, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.1, 0.2, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.2, 0.3, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.1, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, cx - 5, 0, 10, origin);
        setColor(cr, {1, 0.95, 0.95, 1});
        cairo_fill(cr);
        cairo_arc(cr, cx, origin, 26, 0, 2 * M_PI);
        fillRadial(cr, cx, origin, 0, 26, {1, 1, 1, 1}, {1, 0.2, 0.3, 0});
    } else {
        // A dotted aiming line, fading out with distance.
        for (double y = origin - 30; y > 0; y -= 26) {
            double a = 0.25 + 0.6 * (y / origin);
            cairo_arc(cr, cx, y, 4.5, 0, 2 * M_PI);
            setColor(cr, {1, 0.3, 0.35, a});
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, origin, 16, 0, 2 * M_PI);
        fillRadial(cr, cx, origin, 0, 16, {1, 0.9, 0.9, 0.9}, {1, 0.2, 0.3, 0});
    }
    return c;
}

Canvas laserFlash() {
    Canvas c(200, 200);
    cairo_arc(c.cr(), 100, 100, 100, 0, 2 * M_PI);
    fillRadial(c.cr(), 100, 100, 0, 100, {1, 1, 1, 0.85}, {1, 0.2, 0.3, 0});
    return c;
}

// Makes either the groove or the bar that lies in it. The groove has fixed colours and ignores top
// and bottom, so its callers pass empty ones.
Canvas bar(int w, int h, bool groove, const Rgba& top, const Rgba& bottom) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    if (groove) {
        fillVertical(cr, 0, h, hex(0x2A1B3D, 0.9), hex(0x4A3566, 0.9), true);
        strokeColor(cr, hex(0xFFFFFF, 0.85), 2.5);
    } else {
        fillVertical(cr, 0, h, top, bottom);
        roundedRect(cr, 6, 3, w - 12, h * 0.35, h * 0.2);
        setColor(cr, {1, 1, 1, 0.45});
        cairo_fill(cr);
    }
    return c;
}

Canvas hudPanel(bool top) {
    const int w = 800, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 40;
    // Rounded on the side facing the board, flat against the screen edge.
    cairo_new_path(cr);
    // Traced clockwise from the upper left corner. The panel stops at 140 of 150, and the right
    // corner arc is centred on (760, 100), going from (800, 100) to (760, 140).
    if (top) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h - r - 10);
        cairo_arc(cr, w - r, h - r - 10, r, 0, M_PI / 2);
        cairo_line_to(cr, r, h - 10);
        cairo_arc(cr, r, h - r - 10, r, M_PI / 2, M_PI);
    } else {
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, w, r + 10);
        // This outline runs the other way round, so its corners need the negative arc: cairo_arc
        // only turns towards larger angles and would sweep three quarters of a circle instead of
        // one quarter.
        cairo_arc_negative(cr, w - r, r + 10, r, 0, -M_PI / 2);
        cairo_line_to(cr, r, 10);
        cairo_arc_negative(cr, r, r + 10, r, -M_PI / 2, -M_PI);
    }
    cairo_close_path(cr);
    fillVertical(cr, 0, h, hex(0x5B3FA8, 0.92), hex(0x36206E, 0.92), true);
    strokeColor(cr, hex(0xFFD54F), 4);
    return c;
}

Canvas pillWithIcon(int w, int h, bool coin, bool clock) {
    Canvas c(w, h);
    drawPill(c.cr(), 2, 2, w - 4, h - 4, hex(0x7E57C2), coin);
    if (clock) drawClock(c.cr(), h / 2.0, h / 2.0 + 1, h * 0.34);
    return c;
}

// A blank price tag: the game draws the price over it, right of the coin.
Canvas priceTag() {
    Canvas c(120, 44);
    drawPill(c.cr(), 2, 2, 116, 40, hex(0xFFB300), true);
    drawCoin(c.cr(), 24, 22, 12);
    return c;
}

Canvas bannerBackdrop() {
    Canvas c(800, 220);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 14, 800, 192);
    fillVertical(cr, 14, 206, hex(0x3B1F7A, 0.88), hex(0x1F0F4A, 0.88));
    for (int edge = 0; edge < 2; ++edge) {
        double y = edge ? 200 : 14;
        cairo_rectangle(cr, 0, y, 800, 6);
        fillVertical(cr, y, y + 6, hex(0xFFE082), hex(0xFFA000));
    }
    // Light sweep.
    cairo_move_to(cr, 260, 20);
    cairo_line_to(cr, 360, 20);
    cairo_line_to(cr, 300, 200);
    cairo_line_to(cr, 200, 200);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1, 0.07});
    cairo_fill(cr);
    return c;
}

Canvas bannerWords(const char* text) {
    Canvas c(380, 70);
    TextStyle st = labelStyle(40, hex(0x4A148C));
    st.fillBottom = hex(0xFFE082);
    drawText(c.cr(), text, 190, 35, st, 370);
    return c;
}

// ---- revive offer ----

Canvas goalRow() {
    Canvas c(420, 70);
    roundedRect(c.cr(), 3, 3, 414, 64, 30);
    fillVertical(c.cr(), 3, 67, hex(0xFFE9C2), hex(0xF7CF8E), true);
    strokeColor(c.cr(), hex(0xC9803A), 3);
    return c;
}

// A button with a word, and with a coin when it charges: the game draws the price right of the
// coin, so the picture never carries a number.
Canvas priceButton(const char* word, bool charges, const Rgba& top, const Rgba& bottom) {
    Canvas c(300, 110);
    cairo_t* cr = c.cr();
    drawButton(cr, 6, 4, 288, 100, top, bottom, "", 0);
    // With a coin, the word moves up to 34 to leave the lower part to coin and price; without one
    // it sits at 48. The outline is darkened from the button's lower colour, so it follows the
    // colours passed in.
    drawText(cr, word, 150, charges ? 34 : 48, labelStyle(34, darken(bottom, 0.45)), 260);
    if (charges) drawCoin(cr, 108, 70, 14);
    return c;
}

// ---- daily calendar ----

int calendarPicture(int index) {
    // One entry for each of the 27 calendar days, looked up from 0: day 1 reads entry 0 and day 27
    // entry 26. The index is not checked, so a longer calendar needs more entries here first.
    static const int pictures[27] = {4, 1, 2, 3, 5,  6, 1, 2, 3,  7, 9,  4,  1, 2,
                                     4, 7, 8, 6, 10, 5, 7, 8, 10, 6, 12, 13, 11};
    return pictures[index];
}

// Takes the index from 0, not the day: the marked days are 6, 11, 19, 23 and 27.
bool specialDay(int index) { return index == 5 || index == 10 || index == 18 || index == 22 || index == 26; }

Canvas calendarCell(int day) {
    Canvas c(96, 110);
    cairo_t* cr = c.cr();
    bool special = specialDay(day - 1);
    Rgba top = special ? hex(0xFFE082) : hex(0xFFFFFF);
    Rgba bottom = special ? hex(0xFFB300) : hex(0xE8DCCB);
    roundedRect(cr, 3, 3, 90, 104, 14);
    fillVertical(cr, 3, 107, top, bottom, true);
    strokeColor(cr, special ? hex(0xB36B00) : hex(0xB08A5A), 3);
    roundedRect(cr, 3, 3, 90, 26, 14);
    setColor(cr, special ? hex(0xE65100) : hex(0x43A047));
    cairo_fill(cr);
    char t[16];
    std::snprintf(t, sizeof t, "Day %d", day);
    drawText(cr, t, 48, 16, labelStyle(17, special ? hex(0x7A2E00) : hex(0x1B5E20)), 84);
    drawPrize(cr, calendarPicture(day - 1), 48, 68, 78);
    return c;
}

// Has calendarCell's size, body and corner radius, so it can cover a cell without shifting its
// outline.
Canvas collectedCell() {
    Canvas c(96, 110);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, 90, 104, 14);
    fillVertical(cr, 3, 107, hex(0xD7CCE8), hex(0xA99BC2), true);
    strokeColor(cr, hex(0x6E5C8F), 3);
    drawStar(cr, 48, 52, 30, true);
    drawText(cr, "Got it!", 48, 94, labelStyle(17, hex(0x4A3A6A)), 84);
    return c;
}

Canvas previewBox() {
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    // A speech bubble whose tail points down-left, towards the touched cell.
    roundedRect(cr, 6, 6, 168, 150, 26);
    cairo_move_to(cr, 30, 150);
    cairo_line_to(cr, 14, 176);
    cairo_line_to(cr, 62, 150);
    cairo_close_path(cr);
    fillVertical(cr, 6, 176, hex(0xFFFFFF), hex(0xFFF0D0), true);
    strokeColor(cr, hex(0xC9803A), 4);
    return c;
}

}  // namespace

// A name added here also needs an entry in the frame table, and the other way round: main stops
// before painting when the two differ.
void registerUiArt(ArtRegistry& reg) {
    static const WordButton buttons[] = {
        {"btn_play.png", "Play", hex(0x9BE15D), greenDark()},
        {"btn_shop.png", "Shop", hex(0xFFCC66), orangeDark()},
        {"btn_buy.png", "Buy", hex(0x9BE15D), greenDark()},
        {"btn_spin.png", "Spin", purple(), purpleDark()},
        {"btn_next.png", "Next", hex(0x9BE15D), greenDark()},
        {"btn_retry.png", "Retry", hex(0xFFCC66), orangeDark()},
        {"btn_menu.png", "Menu", hex(0x7CC8FF), blueDark()},
        {"btn_resume.png", "Resume", hex(0x9BE15D), greenDark()},
        {"btn_restart.png", "Restart", hex(0xFFCC66), orangeDark()},
        {"btn_quit.png", "Quit", hex(0xFF8A80), redDark()},
        {"btn_share.png", "Share", hex(0x7CC8FF), blueDark()},
        {"btn_rate.png", "Rate", hex(0x9BE15D), greenDark()},
        {"btn_nothanks.png", "No thanks", hex(0xC5CAE9), hex(0x5C6BC0)},
        {"btn_ok.png", "OK", hex(0x9BE15D), greenDark()},
        {"btn_collect.png", "Collect", hex(0xFFE57F), goldDark()},
        {"btn_back.png", "Back", hex(0x7CC8FF), blueDark()},
    };
    // b is captured by value, so each callable owns its row and does not depend on the loop
    // variable.
    for (const auto& b : buttons) reg.add(b.frame, [b] { return wordButton(b); });
    reg.add("btn_close.png", [] { return closeButton(80); });
    reg.add("dlg_panel.png", [] { return panel(600, 760); });
    reg.add("dlg_panel_small.png", [] { return panel(560, 440); });
    reg.add("title_complete.png", [] { return title("Level Complete!", hex(0x43A047)); });
    reg.add("title_failed.png", [] { return title("Level Failed", hex(0xE53935)); });
    reg.add("title_paused.png", [] { return title("Paused", hex(0x1E88E5)); });
    reg.add("title_target.png", [] { return title("Level Goal", hex(0x8E24AA)); });
    reg.add("title_reward.png", [] { return title("Daily Reward", hex(0xF57C00)); });
    reg.add("title_rate.png", [] { return title("Rate Quorvel", hex(0x00897B)); });
    reg.add("fh_title.png", [] { return title("Keep Playing?", hex(0xE53935)); });
    reg.add("lbl_score.png", [] { return wordLabel("Score", 160, 50, hex(0x6D3A00)); });
    reg.add("lbl_best.png", [] { return wordLabel("Best", 160, 50, hex(0x6D3A00)); });
    reg.add("lbl_level.png", [] { return wordLabel("Level", 160, 50, hex(0x6D3A00)); });
    reg.add("lbl_goal.png", [] { return wordLabel("Goal", 160, 50, hex(0x6D3A00)); });
    reg.add("lbl_time.png", [] { return wordLabel("Time", 160, 50, hex(0x6D3A00)); });
    reg.add("rate_stars.png", rateStars);

    reg.add("play_pause.png", pauseButton);
    reg.add("eff_changecolor2.png", [] { return powerButton(1); });
    reg.add("eff_lightning2.png", [] { return powerButton(2); });
    reg.add("eff_fireball2.png", [] { return powerButton(3); });
    reg.add("laser0.png", [] { return laser(false); });
    reg.add("laser.png", [] { return laser(true); });
    reg.add("laser_flash.png", laserFlash);
    reg.add("play_top.png", [] { return hudPanel(true); });
    reg.add("play_down.png", [] { return hudPanel(false); });
    reg.add("bg_target.png", [] { return pillWithIcon(200, 64, false, true); });
    reg.add("bg_gold.png", [] { return pillWithIcon(200, 56, true, false); });
    reg.add("price_tag.png", priceTag);
    reg.add("bar_progress.png", [] { return bar(300, 28, false, hex(0xB9F6CA), hex(0x00C853)); });
    // The groove is 10 wider and 8 higher than its bar, so a centred bar has 5 units free at each
    // end and 4 above and below.
    reg.add("bar_progress_bg.png", [] { return bar(310, 36, true, {}, {}); });
    reg.add("bar_meter.png", [] { return bar(360, 28, false, hex(0xFFAB91), hex(0xFF1744)); });
    reg.add("bar_meter_bg.png", [] { return bar(370, 36, true, {}, {}); });
    reg.add("ts_bg.png", bannerBackdrop);
    reg.add("ts_get.png", [] { return bannerWords("Score to get"); });
    reg.add("ts_collect.png", [] { return bannerWords("Jewels to collect"); });
    reg.add("ts_survive.png", [] { return bannerWords("Seconds to survive"); });

    reg.add("fh_6.png", goalRow);
    reg.add("fh_8.png", [] { return priceButton("Revive", true, hex(0x9BE15D), greenDark()); });
    reg.add("fh_7.png", [] { return priceButton("+30s Revive", true, hex(0xFFCC66), orangeDark()); });
    reg.add("fh_giveup.png", [] { return priceButton("Give up", false, hex(0xC5CAE9), hex(0x5C6BC0)); });

    // d is copied into each lambda; by reference, the calls made later would find the loop
    // variable gone. The upper limit has to match the 27 entries in calendarPicture.
    for (int d = 1; d <= 27; ++d) reg.add("rw_cell" + std::to_string(d) + ".png", [d] { return calendarCell(d); });
    reg.add("rw_star2.png", collectedCell);
    reg.add("rw_box.png", previewBox);
    // The calendar puts this picture's centre 55 above a cell's centre, which is the cell's top
    // edge: the head is drawn in the upper half, so it sits on the cell and leaves the cell's
    // "Day N" band free (and keeps below the prize text of the row above).
    reg.add("rw_panda.png", [] {
        Canvas c(64, 100);
        drawPandaHead(c.cr(), 32, 30, 44, true);
        return withShadow(c, 0, 2, 3, 0.3);
    });
}

}  // namespace artgen
