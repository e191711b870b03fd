// scene_kit.cpp
#include "scenes/scene_kit.h"

namespace scenes::kit {

engine::GameObject& uiObject(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size) {
    engine::GameObject& o = scene.createUi(std::move(name), parent);
    o.rect()->anchoredPosition = {pos.x, pos.y, 0};
    o.rect()->size = size;
    return o;
}

engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject* parent, bool shown) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, {}, {1920, 1080});
    o.setActive(shown);
    return o;
}

engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos, int fontSize) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, pos, {600, 80});
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
}

engine::Button& button(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Component& target,
                       std::string operation, std::optional<int> arg, std::string caption, engine::Vec2 pos) {
    engine::GameObject& o = uiObject(scene, std::move(name), parent, pos, {280, 90});
    auto& b = o.addComponent<engine::Button>();
    b.bind(target, std::move(operation), arg);
    if (!caption.empty()) o.addComponent<engine::Text>().text = std::move(caption);
    return b;
}

std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

engine::AudioSource& sound(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string clipName,
                           float seconds, bool playWhenShown) {
    engine::GameObject& o = scene.create(std::move(name), parent);
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = clip(std::move(clipName), seconds);
    s.playOnEnable = playWhenShown;
    return s;
}

}  // namespace scenes::kit
