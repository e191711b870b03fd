// sdl_input.h: SDL's mouse, touch and key events, staged for the world's next input step.
#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

union SDL_Event;
struct SDL_Window;

namespace sdl {

// What the backend itself does with a key (everything else goes to the game).
enum class KeyAction { None, ToggleFullscreen, ToggleOverlay };

// Mouse and fingers go through engine::UiPointer (the one hit test); Escape and the Android
// back key are the back key; Enter presses a panel's default button. Pointer events are queued
// with World::atNextInputStep so they land on the layout of the frame that reads them.
class SdlInput {
public:
    SdlInput(engine::World& world, SDL_Window* window) : world_(world), window_(window) {}
    // The window was made again (a new size on a driver that cannot resize).
    void setWindow(SDL_Window* window) { window_ = window; }

    // `pointerToGame` is false while something of the backend's own (an advert card, the
    // overlay) has the pointer.
    KeyAction handle(const SDL_Event& e, bool pointerToGame);
    // Lets go of every pointer and control without clicking (focus lost, a card opened).
    void releaseAll();
    // Window points to drawable pixels (high-DPI windows have more pixels than points).
    engine::Vec2 toPixels(float x, float y) const;

private:
    int fingerPointer(std::int64_t finger);
    void pointerDown(int id, engine::Vec2 at);
    void pointerMove(int id, engine::Vec2 at);
    void pointerUp(int id, engine::Vec2 at);

    engine::World& world_;
    SDL_Window* window_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 0;
    bool mouseDown_ = false;
};

}  // namespace sdl
