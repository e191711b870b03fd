// weapons_selection.cpp: the main menu's shell: opening, frame loop, home view, sound, free coins,
// web links, exit prompt and the hand-over of the chosen gun.
#include "menus/weapons_selection.h"

#include <cstdint>
#include <limits>
#include <string>

#include "advertising/reward_request.h"
#include "menus/hand_hint.h"
#include "menus/web_links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "platform/tween/tweens.h"
#include "presentation/typing.h"
#include "progress/coins.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace menus {

namespace keys = progress::keys;

// Runs the main menu around the weapon shop. The start launches a timed opening, shows the home
// view and restores the saved sound choice; after that each frame refreshes the coin labels and
// lock state, handles the back key and looks for rewards to pay. Buttons reach the methods through
// operations registered by name. Sound, coins and the chosen gun go through the settings store,
// while the active gun and its lock flag are shared with the shop code, which sets them for Play
// to read.
void WeaponsSelection::setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// Gives null for an index outside the list, which setShown ignores, so showing entry 9 of a
// six-entry list does nothing.
engine::GameObject* WeaponsSelection::slot(const std::vector<engine::GameObject*>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

// The counts cover the fixed indices used in this class, up to panel[3] and blast[3]. Only
// youhave1 is optional, and setCoinLabels tests it for null before use; a field newly made
// optional needs such a test too.
void WeaponsSelection::listSceneFields(engine::SceneFields& fields) const {
    using engine::Need;
    fields.addEach("panel", panel, kPanelCount);
    fields.add("SettingOfff", SettingOfff);
    fields.add("SettingOnn", SettingOnn);
    fields.add("checknet", checknet);
    fields.add("networkpb", networkpb);
    fields.add("youhave", youhave);
    fields.add("youhave1", youhave1, Need::Optional);  // a second coin label some layouts have
    fields.add("exitPanel", exitPanel);
    fields.add("gunsParent", gunsParent);
    fields.add("hand", hand);
    fields.add("soliderAnimator", soliderAnimator);
    fields.add("click", click);
    fields.add("buttonclick", buttonclick);
    fields.add("goodtogo", goodtogo);
    fields.addEach("blast", blast, kBlastCount);
    const auto guns = static_cast<std::size_t>(kGunCount);
    fields.addEach("gunsList", gunsList, guns);
    fields.addEach("gunsInArmyManHandList", gunsInArmyManHandList, guns);
    fields.addEach("HealthList", HealthList, guns);
    fields.addEach("gunsSelectionArrows", gunsSelectionArrows, guns);
    fields.addEach("prices", prices, guns);
    fields.add("selectButton", selectButton);
    fields.add("BuyButton", BuyButton);
    fields.add("AdsunlockGunBtn", AdsunlockGunBtn);
    fields.add("guntext", guntext);
}

void WeaponsSelection::onCreate() {
    // The first gun is owned on every visit, so no save can leave the player without a gun.
    world().settings().writeInt(keys::Vehicle1, 1);
}

// The opening's sounds come and go on one timetable (scaled seconds from the menu's start).
// Steps due at the same moment run in the order of the rows of the opening's table.
engine::Sequence WeaponsSelection::opening() {
    const engine::Time& clock = world().time();
    // Every wait is measured from this one moment, not from the step before, so delays do not add
    // up. Entry 0 of blast is on from second 2 to 6, entry 1 from 6 to 9, entry 2 from 9 to 20 and
    // entry 3 from 12 to 24, so the last two overlap.
    const double start = clock.time;
    co_await engine::waitUntil(clock, start + 2);
    blaststart();
    co_await engine::waitUntil(clock, start + 6);
    blast1start();
    blastfalse();
    co_await engine::waitUntil(clock, start + 9);
    pistolstart();
    blast1false();
    co_await engine::waitUntil(clock, start + 10);
    checknetoff();
    co_await engine::waitUntil(clock, start + 12);
    pistol1start();
    co_await engine::waitUntil(clock, start + 20);
    pistolfalse();
    co_await engine::waitUntil(clock, start + 24);
    pistol1false();
}

void WeaponsSelection::onStart() {
    startSequence("opening", opening());

    GameStart();
    setCoinLabels();

    // A save with neither sound key at 1 keeps this full volume, because neither branch below then
    // runs.
    world().audio().setMasterVolume(1);
    // The opening counts scaled seconds, so any other scale would stretch or stall its timetable.
    world().time().setTimeScale(1);
    world().device().keepScreenAwake();

    // Stays null when the scene has no main camera; RateUs tests it before playing.
    source = nullptr;
    if (engine::GameObject* camera = scene().find(kMainCamera)) source = camera->getComponent<engine::AudioSource>();

    // Holds only until the first onUpdate, where LockFree sets it from the saved ownership of the
    // active gun.
    isLocked = false;

    if (world().settings().readInt(keys::Hand, 0) == 0) {
        // The id is kept because HideHand needs it to cancel the swing.
        id = startHandSwing(world(), *hand);
    }

    // "soundoff" wins when a save holds both.
    if (world().settings().readInt(keys::soundoff, 0) == 1) {
        // SettingOn is the one that mutes and SettingOff the one that restores the volume.
        SettingOn();
    } else if (world().settings().readInt(keys::soundon, 0) == 1) {
        SettingOff();
    }

    adsOnStart();
}

// The order decides what shows in which frame. Free coins are paid after the labels are set, so
// they appear one frame later, while the gun unlock payout refreshes the labels itself. The last
// rung stores counterValue5 before hideAdsUnlockButton reads it. A gun bought during the payout
// counts as unlocked for Play once LockFree runs in the next frame.
void WeaponsSelection::onUpdate() {
    adsOnUpdate();
    setCoinLabels();
    LockFree();
    handleBackKey();
    freeCashRewardCheck();
    unlockGunRewardCheck();
    hideAdsUnlockButton();
}

void WeaponsSelection::listOperations(engine::Operations& ops) {
    addAdOperations(ops);
    ops.add("playMainMenu", &WeaponsSelection::playMainMenu);
    ops.add("ExitButtonVehicle", &WeaponsSelection::ExitButtonVehicle);
    ops.add("Play", &WeaponsSelection::Play);
    ops.add("SettingOn", &WeaponsSelection::SettingOn);
    ops.add("SettingOff", &WeaponsSelection::SettingOff);
    ops.add("MainMenuPlus", &WeaponsSelection::MainMenuPlus);
    ops.add("backFreeCash", &WeaponsSelection::backFreeCash);
    ops.add("FreeCash", &WeaponsSelection::FreeCash);
    ops.add("ExitButton", &WeaponsSelection::ExitButton);
    ops.add("Yes", &WeaponsSelection::Yes);
    ops.add("No", &WeaponsSelection::No);
    ops.add("RateUs", &WeaponsSelection::RateUs);
    ops.add("RateUsM", &WeaponsSelection::RateUsM);
    ops.add("MoreGame", &WeaponsSelection::MoreGame);
    ops.add("PrivacyPolicy", &WeaponsSelection::PrivacyPolicy);
    ops.add("HideHand", &WeaponsSelection::HideHand);
    // Takes the zero-based gun number as its argument.
    ops.addInt("SelectGun", &WeaponsSelection::SelectGun);
    ops.add("BuyGun", &WeaponsSelection::BuyGun);
    ops.add("UnlockGun", &WeaponsSelection::UnlockGun);
    // Called once on start and by the scheduled calls of the opening sequence.
    ops.add("GameStart", &WeaponsSelection::GameStart);
    // The opening calls these methods directly; the entries here make them callable by name as
    // well.
    ops.add("blaststart", &WeaponsSelection::blaststart);
    ops.add("blast1start", &WeaponsSelection::blast1start);
    ops.add("pistolstart", &WeaponsSelection::pistolstart);
    ops.add("pistol1start", &WeaponsSelection::pistol1start);
    ops.add("blastfalse", &WeaponsSelection::blastfalse);
    ops.add("blast1false", &WeaponsSelection::blast1false);
    ops.add("pistolfalse", &WeaponsSelection::pistolfalse);
    ops.add("pistol1false", &WeaponsSelection::pistol1false);
    ops.add("checknetoff", &WeaponsSelection::checknetoff);
}

// --- helpers ---------------------------------------------------------------------------------

void WeaponsSelection::ClickFun() { buttonclick->play(); }

void WeaponsSelection::setCoinLabels() {
    const std::string coins = progress::coinLabel(world().settings());
    youhave->text = coins;
    if (youhave1) youhave1->text = coins;
}

void WeaponsSelection::addCoins(int amount) { progress::addCoins(world().settings(), amount); }

// Guns 0 to 2 stand at 240 degrees with IsGun true, guns 3 and up at 203 with it false. The index
// is not checked, so a negative one gets the hand gun pose.
void WeaponsSelection::applySoldierPose(int gunIndex) {
    const bool handGun = gunIndex <= 2;
    soliderAnimator->transform().setEulerAngles({0, handGun ? 240.0f : 203.0f, 0});
    soliderAnimator->setBool("IsGun", handGun);
}

// An index outside messages types nothing. The rung texts rely on the offset: rung 3 asks for
// index 2 + 3 - 1 = 4.
void WeaponsSelection::typeMessage(engine::Text* line, int index, float startTime) {
    if (index < 0 || index >= static_cast<int>(messages.size())) return;
    typeText(line, messages[static_cast<std::size_t>(index)], startTime);
}

void WeaponsSelection::typeText(engine::Text* line, const std::string& text, float startTime) {
    if (auto* typing = line->gameObject().getComponent<presentation::Typing>()) typing->Typer(text, startTime);
}

// Hands back a function instead of typing at once, so an advert request can put its own wording on
// the line without an entry in messages.
std::function<void(std::string_view)> WeaponsSelection::sayOnMessageLine() {
    constexpr float kStartDelay = 0.1f;
    return presentation::typerOn(&networkpb->gameObject(), kStartDelay);
}

// Panels 0 and 2 go together and panel 1 is their opposite. The free coins panel, 3, is left as it
// was in either view.
void WeaponsSelection::setView(bool gunSelection) {
    panel[0]->setActive(gunSelection);
    panel[1]->setActive(!gunSelection);
    panel[2]->setActive(gunSelection);
}

// --- views -----------------------------------------------------------------------------------

void WeaponsSelection::GameStart() {
    // onStart runs this too, so the click is also played as the menu opens.
    ClickFun();
    setView(false);
}

void WeaponsSelection::playMainMenu() {
    ClickFun();
    setView(true);
}

void WeaponsSelection::ExitButtonVehicle() {
    ClickFun();
    setView(false);
}

// --- sound -----------------------------------------------------------------------------------

void WeaponsSelection::SettingOn() {
    ClickFun();
    world().audio().setMasterVolume(0);
    SettingOfff->setActive(true);
    SettingOnn->setActive(false);
    // Both keys are written together so that only one is left at 1. A save holding 1 in both comes
    // through onStart with soundoff 1 and soundon 0.
    world().settings().writeInt(keys::soundoff, 1);
    world().settings().writeInt(keys::soundon, 0);
}

void WeaponsSelection::SettingOff() {
    ClickFun();
    world().audio().setMasterVolume(1);
    SettingOnn->setActive(true);
    SettingOfff->setActive(false);
    world().settings().writeInt(keys::soundon, 1);
    world().settings().writeInt(keys::soundoff, 0);
}

// --- free coins ------------------------------------------------------------------------------

void WeaponsSelection::MainMenuPlus() {
    ClickFun();
    panel[3]->setActive(true);
}

void WeaponsSelection::backFreeCash() {
    ClickFun();
    panel[3]->setActive(false);
}

void WeaponsSelection::FreeCash() {
    ClickFun();
    if (world().device().internetReachable()) {
        // The panel stays open here and is closed by freeCashRewardCheck when the reward is paid;
        // without a connection it closes at once, below.
        requestRewardedVideo(keys::FreeCashMainMenu, sayOnMessageLine());
        return;
    }
    panel[3]->setActive(false);
    typeMessage(networkpb, kNoConnectionText, 1.0f);
}

// Polled each frame with the same key that FreeCash asks under; with differing keys the coins
// would not be paid.
void WeaponsSelection::freeCashRewardCheck() {
    advertising::checkRewardRequest(world().settings(), keys::FreeCashMainMenu, [this] {
        addCoins(kFreeCashCoins);
        panel[3]->setActive(false);
    });
}

// --- exit prompt -----------------------------------------------------------------------------

void WeaponsSelection::openExitPrompt() {
    ClickFun();
    // handleBackKey reads this flag to choose between opening and closing, so it must change
    // together with the panel.
    isExit = true;
    exitPanel->setActive(true);
    gunsParent->setActive(false);
    soliderAnimator->gameObject().hide();
}

// Plays no click itself, unlike openExitPrompt, so callers add their own. The pose is set again
// from the active gun once the soldier is back: gun 4 returns at 203 degrees.
void WeaponsSelection::closeExitPrompt() {
    isExit = false;
    soliderAnimator->gameObject().show();
    exitPanel->setActive(false);
    gunsParent->setActive(true);
    applySoldierPose(activeObjectIdx);
}

void WeaponsSelection::handleBackKey() {
    if (!world().input().backPressed()) return;
    if (!isExit) {
        openExitPrompt();
        return;
    }
    ClickFun();
    closeExitPrompt();
}

void WeaponsSelection::ExitButton() {
    // The video pays nothing: the flag goes down before it is asked for.
    shouldReward = false;
    ShowRewarded();
    openExitPrompt();
}

void WeaponsSelection::Yes() {
    ClickFun();
    world().device().quit();
}

void WeaponsSelection::No() {
    ClickFun();
    closeExitPrompt();
}

// --- web links -------------------------------------------------------------------------------

void WeaponsSelection::RateUs() {
    // Closes the exit prompt and plays the button click, so the player comes back from the store
    // page to the menu. RateUsM opens the same page without touching the prompt.
    No();
    if (source) source->playOneShot(click, 1.0f);
    world().device().openUrl(menus::links::StorePage);
}

void WeaponsSelection::RateUsM() {
    ClickFun();
    world().device().openUrl(menus::links::StorePage);
}

void WeaponsSelection::MoreGame() {
    ClickFun();
    world().device().openUrl(menus::links::DeveloperPage);
}

void WeaponsSelection::PrivacyPolicy() {
    ClickFun();
    world().device().openUrl(menus::links::PrivacyPolicy);
}

// --- hand hint -------------------------------------------------------------------------------

void WeaponsSelection::HideHand() {
    hand->setActive(false);
    tween::Tweens::of(world()).cancel(id);
    // From now on onStart finds 1 here and no longer starts the swing.
    world().settings().writeInt(keys::Hand, 1);
}

// --- Play ------------------------------------------------------------------------------------

void WeaponsSelection::Play() {
    ClickFun();
    // Comes before the lock test, so a locked gun still gets this sound but no change of scene.
    goodtogo->gameObject().show();
    goodtogo->play();
    // LockFree leaves this flag alone for an index that is no gun, so it may still describe the
    // gun selected before. That is why the range is tested separately below.
    if (isLocked) return;
    // A script may have made a gun active that the shop does not have; the mission must only
    // ever be handed a gun from 1 to 6.
    if (activeObjectIdx < 0 || activeObjectIdx >= kGunCount) {
        world().reportError("WeaponsSelection: Play refused, active gun " + std::to_string(activeObjectIdx) +
                            " is not a gun from 0 to 5");
        return;
    }
    world().log().write("play--");
    // Stored counting from one: gun 0 is saved as 1 and gun 5 as 6. It is written before the load
    // so that the value is in place when the next scene starts.
    world().settings().writeInt(keys::Vehicle, activeObjectIdx + 1);
    world().loadScene(progress::scenes::LevelSelection, engine::LoadMode::Waiting);
}

// --- opening sequence ------------------------------------------------------------------------

void WeaponsSelection::blaststart() { blast[0]->setActive(true); }
void WeaponsSelection::blast1start() { blast[1]->setActive(true); }
void WeaponsSelection::pistolstart() { blast[2]->setActive(true); }
void WeaponsSelection::pistol1start() { blast[3]->setActive(true); }
// Each of these must use the same entry as its start method; otherwise an effect would stay on
// after its time in the opening.
void WeaponsSelection::blastfalse() { blast[0]->setActive(false); }
void WeaponsSelection::blast1false() { blast[1]->setActive(false); }
void WeaponsSelection::pistolfalse() { blast[2]->setActive(false); }
void WeaponsSelection::pistol1false() { blast[3]->setActive(false); }
void WeaponsSelection::checknetoff() { checknet->setActive(false); }

}  // namespace menus
