// Ammunition and weapon pickups: the player's collider takes them once, anything else leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fps/gun_table.h"
#include "platform/fps/pickups.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
engine::GameObject& pickupAt(engine::Scene& s, const char* name, engine::Vec3 at) {
    auto& o = s.create(name);
    o.transform().setLocalPosition(at);
    return o;
}
}  // namespace

TEST(Pickups, AmmunitionIsAddedOnceToItsGunEvenWhenSeveralPlayerCollidersTouchIt) {
    FpsWorld w([](engine::Scene& s) {
        fps::addAmmoPickup(pickupAt(s, "ammo0", {0, 0.5f, 3}), 0, 24);
        fps::addAmmoPickup(pickupAt(s, "ammo2", {0, 0.5f, 6}), 2, 40);
    });
    // A second collider on the player (its feet) touches the pickups in the same frame.
    auto& feet = w.scene().create("feet", w.player);
    auto& feetBox = feet.addComponent<engine::BoxCollider>();
    feetBox.setSize({0.8f, 0.2f, 0.8f});  // as wide as the body: both reach the pickup together
    feetBox.setCenter({0, 0.1f, 0});
    w.frames(1);
    const int before = w.weapons().state(0).reserve;
    w.axes(0, 1);
    w.frames(150);  // walks through both
    EXPECT_EQ(w.weapons().state(0).reserve, std::min(fps::gunSpec(0).maxReserve, before + 24));
    EXPECT_EQ(w.weapons().state(2).reserve, 40);
    EXPECT_FALSE(w.weapons().owns(2));  // rounds for a gun not carried wait for it
    EXPECT_EQ(w.scene().find("ammo0"), nullptr);
    EXPECT_EQ(w.scene().find("ammo2"), nullptr);

    // Later the gun itself comes with its own reserve on top.
    w.weapons().give(2);
    EXPECT_EQ(w.weapons().state(2).reserve, 40 + fps::gunSpec(2).reserve);
}

TEST(Pickups, AWeaponPickupGivesItsGunAndPutsItInHand) {
    FpsWorld w([](engine::Scene& s) { fps::addWeaponPickup(pickupAt(s, "gun4", {0, 0.5f, 2}), 4); });
    w.frames(1);
    ASSERT_EQ(w.weapons().currentGun(), 0);
    w.axes(0, 1);
    w.frames(60);
    EXPECT_TRUE(w.weapons().owns(4));
    EXPECT_EQ(w.weapons().currentGun(), 4);
    EXPECT_EQ(w.weapons().state(4).magazine, fps::gunSpec(4).magazine);
    EXPECT_TRUE(w.weapons().owns(0));
    EXPECT_EQ(w.scene().find("gun4"), nullptr);
}

TEST(Pickups, CopiesOfATemplatePickupWorkAndOnlyThePlayerTakesThem) {
    FpsWorld w([](engine::Scene& s) {
        auto& prefab = s.createTemplate("bullets");
        fps::addAmmoPickup(prefab, 0, 10);
        s.instantiate(prefab, {0, 0.5f, 3}, {});
        // A crate resting in another copy does not take it.
        s.instantiate(prefab, {8, 0.5f, 0}, {});
        solidBox(s, "crate", {8, 0.5f, 0}, {1, 1, 1});
    });
    w.frames(1);
    const int before = w.weapons().state(0).reserve;
    w.axes(0, 1);
    w.frames(60);
    EXPECT_EQ(w.weapons().state(0).reserve, before + 10);
    EXPECT_EQ(w.scene().findAll("bullets(Clone)").size(), 1u);
}

TEST(Pickups, APickupNamingAMissingGunStaysAndSaysSoOnce) {
    std::vector<std::string> errors;
    FpsWorld w([](engine::Scene& s) { fps::addWeaponPickup(pickupAt(s, "gun9", {0, 0.5f, 0}), 9); });
    w.world.errorSink = [&](const std::string& line) { errors.push_back(line); };
    w.frames(30);
    EXPECT_NE(w.scene().find("gun9"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("names gun 9"), std::string::npos);
    EXPECT_EQ(w.weapons().currentGun(), 0);
}
