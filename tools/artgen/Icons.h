// tools/artgen/Icons.h -- for the painters: icons drawn at any size into any picture, so that one
// look (a coin, a jewel, a power-up) is the same on the board, the display, the shop and the prizes.
#pragma once

#include <string>

#include "Canvas.h"

namespace artgen {

void drawCoin(cairo_t* cr, double cx, double cy, double r);
void drawCoinPile(cairo_t* cr, double cx, double bottom, double size, int coins);
void drawJewel(cairo_t* cr, int kind, double cx, double cy, double size);  // kinds 1..5
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled);
void drawHeart(cairo_t* cr, double cx, double cy, double size);
void drawClock(cairo_t* cr, double cx, double cy, double r);
void drawTarget(cairo_t* cr, double cx, double cy, double r);  // a bullseye: the score goal
void drawCheck(cairo_t* cr, double cx, double cy, double r, bool met);
// Power-up icons: 1 colour change, 2 lightning, 3 fireball, each about `size` across.
void drawPowerIcon(cairo_t* cr, int kind, double cx, double cy, double size);
void drawFlame(cairo_t* cr, double cx, double cy, double size, double angleRad);  // head at angle
// A rounded glossy button face with a label; colours: body top and bottom.
void drawButton(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom,
                const std::string& label, double textSize);
// A round glossy button face.
void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom);
// The red close button with a white cross, filling a picture `size` across.
void drawCloseButton(cairo_t* cr, double size);
void drawPandaHead(cairo_t* cr, double cx, double cy, double size, bool happy);
// Prize picture 1..13 (a wheel segment or a calendar day): icons or coins with the amount below.
void drawPrize(cairo_t* cr, int picture, double cx, double cy, double size);
// A ribbon banner with a title on it, filling the rectangle.
void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgba& color, const std::string& text);
// A rounded pill (a counter's background), optionally with a coin at its left end.
void drawPill(cairo_t* cr, double x, double y, double w, double h, const Rgba& color, bool coin);

// Common palette.
namespace palette {
inline Rgba green() { return hex(0x4CD137); }
inline Rgba greenDark() { return hex(0x1E8C1E); }
inline Rgba orange() { return hex(0xFFA726); }
inline Rgba orangeDark() { return hex(0xE2561B); }
inline Rgba blue() { return hex(0x42A5F5); }
inline Rgba blueDark() { return hex(0x1A56C4); }
inline Rgba red() { return hex(0xFF5A5F); }
inline Rgba redDark() { return hex(0xC41E3A); }
inline Rgba purple() { return hex(0xB678F0); }
inline Rgba purpleDark() { return hex(0x6A2FB8); }
inline Rgba gold() { return hex(0xFFD54F); }
inline Rgba goldDark() { return hex(0xE09A0E); }
inline Rgba cream() { return hex(0xFFF6E0); }
inline Rgba brown() { return hex(0x7A4A22); }
inline Rgba ink() { return hex(0x3B2414); }
}  // namespace palette

// Text style of button labels: white with a dark outline of the button's own colour.
TextStyle labelStyle(double size, const Rgba& outline);

}  // namespace artgen
