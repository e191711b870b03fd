// render_list.cpp: joining and leaving the render list in draw order, also while it is walked.
#include "platform/engine/render_list.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

RenderList::Key RenderList::join(Kind kind, Component& c) {
    GameObject& owner = c.gameObject();
    // Kept objects are drawn first; within a scene, objects keep their places for good (one that
    // moves to the kept objects leaves and joins again).
    constexpr std::uint64_t kSceneObjects = std::uint64_t{1} << 63;
    const Key key{(owner.scene().holdsKeptObjects() ? 0 : kSceneObjects) | owner.sceneOrder_, c.serial()};
    const Entry entry{&c, &owner, key};
    insert(walks_ > 0 ? joined_[kind] : lists_[kind], entry);
    return key;
}

void RenderList::insert(std::vector<Entry>& list, const Entry& entry) {
    // Mostly the newest object's, so mostly at the end.
    auto at = std::upper_bound(list.begin(), list.end(), entry.key,
                               [](const Key& key, const Entry& e) { return key < e.key; });
    list.insert(at, entry);
}

void RenderList::leave(Kind kind, const Component& c, Key key) {
    auto find = [&](std::vector<Entry>& list) {
        auto at =
            std::lower_bound(list.begin(), list.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
        return at != list.end() && at->component == &c ? at : list.end();
    };
    std::vector<Entry>& joined = joined_[kind];
    if (auto at = find(joined); at != joined.end()) {
        joined.erase(at);
        return;
    }
    std::vector<Entry>& list = lists_[kind];
    auto at = find(list);
    if (at == list.end()) return;
    if (walks_ > 0) {
        at->component = nullptr;
        ++holes_[kind];
    } else {
        list.erase(at);
    }
}

void RenderList::settle() {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        std::vector<Entry>& list = lists_[kind];
        if (holes_[kind] > 0) {
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.component; }),
                       list.end());
            holes_[kind] = 0;
        }
        for (const Entry& e : joined_[kind]) insert(list, e);
        joined_[kind].clear();
    }
}

RenderList::Key RenderList::joinWorldOf(Kind kind, Component& c) { return c.world().renderList().join(kind, c); }

void RenderList::leaveWorldOf(Kind kind, const Component& c, Key key) { c.world().renderList().leave(kind, c, key); }

}  // namespace engine
