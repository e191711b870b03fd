// shot_signals.cpp: the aim line and the tracer, placed in world space under the soldier's root.
#include "platform/squad/shot_signals.h"

#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"

namespace squad {

namespace {
// Metres. placeLine refuses anything shorter, which also keeps it from dividing by a zero length.
constexpr float kShortest = 0.05f;

bool shown(const engine::WeakRef<engine::GameObject>& ref) {
    const engine::GameObject* o = ref.get();
    return o && o->activeSelf();
}

void hideIfShown(const engine::WeakRef<engine::GameObject>& ref) {
    if (engine::GameObject* o = ref.get(); o && o->activeSelf()) o->hide();
}
}  // namespace

bool placeLine(engine::GameObject& line, engine::Vec3 from, engine::Vec3 to, float width) {
    const engine::Vec3 along = to - from;
    const float length = along.length();
    // Written as a negated test so that a length that is not a number is refused too, before the
    // line is touched.
    if (!(length >= kShortest)) return false;
    // The box is placed by its middle and stretched along its Z, so half the way plus the full
    // length puts its ends on `from` and `to`.
    line.transform().setPosition(from + along * 0.5f);
    line.transform().setRotation(engine::Quat::lookRotation(along / length));
    if (auto* mesh = line.getComponent<engine::MeshRenderer>()) mesh->size = {width, width, length};
    return true;
}

bool ShotSignals::aimLineShown() const { return shown(aimLine); }
bool ShotSignals::tracerShown() const { return shown(tracer); }

// Falls back from the muzzle object to the AI's eye, then to this object's own position, so a line
// still has a start when the muzzle is gone.
engine::Vec3 ShotSignals::muzzlePosition() const {
    if (const engine::GameObject* m = muzzle.get()) return m->transform().position();
    if (const SoldierAI* a = ai.get()) return a->eyePosition();
    return transform().position();
}

// Shots already counted by the gun are taken as seen, so the first step draws no tracer for them.
void ShotSignals::onStart() {
    if (const SoldierGun* g = gun.get()) shotsSeen_ = g->shotsFired();
    hideIfShown(aimLine);
    hideIfShown(tracer);
}

void ShotSignals::step() {
    // Most soldiers most of the time: no new shot, no warning, nothing shown.
    const SoldierGun* g = gun.get();
    const bool shot = g && g->shotsFired() != shotsSeen_;
    const SoldierAI* a = ai.get();
    const bool warn = a && a->warning();
    // tracerUp_ and lineUp_ keep the step running after the shot or warning has ended, for the
    // pass that hides the line again.
    if (!shot && !warn && !tracerUp_ && !lineUp_) return;
    // Leaves before shotsSeen_ is updated, so a shot noticed while time stands still gets its
    // tracer once time runs.
    if (!(world().time().deltaTime > 0)) return;
    const double now = world().time().time;

    // The counter is compared, not stepped: several shots between two steps give one tracer, to
    // where the last one went.
    if (shot) {
        shotsSeen_ = g->shotsFired();
        tracerTo_ = g->lastShotTo();
        tracerUntil_ = now + tracerSeconds;
    }
    if (engine::GameObject* t = tracer.get()) {
        // Kept on the muzzle while it shows, so a soldier turning as it fires keeps its streak.
        const bool want = now < tracerUntil_ && placeLine(*t, muzzlePosition(), tracerTo_, tracerWidth);
        if (want != t->activeSelf()) t->setActive(want);
        tracerUp_ = want;
    }

    if (engine::GameObject* line = aimLine.get()) {
        bool want = warn && a->lastKnownPosition();
        if (want) {
            const engine::Vec3 from = muzzlePosition();
            engine::Vec3 to = *a->lastKnownPosition();
            const engine::Vec3 along = to - from;
            const float length = along.length();
            // At 10 m with 1.5 m to spare the factor is 0.85, so the line ends 8.5 m out. At 1.5 m
            // or nearer the line has no length, placeLine refuses it and it is hidden.
            to = length > aimLineShortOf ? from + along * ((length - aimLineShortOf) / length) : from;
            want = placeLine(*line, from, to, aimLineWidth);
        }
        if (want != line->activeSelf()) line->setActive(want);
        lineUp_ = want;
    }
}

void ShotSignals::remapReferences(const engine::CloneMap& map) {
    ai = map.map(ai);
    gun = map.map(gun);
    muzzle = map.map(muzzle);
    aimLine = map.map(aimLine);
    tracer = map.map(tracer);
}

}  // namespace squad
