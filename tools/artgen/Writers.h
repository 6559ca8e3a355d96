// tools/artgen/Writers.h -- for artgen: the non-picture outputs (bitmap fonts, particle files,
// armature files). Each writes into the resources folder and fills error on failure.
#pragma once

#include <string>

namespace artgen {

bool writeFonts(const std::string& outDir, std::string& error);
bool writeParticles(const std::string& outDir, std::string& error);
bool writeArmatures(const std::string& outDir, std::string& error);

}  // namespace artgen
