// scene_dump.cpp
#include "runner/scene_dump.h"

#include "platform/engine/ui.h"
#include "runner/text_format.h"

namespace runner {
namespace {

// Prints the object tree as indented text, walking it depth first. dumpScene writes a heading for
// the active scene and then the kept objects. Both go through dumpRoots, which starts dumpObject
// at each object without a parent, and dumpObject recurses into the children and takes each
// component's words from describeComponent. What is marked for removal is left out, and for an
// object that means its whole subtree.
std::string describeComponent(const engine::Component& c) {
    std::string out(c.className());
    if (const auto* text = dynamic_cast<const engine::Text*>(&c)) out += " " + quoted(text->text);
    if (const auto* button = dynamic_cast<const engine::Button*>(&c); button && !button->interactable)
        out += " (not interactable)";
    if (!c.enabled()) out += " (disabled)";
    return out;
}

void dumpObject(const engine::GameObject& o, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name << "  ";
    // An object that is not active in the hierarchy though its own switch is on must be held back
    // by an ancestor, hence the second test.
    if (o.activeInHierarchy())
        out << "shown";
    else
        out << (o.activeSelf() ? "hidden by a parent" : "hidden");
    if (o.tag != "Untagged") out << "  tag " << quoted(o.tag);
    std::string list;
    for (const auto& c : o.components())
        if (!c->markedForRemoval()) list += (list.empty() ? "" : ", ") + describeComponent(*c);
    if (!list.empty()) out << "  [" << list << "]";
    out << '\n';
    for (const engine::GameObject* ch : o.children())
        if (!ch->markedForRemoval()) dumpObject(*ch, depth + 1, out);
}

void dumpRoots(const engine::Scene& s, std::ostream& out) {
    // An object with a parent is skipped because dumpObject reaches it from that parent; without
    // the test it would be printed a second time.
    for (const auto& o : s.objects())
        if (!o->parent() && !o->markedForRemoval()) dumpObject(*o, 1, out);
}

}  // namespace

void dumpScene(engine::World& world, std::ostream& out) {
    if (engine::Scene* s = world.activeScene()) {
        out << "scene " << quoted(s->name()) << " (build index " << s->buildIndex() << ")\n";
        dumpRoots(*s, out);
    } else {
        out << "no scene is active yet\n";
    }
    out << "kept objects\n";
    dumpRoots(world.keptObjects(), out);
}

}  // namespace runner
