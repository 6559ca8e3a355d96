// levelcheck -- checks the level data (target.xml and Map/*.tmx) against the rules the game
// relies on, and reports every rule each level breaks.
//
// Usage: levelcheck RESOURCES_DIR [--level NUMBER]...
//   Without --level all sixty levels are checked. Exit code 0 when nothing fails, 1 otherwise,
//   2 on a usage error. Each problem is one line: "level N (FILE): RULE: detail".

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/LevelTables.h"

namespace {

// ---- the rules' numbers ----------------------------------------------------------------------
constexpr int kBallSpacing = 114;         // dense points between touching balls at scale 1
constexpr double kRollInShare = 0.75;     // the smog mark: the head must stay behind it
constexpr int kColourSequenceLimit = 76;  // balls of a bunch on indexes 0-19
constexpr int kColourSequenceLevels = 20;
constexpr double kMaxRawSpacing = 96.0;     // design units between raw points (not a tunnel)
constexpr double kMinTunnel = 100.0;        // a break segment must be a real jump
constexpr int kBreakHoleOffset = 30;        // hole pictures sit 30 dense points either side
constexpr double kShooterClearance = 70.0;  // path centre to a shooter base
constexpr double kAreaMinX = 40, kAreaMaxX = 760, kAreaMinY = 180, kAreaMaxY = 1080, kAreaSlack = 1.0;
constexpr int kMaxShooters = 3;

// The position in this list is the field's slot in readLevel and also the order the elements must
// come in. readLevel tests slot 2 for <jewel>, so a change here has to be carried over to its
// slots array and to that test.
const char* const kChildren[] = {"score", "time", "jewel", "bunchNum", "rollinNum", "totalNum"};
constexpr int kChildCount = 6;

struct Point {
    double x = 0, y = 0;
};

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Prints a problem as soon as it is found and counts it; main takes the exit code from the count,
// so a problem has to go through fail to matter.
class Report {
public:
    void fail(const std::string& where, const std::string& rule, const std::string& detail) {
        std::printf("%s: %s: %s\n", where.c_str(), rule.c_str(), detail.c_str());
        ++problems_;
    }
    int problems() const { return problems_; }

private:
    int problems_ = 0;
};

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

// Accepts one whole number with blanks around it and nothing else: " 12 " gives 12, while "12a",
// "3.5", blank text and null give false. On failure out keeps its old value, which leaves a bad
// jewel kind at -1.
bool readInt(const char* text, int& out) {
    if (!text) return false;
    while (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r') ++text;
    if (!*text) return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
    if (*end) return false;
    out = static_cast<int>(value);
    return true;
}

// ---- target.xml -------------------------------------------------------------------------------

struct LevelGoals {
    // A kind of -1 marks a score level; it stays so unless <jewel> carries a numeric attribute.
    int score = 0, time = 0, jewels = 0, kind = -1, bunchNum = 0, rollinNum = 0, totalNum = 0;
    bool complete = false;  // every child present and numeric
};

// Fills the goals from one level element and carries on after a problem, so one run can show
// several. Only problems that leave a value in doubt clear complete; a wrong order alone does not,
// since the values are still known.
LevelGoals readLevel(const tinyxml2::XMLElement* level, const std::string& where, Report& report) {
    LevelGoals goals;
    int* slots[kChildCount] = {&goals.score,    &goals.time,      &goals.jewels,
                               &goals.bunchNum, &goals.rollinNum, &goals.totalNum};
    bool ok = true;
    int expected = 0;
    std::set<std::string> seen;
    for (const auto* child = level->FirstChildElement(); child; child = child->NextSiblingElement()) {
        int slot = -1;
        for (int k = 0; k < kChildCount; ++k)
            if (!std::strcmp(child->Name(), kChildren[k])) slot = k;
        if (slot < 0) continue;  // other children are ignored by the game
        // A repeat is reported and skipped, so the first element's value stays.
        if (!seen.insert(child->Name()).second) {
            report.fail(where, "child twice", format("<%s> appears more than once", child->Name()));
            ok = false;
            continue;
        }
        // expected is one past the furthest slot met so far. After <jewel>, slot 2, it is 3, so a
        // <time>, slot 1, is reported as coming after <jewel>. It is at least 1 whenever this
        // branch runs, which keeps the index below valid.
        if (slot < expected)
            report.fail(where, "child out of order",
                        format("<%s> comes after <%s>", child->Name(), kChildren[expected - 1]));
        else
            expected = slot + 1;
        if (!readInt(child->GetText(), *slots[slot])) {
            report.fail(where, "non-numeric field",
                        format("<%s> holds \"%s\"", child->Name(), child->GetText() ? child->GetText() : ""));
            ok = false;
        }
        // The kind is taken from the first attribute, whatever its name.
        if (slot == 2) {
            const tinyxml2::XMLAttribute* kind = child->FirstAttribute();
            if (!kind) {
                report.fail(where, "missing attribute", "<jewel> has no jewel kind attribute");
                ok = false;
            } else if (!readInt(kind->Value(), goals.kind)) {
                report.fail(where, "non-numeric field", format("jewel kind \"%s\"", kind->Value()));
                ok = false;
            }
        }
    }
    for (int k = 0; k < kChildCount; ++k)
        if (!seen.count(kChildren[k])) {
            report.fail(where, "missing child", format("no <%s>", kChildren[k]));
            ok = false;
        }
    goals.complete = ok;
    return goals;
}

// Called only for complete goals, so a 0 here was really written in the file and is not a default.
// Kind -1 asks for a score, kinds 1 to 5 for jewels.
void checkGoals(int index, const LevelGoals& g, const std::string& where, Report& report) {
    if (g.kind != -1 && (g.kind < 1 || g.kind > 5)) report.fail(where, "bad jewel kind", format("kind %d", g.kind));
    if (g.kind == -1 && g.score <= 0) report.fail(where, "no goal", "a score level with a score target of 0");
    if (g.kind != -1 && g.jewels <= 0) report.fail(where, "no goal", "a jewel level with a jewel target of 0");
    if (g.bunchNum < 0 || g.rollinNum < 0 || g.totalNum < 1)
        report.fail(where, "bad ball counts",
                    format("bunchNum %d, rollinNum %d, totalNum %d", g.bunchNum, g.rollinNum, g.totalNum));
    // index counts from 0, so this covers levels 1 to 20. A sum of 76 still passes and 77 is
    // reported.
    if (index < kColourSequenceLevels && g.rollinNum + g.totalNum > kColourSequenceLimit)
        report.fail(
            where, "colour sequence overflow",
            format("%d balls a bunch, at most %d on this level", g.rollinNum + g.totalNum, kColourSequenceLimit));
}

// ---- tile maps --------------------------------------------------------------------------------

struct LevelMap {
    std::vector<Point> path;
    std::vector<Point> shooters;
    // True only when both groups were read whole; otherwise the lists may hold just part of the
    // points, and main does not pass the map to checkPath.
    bool ok = false;
};

// Collects a group's objects by name and hands them out in the order of their numbers, so their
// order in the file does not matter. On failure out may already hold the first points.
bool readGroup(const tinyxml2::XMLElement* map, const char* groupName, const char* nameFormat, double heightPx,
               std::vector<Point>& out, const std::string& where, Report& report) {
    const tinyxml2::XMLElement* group = nullptr;
    for (const auto* g = map->FirstChildElement("objectgroup"); g; g = g->NextSiblingElement("objectgroup"))
        if (g->Attribute("name") && !std::strcmp(g->Attribute("name"), groupName)) group = g;
    if (!group) {
        report.fail(where, "map without group", format("no object group \"%s\"", groupName));
        return false;
    }
    std::map<std::string, Point> byName;
    int count = 0;
    for (const auto* o = group->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        ++count;
        Point p;
        const char* name = o->Attribute("name") ? o->Attribute("name") : "";
        if (o->QueryDoubleAttribute("x", &p.x) != tinyxml2::XML_SUCCESS ||
            o->QueryDoubleAttribute("y", &p.y) != tinyxml2::XML_SUCCESS) {
            report.fail(where, "non-numeric field", format("object \"%s\" lacks a numeric x or y", name));
            return false;
        }
        // The file counts y from the top, the checks count it from the bottom: in a map 1280 high,
        // 200 becomes 1080.
        p.y = heightPx - p.y;
        // emplace keeps the first of two objects with the same name, yet count includes both, so
        // the numbering check below catches it: 1, 2, 2 gives a count of 3 and no object named 3.
        byName.emplace(name, p);
    }
    if (count == 0) {
        report.fail(where, "map without group", format("object group \"%s\" is empty", groupName));
        return false;
    }
    for (int k = 1; k <= count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, nameFormat, k);
        auto it = byName.find(name);
        if (it == byName.end()) {
            report.fail(where, "object names with gaps",
                        format("group \"%s\" has %d objects but none named \"%s\"", groupName, count, name));
            return false;
        }
        out.push_back(it->second);
    }
    return true;
}

LevelMap readMap(const std::string& file, const std::string& where, Report& report) {
    LevelMap result;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        report.fail(where, "map unreadable", doc.ErrorStr());
        return result;
    }
    const tinyxml2::XMLElement* map = doc.FirstChildElement("map");
    int height = 0, tileHeight = 0;
    if (!map || map->QueryIntAttribute("height", &height) != tinyxml2::XML_SUCCESS ||
        map->QueryIntAttribute("tileheight", &tileHeight) != tinyxml2::XML_SUCCESS) {
        report.fail(where, "map unreadable", "no <map> with a numeric height and tileheight");
        return result;
    }
    const double heightPx = static_cast<double>(height) * tileHeight;
    // Both results are stored before they are joined; with && between the calls, a bad pathway
    // would hide problems in the shooter group.
    const bool pathOk = readGroup(map, "pathway", "%d", heightPx, result.path, where, report);
    const bool shootersOk = readGroup(map, "shooter", "shooter%d", heightPx, result.shooters, where, report);
    result.ok = pathOk && shootersOk;
    return result;
}

// Dense points of a segment, as the game makes them: twice the whole part of its length.
int denseSteps(const Point& a, const Point& b) {
    // The length is cut to a whole number before it is doubled: 57.9 units give 57 and so 114
    // points, not 115. It is worked out in float, as double could land on the other side of a
    // whole number.
    const float d = std::hypot(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
    return static_cast<int>(static_cast<int>(d) / 0.5);
}

void checkPath(const LevelMap& map, const LevelGoals* goals, int breakSegment, const std::string& where,
               Report& report) {
    const std::vector<Point>& raw = map.path;
    // Returns at once, because what follows counts on at least one segment.
    if (raw.size() < 2) {
        report.fail(where, "path too short", format("%zu raw points; a path needs two", raw.size()));
        return;
    }
    const int segments = static_cast<int>(raw.size()) - 1;
    const bool hasBreak = breakSegment != LevelTables::kNoPathBreak;
    // kNoPathBreak is itself a possible segment number, so a path long enough to have that segment
    // cannot be told from one with a break there.
    if (!hasBreak && segments > LevelTables::kNoPathBreak)
        report.fail(where, "too many raw points",
                    format("%zu raw points: segment %d exists and the game would take it as a break", raw.size(),
                           LevelTables::kNoPathBreak));
    if (hasBreak && (breakSegment < 0 || breakSegment >= segments))
        report.fail(where, "break segment out of range",
                    format("break segment %d, the path has segments 0..%d", breakSegment, segments - 1));

    int dense = 0, breakIndex = -1, farApart = 0, firstFar = -1;
    std::vector<Point> fine;  // the drawn path, every few units
    for (int k = 0; k < segments; ++k) {
        const Point& a = raw[k];
        const Point& b = raw[k + 1];
        if (k == breakSegment && hasBreak) {
            // The jump adds no dense points, so the break's place is the count gathered before it.
            // It adds nothing to fine either, so a shooter base may lie between the two ends of
            // the tunnel.
            breakIndex = dense;
            if (distance(a, b) < kMinTunnel)
                report.fail(where, "break segment is no jump",
                            format("segment %d spans %.0f units, a tunnel needs %.0f", k, distance(a, b), kMinTunnel));
            continue;
        }
        // farApart rises for each segment that is too long, while firstFar is set only by the
        // first; the 0.01 forgives rounding.
        if (distance(a, b) > kMaxRawSpacing + 0.01 && farApart++ == 0) firstFar = k;
        dense += denseSteps(a, b);
        // Samples lie about 4 units apart: a segment of 96 gets 24 steps, and one shorter than 4
        // still gets its two ends.
        const int n = std::max(1, static_cast<int>(distance(a, b) / 4));
        for (int j = 0; j <= n; ++j) fine.push_back({a.x + (b.x - a.x) * j / n, a.y + (b.y - a.y) * j / n});
    }
    if (farApart > 0)
        report.fail(where, "raw points too far apart",
                    format("%d segment(s) longer than %.0f units, the first between points %d and %d", farApart,
                           kMaxRawSpacing, firstFar + 1, firstFar + 2));
    // breakIndex is still -1 when no segment was taken as the break. With 1000 dense points the
    // break may lie from 30 to 969.
    if (breakIndex >= 0 && (breakIndex < kBreakHoleOffset || breakIndex + kBreakHoleOffset >= dense))
        report.fail(where, "break segment out of range",
                    format("the break lies at dense point %d of %d; its holes need %d points each side", breakIndex,
                           dense, kBreakHoleOffset));

    // Stops at the first point outside, so a path that strays gives one line, not dozens.
    for (const Point& p : raw)
        if (p.x < kAreaMinX - kAreaSlack || p.x > kAreaMaxX + kAreaSlack || p.y < kAreaMinY - kAreaSlack ||
            p.y > kAreaMaxY + kAreaSlack) {
            report.fail(where, "path leaves the play area", format("point (%.0f, %.0f)", p.x, p.y));
            break;
        }

    if (goals && goals->complete) {
        const int balls = goals->rollinNum + goals->totalNum;
        // For example, 40 balls take 4560 dense points and so need a path of at least 6080.
        if (balls * kBallSpacing > kRollInShare * dense)
            report.fail(where, "path too short for its balls",
                        format("%d balls take %d dense points, more than %.0f%% of the path's %d", balls,
                               balls * kBallSpacing, kRollInShare * 100, dense));
    }

    // readGroup refuses an empty group, so for maps from readMap only the upper limit can fail
    // here.
    if (map.shooters.empty() || map.shooters.size() > kMaxShooters)
        report.fail(where, "shooter count",
                    format("%zu shooter bases, 1 to %d wanted", map.shooters.size(), kMaxShooters));
    for (size_t s = 0; s < map.shooters.size(); ++s) {
        double nearest = 1e9;
        // Measured against fine, not the raw points: those may be 96 apart, so a base lying right
        // on the path could still be 48 from the nearest one.
        for (const Point& p : fine) nearest = std::min(nearest, distance(p, map.shooters[s]));
        if (nearest < kShooterClearance)
            report.fail(
                where, "shooter base on the path",
                format("shooter%zu is %.0f units from the path, %.0f wanted", s + 1, nearest, kShooterClearance));
    }
}

// An empty folder gives the bare name, not a path from the root.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::set<int> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
            only.insert(std::atoi(argv[++i]));
        } else if (resources.empty() && argv[i][0] != '-') {
            resources = argv[i];
        } else {
            std::fprintf(stderr, "usage: levelcheck RESOURCES_DIR [--level NUMBER]...\n");
            return 2;
        }
    }
    if (resources.empty()) {
        std::fprintf(stderr, "usage: levelcheck RESOURCES_DIR [--level NUMBER]...\n");
        return 2;
    }

    Report report;
    const std::string targetFile = joinPath(resources, "target.xml");
    tinyxml2::XMLDocument doc;
    // The elements belong to doc, which must stay alive as long as this map is used.
    std::map<int, const tinyxml2::XMLElement*> elements;
    if (doc.LoadFile(targetFile.c_str()) != tinyxml2::XML_SUCCESS) {
        report.fail("target.xml", "target.xml unreadable", doc.ErrorStr());
    } else {
        // The level elements are siblings at the top of the document, without a common root; each
        // is known by its first attribute, whatever that is called.
        for (const auto* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) {
            const tinyxml2::XMLAttribute* first = e->FirstAttribute();
            int number = 0;
            if (!first || !readInt(first->Value(), number)) {
                report.fail("target.xml", "non-numeric field",
                            format("<%s> at line %d has no numeric level number", e->Name(), e->GetLineNum()));
                continue;
            }
            // The first element with a number is the one checked; a later one is only reported.
            if (!elements.emplace(number, e).second)
                report.fail(format("level %d (target.xml)", number), "level twice",
                            "a second element carries this number; the game appends both");
        }
    }

    for (int index = 0; index < LevelTables::kLevelCount; ++index) {
        const int number = index + 1;
        if (!only.empty() && !only.count(number)) continue;
        const std::string where = format("level %d (target.xml)", number);
        LevelGoals goals;
        // Stays null when the level has no element; its map is still checked, only without the
        // ball count rule.
        const LevelGoals* goalsRead = nullptr;
        auto it = elements.find(number);
        if (it == elements.end()) {
            // When target.xml could not be read, one line has said so already; without this test
            // each level checked would add its own.
            if (!doc.Error()) report.fail(where, "missing level", "no element carries this level number");
        } else {
            goals = readLevel(it->second, where, report);
            if (goals.complete) checkGoals(index, goals, where, report);
            goalsRead = &goals;
        }
        const std::string mapName = LevelTables::mapFile(index);
        const std::string mapWhere = format("level %d (%s)", number, mapName.c_str());
        const LevelMap map = readMap(joinPath(resources, mapName), mapWhere, report);
        if (map.ok) checkPath(map, goalsRead, LevelTables::pathBreakSegment(index), mapWhere, report);
    }

    const int checked = only.empty() ? LevelTables::kLevelCount : static_cast<int>(only.size());
    std::printf("levelcheck: %d level(s) checked, %d problem(s)\n", checked, report.problems());
    return report.problems() == 0 ? 0 : 1;
}
