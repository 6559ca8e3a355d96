// Armature files: named frame animations over a sprite sheet, in the game's small JSON format.
#include "ArtRegistry.h"
#include "FrameTable.h"
#include "Writers.h"

namespace artgen {

// Names go in unescaped, so the tables must keep quotes and backslashes out of them. The first
// file that fails ends the run, and files written before it stay on disk.
bool writeArmatures(const std::string& outDir, std::string& error) {
    for (const auto& a : armatureTable()) {
        std::string t = "{\n  \"sheets\": [\"" + a.sheet + ".plist\"],\n  \"armatures\": [\n    {\n      \"name\": \"" +
                        a.name + "\",\n      \"animations\": [\n";
        for (size_t i = 0; i < a.animations.size(); ++i) {
            const auto& anim = a.animations[i];
            t += "        {\"name\": \"" + anim.name + "\", \"frames\": [";
            // Frames count from 1: a frameCount of 3 gives k = 1, 2, 3, with a comma before the
            // second and third. Zero gives an empty list.
            for (int k = 1; k <= anim.frameCount; ++k) {
                if (k > 1) t += ", ";
                t += "\"" + armatureFrameName(a, anim, k) + "\"";
            }
            t += "], \"fps\": " + std::to_string(anim.fps) + ", \"loop\": " + (anim.loop ? "true" : "false") + "}";
            // JSON allows no comma after the last entry.
            t += i + 1 < a.animations.size() ? ",\n" : "\n";
        }
        t += "      ]\n    }\n  ]\n}\n";
        if (!writeTextFile(outDir + "/" + a.file, t)) {
            error = "cannot write " + a.file;
            return false;
        }
    }
    logLine("armatures: %zu files", armatureTable().size());
    return true;
}

}  // namespace artgen
