// sdl_input.cpp
#include "platform/backend/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/engine/ui_pointer.h"

namespace sdl {

engine::Vec2 SdlInput::toPixels(float x, float y) const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {x * sx, y * sy};
}

int SdlInput::fingerPointer(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Finger ids from SDL can be any 64-bit value; pointers get small ones of their own.
    int id = nextFinger_++;
    if (nextFinger_ > 1000000) nextFinger_ = 0;
    fingers_[finger] = id;
    return id;
}

void SdlInput::pointerDown(int id, engine::Vec2 at) {
    engine::World& w = world_;
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().down(id, at); });
    w.input().setPointer(at, true);
}

void SdlInput::pointerMove(int id, engine::Vec2 at) {
    engine::World& w = world_;
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().move(id, at); });
    w.input().setPointer(at, w.input().pointerHeld() || mouseDown_);
}

void SdlInput::pointerUp(int id, engine::Vec2 at) {
    engine::World& w = world_;
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().up(id, at); });
    w.input().setPointer(at, false);
}

void SdlInput::releaseAll() {
    engine::World& w = world_;
    w.atNextInputStep([&w] { w.service<engine::UiPointer>().releaseAll(); });
    fingers_.clear();
    mouseDown_ = false;
    w.input().setPointer(w.input().pointer(), false);
}

KeyAction SdlInput::handle(const SDL_Event& e, bool pointerToGame) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerToGame) break;
            mouseDown_ = true;
            pointerDown(engine::UiPointer::kMouse, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerToGame) break;
            pointerMove(engine::UiPointer::kMouse, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            pointerUp(engine::UiPointer::kMouse, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!pointerToGame && e.type != SDL_FINGERUP) break;
            int pw = 1, ph = 1;
            SDL_GL_GetDrawableSize(window_, &pw, &ph);
            engine::Vec2 at{e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
            if (e.type == SDL_FINGERDOWN) {
                pointerDown(fingerPointer(e.tfinger.fingerId), at);
            } else if (e.type == SDL_FINGERMOTION) {
                if (fingers_.count(e.tfinger.fingerId)) pointerMove(fingers_[e.tfinger.fingerId], at);
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                pointerUp(it->second, at);
                fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat && pointerToGame) world_.input().pressBack();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!e.key.repeat && pointerToGame) {
                        engine::World& w = world_;
                        w.atNextInputStep([&w] { w.service<engine::UiPointer>().pressDefault(); });
                    }
                    break;
                case SDLK_F11:
                    if (!e.key.repeat) return KeyAction::ToggleFullscreen;
                    break;
                case SDLK_F1:
                    if (!e.key.repeat) return KeyAction::ToggleOverlay;
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        default:
            break;
    }
    return KeyAction::None;
}

}  // namespace sdl
