/*
 * Turns a property list in XML into a tree of Value objects and reads the brace notation for
 * points and rectangles. parse lets tinyxml2 build the document and gives the first element under
 * plist to readElement, which calls itself for the contents of dict and array. The first error
 * stops the whole reading and travels up unchanged; readFile adds the file name and logs it. out
 * is assigned only once its element is complete, so a failed parse leaves it as it was.
 */
#include "engine/io/PlistReader.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// Bounds the recursion, and so the stack a deeply nested file can use. The root value has depth 0,
// so depth 64 is still read and 65 fails.
constexpr int kMaxDepth = 64;

bool readElement(const tinyxml2::XMLElement* e, Value& out, std::string& error, int depth) {
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    const std::string tag = e->Name();
    // Null for an element without text, such as an empty string element, so the uses below supply
    // a default.
    const char* text = e->GetText();
    if (tag == "dict") {
        ValueMap map;
        // Keys and values are siblings that alternate, so each pass takes two elements: k must be
        // the key and v the value after it.
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::string(k->Name()) != "key") {
                error = "a <dict> entry without its <key>";
                return false;
            }
            const auto* v = k->NextSiblingElement();
            if (!v) {
                error = "a <key> without a value";
                return false;
            }
            Value child;
            if (!readElement(v, child, error, depth + 1)) return false;
            // A repeated key keeps its last value, and a key element without text is stored under
            // "".
            map[k->GetText() ? k->GetText() : ""] = std::move(child);
            // Moves onto the value, so that the loop's own step lands on the next key.
            k = v;
        }
        out = Value(std::move(map));
    } else if (tag == "array") {
        ValueVector list;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value child;
            if (!readElement(c, child, error, depth + 1)) return false;
            list.push_back(std::move(child));
        }
        out = Value(std::move(list));
    } else if (tag == "string" || tag == "data" || tag == "date") {
        // Data and dates are kept as their raw text; nothing is decoded here.
        out = Value(text ? text : "");
    } else if (tag == "integer") {
        out = Value(static_cast<int>(std::strtol(text ? text : "0", nullptr, 10)));
    } else if (tag == "real") {
        out = Value(std::strtod(text ? text : "0", nullptr));
    } else if (tag == "true") {
        out = Value(true);
    } else if (tag == "false") {
        out = Value(false);
    } else {
        // Unknown elements fail the whole file instead of being skipped, which would silently lose
        // content.
        error = "unknown element <" + tag + ">";
        return false;
    }
    return true;
}
}  // namespace

bool PlistReader::parse(const std::string& xml, Value& out, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not valid XML (") + doc.ErrorStr() + ")";
        return false;
    }
    const auto* root = doc.FirstChildElement("plist");
    if (!root || !root->FirstChildElement()) {
        error = "no <plist> root with a value";
        return false;
    }
    // Only the first element under plist is read; further siblings are ignored.
    return readElement(root->FirstChildElement(), out, error, 0);
}

bool PlistReader::readFile(const std::string& filename, Value& out) {
    std::string xml, error;
    if (!FileUtils::instance().readBytes(filename, xml)) {
        log("PlistReader: %s: file not found or unreadable", filename.c_str());
        return false;
    }
    if (!parse(xml, out, error)) {
        log("PlistReader: %s: %s", filename.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Spaces in the pattern match any amount of white space, including none, so "{12,34}" and "{ 12,
// 34 }" both give x 12 and y 34. On false, x may already have been overwritten.
bool PlistReader::parsePoint(const std::string& text, float& x, float& y) {
    return std::sscanf(text.c_str(), " { %f , %f }", &x, &y) == 2;
}

// "{{2,4},{30,40}}" gives x 2, y 4, w 30 and h 40. All four numbers must be found; on false some
// of the outputs may already have changed.
bool PlistReader::parseRect(const std::string& text, float& x, float& y, float& w, float& h) {
    return std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) == 4;
}

}  // namespace engine
