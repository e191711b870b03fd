// render_list.h: what a world's renderer draws with: the mesh renderers, cameras and lights in
// play (enabled, on an object shown in the hierarchy, not being removed), kept as they come into
// play and go out of it, so a frame reads them without walking the objects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class GameObject;

class RenderList {
public:
    enum Kind : std::uint8_t { kMeshes, kCameras, kLights, kKinds };

    // A place in draw order: where a walk over the kept objects and then the scene's objects,
    // each in its objects' order and then their own, meets a component.
    struct Key {
        std::uint64_t order = 0;   // the scene (kept objects first) and the object's place in it
        std::uint64_t serial = 0;  // the component's, which grows along its object's components
        bool operator<(const Key& other) const {
            return order != other.order ? order < other.order : serial < other.serial;
        }
    };

    RenderList() = default;
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    // `c` came into play: listed at its place among the others of its kind.
    Key join(Kind kind, Component& c);
    // `c`, listed at `key`, went out of play (or is going away).
    void leave(Kind kind, const Component& c, Key key);
    // The same, in the list of the world `c` is in.
    static Key joinWorldOf(Kind kind, Component& c);
    static void leaveWorldOf(Kind kind, const Component& c, Key key);

    // Calls f(T&, GameObject&) for each component of T's kind in draw order. A component that
    // leaves during the walk is not called after it left; one that joins is listed once the
    // walk is over.
    template <class T, class F>
    void forEach(F&& f) {
        Walk walk(*this);
        const std::vector<Entry>& list = lists_[T::kRenderKind];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i].component) f(static_cast<T&>(*c), *list[i].owner);
    }
    // How many of `kind` are in play.
    std::size_t size(Kind kind) const { return lists_[kind].size() - holes_[kind] + joined_[kind].size(); }

private:
    struct Entry {
        Component* component;  // null: left during a walk, erased after it
        GameObject* owner;
        Key key;
    };
    // Joins and leaves wait while any walk is on, so a walk's list never moves under it.
    struct Walk {
        explicit Walk(RenderList& l) : list(l) { ++list.walks_; }
        ~Walk() {
            if (--list.walks_ == 0) list.settle();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        RenderList& list;
    };
    static void insert(std::vector<Entry>& list, const Entry& entry);
    void settle();

    std::array<std::vector<Entry>, kKinds> lists_;
    std::array<std::vector<Entry>, kKinds> joined_;  // during a walk
    std::array<std::size_t, kKinds> holes_{};
    int walks_ = 0;
};

// Base of the components the render list holds: each joins its world's list as it comes into play
// and leaves as it goes out of it (or is destroyed), at its own kind's place.
template <class Derived, RenderList::Kind K>
class RenderListed : public Behaviour<Derived> {
public:
    static constexpr RenderList::Kind kRenderKind = K;
    RenderListed() = default;
    // A copy (of a template's) is not in play, wherever the original is.
    RenderListed(const RenderListed& other) : Behaviour<Derived>(other) {}
    ~RenderListed() override { leaveList(); }

private:
    void onInPlay() override {
        key_ = RenderList::joinWorldOf(K, *this);
        listed_ = true;
    }
    void onOutOfPlay() override { leaveList(); }
    void leaveList() {
        if (!listed_) return;
        listed_ = false;
        RenderList::leaveWorldOf(K, *this, key_);
    }

    RenderList::Key key_{};
    bool listed_ = false;
};

}  // namespace engine
