/*
 * Turns TMX XML into object groups whose positions count up from the bottom of the map. loadFile()
 * only fetches the bytes; loadFromString() parses them, reads the map's four dimensions first
 * because each object's y needs the pixel height, then fills a group completely before adding it
 * to groups_. Errors go through fail(), so a load that breaks halfway leaves no sizes or groups
 * behind.
 */
#include "engine/io/TileMap.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

const TileMapObject* TileMapObjectGroup::objectNamed(const std::string& wanted) const {
    for (const auto& o : objects)
        if (o.name == wanted) return &o;
    return nullptr;
}

// The pointer leads into groups_, so the next load, even a failing one, makes it invalid.
const TileMapObjectGroup* TileMap::objectGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

bool TileMap::fail(const std::string& file, const std::string& reason) {
    mapSize_ = tileSize_ = Size();
    groups_.clear();
    error_ = file + ": " + reason;
    log("TileMap: %s", error_.c_str());
    return false;
}

bool TileMap::loadFile(const std::string& filename) {
    std::string xml;
    if (!FileUtils::instance().readBytes(filename, xml)) return fail(filename, "file not found or unreadable");
    return loadFromString(xml, filename);
}

// The whole text must be a number: "12" passes, while "12px", an empty text and a missing
// attribute do not. out may be changed even on failure.
static bool readFloat(const char* text, float& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end && *end == '\0';
}

bool TileMap::loadFromString(const std::string& xml, const std::string& file) {
    error_.clear();
    groups_.clear();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return fail(file, std::string("not valid XML (") + doc.ErrorStr() + ")");
    const tinyxml2::XMLElement* map = doc.FirstChildElement("map");
    if (!map) return fail(file, "no <map> element");

    float w = 0, h = 0, tw = 0, th = 0;
    if (!readFloat(map->Attribute("width"), w) || !readFloat(map->Attribute("height"), h) ||
        !readFloat(map->Attribute("tilewidth"), tw) || !readFloat(map->Attribute("tileheight"), th))
        return fail(file, "<map> lacks a numeric width, height, tilewidth or tileheight");
    mapSize_ = Size(w, h);
    tileSize_ = Size(tw, th);
    const float heightPx = h * th;

    for (const auto* g = map->FirstChildElement("objectgroup"); g; g = g->NextSiblingElement("objectgroup")) {
        TileMapObjectGroup group;
        group.name = g->Attribute("name") ? g->Attribute("name") : "";
        for (const auto* o = g->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            TileMapObject object;
            object.name = o->Attribute("name") ? o->Attribute("name") : "";
            float x = 0, y = 0;
            if (!readFloat(o->Attribute("x"), x) || !readFloat(o->Attribute("y"), y))
                return fail(file,
                            "object \"" + object.name + "\" in group \"" + group.name + "\" lacks a numeric x or y");
            object.x = x;
            // Tiled measures y down from the top: on a map 10 tiles high with 32-pixel tiles,
            // heightPx is 320 and a y of 100 becomes 220.
            object.y = heightPx - y;
            // Attributes go in first, so a custom property of the same name replaces one.
            for (const auto* a = o->FirstAttribute(); a; a = a->Next())
                object.properties[a->Name()] = Value(a->Value());
            if (const auto* props = o->FirstChildElement("properties"))
                for (const auto* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property"))
                    if (p->Attribute("name"))
                        object.properties[p->Attribute("name")] =
                            Value(p->Attribute("value") ? p->Attribute("value") : "");
            // Written last, so neither the raw top-down y nor a custom property called x or y
            // survives.
            object.properties["x"] = Value(object.x);
            object.properties["y"] = Value(object.y);
            group.objects.push_back(std::move(object));
        }
        groups_.push_back(std::move(group));
    }
    return true;
}

}  // namespace engine
