// engine/io/PlistReader.h -- XML property lists (sheet frame lists, particle files) as values.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistReader {
public:
    // Parses the text into out (the root element's value). False, with error set, when the
    // text is not an XML property list.
    static bool parse(const std::string& xml, Value& out, std::string& error);
    // Reads a file on the search path; logs one line naming the file and the reason on failure.
    static bool readFile(const std::string& filename, Value& out);

    // "{1,2}" -> (1,2); "{{1,2},{3,4}}" -> rect (1,2,3,4). False when the text does not fit.
    static bool parsePoint(const std::string& text, float& x, float& y);
    static bool parseRect(const std::string& text, float& x, float& y, float& w, float& h);
};

}  // namespace engine
