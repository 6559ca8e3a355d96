// The board and other plain pictures: theme backgrounds, frames, holes, the shooter base,
// decorations, the menu backdrop, the level-map backdrop and small effect pictures.
#include <cmath>

#include "ArtRegistry.h"
#include "BoardStyle.h"
#include "Icons.h"

namespace artgen {

namespace {

// Backgrounds are shown at twice their size: 400 x 640 pixels cover the 800 x 1280 board.
constexpr int kBgW = 400, kBgH = 640;

// Each dot takes four numbers from the caller's generator: x, y, radius, then the colour mix.
// Raising count therefore shifts whatever the caller draws later from the same generator. Centres
// may fall on the edge, where part of the dot is cut off.
void speckle(cairo_t* cr, Rng& rng, int count, double w, double h, double rMin, double rMax, const Rgba& a,
             const Rgba& b) {
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(rMin, rMax);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, mix(a, b, rng.uniform()));
        cairo_fill(cr);
    }
}

// Five petals sit 72 degrees apart, r from the centre, each of radius 0.75 r. Neighbouring centres
// are about 1.18 r apart, so the petals overlap, and the whole flower reaches 1.75 r from (x, y).
void flower(cairo_t* cr, double x, double y, double r, const Rgba& petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, 2 * M_PI);
        setColor(cr, petal);
        cairo_fill(cr);
    }
    // The yellow heart goes on last: the petals stop 0.25 r short of the centre, and this disc of
    // 0.6 r covers that gap and their inner ends.
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    setColor(cr, hex(0xFFD54F));
    cairo_fill(cr);
}

// (x, y) is the stem end and the tip lies len away along angle, in radians; 0 points right and
// negative angles turn towards the top of the picture. The two curves mirror each other and make a
// leaf about 0.45 len wide. Save and restore keep the shift and turn from leaking to the caller.
void leafShape(cairo_t* cr, double x, double y, double len, double angle, const Rgba& color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.28, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.28, len * 0.3, len * 0.32, 0, 0);
    cairo_close_path(cr);
    fillVertical(cr, -len * 0.3, len * 0.3, lighten(color, 0.25), darken(color, 0.15), true);
    // The lower limit keeps small leaves outlined: a length of 8 would give 0.32 pixels and gets
    // 1, while a length of 62 gets 2.48.
    strokeColor(cr, darken(color, 0.45), std::max(1.0, len * 0.04));
    cairo_move_to(cr, len * 0.05, 0);
    cairo_line_to(cr, len * 0.92, 0);
    strokeColor(cr, darken(color, 0.35), std::max(0.8, len * 0.03));
    cairo_restore(cr);
}

// Paints from back to front: ground gradient, soft patches, the theme's details, then the darkened
// edges. One generator, seeded from the theme alone, serves the whole picture, so one more random
// draw changes what is placed after it.
Canvas background(int theme) {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    Rng rng(static_cast<unsigned>(theme * 101));
    const BoardStyle st = boardStyle(theme);
    cairo_rectangle(cr, 0, 0, kBgW, kBgH);
    fillVertical(cr, 0, kBgH, st.groundTop, st.groundBottom);
    // Large soft patches for depth.
    for (int i = 0; i < 18; ++i) {
        // Centres may lie up to 40 pixels outside the picture, so that the patches also run over
        // the edges instead of thinning out there.
        double x = rng.range(-40, kBgW + 40), y = rng.range(-40, kBgH + 40), r = rng.range(40, 110);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // Odd patches lighten and even ones darken. The alpha falls to 0 at the radius, which
        // leaves no visible rim.
        fillRadial(cr, x, y, 0, r, withAlpha(i % 2 ? lighten(st.groundTop, 0.15) : darken(st.groundBottom, 0.12), 0.5),
                   withAlpha(st.groundTop, 0));
    }
    switch (theme) {
        case 1:  // spring meadow: grass strokes and flowers
            for (int i = 0; i < 900; ++i) {
                double x = rng.range(0, kBgW), y = rng.range(0, kBgH), l = rng.range(3, 7);
                // A blade starts at its root and goes up by l, since y grows downwards. Each blade
                // is stroked separately because it has its own colour.
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + rng.range(-2, 2), y - l);
                strokeColor(cr, withAlpha(mix(hex(0x7CCB4A), hex(0x3E8E2A), rng.uniform()), 0.7), 1.1);
            }
            for (int i = 0; i < 60; ++i) {
                const unsigned petals[4] = {0xFFFFFF, 0xFFB3D1, 0xFFF59D, 0xB3E5FC};
                flower(cr, rng.range(0, kBgW), rng.range(0, kBgH), rng.range(1.5, 2.6), hex(petals[i % 4], 0.9));
            }
            break;
        case 2:  // autumn garden: fallen leaves and pebbles
            speckle(cr, rng, 500, kBgW, kBgH, 0.6, 1.8, hex(0x8D5A2B, 0.5), hex(0xC58A4A, 0.5));
            for (int i = 0; i < 80; ++i) {
                const unsigned cols[4] = {0xE65100, 0xFFB300, 0xC62828, 0x9E6B22};
                leafShape(cr, rng.range(0, kBgW), rng.range(0, kBgH), rng.range(8, 14), rng.range(0, 2 * M_PI),
                          hex(cols[i % 4], 0.85));
            }
            break;
        case 3: {  // old temple court: stone tiles with moss
            const double tile = 40;
            // Rows run from 0 to 16, and the last one starts at y = 640, just below the picture.
            // Columns start at -1 because odd rows are shifted by half a tile: there column 0
            // begins at x = 20, and column -1, from -20 to 20, fills the gap at the left.
            for (int row = 0; row * tile < kBgH + tile; ++row)
                for (int col = -1; col * tile < kBgW + tile; ++col) {
                    double x = col * tile + (row % 2) * tile / 2, y = row * tile;
                    // Taking 1.5 pixels off each side leaves a joint of 3 pixels between
                    // neighbouring tiles, through which the ground shows.
                    roundedRect(cr, x + 1.5, y + 1.5, tile - 3, tile - 3, 5);
                    Rgba stone = mix(hex(0x8FA3A0), hex(0x6E8583), rng.uniform());
                    fillVertical(cr, y, y + tile, lighten(stone, 0.12), darken(stone, 0.08), true);
                    strokeColor(cr, hex(0x4A5C5A, 0.7), 1.2);
                }
            for (int i = 0; i < 40; ++i) {
                double x = rng.range(0, kBgW), y = rng.range(0, kBgH), r = rng.range(6, 18);
                // The moss is painted after the tiles, so it spreads across the joints, and it
                // fades out to alpha 0 at its edge.
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                fillRadial(cr, x, y, 0, r, hex(0x6FAF4A, 0.6), hex(0x4E8A3A, 0));
            }
            break;
        }
        // Any theme other than 1 to 3 ends up here; registerBoardArt passes 1 to 4, so for it this
        // is theme 4.
        default:  // frosty night: snow drifts, crystals, stars
            for (int i = 0; i < 200; ++i) {
                double x = rng.range(0, kBgW), y = rng.range(0, kBgH);
                cairo_arc(cr, x, y, rng.range(0.4, 1.3), 0, 2 * M_PI);
                setColor(cr, {1, 1, 1, rng.range(0.3, 0.9)});
                cairo_fill(cr);
            }
            for (int i = 0; i < 26; ++i) {
                double x = rng.range(0, kBgW), y = rng.range(0, kBgH), r = rng.range(3, 7);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                // Three lines through the centre, at 0, 60 and 120 degrees, give a crystal with
                // six arms. They are gathered in one path and stroked together below.
                for (int k = 0; k < 3; ++k) {
                    double a = k * M_PI / 3;
                    cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
                    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
                }
                strokeColor(cr, hex(0xE1F5FE, 0.75), 1.2);
            }
            break;
    }
    // Vignette.
    cairo_rectangle(cr, 0, 0, kBgW, kBgH);
    // The middle stays clear up to 150 pixels from the centre. The corners are about 377 pixels
    // away, so they get (377 - 150) / 270 = 0.84 of the full 0.35, an alpha of roughly 0.29.
    cairo_pattern_t* p = cairo_pattern_create_radial(kBgW / 2.0, kBgH / 2.0, 150, kBgW / 2.0, kBgH / 2.0, 420);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this only
    // gives up the one from the create call. Without it the pattern would leak.
    cairo_pattern_destroy(p);
    return c;
}

// A frame around the board, transparent inside; shown at twice its size like the background.
Canvas frame(int theme) {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    const BoardStyle st = boardStyle(theme);
    const double inset = 9;
    // With the even-odd rule, the area inside both outlines counts as outside. Only the band
    // between the rectangle and the rounded opening is filled, and the middle stays transparent.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, kBgW, kBgH);
    roundedRect(cr, inset, inset, kBgW - 2 * inset, kBgH - 2 * inset, 18);
    fillVertical(cr, 0, kBgH, lighten(st.frame, 0.2), darken(st.frame, 0.2), true);
    // The fill rule is context state, so it is set back for the shapes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gradient fill kept its path. Unless it is dropped here, the next stroke would also run
    // along the outer rectangle.
    cairo_new_path(cr);
    roundedRect(cr, inset, inset, kBgW - 2 * inset, kBgH - 2 * inset, 18);
    strokeColor(cr, darken(st.frame, 0.5), 2.5);
    roundedRect(cr, 2.5, 2.5, kBgW - 5, kBgH - 5, 6);
    strokeColor(cr, lighten(st.frame, 0.45), 1.5);
    // Inner shadow along the opening.
    Canvas shade(kBgW, kBgH);
    // The shadow line is drawn on a canvas of its own so that the blur does not touch the frame.
    // It runs 2 pixels outside the opening, and its soft edge reaches inwards.
    roundedRect(shade.cr(), inset - 2, inset - 2, kBgW - 2 * inset + 4, kBgH - 2 * inset + 4, 20);
    strokeColor(shade.cr(), {0, 0, 0, 0.45}, 6);
    blur(shade, 5);
    cairo_save(cr);
    roundedRect(cr, inset, inset, kBgW - 2 * inset, kBgH - 2 * inset, 18);
    // The clip lets the shadow fall only inside the opening. It must be lifted by the restore
    // before the studs are drawn, since they lie on the band and would be cut away.
    cairo_clip(cr);
    paintAt(cr, shade, 0, 0);
    cairo_restore(cr);
    // Ornaments: studs along the sides and a jewel in each corner.
    for (double y = 40; y < kBgH - 30; y += 48)
        for (double x : {inset / 2, kBgW - inset / 2}) {
            // The studs stand in the middle of the 9-pixel band, at x = 4.5 and 395.5. From y = 40
            // in steps of 48, the last is at 568, which makes 12 on each side.
            cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
            fillRadial(cr, x - 0.8, y - 0.8, 0, 3, lighten(st.accent, 0.6), st.accent);
        }
    const double corners[4][2] = {{12, 12}, {kBgW - 12.0, 12}, {12, kBgH - 12.0}, {kBgW - 12.0, kBgH - 12.0}};
    for (const auto& k : corners) {
        // A disc of radius 10 centred 12 pixels in from both edges spans 2 to 22, so it covers the
        // rounded corner of the opening and still fits the picture.
        cairo_arc(cr, k[0], k[1], 10, 0, 2 * M_PI);
        fillVertical(cr, k[1] - 10, k[1] + 10, lighten(st.frame, 0.35), darken(st.frame, 0.3), true);
        strokeColor(cr, darken(st.frame, 0.55), 1.5);
        drawJewel(cr, theme, k[0], k[1], 13);
    }
    return c;
}

// Two radii shape the hole: 50 for the stone rim and 36 for the pit. The shadow, moved down by 3,
// reaches y = 108 of 110, so a larger rim needs a larger canvas.
Canvas hole(int theme) {
    const int size = 110;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const BoardStyle st = boardStyle(theme);
    const double cx = size / 2.0, cy = size / 2.0;
    cairo_arc(cr, cx, cy + 3, 50, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 50, 0, 2 * M_PI);
    fillVertical(cr, cy - 50, cy + 50, lighten(st.rim, 0.3), darken(st.rim, 0.3), true);
    strokeColor(cr, darken(st.rim, 0.6), 3);
    // Rim blocks.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The joints run between the two radii, 30 degrees apart. The pit and its outline are
        // painted afterwards and cover their inner ends.
        cairo_move_to(cr, cx + std::cos(a) * 36, cy + std::sin(a) * 36);
        cairo_line_to(cr, cx + std::cos(a) * 50, cy + std::sin(a) * 50);
    }
    strokeColor(cr, darken(st.rim, 0.45), 2);
    cairo_arc(cr, cx, cy, 36, 0, 2 * M_PI);
    fillRadial(cr, cx, cy + 6, 2, 36, {0.01, 0, 0.03, 1}, darken(st.pit, 0.3), true);
    strokeColor(cr, darken(st.rim, 0.7), 3);
    // A swirl falling into the dark.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three arms start 120 degrees apart at radius 32, inside the pit's 36. As t goes from 0 to 1,
    // the radius shrinks to 0 while the angle grows by 3.2 radians, about half a turn. Halfway, an
    // arm is 16 pixels from the centre and has turned 1.6 radians.
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            double a = arm * 2 * M_PI / 3 + t * 3.2;
            double r = 32 * (1 - t);
            double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        strokeColor(cr, withAlpha(lighten(st.pit, 0.35), 0.5), 3);
    }
    return c;
}

Canvas battery() {
    const int size = 90;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = 45, cy = 45;
    cairo_arc(cr, cx, cy + 3, 42, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
    // The rivets below use the same turn of pi / 8, so change both together or they no longer
    // match the octagon.
    polygonPath(cr, cx, cy, 42, 8, M_PI / 8);
    fillVertical(cr, 3, 87, hex(0xCFD8DC), hex(0x78909C), true);
    strokeColor(cr, hex(0x37474F), 3);
    cairo_arc(cr, cx, cy, 32, 0, 2 * M_PI);
    fillVertical(cr, 13, 77, hex(0x90A4AE), hex(0x546E7A), true);
    strokeColor(cr, hex(0x37474F), 2);
    cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
    strokeColor(cr, hex(0x4DD0E1, 0.9), 4);
    cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, 0, 20, hex(0xB2EBF2, 0.6), hex(0x006064, 0.2));
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + M_PI / 8;
        // Radius 37 is halfway between the inner disc at 32 and the octagon's 42.
        double x = cx + std::cos(a) * 37, y = cy + std::sin(a) * 37;
        cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
        fillRadial(cr, x - 0.7, y - 0.7, 0, 3, hex(0xFFFFFF), hex(0x607D8B));
    }
    return c;
}

Canvas leaves(bool pair) {
    Canvas c(pair ? 130 : 60, pair ? 100 : 50);
    cairo_t* cr = c.cr();
    if (pair) {
        // Both leaves grow from almost the same point near the bottom. -2.3 radians points up and
        // to the left, which puts this tip at about (21, 36), and -0.75 points the other one up
        // and to the right.
        leafShape(cr, 62, 82, 62, -2.3, hex(0x43A047));
        leafShape(cr, 66, 82, 58, -0.75, hex(0x66BB6A));
        // The stem comes after the leaves, so its upper end lies over the point where they meet.
        cairo_move_to(cr, 64, 82);
        cairo_line_to(cr, 64, 96);
        strokeColor(cr, hex(0x2E7D32), 3);
    } else {
        leafShape(cr, 8, 38, 48, -0.5, hex(0x7CB342));
    }
    return withShadow(c, 2, 3, 3, 0.3);
}

Canvas bigLeaf() {
    Canvas c(170, 150);
    cairo_t* cr = c.cr();
    // A round lily-pad leaf with a notch, lying flat on the ground.
    cairo_move_to(cr, 85, 75);
    // The arc stops 0.25 radians short of the top on either side, which leaves a gap of about 29
    // degrees. As the path began at the centre, closing it turns the gap into a wedge-shaped
    // notch.
    cairo_arc(cr, 85, 75, 66, -M_PI / 2 + 0.25, 3 * M_PI / 2 - 0.25);
    cairo_close_path(cr);
    fillRadial(cr, 75, 65, 6, 70, hex(0x9CCC65), hex(0x388E3C), true);
    strokeColor(cr, hex(0x1B5E20), 2.5);
    for (int i = 0; i < 9; ++i) {
        // Nine veins, 0.66 radians apart, start and end 0.5 radians from the top. The outer two
        // thus stay 0.25 radians clear of the notch.
        double a = -M_PI / 2 + 0.5 + i * (2 * M_PI - 1.0) / 8;
        cairo_move_to(cr, 85, 75);
        cairo_line_to(cr, 85 + std::cos(a) * 58, 75 + std::sin(a) * 58);
    }
    strokeColor(cr, hex(0x2E7D32, 0.6), 1.6);
    cairo_arc(cr, 62, 92, 9, 0, 2 * M_PI);
    fillRadial(cr, 60, 90, 0, 9, hex(0xE1F5FE, 0.9), hex(0x81D4FA, 0.4));
    return withShadow(c, 3, 4, 4, 0.3);
}

Canvas pebbles() {
    Canvas c(80, 56);
    cairo_t* cr = c.cr();
    // Each row holds the centre x and y, then half the width and half the height. Later stones
    // overlap earlier ones.
    const double stones[3][4] = {{30, 32, 20, 14}, {56, 36, 14, 10}, {44, 18, 10, 7}};
    for (const auto& s : stones) {
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1]);
        cairo_scale(cr, s[2], s[3]);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The scale turns the unit circle into an ellipse, and the path keeps that shape after the
        // restore. Restoring before the stroke keeps the outline equally thick all round.
        cairo_restore(cr);
        fillVertical(cr, s[1] - s[3], s[1] + s[3], hex(0xCFD8DC), hex(0x78909C), true);
        strokeColor(cr, hex(0x455A64), 1.5);
    }
    return withShadow(c, 2, 3, 3, 0.35);
}

Canvas grass() {
    Canvas c(110, 80);
    cairo_t* cr = c.cr();
    Rng rng(77);
    for (int i = 0; i < 16; ++i) {
        // Roots run from x = 20 to 87.5, give or take 2, and tips lean by up to 14. Blades
        // therefore stay between x = 4 and 103.5, and the tallest ends at y = 12, inside the
        // picture.
        double x = 20 + i * 4.5 + rng.range(-2, 2), h = rng.range(30, 64), lean = rng.range(-14, 14);
        cairo_move_to(cr, x - 3, 76);
        cairo_curve_to(cr, x - 2, 76 - h * 0.5, x + lean * 0.5, 76 - h * 0.8, x + lean, 76 - h);
        cairo_curve_to(cr, x + lean * 0.4, 76 - h * 0.7, x + 2, 76 - h * 0.4, x + 3, 76);
        cairo_close_path(cr);
        // The gradient spans each blade's own height, so short blades also go from a light tip to
        // a dark root.
        fillVertical(cr, 76 - h, 76, hex(0xAED581), hex(0x33691E));
    }
    return withShadow(c, 2, 2, 3, 0.25);
}

// The full-screen cloud layer of the autumn levels: soft clouds drifting along the edges.
Canvas cloudLayer() {
    Canvas c(800, 1280);
    cairo_t* cr = c.cr();
    Rng rng(5);
    // Each row is a cloud's centre x and y and a scale, which sizes both the spread of its puffs
    // and their radius.
    const double spots[][3] = {{60, 220, 1.0}, {760, 380, 0.9}, {40, 760, 0.8}, {770, 980, 1.0}, {420, 60, 0.7}};
    for (const auto& s : spots) {
        for (int i = 0; i < 7; ++i) {
            double x = s[0] + rng.range(-90, 90) * s[2], y = s[1] + rng.range(-40, 40) * s[2];
            double r = rng.range(40, 75) * s[2];
            // Puffs are filled one at a time so that overlaps grow denser: one has alpha 0.38, two
            // together about 0.62. The blur afterwards melts their edges into one cloud.
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1, 0.38});
            cairo_fill(cr);
        }
    }
    blur(c, 14);
    return c;
}

Canvas menuBackdrop() {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kBgW, kBgH);
    // The sky gradient ends at y = 416, which is also the lowest the rear hill's outline can dip
    // (380 + 28 + 8), so the hills hide what lies below.
    fillVertical(cr, 0, kBgH * 0.65, hex(0x7FD3FF), hex(0xFFE0F0));
    // Sun rays from the top centre.
    for (int i = 0; i < 14; ++i) {
        // The 14 rays fan downwards from 18 to 162 degrees, about 11 degrees apart and 0.1 radians
        // wide. At 700 pixels long they pass the farthest corner, 557 away. All go into one path
        // with a single fill, so the white stays even where they meet.
        double a = M_PI * 0.1 + i * M_PI * 0.8 / 13;
        cairo_move_to(cr, 200, 120);
        cairo_line_to(cr, 200 + std::cos(a - 0.05) * 700, 120 + std::sin(a - 0.05) * 700);
        cairo_line_to(cr, 200 + std::cos(a + 0.05) * 700, 120 + std::sin(a + 0.05) * 700);
        cairo_close_path(cr);
    }
    setColor(cr, {1, 1, 1, 0.16});
    cairo_fill(cr);
    // Rolling hills.
    const unsigned hills[3] = {0x9CCC65, 0x7CB342, 0x558B2F};
    for (int h = 0; h < 3; ++h) {
        // Hills are painted from back to front, each 80 pixels lower than the last and covering
        // its foot. The h terms shift the waves so that the outlines do not run parallel.
        double base = 380 + h * 80;
        cairo_move_to(cr, 0, kBgH);
        for (int x = 0; x <= kBgW; x += 10)
            cairo_line_to(cr, x, base + std::sin(x * 0.012 + h * 1.7) * 28 + std::sin(x * 0.03 + h) * 8);
        cairo_line_to(cr, kBgW, kBgH);
        cairo_close_path(cr);
        fillVertical(cr, base - 30, kBgH, lighten(hex(hills[h]), 0.15), hex(hills[h]));
    }
    Rng rng(9);
    const unsigned balls[5] = {0xE8282E, 0xFFC81A, 0x2A72F0, 0x2DBE3C, 0xA03CDC};
    for (int i = 0; i < 16; ++i) {
        // From y = 430, even a ball of radius 13 stays below 416, the rear hill's lowest dip, so
        // none hangs in the sky.
        double x = rng.range(20, kBgW - 20), y = rng.range(430, kBgH - 20), r = rng.range(7, 13);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        fillRadial(cr, x - r * 0.35, y - r * 0.4, 0, r * 1.2, lighten(hex(balls[i % 5]), 0.6), hex(balls[i % 5]));
    }
    for (int i = 0; i < 40; ++i) {
        const unsigned petals[3] = {0xFFFFFF, 0xFFB3D1, 0xFFF59D};
        flower(cr, rng.range(0, kBgW), rng.range(420, kBgH), rng.range(1.8, 3), hex(petals[i % 3]));
    }
    for (int i = 0; i < 3; ++i) {
        double x = 60 + i * 140, y = 60 + (i % 2) * 70;
        for (int k = 0; k < 4; ++k) {
            // The four puffs share one path and one fill, so the overlaps do not show as brighter
            // patches at alpha 0.85.
            cairo_arc(cr, x + k * 16, y + (k % 2) * -8, 18, 0, 2 * M_PI);
        }
        setColor(cr, {1, 1, 1, 0.85});
        cairo_fill(cr);
    }
    return c;
}

// The level map's backdrop, half a block of ten levels (shown at twice its width: 1000 x 1920).
// The road passes the twenty level slots listed in the README; both ends meet the next block.
const Rgba kMapGrass = hex(0x7CB342);

// The map's grass: a fill from `top` to `bottom` with blades scattered over it.
void drawGrass(cairo_t* cr, int w, int h, Rng& rng, int blades, const Rgba& top, const Rgba& bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
    for (int i = 0; i < blades; ++i) {
        // Roots are spread over the whole area. The draws come from the caller's generator, so
        // another number of blades also moves whatever the caller places next.
        double x = rng.range(0, w), y = rng.range(0, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-1.5, 1.5), y - rng.range(2, 5));
        strokeColor(cr, withAlpha(mix(hex(0xAED581), hex(0x558B2F), rng.uniform()), 0.6), 1);
    }
}

// The picture is wider than the board (shown 1000 wide, the board's 800 in its middle), so that
// the map of a 3:4 screen, which shows 80 units more on each side, has grass and bushes there too.
Canvas levelMapBackdrop() {
    const int w = 500, h = 1920;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rng rng(31);
    // One even colour: the copies stack up the map with no seam.
    drawGrass(cr, w, h, rng, 3000, kMapGrass, kMapGrass);
    // The road the level buttons stand on (tools/layoutgen puts them on it): two full swings per
    // picture, so that it runs on smoothly into the copy stacked above. Drawn half as wide as the
    // map shows it.
    auto roadX = [](double t) { return 250 + 90 * std::sin(4 * M_PI * t); };
    // Ponds and trees away from the road.
    for (int i = 0; i < 34; ++i) {
        // t runs up the picture, 0 at the bottom and 1 at the top, as for the road below. At y =
        // 240, t is 0.875 and the road is at its left limit, x = 160.
        double y = rng.range(20, h - 20), t = 1 - y / h;
        double side = (i % 2) ? 1 : -1;
        double x = roadX(t) + side * rng.range(70, 210);
        // A spot too near the side goes to the other side of the road, at most 120 pixels off. The
        // road stays between x = 160 and 340, so the new spot is inside the picture without
        // another check.
        if (x < 10 || x > w - 10) x = roadX(t) - side * rng.range(70, 120);
        // One item in five is a pond, which makes 7 ponds and 27 trees.
        if (i % 5 == 0) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1.6, 1);
            cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
            cairo_restore(cr);
            fillRadial(cr, x - 6, y - 4, 2, 30, hex(0xB3E5FC), hex(0x29B6F6), true);
            strokeColor(cr, hex(0xE1F5FE), 2);
        } else {
            cairo_arc(cr, x + 3, y + 6, 17, 0, 2 * M_PI);
            setColor(cr, {0, 0, 0, 0.2});
            cairo_fill(cr);
            // The crown's three discs form one path under one gradient, so it reads as a single
            // bush with no inner edges.
            for (int k = 0; k < 3; ++k) cairo_arc(cr, x - 8 + k * 8, y - (k % 2) * 6, 12, 0, 2 * M_PI);
            fillRadial(cr, x - 4, y - 8, 2, 24, hex(0x81C784), hex(0x2E7D32));
        }
    }
    // The road.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same line is stroked three times, from wide to narrow: a brown edge of 40, a surface of
    // 32 that leaves 4 pixels of edge on each side, and the dashed middle line. Another order
    // would hide the narrower strokes.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i <= 400; ++i) {
            double t = i / 400.0;
            double x = roadX(t), y = h - t * h;
            // The line starts 10 pixels below the picture, so the road is cut straight at the
            // bottom edge and joins the copy below.
            if (i == 0) cairo_move_to(cr, x, y + 10);
            cairo_line_to(cr, x, y);
        }
        if (pass == 0)
            strokeColor(cr, hex(0x6D4C2F, 0.55), 40);
        else if (pass == 1)
            strokeColor(cr, hex(0xE8C48A), 32);
        else {
            const double dash[2] = {10, 14};
            cairo_set_dash(cr, dash, 2, 0);
            strokeColor(cr, hex(0xFFF3D6, 0.9), 4);
            // Dashes are context state too, so they are switched off again for later strokes.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    return c;
}

Canvas goArrow() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    // The glow fades to nothing at radius 31, just inside the 64-pixel canvas, so no square edge
    // shows.
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    fillRadial(cr, 32, 32, 0, 31, hex(0xFFFFFF, 0.95), hex(0xFFEB3B, 0));
    starPath(cr, 32, 32, 22, 8, 4, M_PI / 4);
    setColor(cr, hex(0xFFF9C4));
    cairo_fill(cr);
    cairo_arc(cr, 32, 32, 9, 0, 2 * M_PI);
    fillRadial(cr, 30, 30, 0, 9, hex(0xFFFFFF), hex(0xFFC107));
    return c;
}

Canvas fireballPicture() {
    // Head at the top: the game turns the picture to the direction it flies.
    Canvas c(64, 110);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 32, 34, 30, 0, 2 * M_PI);
    fillRadial(cr, 32, 34, 0, 30, hex(0xFFCC80, 0.7), hex(0xFF6D00, 0));
    drawFlame(cr, 32, 58, 96, -M_PI / 2);
    // The bright core shares its centre with the glow and comes after the flame, so it stays on
    // top. Move the two together.
    cairo_arc(cr, 32, 34, 13, 0, 2 * M_PI);
    fillRadial(cr, 29, 30, 0, 14, hex(0xFFFFFF), hex(0xFFB300));
    return c;
}

Canvas hand() {
    // A gloved hand whose finger tip is at the top-left corner (the picture's anchor).
    Canvas c(110, 130);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The 10-pixel offset leaves room for the rounded finger and its outline. After the turn of
    // -45 degrees the hand runs down and to the right: the finger's lower end at (0, 62) lands
    // near (54, 54).
    cairo_translate(cr, 10, 10);
    cairo_rotate(cr, -M_PI / 4);
    // Drawn pointing up with the finger tip at (0, 0).
    auto shape = [&]() {
        cairo_new_path(cr);
        roundedRect(cr, -9, 0, 18, 62, 9);     // index finger
        roundedRect(cr, -22, 44, 56, 58, 18);  // palm and folded fingers
        roundedRect(cr, 22, 56, 24, 18, 9);    // thumb
    };
    // The thick outline comes first and the fill second. The fill hides the lines where finger,
    // palm and thumb overlap and leaves about 3.5 pixels of outline around the whole hand. The
    // shape is built again because cairo_stroke uses up the path.
    shape();
    setColor(cr, hex(0x3E2723));
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    shape();
    fillVertical(cr, 0, 102, hex(0xFFFFFF), hex(0xE3DDEA));
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, -20, 60 + k * 12);
        cairo_line_to(cr, 10, 60 + k * 12);
    }
    strokeColor(cr, hex(0xB0A8BC), 2.5);
    // The cuff starts at 96, above the palm's end at 102, so no gap opens between them.
    roundedRect(cr, -20, 96, 52, 14, 6);
    setColor(cr, hex(0xFF7043));
    cairo_fill(cr);
    cairo_restore(cr);
    return withShadow(c, 3, 4, 3, 0.3);
}

// The lesson frame: its opaque pixels (alpha above one half) form the bright hole of the overlay.
Canvas lessonBox() {
    Canvas c(150, 150);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, 138, 138, 30);
    // The alpha of 0.53 is deliberately just above one half: the inside still looks see-through
    // but counts as part of the hole. Below 0.5 only the border would count.
    setColor(cr, {1, 1, 0.85, 0.53});
    cairo_fill_preserve(cr);
    // The path is kept so that the thin white line runs along the middle of the yellow one.
    strokeColor(cr, hex(0xFFD54F), 7, true);
    strokeColor(cr, hex(0xFFFFFF, 0.9), 2.5);
    return c;
}

Canvas loadingText() {
    Canvas c(360, 80);
    TextStyle st = labelStyle(50, hex(0x6A1B9A));
    st.fillBottom = hex(0xFFE082);
    drawText(c.cr(), "Loading...", 180, 40, st, 350);
    return c;
}

Canvas particleDot() {
    Canvas c(32, 32);
    // The disc touches all four edges of the picture, but its alpha is 0 there, so the dot has no
    // visible cut.
    cairo_arc(c.cr(), 16, 16, 16, 0, 2 * M_PI);
    fillRadial(c.cr(), 16, 16, 0, 16, {1, 1, 1, 1}, {1, 1, 1, 0});
    return c;
}

Canvas particleStar() {
    Canvas c(32, 32);
    cairo_arc(c.cr(), 16, 16, 16, 0, 2 * M_PI);
    fillRadial(c.cr(), 16, 16, 0, 16, {1, 1, 1, 0.6}, {1, 1, 1, 0});
    starPath(c.cr(), 16, 16, 15, 3, 4);
    setColor(c.cr(), {1, 1, 1, 1});
    cairo_fill(c.cr());
    return c;
}

Canvas particleSmoke() {
    Canvas c(64, 64);
    Rng rng(3);
    for (int i = 0; i < 9; ++i) {
        // A puff reaches at most 12 + 18 = 30 pixels from the centre along either axis, which
        // leaves 2 pixels before the edge for the blur.
        double x = 32 + rng.range(-12, 12), y = 32 + rng.range(-12, 12), r = rng.range(10, 18);
        cairo_arc(c.cr(), x, y, r, 0, 2 * M_PI);
        fillRadial(c.cr(), x, y, 0, r, {1, 1, 1, 0.5}, {1, 1, 1, 0});
    }
    blur(c, 4);
    return c;
}

}  // namespace

// Ties each picture's file name to the function that paints it. Pictures that need an argument are
// wrapped in a lambda; the others are passed as plain functions.
void registerBoardArt(ArtRegistry& reg) {
    for (int t = 1; t <= 4; ++t) {
        std::string n = std::to_string(t);
        // t is captured by value because the loop variable is gone once the loop ends; a reference
        // to it would dangle if the painter ran later.
        reg.add("Map/bg" + n + ".jpg", [t] { return background(t); });
        reg.add("Map/layer" + n + ".png", [t] { return frame(t); });
        reg.add("Map/hole" + n + ".png", [t] { return hole(t); });
    }
    reg.add("Map/battery.png", battery);
    reg.add("Map/shuangye.png", [] { return leaves(true); });
    reg.add("Map/xiaoye.png", [] { return leaves(false); });
    reg.add("Map/da.png", bigLeaf);
    reg.add("Map/xiaoshitou.png", pebbles);
    reg.add("Map/cao.png", grass);
    reg.add("Map/yun.png", cloudLayer);
    reg.add("menu.jpg", menuBackdrop);
    reg.add("levelmap.jpg", levelMapBackdrop);
    reg.add("gogogo.png", goArrow);
    reg.add("fireball.png", fireballPicture);
    reg.add("shou.png", hand);
    reg.add("box.png", lessonBox);
    reg.add("loading_text.png", loadingText);
    reg.add("particle_dot.png", particleDot);
    reg.add("particle_star.png", particleStar);
    reg.add("particle_smoke.png", particleSmoke);
}

}  // namespace artgen
