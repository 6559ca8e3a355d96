// Characters: the panda (idle, win, loss and map animations, plus its still pictures) and the
// shooter creature (idle and aiming).
//
// The shooter is seen from above. The game mirrors its armature on both axes (a half turn) inside
// a shooter whose front is up, so the creature is drawn with its mouth at the bottom of the
// picture: it then faces forward in play. The mouth is open (transparent) where the loaded ball
// sits under the creature, 25 pixels below the centre and 3 to the left.
#include <cmath>

#include "ArtRegistry.h"
#include "FrameTable.h"
#include "Icons.h"

namespace artgen {

namespace {

// Chooses the eyes and the mouth together. Blink changes only the eyes and shares the calm mouth.
enum class Mood { Calm, Happy, Sad, Blink };

// Everything that varies between panda pictures. pandaPose fills it for animation frames and
// stillPanda for the stills; the drawing functions only read it. Lengths are in units of the 220 x
// 240 frame, and the defaults give a calm panda standing still.
struct PandaPose {
    double bob = 0;                   // body lift in pixels (negative is up)
    double squash = 1;                // vertical scale of the body
    double armL = 0.35, armR = 0.35;  // 0 hangs down, pi points up
    double stepL = 0, stepR = 0;      // leg lift
    double tilt = 0;                  // head tilt in radians
    Mood mood = Mood::Calm;
    double tear = -1;   // tear position 0..1 down the cheek, negative for none
    bool ball = false;  // holds a ball in front
};

const Rgba kFur = hex(0xFFFFFF), kFurShade = hex(0xE4DEEA), kBlack = hex(0x26222C);

// The angle is measured from straight down and side mirrors it, so equal angles give symmetrical
// arms. For 0.35 on the right the arm ends 15.1 to the side and 41.3 below the shoulder. A
// negative angle swings the arm inwards across the body.
void arm(cairo_t* cr, double sx, double sy, double angle, int side) {
    double dx = side * std::sin(angle), dy = std::cos(angle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + dx * 44, sy + dy * 44);
    strokeColor(cr, kBlack, 27);
    // The paw pad lies 48 out, inside the round cap, which reaches 44 + 13.5 = 57.5 from the
    // shoulder.
    cairo_arc(cr, sx + dx * 48, sy + dy * 48, 3.5, 0, 2 * M_PI);
    setColor(cr, hex(0x3C3644));
    cairo_fill(cr);
}

void pandaShadow(cairo_t* cr, double cx, double ground, const PandaPose& p) {
    cairo_save(cr);
    cairo_translate(cr, cx, ground - 4);
    cairo_scale(cr, 1, 0.25);
    // The shadow shrinks as the panda rises: a bob of -18 takes the radius from 62 to 51.2.
    cairo_arc(cr, 0, 0, 62 + p.bob * 0.6, 0, 2 * M_PI);
    // cairo keeps path points already transformed, so the ellipse survives the restore. Undoing
    // the scale before painting is the pattern used throughout for squashed circles.
    cairo_restore(cr);
    setColor(cr, {0, 0, 0, 0.22});
    cairo_fill(cr);
}

void pandaLegs(cairo_t* cr, double cx, double ground, const PandaPose& p) {
    for (int side = -1; side <= 1; side += 2) {
        // Left and right here mean the sides of the picture. A positive lift moves the foot up, so
        // it is subtracted from y.
        double lift = side < 0 ? p.stepL : p.stepR;
        cairo_save(cr);
        cairo_translate(cr, cx + side * 28, ground - 20 - lift);
        cairo_scale(cr, 1.35, 1);
        cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, kBlack);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 28, ground - 18 - lift, 7, 0, 2 * M_PI);
        setColor(cr, hex(0x4A4352));
        cairo_fill(cr);
    }
}

// The body with its belly, the arms, and the ball held in front.
void pandaBody(cairo_t* cr, double cx, double bodyY, const PandaPose& p) {
    cairo_save(cr);
    cairo_translate(cr, cx, bodyY);
    cairo_scale(cr, 1, p.squash);
    cairo_arc(cr, 0, 0, 52, 0, 2 * M_PI);
    // Restored before painting, so the outline keeps an even 3 pixel width and the gradient is not
    // squashed with the body.
    cairo_restore(cr);
    fillRadial(cr, cx - 14, bodyY - 18, 6, 64, kFur, kFurShade, true);
    strokeColor(cr, hex(0x3A3440), 3);
    cairo_save(cr);
    cairo_translate(cr, cx, bodyY + 10);
    cairo_scale(cr, 0.8, 0.9);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0xF4EFF7));
    cairo_fill(cr);
    // The shoulders follow the squash, so the arms stay attached: 0.95 puts them 28.5 above the
    // body centre instead of 30.
    const double shoulderY = bodyY - 30 * p.squash;
    // The arms come after the belly but before the ball, so a hugged ball partly covers the paws.
    arm(cr, cx - 40, shoulderY, p.armL, -1);
    arm(cr, cx + 40, shoulderY, p.armR, 1);
    if (p.ball) {
        cairo_arc(cr, cx, bodyY + 4, 20, 0, 2 * M_PI);
        fillRadial(cr, cx - 7, bodyY - 4, 1, 22, hex(0xFFB3B3), hex(0xE8282E));
        cairo_arc(cr, cx, bodyY + 4, 8, 0, 2 * M_PI);
        strokeColor(cr, hex(0xFFF8E6), 4);
    }
}

// The ears and the round of the head.
void pandaHead(cairo_t* cr, double cx, double headY) {
    // The ears are painted first, so the head overlaps their lower inner parts and they seem to
    // sit behind it.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * 44, headY - 38, 19, 0, 2 * M_PI);
        setColor(cr, kBlack);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 44, headY - 38, 9, 0, 2 * M_PI);
        setColor(cr, hex(0x4A4352));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, headY);
    cairo_scale(cr, 1.0, 0.88);
    cairo_arc(cr, 0, 0, 60, 0, 2 * M_PI);
    cairo_restore(cr);
    fillRadial(cr, cx - 16, headY - 20, 6, 70, kFur, kFurShade, true);
    strokeColor(cr, hex(0x3A3440), 3);
}

// One eye patch with the eye the mood gives (side -1 left, 1 right).
void pandaEye(cairo_t* cr, double ex, double ey, int side, Mood mood) {
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    // Multiplying by side mirrors the slant of the two patches. The sad mood turns them the other
    // way, which makes the eyes droop.
    cairo_rotate(cr, side * (mood == Mood::Sad ? -0.35 : 0.45));
    cairo_scale(cr, 0.78, 1.05);
    cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, kBlack);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (mood) {
        case Mood::Happy:
            cairo_new_path(cr);
            // With y downwards, the arc from 1.1 pi to 1.9 pi passes over the top, giving a closed
            // eye arched in a smile.
            cairo_arc(cr, ex + side, ey + 3, 7, M_PI * 1.1, M_PI * 1.9);
            strokeColor(cr, kFur, 3.5);
            break;
        case Mood::Blink:
            cairo_move_to(cr, ex - 6, ey);
            cairo_line_to(cr, ex + 6, ey);
            strokeColor(cr, kFur, 3);
            break;
        case Mood::Sad:
            cairo_arc(cr, ex + side, ey + 2, 6, 0, 2 * M_PI);
            setColor(cr, kFur);
            cairo_fill(cr);
            // The pupil sits 2 below the centre of the white, so the sad panda looks down.
            cairo_arc(cr, ex + side * 0.5, ey + 4, 3.2, 0, 2 * M_PI);
            setColor(cr, kBlack);
            cairo_fill(cr);
            // Worried brows.
            cairo_move_to(cr, ex - side * 8, ey - 24);
            // The brow falls 5 pixels from its inner end, near the nose, to its outer end.
            // Mirroring by side keeps the raised ends in the middle on both eyes.
            cairo_line_to(cr, ex + side * 6, ey - 19);
            strokeColor(cr, kBlack, 3);
            break;
        case Mood::Calm:
            cairo_arc(cr, ex + side, ey, 6.5, 0, 2 * M_PI);
            setColor(cr, kFur);
            cairo_fill(cr);
            cairo_arc(cr, ex + side * 1.5, ey + 1, 3.6, 0, 2 * M_PI);
            setColor(cr, kBlack);
            cairo_fill(cr);
            cairo_arc(cr, ex + side * 2.5 - 1, ey - 2, 1.4, 0, 2 * M_PI);
            setColor(cr, kFur);
            cairo_fill(cr);
            break;
    }
}

// The eyes with their blush, the nose, the mouth the mood gives, and a tear.
void pandaFace(cairo_t* cr, double cx, double headY, const PandaPose& p) {
    for (int side = -1; side <= 1; side += 2) {
        pandaEye(cr, cx + side * 23, headY + 2, side, p.mood);
        cairo_arc(cr, cx + side * 38, headY + 22, 8, 0, 2 * M_PI);
        setColor(cr, hex(0xFF8FA3, 0.55));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, headY + 19);
    cairo_scale(cr, 1.35, 1);
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, kBlack);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (p.mood == Mood::Happy) {
        cairo_move_to(cr, cx - 12, headY + 27);
        cairo_curve_to(cr, cx - 8, headY + 44, cx + 8, headY + 44, cx + 12, headY + 27);
        // Closes the curve with a straight upper lip, making an open mouth that can be filled and
        // then outlined.
        cairo_close_path(cr);
        setColor(cr, hex(0xD84A5F));
        cairo_fill_preserve(cr);
        strokeColor(cr, kBlack, 2.5);
    } else if (p.mood == Mood::Sad) {
        cairo_new_path(cr);
        // The same upper part of a circle as the smiling eyes use, but on the mouth it reads as a
        // frown.
        cairo_arc(cr, cx, headY + 40, 9, M_PI * 1.15, M_PI * 1.85);
        strokeColor(cr, kBlack, 3);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx - 6, headY + 25, 6, M_PI * 0.1, M_PI * 0.9);
        // Starts a separate piece; otherwise cairo would join the end of the first arc to the
        // start of the second with a visible line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 6, headY + 25, 6, M_PI * 0.1, M_PI * 0.9);
        strokeColor(cr, kBlack, 2.5);
    }
    if (p.tear >= 0) {
        // Slides the tear from 14 to 44 below the head centre; 0.5 puts it at 29. The pose's
        // default of -1 skips it.
        double ty = headY + 14 + p.tear * 30;
        cairo_move_to(cr, cx - 30, ty - 7);
        // Two mirrored curves about cx - 30 meet in a point at ty - 7 and a round bottom at ty +
        // 6.
        cairo_curve_to(cr, cx - 25, ty, cx - 24, ty + 6, cx - 30, ty + 6);
        cairo_curve_to(cr, cx - 36, ty + 6, cx - 35, ty, cx - 30, ty - 7);
        setColor(cr, hex(0x4FC3F7, 0.9));
        cairo_fill(cr);
    }
}

// Paints from back to front: shadow, legs, body with arms, then head and face. The parts overlap,
// so changing this order changes what hides what.
void drawPanda(cairo_t* cr, double cx, double ground, const PandaPose& p) {
    cairo_save(cr);
    pandaShadow(cr, cx, ground, p);
    // The shift comes after the shadow, so a hop lifts the panda while its shadow stays on the
    // ground.
    cairo_translate(cr, 0, p.bob);
    pandaLegs(cr, cx, ground, p);
    // The body has radius 52, so at 72 above the ground its unsquashed lower edge falls at ground
    // - 20, level with the middle of resting feet.
    const double bodyY = ground - 72;
    pandaBody(cr, cx, bodyY, p);
    // The head turns about its chin.
    const double headY = bodyY - 78;
    cairo_save(cr);
    // Moves the pivot to the origin, turns, and moves back. The pivot lies 40 below the head
    // centre, so a tilt swings the ears widely while the chin hardly moves.
    cairo_translate(cr, cx, headY + 40);
    cairo_rotate(cr, p.tilt);
    cairo_translate(cr, -cx, -(headY + 40));
    pandaHead(cr, cx, headY);
    pandaFace(cr, cx, headY, p);
    cairo_restore(cr);
    cairo_restore(cr);
}

// The space the pose offsets must fit into. The untilted ears reach up to y = 27, and the highest
// win hop of 18 brings them to 9; a higher one than 27 would be cut off.
constexpr int kPandaW = 220, kPandaH = 240;

// k counts from 1, and frames must not be 0. An animation name other than idle, win or loss gets
// the map walk.
PandaPose pandaPose(const std::string& anim, int k, int frames) {
    PandaPose p;
    // The last frame stops one step short of a full turn, so the loop runs on into frame 1 without
    // a repeated picture. With 8 frames, k = 3 is at pi/2.
    const double phase = 2 * M_PI * (k - 1) / frames;
    if (anim == "idle") {
        p.squash = 1 + 0.025 * std::sin(phase);
        // Opposite in sign to the squash, so the body rises as it stretches, like a breath.
        p.bob = -1.5 * std::sin(phase);
        p.armL = p.armR = 0.35 + 0.05 * std::sin(phase);
        // The eyes close for a single frame of the loop; an animation shorter than five frames
        // would not blink.
        p.mood = (k == 5) ? Mood::Blink : Mood::Calm;
    } else if (anim == "win") {
        // The absolute value turns one sine wave into two hops per loop.
        p.bob = -18 * std::abs(std::sin(phase));
        // Runs in step with the hops: 0.95 on the ground, where the body is pressed flat, and 1.05
        // at the top, where it stretches.
        p.squash = 1 - 0.05 * std::cos(2 * phase);
        // Raised and spread, so the paws show beside the head.
        p.armL = 2.15 + 0.25 * std::sin(phase * 2);
        // The opposite sign from the left arm: when one is at 2.4 the other is at 1.9, so they
        // wave alternately.
        p.armR = 2.15 - 0.25 * std::sin(phase * 2);
        p.mood = Mood::Happy;
    } else if (anim == "loss") {
        p.tilt = 0.12 * std::sin(phase);
        p.armL = p.armR = 0.12;
        p.squash = 0.97;
        p.bob = 3;
        p.mood = Mood::Sad;
        // One and a half slides per loop. With 12 frames, k = 7 is at 0.75, and k = 9 reaches 1.0,
        // which wraps to 0 and starts a new tear.
        p.tear = std::fmod((k - 1) / static_cast<double>(frames) * 1.5, 1.0);
    } else {  // map: walking on the spot and waving
        p.bob = -3 * std::abs(std::sin(phase));
        // Each foot takes one half of the wave and rests during the other, so the two are never
        // lifted together.
        p.stepL = 6 * std::max(0.0, std::sin(phase));
        p.stepR = 6 * std::max(0.0, -std::sin(phase));
        p.armL = 0.4 - 0.15 * std::sin(phase);
        // Waves between 2.0 and 2.7, always raised, while the left arm swings low between 0.25 and
        // 0.55.
        p.armR = 2.35 + 0.35 * std::sin(phase);
        p.tilt = 0.05 * std::sin(phase);
        p.mood = Mood::Happy;
    }
    return p;
}

Canvas pandaFrame(const std::string& anim, int k, int frames) {
    Canvas c(kPandaW, kPandaH);
    // The ground line is 6 pixels above the lower edge, at y = 234, which leaves room for the
    // shadow.
    drawPanda(c.cr(), kPandaW / 2.0, kPandaH - 6, pandaPose(anim, k, frames));
    return c;
}

// ---- shooter ----

constexpr int kShooterSize = 160;

// breathe scales the body and its shell pattern but not the feet, eyes or mouth. blink runs from 0
// open to 1 closed, and aim from 0 to 1 narrows the eyes and lights the glow. Later parts paint
// over earlier ones, and the mouth is cut out near the end.
void drawShooter(cairo_t* cr, double breathe, double blink, double aim) {
    const double cx = kShooterSize / 2.0, cy = kShooterSize / 2.0;
    const double bx = cx, by = cy - 8;                    // body centre: the back is towards the top of the picture
    const double mx = cx - 3, my = cy + 25, mouthR = 29;  // where the loaded ball shows
    const Rgba skin = hex(0x26C6A0), skinDark = hex(0x00796B), belly = hex(0xB9F6CA);
    // Feet.
    const double feet[4][2] = {{-46, -34}, {46, -34}, {-50, 26}, {50, 26}};
    for (const auto& f : feet) {
        cairo_save(cr);
        cairo_translate(cr, bx + f[0], by + f[1]);
        cairo_scale(cr, 1.2, 0.9);
        cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, skinDark);
        cairo_fill(cr);
        // Three toes on the outer edge of each foot.
        const double len = std::sqrt(f[0] * f[0] + f[1] * f[1]);
        // The unit vector from the body centre to the foot; (-oy, ox) is at right angles to it.
        // For the foot at (46, -34) it is about (0.80, -0.59).
        const double ox = f[0] / len, oy = f[1] / len;
        for (int t = -1; t <= 1; ++t) {
            // The middle toe points straight outwards and t spreads the others sideways. The
            // larger x factors follow the foot, which is wider than it is tall.
            cairo_arc(cr, bx + f[0] + ox * 12 - oy * t * 7, by + f[1] + oy * 9 + ox * t * 6, 3.2, 0, 2 * M_PI);
            setColor(cr, hex(0x80CBC4));
            cairo_fill(cr);
        }
    }
    // Body.
    const double r = 56 * breathe;
    cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
    fillRadial(cr, bx - 14, by - 22, 8, r + 8, lighten(skin, 0.35), skinDark, true);
    strokeColor(cr, hex(0x004D40), 3.5);
    // Shell pattern on the back.
    for (int i = 0; i < 5; ++i) {
        // Spreads five plates from -1.1 to 1.1 radians around straight up, the creature's back.
        // Their distance depends on r, so they move with the breathing.
        double a = -M_PI / 2 + (i - 2) * 0.55;
        double x = bx + std::cos(a) * r * 0.6, y = by + std::sin(a) * r * 0.6;
        polygonPath(cr, x, y, 10, 6, 0);
        setColor(cr, withAlpha(hex(0x1DE9B6), 0.55));
        cairo_fill_preserve(cr);
        strokeColor(cr, withAlpha(hex(0x004D40), 0.5), 1.5);
    }
    // Face plate around the mouth.
    cairo_arc(cr, mx, my - 2, mouthR + 16, 0, 2 * M_PI);
    fillRadial(cr, mx, my - 8, 4, mouthR + 18, lighten(belly, 0.3), belly);
    // Eyes on the sides of the head.
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * 40, ey = cy + 4;
        cairo_arc(cr, ex, ey, 15, 0, 2 * M_PI);
        fillRadial(cr, ex - 4, ey - 4, 1, 16, hex(0xFFFFFF), hex(0xDDE6E4), true);
        strokeColor(cr, hex(0x004D40), 2.5);
        // The pupil never closes below 0.12 of its height, before aiming narrows it by up to 35
        // percent. A half blink without aim gives 0.5, which still shows the highlight; the eyelid
        // line needs a blink above 0.5.
        double open = std::max(0.12, 1 - blink) * (1 - 0.35 * aim);
        cairo_save(cr);
        cairo_translate(cr, ex, ey + 3);
        cairo_scale(cr, 1, open);
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x1A1A2E));
        cairo_fill(cr);
        if (open > 0.4) {
            cairo_arc(cr, ex - 2.5, ey, 2.6, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        }
        if (blink > 0.5) {
            cairo_move_to(cr, ex - 12, ey + 2);
            cairo_line_to(cr, ex + 12, ey + 2);
            strokeColor(cr, hex(0x004D40), 2.5);
        }
    }
    // Lips, with a warm glow while aiming.
    if (aim > 0) {
        cairo_arc(cr, mx, my, mouthR + 14, 0, 2 * M_PI);
        // Fades from the mouth's edge to nothing 14 pixels further out. The lips cover its inner
        // part, so it shows as a ring from radius 34 to 43.
        fillRadial(cr, mx, my, mouthR, mouthR + 14, hex(0xFFAB40, 0.8 * aim), hex(0xFF6D00, 0));
    }
    cairo_arc(cr, mx, my, mouthR + 5, 0, 2 * M_PI);
    fillVertical(cr, my - mouthR, my + mouthR, hex(0xFF8A80), hex(0xD84315));
    cairo_arc(cr, mx, my, mouthR + 5, 0, 2 * M_PI);
    strokeColor(cr, hex(0x6D1B0B), 2.5);
    // A dark disc over the lips. After the cut below removes radius 27, it remains as a thin ring
    // up to 30, the inner edge of the mouth.
    cairo_arc(cr, mx, my, mouthR + 1, 0, 2 * M_PI);
    setColor(cr, hex(0x3E0E0E));
    cairo_fill(cr);
    // The opening itself is transparent: the ball under the creature shows through it.
    cairo_save(cr);
    // CLEAR erases to full transparency whatever the source colour is. It must follow everything
    // painted across the mouth (body, face plate, glow, lips), or those would fill the hole again.
    // The restore brings normal painting back for the nostrils.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, mx, my, mouthR - 2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // Nostrils just behind the mouth (towards the body).
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, mx + side * 7, my - mouthR - 9, 2.2, 0, 2 * M_PI);
        setColor(cr, hex(0x004D40));
        cairo_fill(cr);
    }
}

Canvas shooterFrame(const std::string& anim, int k, int frames) {
    Canvas c(kShooterSize, kShooterSize);
    const double phase = 2 * M_PI * (k - 1) / frames;
    if (anim == "idle") {
        // The lids take three frames: half shut at 5, shut at 6, half open again at 7.
        double blink = (k == 6) ? 1.0 : (k == 5 || k == 7) ? 0.5 : 0.0;
        drawShooter(c.cr(), 1 + 0.02 * std::sin(phase), blink, 0);
    } else {
        // Used for names other than idle. aim swings between 0.1 and 1.0, so the glow pulses but
        // does not go out entirely.
        drawShooter(c.cr(), 1.02 + 0.015 * std::sin(phase), 0, 0.55 + 0.45 * std::sin(phase));
    }
    return c;
}

// Draws the 220 x 240 panda into a picture of any size, scaled evenly and centred rather than
// stretched.
Canvas stillPanda(bool ball, int w, int h) {
    Canvas c(w, h);
    PandaPose p;
    p.mood = Mood::Happy;
    p.ball = ball;
    // Hugging the ball, or waving.
    p.armL = ball ? -0.55 : 0.4;
    p.armR = ball ? -0.55 : 2.5;
    cairo_save(c.cr());
    // The tighter side decides. 260 x 260 gives min(1.18, 1.083) = 1.083, so the panda fills the
    // height and is moved 10.8 pixels to the right.
    double s = std::min(w / 220.0, h / 240.0);
    cairo_translate(c.cr(), (w - 220 * s) / 2, (h - 240 * s) / 2);
    cairo_scale(c.cr(), s, s);
    // The same centre and ground line as in pandaFrame, here in unscaled units.
    drawPanda(c.cr(), 110, 234, p);
    cairo_restore(c.cr());
    return c;
}

}  // namespace

// Registers one drawing function per animation frame of the armature table, then the two stills.
// The frame names come from armatureFrameName, so names and counts follow the table.
void registerCharacterArt(ArtRegistry& reg) {
    for (const auto& armature : armatureTable()) {
        for (const auto& anim : armature.animations) {
            for (int k = 1; k <= anim.frameCount; ++k) {
                const std::string name = armatureFrameName(armature, anim, k);
                const std::string a = anim.name;
                const int n = anim.frameCount;
                // Every armature other than shooter2 is drawn as a panda, so a new kind of
                // character needs its own branch here. The lambdas capture copies and do not
                // depend on the loop variables.
                if (armature.name == "shooter2")
                    reg.add(name, [a, k, n] { return shooterFrame(a, k, n); });
                else
                    reg.add(name, [a, k, n] { return pandaFrame(a, k, n); });
            }
        }
    }
    reg.add("lv_panda.png", [] { return stillPanda(true, 260, 260); });
    reg.add("menu_panda.png", [] { return stillPanda(false, 260, 240); });
}

}  // namespace artgen
