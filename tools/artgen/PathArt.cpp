// Path pictures: the track the balls follow, drawn from the tile map's "pathway" objects. The
// picture is shown centred at twice its size, so 400 x 640 pixels cover the 800 x 1280 board and a
// design point (x, y) (origin bottom left, y up) lands on pixel (x / 2, (1280 - y) / 2).
#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArtRegistry.h"
#include "BoardStyle.h"
#include "FrameTable.h"

namespace artgen {

namespace {

constexpr int kW = 400, kH = 640;
constexpr double kDesignHeight = 1280;
constexpr double kGroove = 62 / 2.0;  // the channel, in pixels (62 design units; a ball is 57)
constexpr double kRim = 78 / 2.0;     // the raised border around it

struct Pt {
    double x, y;
};

// Reads the path of a tile map in picture pixels; false (with a reason) when it cannot.
bool readPath(const std::string& file, std::vector<Pt>& out, std::string& why) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        why = doc.ErrorID() == tinyxml2::XML_ERROR_FILE_NOT_FOUND ? "missing" : "not valid XML";
        return false;
    }
    const tinyxml2::XMLElement* map = doc.FirstChildElement("map");
    if (!map) {
        why = "no <map> element";
        return false;
    }
    const double heightPx = map->DoubleAttribute("height") * map->DoubleAttribute("tileheight");
    const tinyxml2::XMLElement* group = nullptr;
    for (auto* g = map->FirstChildElement("objectgroup"); g; g = g->NextSiblingElement("objectgroup"))
        if (g->Attribute("name") && std::string(g->Attribute("name")) == "pathway") group = g;
    if (!group) {
        why = "no object group \"pathway\"";
        return false;
    }
    std::vector<const tinyxml2::XMLElement*> objects;
    for (auto* o = group->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) objects.push_back(o);
    // Objects are addressed by their names "1", "2", ... whatever their order in the file.
    for (size_t k = 1; k <= objects.size(); ++k) {
        const tinyxml2::XMLElement* found = nullptr;
        for (auto* o : objects)
            if (o->Attribute("name") && std::string(o->Attribute("name")) == std::to_string(k)) found = o;
        if (!found) {
            why = "no path object named \"" + std::to_string(k) + "\"";
            return false;
        }
        double designX = found->DoubleAttribute("x");
        double designY = heightPx - found->DoubleAttribute("y");
        out.push_back({designX / 2, (kDesignHeight - designY) / 2});
    }
    if (out.size() < 2) {
        why = "fewer than two path points";
        return false;
    }
    return true;
}

void polyline(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
}

void drawTrack(cairo_t* cr, const std::vector<Pt>& pts, const BoardStyle& st) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polyline(cr, pts);
    strokeColor(cr, darken(st.trackRim, 0.45), kRim + 2);
    polyline(cr, pts);
    strokeColor(cr, st.trackRim, kRim);
    polyline(cr, pts);
    strokeColor(cr, lighten(st.trackRim, 0.35), kRim - 5);
    polyline(cr, pts);
    strokeColor(cr, st.trackRim, kRim - 7);
    // The channel: darker at its walls, lighter along its floor, like a rounded groove.
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
        double t = static_cast<double>(i) / (steps - 1);
        polyline(cr, pts);
        strokeColor(cr, mix(darken(st.groove, 0.5), lighten(st.groove, 0.18), t), kGroove * (1 - 0.72 * t));
    }
}

void studs(cairo_t* cr, const std::vector<Pt>& pts, const BoardStyle& st) {
    // Little rivets along both edges of the border every 22 pixels of track.
    double carry = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        double len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-6) continue;
        double nx = -dy / len, ny = dx / len;
        double d = carry;
        for (; d < len; d += 22) {
            double x = pts[i].x + dx * d / len, y = pts[i].y + dy * d / len;
            for (int side = -1; side <= 1; side += 2) {
                double sx = x + nx * side * (kRim / 2 - 2.2), sy = y + ny * side * (kRim / 2 - 2.2);
                cairo_arc(cr, sx, sy, 1.3, 0, 2 * M_PI);
                setColor(cr, withAlpha(darken(st.trackRim, 0.35), 0.7));
                cairo_fill(cr);
            }
        }
        carry = d - len;
    }
}

// A tunnel mouth at p, the track running along `dir` out of (or into) it.
void mouth(cairo_t* cr, Pt p, Pt dir, const BoardStyle& st) {
    double angle = std::atan2(dir.y, dir.x);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, angle);
    // Stone arch around the opening.
    cairo_save(cr);
    cairo_scale(cr, 0.7, 1);
    cairo_arc(cr, 0, 0, kRim / 2 + 6, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, -kRim / 2 - 6, kRim / 2 + 6, lighten(st.rim, 0.25), darken(st.rim, 0.35), true);
    strokeColor(cr, darken(st.rim, 0.6), 1.6);
    cairo_save(cr);
    cairo_scale(cr, 0.5, 1);
    cairo_arc(cr, 0, 0, kGroove / 2 + 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillRadial(cr, 0, 0, 1, kGroove / 2 + 2, {0.02, 0.01, 0.04, 1}, darken(st.pit, 0.2));
    cairo_restore(cr);
}

Pt direction(Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    return l < 1e-9 ? Pt{1, 0} : Pt{dx / l, dy / l};
}

Canvas pathPicture(int mapNumber) {
    Canvas c(kW, kH);
    const std::string file = config().mapsDir + "/map" + std::to_string(mapNumber) + ".tmx";
    std::vector<Pt> pts;
    std::string why;
    if (!readPath(file, pts, why)) {
        logLine("%s: %s; Map/way%d.png is left blank", file.c_str(), why.c_str(), mapNumber);
        return c;
    }
    const BoardStyle st = boardStyle(themeOfMap(mapNumber));
    // Split at the tunnel: the segment from point k to point k + 1 is not drawn.
    std::vector<std::vector<Pt>> parts;
    const int brk = breakSegmentOfMap(mapNumber);
    if (brk >= 0 && brk + 1 < static_cast<int>(pts.size())) {
        parts.emplace_back(pts.begin(), pts.begin() + brk + 1);
        parts.emplace_back(pts.begin() + brk + 1, pts.end());
    } else {
        if (brk >= 0) logLine("%s: break segment %d is past the path's end; drawn whole", file.c_str(), brk);
        parts.push_back(pts);
    }
    // Soft shadow under the whole track.
    Canvas shadow(kW, kH);
    for (const auto& part : parts) {
        if (part.size() < 2) continue;
        cairo_set_line_cap(shadow.cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(shadow.cr(), CAIRO_LINE_JOIN_ROUND);
        polyline(shadow.cr(), part);
        strokeColor(shadow.cr(), {0, 0, 0, 0.45}, kRim + 4);
    }
    blur(shadow, 6);
    paintAt(c.cr(), shadow, 1.5, 3);
    for (const auto& part : parts) {
        if (part.size() < 2) continue;
        drawTrack(c.cr(), part, st);
        studs(c.cr(), part, st);
    }
    // Where the balls come from, and both ends of a tunnel.
    mouth(c.cr(), pts[0], direction(pts[0], pts[1]), st);
    if (parts.size() == 2 && parts[0].size() >= 2 && parts[1].size() >= 2) {
        const auto& a = parts[0];
        const auto& b = parts[1];
        mouth(c.cr(), a.back(), direction(a[a.size() - 2], a.back()), st);
        mouth(c.cr(), b.front(), direction(b[0], b[1]), st);
    }
    return c;
}

}  // namespace

void registerPathArt(ArtRegistry& reg) {
    for (int i = 0; i < kLevelCount; ++i) {
        const int n = mapOfLevel(i);
        reg.add("Map/way" + std::to_string(n) + ".png", [n] { return pathPicture(n); });
    }
}

}  // namespace artgen
