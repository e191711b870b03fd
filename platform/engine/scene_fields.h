// scene_fields.h: the scene content a component's fields must hold, declared once per class and
// checked once, when the component's scene goes live (Scene::goLive, before any onCreate). A
// component whose required field is not set logs one line per such field and is withheld: it
// gets no engine calls and offers no operations, so its code never meets the missing object.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Whether a scene without this field is broken (Required) or one the code copes with, such as
// an object only some levels have (Optional).
enum class Need { Required, Optional };

// The line a field that is not set gives: scene "Gun Selection": object "Menu" field "panel[3]" is not set
inline constexpr std::string_view kFieldLineScene = "scene \"";
inline constexpr std::string_view kFieldLineObject = "\": object \"";
inline constexpr std::string_view kFieldLineField = "\" field \"";
inline constexpr std::string_view kFieldLineEnd = "\" is not set";

inline std::string missingFieldLine(std::string_view scene, std::string_view object, std::string_view field) {
    std::string line;
    line.append(kFieldLineScene).append(scene).append(kFieldLineObject).append(object);
    line.append(kFieldLineField).append(field).append(kFieldLineEnd);
    return line;
}

// The name of element `i` of an array field, as the field's check and scene objects name it:
// "gunsList[2]".
inline std::string indexedName(std::string_view field, std::size_t i) {
    std::string out(field);
    out.append("[").append(std::to_string(i)).append("]");
    return out;
}

class SceneFields {
public:
    struct Entry {
        std::string name;  // "panel[3]" for an element of an array field
        bool set;
        Need need;
    };

    // One field: a pointer to an object or a component, a shared asset, or a WeakRef.
    template <class P>
    void add(std::string_view name, const P& field, Need need = Need::Required) {
        entries_.push_back({std::string(name), isSet(field), need});
    }
    // An array field whose first `count` elements the scene must fill: each is one entry named
    // "name[i]". Elements past `count` are checked too; a shorter list is missing the rest.
    template <class List>
    void addEach(std::string_view name, const List& list, std::size_t count, Need need = Need::Required) {
        std::size_t i = 0;
        for (const auto& element : list) entries_.push_back({indexedName(name, i++), isSet(element), need});
        for (; i < count; ++i) entries_.push_back({indexedName(name, i), false, need});
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <class P>
    static bool isSet(const P& field) {
        if constexpr (std::is_pointer_v<P>)
            return field != nullptr;
        else
            return static_cast<bool>(field);
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
