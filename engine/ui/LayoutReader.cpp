/*
 * Turns a JSON layout into a tree of nodes or into a timeline. Each read makes one Reader, which
 * parses the text into its document and builds from that; the document goes away with the Reader,
 * while the result lives on in the autorelease pool. Helpers return false or null as soon as
 * something is wrong, and the first reason stays in the Reader until it is logged and an empty
 * result is returned. A node is created by type, given its common properties and then its
 * children, and percent layout runs once over the finished tree.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include "engine/scene/Label.h"

namespace engine {
namespace ui {

namespace {

using Json = rapidjson::Value;

// Sizes and positions beyond this are taken for corrupt data rather than a screen.
constexpr double kMaxCoordinate = 1.0e6;
// Upper limit for a key's frame and for a timeline's duration; both start from 0.
constexpr int kMaxFrame = 1000000;

// One read of one document; the first error stops it and is what gets logged.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Fails on a syntax error or when the top value is not an object. Parsing stops at the end of
    // the first complete value, so text after the closing brace is ignored.
    bool parse(const std::string& json) {
        // Iterative parsing: nesting depth costs heap, not stack.
        doc_.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(json.data(), json.size());
        if (doc_.HasParseError()) {
            return fail(std::string("malformed JSON at offset ") + std::to_string(doc_.GetErrorOffset()) + ": " +
                        rapidjson::GetParseError_En(doc_.GetParseError()));
        }
        if (!doc_.IsObject()) return fail("the document is not a JSON object");
        return true;
    }

    // Builds the tree from the "root" member and lays it out. The layout has to wait until the
    // end: build finishes a node and its children before the node is attached to its own parent,
    // so until then a percent size has nothing to be measured against.
    Node* buildRoot() {
        auto it = doc_.FindMember("root");
        if (it == doc_.MemberEnd()) {
            fail("no \"root\" node");
            return nullptr;
        }
        RefPtr<Node> root(build(it->value, 0));
        if (!root) return nullptr;
        LayoutHelper::doLayout(root.get());
        // The retain pays for the autorelease below. The RefPtr gives up its own reference on
        // return, and an autorelease without this retain would release the root once too often.
        root->retain();
        root->autorelease();
        return root.get();
    }

    // A document without "timeline" is not an error and yields the empty timeline made here. When
    // a member is bad, the partly filled timeline is abandoned to the pool and the caller gets
    // null.
    Timeline* buildTimeline() {
        Timeline* timeline = Timeline::create(0);
        auto it = doc_.FindMember("timeline");
        if (it == doc_.MemberEnd()) return timeline;
        const Json& t = it->value;
        if (!t.IsObject()) return failed("\"timeline\" is not an object"), nullptr;
        int duration = 0;
        double speed = 1.0;
        if (!intMember(t, "duration", duration, 0, kMaxFrame) || !number(t, "speed", speed, 0.0, 1000.0))
            return nullptr;
        timeline->setTimeSpeed(static_cast<float>(speed));
        auto tracks = t.FindMember("tracks");
        int lastKey = 0;
        if (tracks != t.MemberEnd()) {
            if (!tracks->value.IsArray()) return failed("timeline \"tracks\" is not an array"), nullptr;
            for (const Json& tr : tracks->value.GetArray()) {
                if (!track(tr, *timeline, lastKey)) return nullptr;
            }
        }
        // A missing or zero duration falls back to the highest key frame of all tracks: keys at 0,
        // 15 and 40 give 40. A positive duration is kept even when keys lie beyond it.
        timeline->setDuration(duration > 0 ? duration : lastKey);
        return timeline;
    }

    void logError() const { log("layout '%s': %s", source_.c_str(), error_.c_str()); }
    bool ok() const { return error_.empty(); }

private:
    // Records the first reason only, so a later failure on the way out cannot replace the more
    // exact one. It returns false so that a check can end with "return fail(...)"; an empty error_
    // means that nothing has gone wrong.
    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = reason;
        return false;
    }
    void failed(const std::string& reason) { fail(reason); }

    // Puts the name of the node being read in front of a message. Only build sets currentName_, so
    // it stays empty during a timeline read and the text comes back unchanged.
    std::string where(const std::string& what) const {
        return currentName_.empty() ? what : "node '" + currentName_ + "': " + what;
    }

    // ---- typed members; absent members keep the default ------------------------------------
    bool number(const Json& o, const char* key, double& out, double lo, double hi) {
        auto it = o.FindMember(key);
        if (it == o.MemberEnd()) return true;
        if (!it->value.IsNumber()) return fail(where(std::string("\"") + key + "\" is not a number"));
        double v = it->value.GetDouble();
        // Both limits are themselves allowed. The value is stored only after this check, so a
        // refused one never reaches out.
        if (!std::isfinite(v) || v < lo || v > hi) return fail(where(std::string("\"") + key + "\" is out of range"));
        out = v;
        return true;
    }
    bool intMember(const Json& o, const char* key, int& out, int lo, int hi) {
        auto it = o.FindMember(key);
        if (it == o.MemberEnd()) return true;
        // The parser treats a number with a decimal point as a double, so 60 is accepted here and
        // 60.0 is refused.
        if (!it->value.IsInt()) return fail(where(std::string("\"") + key + "\" is not an integer"));
        int v = it->value.GetInt();
        if (v < lo || v > hi) return fail(where(std::string("\"") + key + "\" is out of range"));
        out = v;
        return true;
    }
    bool boolean(const Json& o, const char* key, bool& out) {
        auto it = o.FindMember(key);
        if (it == o.MemberEnd()) return true;
        if (!it->value.IsBool()) return fail(where(std::string("\"") + key + "\" is not true or false"));
        out = it->value.GetBool();
        return true;
    }
    bool string(const Json& o, const char* key, std::string& out) {
        auto it = o.FindMember(key);
        if (it == o.MemberEnd()) return true;
        if (!it->value.IsString()) return fail(where(std::string("\"") + key + "\" is not a string"));
        // Copies by length, so an escaped zero character inside the string does not cut it short.
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    }
    // Accepts exactly two numbers, each within lo..hi, and writes x and y only when both pass. It
    // takes the value itself rather than the object holding it, because scales and timeline keys
    // look their member up first to see which form it has.
    bool pair(const Json& v, const char* key, float& x, float& y, double lo, double hi) {
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
            return fail(where(std::string("\"") + key + "\" is not a pair of numbers"));
        double a = v[0].GetDouble(), b = v[1].GetDouble();
        if (!std::isfinite(a) || !std::isfinite(b) || a < lo || a > hi || b < lo || b > hi)
            return fail(where(std::string("\"") + key + "\" is out of range"));
        x = static_cast<float>(a);
        y = static_cast<float>(b);
        return true;
    }
    // The present flag separates a missing member from one given as zeros: "anchor": [0, 0] sets
    // an anchor, while no "anchor" leaves the one the node was created with.
    bool vec2(const Json& o, const char* key, Vec2& out, bool& present, double lo = -kMaxCoordinate,
              double hi = kMaxCoordinate) {
        auto it = o.FindMember(key);
        present = it != o.MemberEnd();
        return !present || pair(it->value, key, out.x, out.y, lo, hi);
    }
    // The list must have exactly the length asked for, and its channels must be whole numbers.
    // When a later channel fails, out is already partly written ([255, 0, 300] stores two), so
    // callers use it only after a true result.
    bool color(const Json& o, const char* key, int channels, uint8_t* out, bool& present) {
        auto it = o.FindMember(key);
        present = it != o.MemberEnd();
        if (!present) return true;
        const Json& v = it->value;
        if (!v.IsArray() || static_cast<int>(v.Size()) != channels)
            return fail(
                where(std::string("\"") + key + "\" is not a list of " + std::to_string(channels) + " channels"));
        for (int i = 0; i < channels; ++i) {
            if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255)
                return fail(where(std::string("\"") + key + "\" has a channel outside 0..255"));
            out[i] = static_cast<uint8_t>(v[i].GetInt());
        }
        return true;
    }
    // A picture given as "frame" (sheet frame) or "image" (file) in object o.
    bool picture(const Json& o, std::string& name, TextureResType& type) {
        // An empty string counts as not given. With neither member the name ends up empty and the
        // type Local, which is still a success, since a picture is optional.
        std::string frame, image;
        if (!string(o, "frame", frame) || !string(o, "image", image)) return false;
        if (!frame.empty() && !image.empty()) return fail(where("both \"frame\" and \"image\" are given"));
        name = frame.empty() ? image : frame;
        type = frame.empty() ? TextureResType::Local : TextureResType::Plist;
        return true;
    }
    bool buttonPicture(const Json& o, const char* key, std::string& name, TextureResType& type) {
        auto it = o.FindMember(key);
        if (it == o.MemberEnd()) return true;
        if (!it->value.IsObject()) return fail(where(std::string("\"") + key + "\" is not an object"));
        return picture(it->value, name, type);
    }

    // ---- nodes ------------------------------------------------------------------------------
    Node* make(const std::string& type, const Json& o) {
        // Creates the node and applies only what belongs to its type; the common members, and a
        // scroll view's "innerSize", follow in properties. Each branch checks its members before
        // it creates anything.
        std::string name;
        TextureResType picType = TextureResType::Local;
        if (type == "node" || type == "particle" || type == "armature") {
            // Particles and armatures are filled in by the screens that use them.
            return Node::create();
        }
        if (type == "sprite") {
            if (!picture(o, name, picType)) return nullptr;
            Sprite* s = Sprite::create();
            if (!name.empty()) {
                if (picType == TextureResType::Plist)
                    s->setSpriteFrame(name);
                else
                    s->setTexture(name);
            }
            return s;
        }
        if (type == "image") {
            if (!picture(o, name, picType)) return nullptr;
            return ImageView::create(name, picType);
        }
        if (type == "loadingbar") {
            double percent = 100.0;
            if (!picture(o, name, picType) || !number(o, "percent", percent, 0.0, 100.0)) return nullptr;
            return LoadingBar::create(name, picType, static_cast<float>(percent));
        }
        if (type == "button") return makeButton(o);
        if (type == "text" || type == "bmfont") return makeText(type, o);
        if (type == "panel" || type == "scrollview") {
            if (!picture(o, name, picType)) return nullptr;
            // A scroll view clips unless the layout says otherwise; a panel does not.
            bool clip = type == "scrollview", hasBackground = false;
            uint8_t bg[4] = {0, 0, 0, 0};
            if (!boolean(o, "clip", clip) || !color(o, "background", 4, bg, hasBackground)) return nullptr;
            // ScrollView derives from Layout, so both types share the clipping and background
            // setup below.
            Layout* panel = type == "panel" ? Layout::create() : ScrollView::create();
            panel->setClippingEnabled(clip);
            if (hasBackground) panel->setBackGroundColor(Color4B(bg[0], bg[1], bg[2], bg[3]));
            if (!name.empty()) panel->setBackGroundImage(name, picType);
            return panel;
        }
        fail(where("unknown node type '" + type + "'"));
        return nullptr;
    }

    Node* makeButton(const Json& o) {
        std::string normal, pressed, disabled, title, titleFont;
        TextureResType tn = TextureResType::Local, tp = TextureResType::Local, td = TextureResType::Local;
        double titleSize = 0.0;
        bool hasTitleColor = false;
        uint8_t tc[3] = {255, 255, 255};
        if (!buttonPicture(o, "normal", normal, tn) || !buttonPicture(o, "pressed", pressed, tp) ||
            !buttonPicture(o, "disabled", disabled, td) || !string(o, "title", title) ||
            !string(o, "titleFont", titleFont) || !number(o, "titleSize", titleSize, 0.0, 1000.0) ||
            !color(o, "titleColor", 3, tc, hasTitleColor))
            return nullptr;
        Button* b = Button::create();
        b->loadTextureNormal(normal, tn);
        b->loadTexturePressed(pressed, tp);
        b->loadTextureDisabled(disabled, td);
        // The title settings count only with a title: without one they are still checked but not
        // applied. A titleSize of 0, the default, keeps the size the button already has.
        if (!title.empty()) {
            if (!titleFont.empty()) b->setTitleFontName(titleFont);
            if (titleSize > 0) b->setTitleFontSize(static_cast<float>(titleSize));
            if (hasTitleColor) b->setTitleColor(Color3B(tc[0], tc[1], tc[2]));
            b->setTitleText(title);
        }
        return b;
    }

    // Both types read the same members but use different ones: a bmfont leaves "fontSize" unused
    // and a text leaves "fitWidth" unused. A wrong value still fails the layout, even in the
    // unused member.
    Node* makeText(const std::string& type, const Json& o) {
        std::string text, font;
        double fontSize = 24.0, fitWidth = 0.0;
        if (!string(o, "text", text) || !string(o, "font", font) || !number(o, "fontSize", fontSize, 0.0, 1000.0) ||
            !number(o, "fitWidth", fitWidth, 0.0, 100000.0))
            return nullptr;
        if (type == "bmfont") {
            Label* label = Label::createWithBMFont(font, text);
            if (fitWidth > 0) label->setFitWidth(static_cast<float>(fitWidth));
            return label;
        }
        return Text::create(text, font, static_cast<float>(fontSize));
    }

    // Builds one node and, by recursion, everything below it. A failure at any depth makes each
    // caller return null in turn, so one bad node rejects the whole tree instead of leaving a gap
    // in it.
    Node* build(const Json& o, int depth) {
        // Unlike the parser, this recursion uses the call stack for each level, so the depth is
        // bounded here. The root has depth 0, so a limit of 64 admits 65 levels.
        if (depth > LayoutReader::kMaxDepth) return fail("nodes nested too deep"), nullptr;
        // The count runs over the whole document: node 20000 is accepted, and the next one ends
        // the read.
        if (++nodeCount_ > LayoutReader::kMaxNodes) return fail("too many nodes"), nullptr;
        if (!o.IsObject()) return fail(where("a node is not a JSON object")), nullptr;
        std::string type, name;
        if (!string(o, "name", name)) return nullptr;
        // Set before the type is looked at, so that messages about the type and the members can
        // name this node.
        currentName_ = name;
        auto typeIt = o.FindMember("type");
        if (typeIt == o.MemberEnd() || !typeIt->value.IsString()) return fail(where("missing node \"type\"")), nullptr;
        type = typeIt->value.GetString();

        RefPtr<Node> node(make(type, o));
        if (!node) return nullptr;
        if (!properties(*node, o)) return nullptr;

        auto children = o.FindMember("children");
        if (children != o.MemberEnd()) {
            if (!children->value.IsArray()) return fail(where("\"children\" is not an array")), nullptr;
            for (const Json& c : children->value.GetArray()) {
                Node* child = build(c, depth + 1);
                if (!child) return nullptr;
                // The child's own z order is passed on because properties has already set it from
                // "z".
                node->addChild(child, child->getLocalZOrder());
            }
        }
        currentName_ = name;
        return node.get();  // still held by the pool from its create function
    }

    // Reads the members common to all types and touches the node only once those are valid. Name,
    // tag, z, scale, rotation, opacity and visibility are set in every case, from the defaults
    // here when absent. Anchor, size, position and colour are set only when given, so that an
    // image without "size" keeps following its picture.
    bool properties(Node& node, const Json& o) {
        int tag = Node::kInvalidTag, z = 0;
        Vec2 position, anchor, size, scale(1, 1), percentPosition, percentSize;
        bool hasPosition, hasAnchor, hasSize, hasPercentPosition, hasPercentSize, hasColor;
        double rotation = 0.0, opacity = 255.0;
        bool visible = true;
        uint8_t rgb[3] = {255, 255, 255};
        if (!intMember(o, "tag", tag, -1, 0x7fffffff) || !intMember(o, "z", z, -100000, 100000) ||
            !vec2(o, "position", position, hasPosition) || !vec2(o, "anchor", anchor, hasAnchor, -100, 100) ||
            !vec2(o, "size", size, hasSize, 0, kMaxCoordinate) ||
            !vec2(o, "percentPosition", percentPosition, hasPercentPosition, -100, 100) ||
            !vec2(o, "percentSize", percentSize, hasPercentSize, 0, 100) ||
            !number(o, "rotation", rotation, -kMaxCoordinate, kMaxCoordinate) ||
            !number(o, "opacity", opacity, 0.0, 255.0) || !boolean(o, "visible", visible) ||
            !color(o, "color", 3, rgb, hasColor) || !scaleMember(o, scale))
            return false;
        std::string name;
        // build has already refused a name that is not a string, so the result needs no test.
        string(o, "name", name);
        node.setName(name);
        node.setTag(tag);
        node.setLocalZOrder(z);
        if (hasAnchor) node.setAnchorPoint(anchor);
        if (hasSize) node.setContentSize(Size(size.x, size.y));
        if (hasPosition) node.setPosition(position);
        node.setScale(scale.x, scale.y);
        node.setRotation(static_cast<float>(rotation));
        // Fractions are accepted and rounded: 127.5 becomes 128.
        node.setOpacity(static_cast<uint8_t>(std::lround(opacity)));
        node.setVisible(visible);
        if (hasColor) node.setColor(Color3B(rgb[0], rgb[1], rgb[2]));
        if (auto* view = dynamic_cast<ScrollView*>(&node)) {
            Vec2 inner;
            bool hasInner;
            // From here on members are read after setters have run. A failure still leaves no
            // half-set node in the tree, because build then returns null.
            if (!vec2(o, "innerSize", inner, hasInner, 0, kMaxCoordinate)) return false;
            if (hasInner) view->setInnerContainerSize(Size(inner.x, inner.y));
        }

        auto* widget = dynamic_cast<Widget*>(&node);
        // The default is the widget's current setting, so an absent "touchEnabled" writes back the
        // same value.
        bool touchEnabled = widget && widget->isTouchEnabled(), enabled = true;
        if (!boolean(o, "touchEnabled", touchEnabled) || !boolean(o, "enabled", enabled)) return false;
        // Presence counts, not the value: even "touchEnabled": false is refused on a sprite, which
        // has no such setting.
        const bool widgetOnly =
            hasPercentPosition || hasPercentSize || o.HasMember("touchEnabled") || o.HasMember("enabled");
        if (!widget) {
            if (widgetOnly) return fail(where("percent layout and touch settings need a widget type"));
            return true;
        }
        widget->setTouchEnabled(touchEnabled);
        widget->setEnabled(enabled);
        // Only the mode and the percentages are given here; the doLayout call in buildRoot applies
        // them once the parents are in place.
        if (hasPercentPosition) {
            widget->setPositionType(Widget::PositionType::Percent);
            widget->setPositionPercent(percentPosition);
        }
        if (hasPercentSize) {
            widget->setSizeType(Widget::SizeType::Percent);
            widget->setSizePercent(percentSize);
        }
        return true;
    }

    // One number scales both axes, so 1.5 gives (1.5, 1.5), while a list sets them separately.
    // Negative factors are accepted, and an absent member leaves the caller's (1, 1).
    bool scaleMember(const Json& o, Vec2& scale) {
        auto it = o.FindMember("scale");
        if (it == o.MemberEnd()) return true;
        if (it->value.IsNumber()) {
            double s = it->value.GetDouble();
            if (!std::isfinite(s) || std::fabs(s) > kMaxCoordinate) return fail(where("\"scale\" is out of range"));
            scale = Vec2(static_cast<float>(s), static_cast<float>(s));
            return true;
        }
        return pair(it->value, "scale", scale.x, scale.y, -kMaxCoordinate, kMaxCoordinate);
    }

    // ---- timeline ---------------------------------------------------------------------------
    bool track(const Json& tr, Timeline& timeline, int& lastKey) {
        if (!tr.IsObject()) return fail("a timeline track is not an object");
        std::string target, property;
        if (!string(tr, "target", target) || !string(tr, "property", property)) return false;
        TimelineProperty prop;
        if (property == "position")
            prop = TimelineProperty::Position;
        else if (property == "scale")
            prop = TimelineProperty::Scale;
        else if (property == "rotation")
            prop = TimelineProperty::Rotation;
        else if (property == "opacity")
            prop = TimelineProperty::Opacity;
        else if (property == "visible")
            prop = TimelineProperty::Visible;
        else if (property == "frame")
            prop = TimelineProperty::SpriteFrame;
        else
            return fail("track '" + target + "': unknown property '" + property + "'");
        // The target stays a name path. Whether such a node exists is not checked here, as a
        // timeline is read without building its tree.
        TimelineTrack result(target, prop);
        auto keys = tr.FindMember("keys");
        if (keys == tr.MemberEnd() || !keys->value.IsArray()) return fail("track '" + target + "': no \"keys\" list");
        for (const Json& k : keys->value.GetArray()) {
            TimelineKey key;
            if (!timelineKey(k, prop, key, target)) return false;
            result.addKey(key);
            // lastKey is shared by all tracks of the timeline and only grows, so neither tracks
            // nor keys need to be in order for it.
            if (key.frame > lastKey) lastKey = key.frame;
        }
        // Reached only when every key was valid. An empty "keys" list also gets here and adds a
        // track without keys.
        timeline.addTrack(result);
        return true;
    }

    // Reads the frame and the ease, then lets the track's property decide what "value" must be and
    // where it goes: x and y, x alone, flag or name.
    bool timelineKey(const Json& k, TimelineProperty prop, TimelineKey& key, const std::string& target) {
        const std::string here = "track '" + target + "': ";
        if (!k.IsObject()) return fail(here + "a key is not an object");
        if (!intMember(k, "frame", key.frame, 0, kMaxFrame)) return false;
        std::string ease = "linear";
        if (!string(k, "ease", ease)) return false;
        if (ease == "linear")
            key.ease = TimelineEase::Linear;
        else if (ease == "in")
            key.ease = TimelineEase::In;
        else if (ease == "out")
            key.ease = TimelineEase::Out;
        else if (ease == "inOut")
            key.ease = TimelineEase::InOut;
        else if (ease == "hold")
            key.ease = TimelineEase::Hold;
        else
            return fail(here + "unknown ease '" + ease + "'");
        auto v = k.FindMember("value");
        if (v == k.MemberEnd()) return fail(here + "a key has no \"value\"");
        const Json& value = v->value;
        switch (prop) {
            case TimelineProperty::Position:
                return pair(value, "value", key.x, key.y, -kMaxCoordinate, kMaxCoordinate);
            case TimelineProperty::Scale:
                // One number serves both axes, as with a node's "scale"; a list goes on to pair.
                if (value.IsNumber() && std::isfinite(value.GetDouble()) &&
                    std::fabs(value.GetDouble()) <= kMaxCoordinate) {
                    key.x = key.y = static_cast<float>(value.GetDouble());
                    return true;
                }
                return pair(value, "value", key.x, key.y, -kMaxCoordinate, kMaxCoordinate);
            case TimelineProperty::Rotation:
            case TimelineProperty::Opacity: {
                if (!value.IsNumber() || !std::isfinite(value.GetDouble()) ||
                    std::fabs(value.GetDouble()) > kMaxCoordinate)
                    return fail(here + "a key's value is not a number in range");
                key.x = static_cast<float>(value.GetDouble());
                return true;
            }
            case TimelineProperty::Visible:
                if (!value.IsBool()) return fail(here + "a key's value is not true or false");
                key.flag = value.GetBool();
                return true;
            case TimelineProperty::SpriteFrame:
                if (!value.IsString()) return fail(here + "a key's value is not a frame name");
                key.name.assign(value.GetString(), value.GetStringLength());
                return true;
        }
        return true;
    }

    std::string source_;
    rapidjson::Document doc_;
    std::string error_;
    std::string currentName_;
    int nodeCount_ = 0;
};

// Logs its own failures, so the callers return their empty result without adding a second line.
bool readLayoutFile(const std::string& filename, std::string& out) {
    if (!FileUtils::instance().isFileExist(filename)) {
        log("layout '%s': file not found", filename.c_str());
        return false;
    }
    if (!FileUtils::instance().readBytes(filename, out)) {
        log("layout '%s': file cannot be read", filename.c_str());
        return false;
    }
    return true;
}

}  // namespace

// A failed parse and a failed build end the same way: one log line with the recorded reason, then
// a fresh empty node. sourceName is used only in that line, so any label will do for text that did
// not come from a file.
Node* LayoutReader::createNodeFromString(const std::string& json, const std::string& sourceName) {
    Reader reader(sourceName);
    Node* root = nullptr;
    if (reader.parse(json)) root = reader.buildRoot();
    if (root) return root;
    reader.logError();
    return Node::create();
}

Node* LayoutReader::createNode(const std::string& filename) {
    std::string json;
    if (!readLayoutFile(filename, json)) return Node::create();
    return createNodeFromString(json, filename);
}

// Looks only at the "timeline" member, so a fault in the nodes under "root" goes unreported here
// as long as the JSON itself is well formed.
Timeline* LayoutReader::createTimelineFromString(const std::string& json, const std::string& sourceName) {
    Reader reader(sourceName);
    Timeline* timeline = nullptr;
    if (reader.parse(json)) timeline = reader.buildTimeline();
    if (timeline) return timeline;
    reader.logError();
    return Timeline::create(0);
}

// Reads and parses the file independently of createNode, so a missing file that is asked for both
// its tree and its timeline is logged once by each call.
Timeline* LayoutReader::createTimeline(const std::string& filename) {
    std::string json;
    if (!readLayoutFile(filename, json)) return Timeline::create(0);
    return createTimelineFromString(json, filename);
}

}  // namespace ui
}  // namespace engine
