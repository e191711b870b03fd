// profile.cpp: the three kinds of player. Figures for a thumb on a phone's glass: reaction times
// of a casual, an engaged and a practised player; turn rates well under a mouse's; the aim errors
// of a first touch on a target a few centimetres across on the screen.
#include "runner/playtest/profile.h"

namespace playtest {

const Profile& noviceProfile() {
    static const Profile p{"novice", 0.65, 110.0f, 7.0f, 0.9f, 1.1f, 2.5f, std::nullopt,
                           1.0,      0.15, 30.0f,  0.0f, 0,    0.0,  1.5,  false};
    return p;
}

const Profile& averageProfile() {
    static const Profile p{"average", 0.45, 170.0f, 5.0f,  0.6f, 0.7f, 1.8f, 30.0f,
                           0.5,       0.25, 40.0f,  50.0f, 3,    8.0,  1.0,  true};
    return p;
}

const Profile& skilledProfile() {
    static const Profile p{"skilled", 0.3, 260.0f, 3.5f,  0.4f, 0.4f, 1.2f, 22.0f,
                           0.35,      0.2, 50.0f,  60.0f, 3,    6.0,  0.6,  true};
    return p;
}

std::optional<Profile> profileNamed(std::string_view name) {
    for (const Profile* p : {&noviceProfile(), &averageProfile(), &skilledProfile()})
        if (p->name == name) return *p;
    return std::nullopt;
}

}  // namespace playtest
