// engine/ui/LayoutReader.h -- reads editor layouts ("*.csb"): a node tree and its timeline.
//
// A layout is one JSON document:
//
//   { "format": "quorvel-layout", "version": 1,    (name the file for people; not read)
//     "root": NODE,
//     "timeline": { "duration": 60, "speed": 1.0, "tracks": [TRACK, ...] } }   (timeline optional)
//
// NODE (every member optional except "type"):
//   "type":      "node" | "sprite" | "image" | "button" | "text" | "bmfont" | "loadingbar" |
//                "scrollview" | "panel" | "particle" | "armature"
//   "name": "Panel_1", "tag": 37, "z": 2,
//   "position": [x, y], "anchor": [ax, ay], "size": [w, h], "scale": s | [sx, sy],
//   "rotation": degrees clockwise, "opacity": 0..255, "visible": bool, "color": [r, g, b],
//   "percentPosition": [px, py], "percentSize": [pw, ph]   (widget types only: every type but
//                node, sprite, bmfont, particle, armature; applied by LayoutHelper::doLayout)
//   "touchEnabled": bool, "enabled": bool                  (widget types)
//   pictures: "frame": "name.png" (a sprite frame) or "image": "file.png" (a file) for sprite,
//                image, loadingbar and panel (its background); a button has "normal",
//                "pressed" and "disabled", each { "frame": ... } or { "image": ... }
//   texts:    "text", "font" (a ".fnt" file for bmfont), "fontSize"; "fitWidth" (bmfont: the
//                widest it may be, Label::setFitWidth); a button's "title",
//                "titleFont", "titleSize", "titleColor"
//   "percent": 0..100 (loadingbar); "innerSize": [w, h] (scrollview); "clip": bool (panel,
//                scrollview); "background": [r, g, b, a] (panel, scrollview)
//   "particle" and "armature" nodes are plain placeholders that the screens fill in: any "file"
//                or "armature" member they carry is not read
//   "children": [NODE, ...]
//
// TRACK: { "target": "Panel_1/Button_1" ("" or absent: the root), "property": "position" |
//          "scale" | "rotation" | "opacity" | "visible" | "frame",
//          "keys": [ { "frame": 0, "value": V, "ease": "linear" | "in" | "out" | "inOut" | "hold" } ] }
//   V is [x, y] for position, a number or [sx, sy] for scale, a number for rotation and
//   opacity, a bool for visible and a sprite-frame name for frame.
//
// Bad data never stops the game: a missing or malformed layout gives one log line naming the file
// and the reason, and an empty node (or an empty timeline) instead.
#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {

class Timeline;

class LayoutReader {
public:
    // The layout's root node (autoreleased); never null: an empty node when the file is missing
    // or malformed.
    static Node* createNode(const std::string& filename);
    static Node* createNodeFromString(const std::string& json, const std::string& sourceName);

    // The layout's timeline (autoreleased, not yet running); an empty one (duration 0) when the
    // file has none, is missing or is malformed.
    static Timeline* createTimeline(const std::string& filename);
    static Timeline* createTimelineFromString(const std::string& json, const std::string& sourceName);

    // Nesting deeper than this is refused as malformed, which keeps hostile files from
    // exhausting the stack.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 20000;
};

}  // namespace ui
}  // namespace engine
