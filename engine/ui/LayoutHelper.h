// engine/ui/LayoutHelper.h -- the percent layout of editor widgets and lookups by name path.
#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {

class LayoutHelper {
public:
    // Places and sizes every percent widget of the subtree from its parent's current size, parents
    // before children, so a resized root lays its whole tree out again.
    static void doLayout(Node* root);

    // Follows names separated by '/', each a direct child of the one before (a scroll view's
    // children are its content's); "" is root itself. Null when a name is missing, which is
    // logged ("no widget"): the screens look up only widgets their layouts must have, so a miss
    // is a layout older than the code. A null root gives null without a line.
    static Node* findByPath(Node* root, const std::string& path);

    // A direct child by name, looking into a scroll view's content; a miss is logged the same way.
    static Node* childByName(Node* parent, const std::string& name);
};

}  // namespace ui
}  // namespace engine
