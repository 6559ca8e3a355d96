// Particle files in the Particle Designer property-list format: the ball bursts in each ball
// colour, the white pop under them, the sparkle around a bonus icon and the danger smog.
#include <cstdio>
#include <vector>

#include "ArtRegistry.h"
#include "FrameTable.h"
#include "Writers.h"

namespace artgen {

namespace {

// One particle effect, as plistOf turns it into text. emitters() fills it by position, so the
// order of the fields matters: most are plain doubles, and swapping two of them still compiles but
// sends the values to the wrong keys.
struct Emitter {
    std::string file;
    std::string texture;
    int maxParticles;
    double duration;  // seconds; -1 emits forever
    double life, lifeVar;
    double angle, angleVar;
    double speed, speedVar;
    double gravityX, gravityY;
    double startSize, startSizeVar, finishSize;
    Rgba start, finish;
    double sourceVarX, sourceVarY;
    bool additive;
};

// Appends one key after another to a single string. Keys without a field in Emitter, such as the
// rotation and the radial and tangential accelerations, get the same constants for every effect.
std::string plistOf(const Emitter& e) {
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Shared by both lambdas and the texture entry. Each snprintf overwrites it, so the text must
    // be appended to t before the next call, and an entry has to fit in 159 characters.
    char buf[160];
    // %g drops trailing zeros, so 0.55 is written as 0.55 and -1 as -1.
    auto real = [&](const char* key, double v) {
        std::snprintf(buf, sizeof buf, "    <key>%s</key>\n    <real>%g</real>\n", key, v);
        t += buf;
    };
    auto integer = [&](const char* key, int v) {
        std::snprintf(buf, sizeof buf, "    <key>%s</key>\n    <integer>%d</integer>\n", key, v);
        t += buf;
    };
    integer("maxParticles", e.maxParticles);
    real("duration", e.duration);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    integer("emitterType", 0);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("radialAcceleration", 0);
    real("radialAccelVariance", 0);
    real("tangentialAcceleration", 0);
    real("tangentialAccelVariance", 0);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", 0);
    real("rotationStart", 0);
    real("rotationStartVariance", 180);
    real("rotationEnd", 0);
    real("rotationEndVariance", 180);
    real("startColorRed", e.start.r);
    real("startColorGreen", e.start.g);
    real("startColorBlue", e.start.b);
    real("startColorAlpha", e.start.a);
    real("startColorVarianceRed", 0);
    real("startColorVarianceGreen", 0);
    real("startColorVarianceBlue", 0);
    real("startColorVarianceAlpha", 0);
    real("finishColorRed", e.finish.r);
    real("finishColorGreen", e.finish.g);
    real("finishColorBlue", e.finish.b);
    real("finishColorAlpha", e.finish.a);
    real("finishColorVarianceRed", 0);
    real("finishColorVarianceGreen", 0);
    real("finishColorVarianceBlue", 0);
    real("finishColorVarianceAlpha", 0);
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("sourcePositionVariancex", e.sourceVarX);
    real("sourcePositionVariancey", e.sourceVarY);
    // Source alpha with one (additive glow) or one minus source alpha (plain blending).
    integer("blendFuncSource", 770);
    integer("blendFuncDestination", e.additive ? 1 : 771);
    // The name goes in unescaped, so it must not hold XML markup characters such as & or <.
    std::snprintf(buf, sizeof buf, "    <key>textureFileName</key>\n    <string>%s</string>\n", e.texture.c_str());
    t += buf;
    t += "</dict>\n</plist>\n";
    return t;
}

std::vector<Emitter> emitters() {
    std::vector<Emitter> out;
    // The five playable colours and the tail ball (6), which bursts too when a power-up or the end
    // of a level clears it.
    const unsigned colours[6] = {0xE8282E, 0xFFC81A, 0x2A72F0, 0x2DBE3C, 0xA03CDC, 0xD8D8D8};
    for (int c = 1; c <= 6; ++c) {
        Rgba col = hex(colours[c - 1]);
        out.push_back({"zhahu" + std::to_string(c) + ".plist",
                       "particle_star.png",
                       36,
                       0.1,
                       0.55,
                       0.2,
                       90,
                       180,
                       150,
                       60,
                       0,
                       -220,
                       16,
                       6,
                       3,
                       lighten(col, 0.25),
                       withAlpha(col, 0),
                       6,
                       6,
                       true});
    }
    out.push_back({"bomb.plist",   "particle_dot.png", 14, 0.05, 0.28, 0.08, 90, 180, 70, 30, 0, 0, 34, 10, 70,
                   {1, 1, 1, 0.9}, {1, 0.95, 0.8, 0},  3,  3,    true});
    out.push_back({"pseffect.plist",  "particle_star.png", 24, -1, 1.0, 0.3, 90, 180, 36, 12, 0, 10, 14, 5, 2,
                   {1, 0.95, 0.6, 1}, {1, 0.8, 0.3, 0},    22, 22, true});
    // The danger mark over the hole: a warm glow that rises and pulses (added light, so the balls
    // under it stay bright instead of sinking into a dark smear). Its count and lifespans stay as
    // they are: its particles draw from the play's random stream, which replays and the golden
    // play test pin down.
    out.push_back({"end.plist",
                   "particle_smoke.png",
                   70,
                   -1,
                   2.4,
                   0.6,
                   90,
                   40,
                   26,
                   10,
                   0,
                   10,
                   44,
                   14,
                   110,
                   {1.0, 0.22, 0.08, 0.42},
                   {1.0, 0.62, 0.12, 0},
                   34,
                   26,
                   true});
    return out;
}

}  // namespace

bool writeParticles(const std::string& outDir, std::string& error) {
    auto list = emitters();
    // Comes first because the loop indexes the table with the list's positions.
    if (list.size() != particleTable().size()) {
        error = "the emitters and the particle table differ";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // Checked just before each write, so a mismatch at entry 3 leaves files 0 to 2 already
        // written.
        if (list[i].file != particleTable()[i]) {
            error = "emitter " + list[i].file + " is not in the table's order";
            return false;
        }
        if (!writeTextFile(outDir + "/" + list[i].file, plistOf(list[i]))) {
            error = "cannot write " + list[i].file;
            return false;
        }
    }
    logLine("particles: %zu files", list.size());
    return true;
}

}  // namespace artgen
