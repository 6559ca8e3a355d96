/*
 * Walks node trees recursively to lay out widgets, and resolves name paths one child at a time.
 */
#include "engine/ui/LayoutHelper.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

void LayoutHelper::doLayout(Node* root) {
    if (!root) return;
    // Plain nodes are passed over, but their children are still visited.
    if (auto* widget = dynamic_cast<Widget*>(root)) widget->updateLayoutFromParent();
    for (Node* child : root->getChildren()) doLayout(child);
}

Node* LayoutHelper::childByName(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    if (auto* view = dynamic_cast<ScrollView*>(parent)) return view->getChildByName(name);
    return parent->getChildByName(name);
}

Node* LayoutHelper::findByPath(Node* root, const std::string& path) {
    Node* node = root;
    std::size_t begin = 0;
    while (node && begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // Empty parts are skipped, so "/a//b/" finds the same node as "a/b".
        if (end > begin) node = childByName(node, path.substr(begin, end - begin));
        begin = end + 1;
    }
    return node;
}

}  // namespace ui
}  // namespace engine
