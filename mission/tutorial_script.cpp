// tutorial_script.cpp
#include "mission/tutorial_script.h"

#include "mission/game_play_manager.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"

namespace mission {

// Guides the player through the first mission along three strands that run side by side. A
// sequence shows the pictures and arms the checkpoint belonging to each, a delayed call brings the
// enemies, and the frame step fills the hints. The enemy call raises isMap, the filled map hint
// leads to isEnemy, and the filled enemy hint is hidden at the end. The smaller classes below work
// alone: one hides a checkpoint marker on contact, the other moves a hint.
TutorialScript* TutorialScript::TS(engine::World& world) { return engine::current<TutorialScript>(world); }

void TutorialScript::onStart() {
    engine::setCurrent(world(), this);
    howtoPlay->show();
    // Checkpoints start switched off so that the player can't trip one before its picture is
    // shown; StartTutorial turns them on one by one.
    for (std::size_t i = 0; i < colliderObjectsFalse.size(); ++i) setCollider(i, false);
    startSequence("StartTutorial", StartTutorial());
    // The id is kept for onDisable. UIManager::skipToturial switches this component off and spawns
    // the enemies itself, so a call still pending would bring a second set.
    enemiesCall = tween::Tweens::of(world()).delayedCall(*this, kEnemiesAfter, [this] { EnableColliders(); });
}

// Switching the tutorial off ends its picture sequence and its pending enemy call; the hint
// fills stop with the frame steps.
void TutorialScript::onDisable() {
    stopSequences("StartTutorial");
    tween::Tweens::of(world()).cancel(enemiesCall);
}

void TutorialScript::setCollider(std::size_t i, bool on) {
    // There may be more pictures than colliders; an index past the end is ignored.
    if (i < colliderObjectsFalse.size())
        if (auto* box = colliderObjectsFalse[i]->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

engine::Sequence TutorialScript::StartTutorial() {
    if (tutorialImages.empty()) co_return;
    tutorialImages[0]->show();
    setCollider(0, true);
    // The first picture shows at once and picture i about i times 2.5 seconds later, so index 5
    // comes at roughly 12.5 seconds.
    for (std::size_t i = 1; i < tutorialImages.size(); ++i) {
        co_await engine::wait(kPictureGap);
        tutorialImages[i]->show();
        // Index 5 is the picture that goes with lookAround, a pairing UIManager::skipToturial uses
        // too.
        if (i == 5) tween::Tweens::of(world()).delayedCall(*this, 3.0, [this] { HideLookAround(); });
        setCollider(i, true);
    }
}

void TutorialScript::EnableColliders() {
    if (GamePlayManager* gpm = GamePlayManager::Instacne(world())) gpm->spawnEnemies();
    isMap = true;
}

void TutorialScript::HideLookAround() { lookAround->hide(); }

void TutorialScript::ShowEnemyTutorial() {
    maptutorial->gameObject().hide();
    howtoplayimg->hide();
    isEnemy = true;
    world().log().write("is enemy true");
}

void TutorialScript::HideEnemyTutorial() {
    enemytutorial->gameObject().hide();
    world().log().write("enemy tutorial goes false");
}

void TutorialScript::play() { howtoplayimg->show(); }

void TutorialScript::onUpdate() {
    // Per frame, not per second: the hints fill in a fixed number of frames.
    if (isMap) {
        maptutorial->gameObject().show();
        // The exact comparison below needs the fill to be capped at 1: from empty, two steps of
        // 0.6 add up to 1.2, which has to read back as 1.
        maptutorial->setFillAmount(maptutorial->fillAmount() + 0.6f);
        if (maptutorial->fillAmount() == 1.0f) {
            // Clearing the flag ends the filling and keeps the next step from being scheduled
            // again on every frame.
            isMap = false;
            invoke("ShowEnemyTutorial", 6);
        }
    }
    if (isEnemy) {
        enemytutorial->gameObject().show();
        // From empty this takes about twenty frames.
        enemytutorial->setFillAmount(enemytutorial->fillAmount() + 0.05f);
        if (enemytutorial->fillAmount() == 1.0f) {
            isEnemy = false;
            invoke("HideEnemyTutorial", 4);
        }
    }
}

void TutorialScript::listSceneFields(engine::SceneFields& fields) const {
    // As many pictures and colliders as the scene gives, each of them set.
    fields.addEach("tutorialImages", tutorialImages, 0);
    fields.addEach("colliderObjectsFalse", colliderObjectsFalse, 0);
    fields.add("howtoPlay", howtoPlay);
    fields.add("howtoplayimg", howtoplayimg);
    fields.add("lookAround", lookAround);
    fields.add("maptutorial", maptutorial);
    fields.add("enemytutorial", enemytutorial);
}

void TutorialScript::listOperations(engine::Operations& ops) {
    ops.add("play", &TutorialScript::play);
    ops.add("EnableColliders", &TutorialScript::EnableColliders);
    ops.add("HideLookAround", &TutorialScript::HideLookAround);
    ops.add("ShowEnemyTutorial", &TutorialScript::ShowEnemyTutorial);
    ops.add("HideEnemyTutorial", &TutorialScript::HideEnemyTutorial);
}

void MakeParentOff::listSceneFields(engine::SceneFields& fields) const { fields.add("click", click); }

void MakeParentOff::onStart() { source = gameObject().getComponent<engine::AudioSource>(); }

void MakeParentOff::onTriggerEnter(engine::BoxCollider& other) {
    if (other.gameObject().tag != "Player") return;
    // The volume's own collider must be on for it to react.
    auto* own = gameObject().getComponent<engine::BoxCollider>();
    if (own && !own->isActiveAndEnabled()) return;
    Click();
    // The parent takes this volume and its sound source with it, so the wait leaves time for the
    // click to be heard.
    invoke("Hide", 0.5);
}

void MakeParentOff::Click() {
    if (source) source->playOneShot(click, 1.0f);
}

void MakeParentOff::Hide() {
    if (engine::GameObject* parent = gameObject().parent()) parent->hide();
}

void MakeParentOff::listOperations(engine::Operations& ops) {
    ops.add("Click", &MakeParentOff::Click);
    ops.add("Hide", &MakeParentOff::Hide);
}

void LookAround::onStart() {
    tween::Tweens& tweens = tween::Tweens::of(world());
    // Both moves swing back and forth over the same time. The delay puts the vertical one out of
    // step; with a delay of 0 the hint just runs along a straight line.
    tweens.moveX(gameObject(), valX, time).pingPong();
    tweens.moveY(gameObject(), valY, time).pingPong().delay(delay);
}

}  // namespace mission
