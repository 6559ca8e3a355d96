/*
 * Walks node trees for two purposes: applying percent layout from the top down, and finding nodes
 * by name. Both lookups step through one helper that knows about scroll views and does not log, so
 * a failed lookup gives a single line, built from the starting node's ancestry.
 */
#include "engine/ui/LayoutHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

void LayoutHelper::doLayout(Node* root) {
    if (!root) return;
    // Plain nodes are passed over but still descended into, so widgets below them are laid out
    // too.
    if (auto* widget = dynamic_cast<Widget*>(root)) widget->updateLayoutFromParent();
    for (Node* child : root->getChildren()) doLayout(child);
}

namespace {

Node* directChild(Node* parent, const std::string& name) {
    if (auto* view = dynamic_cast<ScrollView*>(parent)) return view->getChildByName(name);
    return parent->getChildByName(name);
}

// A node's name, or its class for a node without one (a screen building itself, not yet named).
std::string nameOf(const Node* node) {
    if (!node->getName().empty()) return node->getName();
    int status = 0;
    // The demangled text is malloc'ed, so it is copied into name and then freed; free accepts the
    // null of a failure.
    char* readable = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(*node).name();
    std::free(readable);
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// "GamePauseLayer/root/Panel_1": where a lookup started, for the log line of a miss.
std::string placeOf(const Node* node) {
    std::string place;
    for (; node; node = node->getParent()) {
        const std::string name = nameOf(node);
        place = place.empty() ? name : name + "/" + place;
    }
    return place;
}

void reportMissing(const Node* from, const std::string& path) {
    log("LayoutHelper: no widget \"%s\" under \"%s\"; the layout is older than the code", path.c_str(),
        placeOf(from).c_str());
}

}  // namespace

Node* LayoutHelper::childByName(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    Node* child = directChild(parent, name);
    if (!child) reportMissing(parent, name);
    return child;
}

Node* LayoutHelper::findByPath(Node* root, const std::string& path) {
    Node* node = root;
    std::size_t begin = 0;
    while (node && begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // Empty parts are skipped, so "a//b" finds the same node as "a/b". In "Panel_1/Button_1"
        // the parts start at 0 and 8, and begin ends at 17, past the size of 16.
        if (end > begin) node = directChild(node, path.substr(begin, end - begin));
        begin = end + 1;
    }
    if (root && !node) reportMissing(root, path);
    return node;
}

}  // namespace ui
}  // namespace engine
