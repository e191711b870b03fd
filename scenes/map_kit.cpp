// map_kit.cpp: the building pieces every map shares.
#include "scenes/map_kit.h"

#include <algorithm>

#include "mission/game_play_manager.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/pickups.h"
#include "presentation/object_rotation.h"
#include "scenes/patrol_route.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using engine::Vec3;
using kit::indexed;

namespace colour = engine::palette::world;

// Centre is in world space, unlike slab's, so a block 1.2 high stands on ground at Y 0 only with
// its centre at y 0.6. One size feeds both the collider and the renderer; changing either alone
// would let shots and players meet something other than what is drawn.
GameObject& block(engine::Scene& scene, std::string name, GameObject* parent, Vec3 centre, Vec3 size,
                  const Material& material) {
    GameObject& o = scene.create(std::move(name), parent);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
    o.addComponent<fps::Surface>().kind = material.surface;
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.size = size;
    look.material.color = material.color;
    look.material.course = material.course;
    look.material.pattern = material.pattern;
    return o;
}

GameObject& roundBlock(engine::Scene& scene, std::string name, GameObject* parent, Vec3 centre, Vec3 size,
                       const Material& material) {
    // Only the drawn shape changes. The collider stays a box, so on a post 1 unit wide its corners
    // reach about 0.71 from the axis while the drawn side stops at 0.5.
    GameObject& o = block(scene, std::move(name), parent, centre, size, material);
    o.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Cylinder;
    return o;
}

// localCentre is measured from the parent's own position. The material's surface kind is not read
// here, though it has already picked the pattern wherever the Material left that to its default.
GameObject& slab(engine::Scene& scene, std::string name, GameObject& parent, Vec3 localCentre, Vec3 size,
                 const Material& material) {
    GameObject& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition(localCentre);
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.size = size;
    look.material.color = material.color;
    look.material.course = material.course;
    look.material.pattern = material.pattern;
    return o;
}

GameObject& slab(engine::Scene& scene, std::string name, GameObject& parent, Vec3 localCentre, Vec3 size,
                 engine::Color color) {
    // Pattern is given outright because its default would be worked out from the surface kind and
    // course, putting a texture on what should be a bare colour.
    return slab(scene, std::move(name), parent, localCentre, size, Material{color, 0, {}, engine::Pattern::Plain});
}

void roof(engine::Scene& scene, GameObject& building, Vec3 size, const Material& material) {
    // Size is the building's, whose origin must be its centre. For the 14 x 6 x 14 headquarters
    // the roof's local y is 3 + 0.15, so its underside sits flush on the walls' top at 3, and its
    // 14.6 width overhangs 0.3 on each side.
    slab(scene, building.name + "Roof", building, {0, size.y / 2 + 0.15f, 0}, {size.x + 0.6f, 0.3f, size.z + 0.6f},
         material);
}

// Height is dropped so that a spawn looks level even when its target is higher or lower; the
// direction needs some horizontal length.
engine::Quat facing(Vec3 direction) { return engine::Quat::lookRotation({direction.x, 0, direction.z}); }

// Needs a MeshRenderer already on the object, so call it after slab or block. Being emissive also
// keeps the piece out of the corner light bake.
void glow(GameObject& o) {
    auto* look = o.getComponent<engine::MeshRenderer>();
    look->material.emissive = true;
    look->castsShadow = false;
}

namespace {

GameObject& point(engine::Scene& scene, std::string name, GameObject& holder, Vec3 at, engine::Quat rotation = {}) {
    GameObject& o = scene.create(std::move(name), &holder);
    // World position, even though the point hangs under a holder.
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    return o;
}

// A pickup's volume stands on the ground, up to a walking player's waist, instead of half sunk.
void liftVolume(engine::Component& pickup) {
    // The collider must exist by now, which is why this wraps the calls that add a pickup.
    pickup.gameObject().getComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
}

void buildPickupTemplates(engine::Scene& scene, mission::GamePlayManager& gpm, std::size_t ammoPoints,
                          std::size_t gunPoints) {
    // Levels 1 to 5 lay bulletsPrefabs[gun - 1] at every ammunition point, so the first six are
    // one per gun; from level 6 point i gets bulletsPrefabs[i], so there is one per point too.
    const std::size_t ammoTemplates = std::max<std::size_t>(fps::kGunCount, ammoPoints);
    for (std::size_t i = 0; i < ammoTemplates; ++i) {
        GameObject& t = scene.createTemplate(indexed("bulletsPrefabs", i));
        // Guns repeat past the first round: with six guns and eight points, templates 6 and 7 hold
        // ammunition for guns 0 and 1.
        const int gun = static_cast<int>(i % fps::kGunCount);
        liftVolume(fps::addAmmoPickup(t, gun, fps::gunSpec(gun).magazine * 2));
        // A glowing ammunition box with a darker lid, turning slowly.
        glow(slab(scene, "ammoBox", t, {0, 0.3f, 0}, {0.6f, 0.35f, 0.4f}, colour::kPickupAmmo));
        // The box's top is at 0.475 and the lid spans 0.47 to 0.53, slightly wider all round, so
        // no two faces share a plane and flicker.
        slab(scene, "ammoLid", t, {0, 0.5f, 0}, {0.64f, 0.06f, 0.44f},
             Material{colour::kGunMetal, 0, fps::SurfaceKind::Metal});
        auto& spin = t.addComponent<presentation::ObjectRotation>();
        spin.speed = 60;
        spin.y = true;
        // Appended in index order to a list that is not cleared first, so it must start empty for
        // index i to mean template i.
        gpm.bulletsPrefabs.push_back(&t);
    }
    for (std::size_t i = 0; i < gunPoints; ++i) {
        GameObject& t = scene.createTemplate(indexed("gunPrefabs", i));
        // No wrapping here: the index is the gun itself, so the map must list its gun points in
        // gun order and no more of them than there are guns.
        liftVolume(fps::addWeaponPickup(t, static_cast<int>(i)));
        // The gun itself, twice life size, over a glowing disc.
        GameObject& disc = slab(scene, "pickupGlow", t, {0, 0.05f, 0}, {1.0f, 0.06f, 1.0f}, colour::kPickupHealth);
        disc.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Cylinder;
        glow(disc);
        GameObject& gunLook = fps::buildGunModel(scene, "pickupGun", &t, static_cast<int>(i));
        gunLook.transform().setLocalPosition({0, 0.8f, 0});
        gunLook.transform().setLocalScale({2, 2, 2});
        auto& spin = t.addComponent<presentation::ObjectRotation>();
        spin.speed = 90;
        spin.y = true;
        gpm.gunPrefabs.push_back(&t);
    }
}

}  // namespace

void placePoints(engine::Scene& scene, GameObject& map, mission::GamePlayManager* manager, const MapPoints& points) {
    if (manager == nullptr) return;
    mission::GamePlayManager& gpm = *manager;
    GameObject& players = scene.create("playerSpawnHolder", &map);
    for (std::size_t i = 0; i < points.playerStarts.size(); ++i) {
        const auto& p = points.playerStarts[i];
        point(scene, indexed("playerSpawnPoints", i), players, p.at, facing(p.looksAt - p.at));
    }
    gpm.playerSpawnHolder = &players;
    GameObject& enemies = scene.create("enemySpawnHolder", &map);
    for (std::size_t i = 0; i < points.enemyPosts.size(); ++i) {
        const auto& p = points.enemyPosts[i];
        GameObject& post = point(scene, indexed("enemySpawnPoints", i), enemies, p.at, facing(p.looksAt - p.at));
        auto& route = post.addComponent<PatrolRoute>();
        // The post comes first, so a post without a beat still has a one-point route, and one with
        // two beat points gets three.
        route.points.push_back(p.at);
        // Routes may be fewer than posts; the later posts then keep just their own position.
        if (i < points.routes.size())
            route.points.insert(route.points.end(), points.routes[i].begin(), points.routes[i].end());
    }
    gpm.enemySpawnHolder = &enemies;

    GameObject& bullets = scene.create("bulletsSpawnHolder", &map);
    gpm.bulletsSpawnHolder = &bullets;
    for (std::size_t i = 0; i < points.ammo.size(); ++i)
        point(scene, indexed("bulletsSpawnPoints", i), bullets, points.ammo[i]);
    GameObject& guns = scene.create("gunSpawnHolder", &map);
    gpm.gunSpawnHolder = &guns;
    for (std::size_t i = 0; i < points.guns.size(); ++i)
        point(scene, indexed("gunSpawnPoints", i), guns, points.guns[i]);
    // Only the counts matter to the templates: eight ammunition and six gun points give eight and
    // six.
    buildPickupTemplates(scene, gpm, points.ammo.size(), points.guns.size());
}

}  // namespace scenes::game_play
