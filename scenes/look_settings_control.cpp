// look_settings_control.cpp
#include "scenes/look_settings_control.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_builder.h"
#include "progress/keys.h"

namespace scenes {

namespace keys = progress::keys;
namespace look = progress::look;
namespace palette = engine::palette;

namespace {

// The caption and the pill are looked up separately, so a switch with only one of them still shows
// what it can. The weak references are resolved on each call, and an empty one is skipped.
void showSwitch(const LookSettingsControl::Switch& s, bool on) {
    if (auto* t = s.state.get()) {
        t->text = on ? "ON" : "OFF";
        t->color = on ? palette::kTextOnAccent : palette::kTextMuted;
    }
    if (auto* pill = s.pill.get()) pill->color = on ? palette::kSuccess : palette::kSlate;
}

}  // namespace

// Clamped on reading as well as on writing, so a stored number outside the limits never reaches
// the bar or the input handler.
int LookSettingsControl::sensitivityPercent() const {
    return look::clampSensitivity(world().settings().readInt(keys::LookSensitivity, look::kSensitivityDefault));
}

bool LookSettingsControl::invertY() const { return look::flagOn(world().settings().readInt(keys::InvertY, 0)); }

bool LookSettingsControl::aimAssist() const {
    return look::flagOn(world().settings().readInt(keys::AimAssist, look::kAimAssistDefault));
}

// The write comes first because show() and apply() take no value: both read the store again.
// Clamping here means a step past either limit just stores that limit.
void LookSettingsControl::setSensitivity(int percent) {
    world().settings().writeInt(keys::LookSensitivity, look::clampSensitivity(percent));
    show();
    apply();
}

void LookSettingsControl::SensitivityDown() { setSensitivity(sensitivityPercent() - look::kSensitivityStep); }
void LookSettingsControl::SensitivityUp() { setSensitivity(sensitivityPercent() + look::kSensitivityStep); }

// Flips the flag as invertY() reads it, so whatever number was stored, the store holds exactly 0
// or 1 afterwards.
void LookSettingsControl::ToggleInvertY() {
    world().settings().writeInt(keys::InvertY, invertY() ? 0 : 1);
    show();
    apply();
}

void LookSettingsControl::ToggleAimAssist() {
    world().settings().writeInt(keys::AimAssist, aimAssist() ? 0 : 1);
    show();
    apply();
}

// Runs at the start and after each change made through this class, not every frame. A setting
// written to the store elsewhere would reach the player through onUpdate() but leave these
// captions as they were.
void LookSettingsControl::show() {
    const int percent = sensitivityPercent();
    if (auto* bar = speedBar.get()) {
        // The bar's ends are the same limits the clamp uses, so a full or empty bar means that no
        // further step is possible.
        bar->setMinValue(static_cast<float>(look::kSensitivityMin));
        bar->setMaxValue(static_cast<float>(look::kSensitivityMax));
        bar->setValue(static_cast<float>(percent));
    }
    if (auto* t = speedValue.get()) {
        // The digits are cut out by integer arithmetic, which keeps a zero in the tenths: 105
        // gives 1, 0 and 5, shown as "1.05x".
        const std::string tenths = std::to_string(percent / 10 % 10);
        t->text = std::to_string(percent / 100) + "." + tenths + std::to_string(percent % 10) + "x";
    }
    showSwitch(invertSwitch, invertY());
    showSwitch(assistSwitch, aimAssist());
}

// Finds the players by tag on every call and keeps no pointer to them, so one that is replaced
// between frames leaves nothing stale here. Tagged objects without an input handler are passed
// over.
void LookSettingsControl::apply() {
    for (engine::GameObject* p : world().findWithTag(fps::kPlayerTag)) {
        auto* input = p->getComponent<fps::MobileInputHandler>();
        if (!input) continue;
        // Percent to factor: 150 becomes 1.5.
        input->lookSensitivity = static_cast<float>(sensitivityPercent()) / 100.0f;
        input->invertY = invertY();
        input->aimAssist.enabled = aimAssist();
    }
}

void LookSettingsControl::onStart() {
    show();
    apply();
}

// A player made after the start (a restart, a revive) gets the settings too.
void LookSettingsControl::onUpdate() { apply(); }

// The operations are registered under these strings, so renaming one means changing whatever calls
// it by name.
void LookSettingsControl::listOperations(engine::Operations& ops) {
    ops.add("SensitivityDown", &LookSettingsControl::SensitivityDown);
    ops.add("SensitivityUp", &LookSettingsControl::SensitivityUp);
    ops.add("ToggleInvertY", &LookSettingsControl::ToggleInvertY);
    ops.add("ToggleAimAssist", &LookSettingsControl::ToggleAimAssist);
}

// Passes each widget reference through the clone map, so that a copied menu can drive its own
// widgets. A new reference field has to be added here too.
void LookSettingsControl::remapReferences(const engine::CloneMap& map) {
    speedBar = map.map(speedBar);
    speedValue = map.map(speedValue);
    for (Switch* s : {&invertSwitch, &assistSwitch}) {
        s->state = map.map(s->state);
        s->pill = map.map(s->pill);
    }
}

}  // namespace scenes
