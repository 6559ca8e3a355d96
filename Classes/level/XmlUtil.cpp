#include "level/XmlUtil.h"

#include <tinyxml2.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/Context.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "play/CandyUtil.h"

namespace {

// GetText returns null for an element without leading text, and a null pointer must not be
// appended to a std::string.
const char* textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
}

const char* firstAttributeValue(const tinyxml2::XMLElement* element) {
    const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
    return attribute ? attribute->Value() : "";
}

// The fields of one level element, appended in document order of its children.
void appendLevel(const tinyxml2::XMLElement* level, std::string& out) {
    // Positions in the string follow the order of the children in the file, so that order must
    // match LevelInfo::Field. An empty child still adds its "#", which keeps later fields in
    // place.
    out += firstAttributeValue(level);
    out += "#";
    for (const auto* child = level->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        if (!std::strcmp(name, "score") || !std::strcmp(name, "time") || !std::strcmp(name, "bunchNum") ||
            !std::strcmp(name, "rollinNum")) {
            out += textOf(child);
            out += "#";
        } else if (!std::strcmp(name, "jewel")) {
            // One element fills two fields: text 10 with first attribute 2 becomes "10#2#".
            out += textOf(child);
            out += "#";
            out += firstAttributeValue(child);
            out += "#";
        } else if (!std::strcmp(name, "totalNum")) {
            // No "#" follows, as this is expected to be the last field.
            out += textOf(child);
        }
    }
}

// The goals file as last read, taken apart once: the level map asks for every open level, and
// parsing the whole file for each was most of the map's build. A changed file is parsed again.
// Kept by the engine context, so a test that writes its own goals file starts afresh.
struct ParsedGoals {
    std::string xml;
    bool filled = false;
    bool valid = false;
    std::string error;
    std::unordered_map<int, std::string> levels;  // level number -> its fields, every match appended
};

const ParsedGoals& parsedGoals(std::string xml) {
    ParsedGoals& parsed = engine::Context::current().state<ParsedGoals>();
    if (parsed.filled && parsed.xml == xml) return parsed;
    parsed = ParsedGoals();
    parsed.filled = true;
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        parsed.error = doc.ErrorStr() ? doc.ErrorStr() : "";
    } else {
        parsed.valid = true;
        for (const auto* level = doc.FirstChildElement(); level; level = level->NextSiblingElement()) {
            const tinyxml2::XMLAttribute* number = level->FirstAttribute();
            if (!number) continue;
            // A second element with the same number follows the first after a "#" of its own,
            // so the first one's eight fields stay exactly as they are.
            std::string& fields = parsed.levels[CandyUtil::str2int(number->Value())];
            if (!fields.empty()) fields += "#";
            appendLevel(level, fields);
        }
    }
    parsed.xml = std::move(xml);
    return parsed;
}

}  // namespace

void XmlUtil::LevelInfoStr(int levelNumber, std::string& out) {
    std::string xml;
    engine::FileUtils::instance().readBytes(kTargetFile, xml);
    if (xml.empty()) {
        engine::log("XmlUtil: %s is missing or empty; no goals for level %d", kTargetFile, levelNumber);
        return;
    }
    const ParsedGoals& goals = parsedGoals(std::move(xml));
    if (!goals.valid) {
        engine::log("XmlUtil: %s is not valid XML (%s); no goals for level %d", kTargetFile, goals.error.c_str(),
                    levelNumber);
        return;
    }
    auto level = goals.levels.find(levelNumber);
    if (level == goals.levels.end()) {
        engine::log("XmlUtil: %s has no element for level %d", kTargetFile, levelNumber);
        return;
    }
    out += level->second;
}
