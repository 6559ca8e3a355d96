#include "level/XmlUtil.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "play/CandyUtil.h"

namespace {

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
    out += firstAttributeValue(level);
    out += "#";
    for (const auto* child = level->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        if (!std::strcmp(name, "score") || !std::strcmp(name, "time") || !std::strcmp(name, "bunchNum") ||
            !std::strcmp(name, "rollinNum")) {
            out += textOf(child);
            out += "#";
        } else if (!std::strcmp(name, "jewel")) {
            out += textOf(child);
            out += "#";
            out += firstAttributeValue(child);
            out += "#";
        } else if (!std::strcmp(name, "totalNum")) {
            out += textOf(child);
        }
    }
}

}  // namespace

void XmlUtil::LevelInfoStr(int levelNumber, std::string& out) {
    std::string xml;
    engine::FileUtils::instance().readBytes(kTargetFile, xml);
    if (xml.empty()) {
        engine::log("XmlUtil: %s is missing or empty; no goals for level %d", kTargetFile, levelNumber);
        return;
    }
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("XmlUtil: %s is not valid XML (%s); no goals for level %d", kTargetFile, doc.ErrorStr(),
                    levelNumber);
        return;
    }
    bool found = false;
    for (const auto* level = doc.FirstChildElement(); level; level = level->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* number = level->FirstAttribute();
        if (!number || CandyUtil::str2int(number->Value()) != levelNumber) continue;
        appendLevel(level, out);
        found = true;
    }
    if (!found) engine::log("XmlUtil: %s has no element for level %d", kTargetFile, levelNumber);
}
