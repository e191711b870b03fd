// drawn_probes.cpp: `expect-soldier-drawn`, `expect-gun-drawn` and `expect-gun-color`: a soldier or the gun in hand
// checked where the camera puts it on the screen, against the frame `keep-frame` kept. A soldier
// that draws nothing, or in the colour of what is behind him, leaves that frame's pixels as they
// were; a gun sunk into a wall is replaced by the wall where it was drawn whole before. The gun
// is read at its parts' centres, not over the box around it, which the pads overlap.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_queries.h"
#include "runner/game_commands.h"
#include "runner/pixel_stats.h"
#include "runner/run_context.h"
#include "runner/screen_projection.h"

namespace runner {
namespace {

// A pixel is another than it was when a channel moved by more than this: beyond the frame's own
// flicker (dithering, a spinning pickup's edge) and far below a soldier against a wall.
constexpr int kChangeThreshold = 24;
constexpr double kDefaultSoldierShare = 0.25;
constexpr double kDefaultGunShare = 1.0;
constexpr int kDefaultColorTolerance = 24;

// The renderers on `root` and under it that are drawn this frame (only those held in the hand,
// with `inHandOnly`), with their objects' world transforms.
template <class Visit>
void forEachDrawn(const engine::GameObject& root, bool inHandOnly, Visit&& visit) {
    if (!root.activeInHierarchy()) return;
    for (const auto& component : root.components()) {
        const auto* r = dynamic_cast<const engine::MeshRenderer*>(component.get());
        if (!r || !r->enabled() || (inHandOnly && !r->inHand)) continue;
        visit(root.transform().localToWorld(), *r);
    }
    for (const engine::GameObject* child : root.children()) forEachDrawn(*child, inHandOnly, visit);
}

// The kept frame, when one was kept at the screen's present size; else the command fails.
const Pixels* keptFrameFor(RunContext& ctx) {
    if (!ctx.keptFrame()) {
        ctx.fail("no frame is kept to compare with (keep-frame first)");
        return nullptr;
    }
    engine::World& world = ctx.world();
    const Pixels& kept = *ctx.keptFrame();
    if (kept.width != world.screenWidth() || kept.height != world.screenHeight()) {
        ctx.fail("the screen is " + std::to_string(world.screenWidth()) + " x " + std::to_string(world.screenHeight()) +
                 ", the kept frame " + std::to_string(kept.width) + " x " + std::to_string(kept.height));
        return nullptr;
    }
    return &kept;
}

std::optional<ScreenView> drawnView(RunContext& ctx) {
    engine::World& world = ctx.world();
    engine::Camera* camera = engine::activeCamera(world);
    if (!camera) {
        ctx.fail("no camera is drawn");
        return std::nullopt;
    }
    return screenViewOf(*camera, world.screenWidth(), world.screenHeight());
}

// The screen box of what `root` draws, and the share of its pixels that changed since the kept
// frame; nothing, with the command failed, when either cannot be had.
struct Compared {
    PixelBox box;
    double changed = 0;
};

std::optional<Compared> compareDrawn(RunContext& ctx, const engine::GameObject& root, const std::string& what) {
    const Pixels* kept = keptFrameFor(ctx);
    const std::optional<ScreenView> view = kept ? drawnView(ctx) : std::nullopt;
    if (!view) return std::nullopt;
    ScreenBounds bounds(*view);
    forEachDrawn(root, false, [&](const engine::Affine& toWorld, const engine::MeshRenderer& r) {
        bounds.addBox(toWorld, r.centre, r.size);
    });
    const std::optional<PixelBox> box = bounds.onScreen();
    if (!box) {
        ctx.fail(what + " is not on the screen");
        return std::nullopt;
    }
    Pixels now;
    std::string error;
    if (!ctx.driver().readPixels(box->x, box->y, box->width, box->height, now, error)) {
        ctx.fail(error);
        return std::nullopt;
    }
    const std::optional<double> changed = fractionChangedFrom(now, *kept, kChangeThreshold);
    if (!changed) {
        ctx.fail("the pixels read are not all on the kept frame");
        return std::nullopt;
    }
    return Compared{*box, *changed};
}

std::string boxText(const PixelBox& b) {
    return "x " + std::to_string(b.x) + " y " + std::to_string(b.y) + " w " + std::to_string(b.width) + " h " +
           std::to_string(b.height);
}

engine::GameObject* thePlayer(RunContext& ctx) {
    std::vector<engine::GameObject*> players;
    for (engine::GameObject* o : ctx.world().findWithTag(fps::kPlayerTag))
        if (o->getComponent<fps::PlayerDamageHandler>()) players.push_back(o);
    if (players.size() == 1) return players.front();
    ctx.fail(std::to_string(players.size()) + " active objects tagged " + quoted(fps::kPlayerTag) +
             " carry a PlayerDamageHandler, wanted 1");
    return nullptr;
}

// The pixel at the centre of each part of the gun in the player's hand that lands on the screen;
// the number of such parts, or nothing once the probe has failed (a read error, or no part on
// the screen).
template <typename Visit>
std::optional<int> forEachGunPixel(RunContext& ctx, engine::GameObject& player, const ScreenView& view, Visit&& visit) {
    int parts = 0;
    std::string error;
    forEachDrawn(player, true, [&](const engine::Affine& toWorld, const engine::MeshRenderer& r) {
        const auto at = pixelOf(view, toWorld.apply(r.centre));
        Pixels now;
        if (!at || !error.empty() || !ctx.driver().readPixels(at->first, at->second, 1, 1, now, error)) return;
        ++parts;
        visit(now);
    });
    if (!error.empty()) {
        ctx.fail(error);
        return std::nullopt;
    }
    if (parts == 0) {
        ctx.fail("no part of a gun in hand is on the screen");
        return std::nullopt;
    }
    return parts;
}

void registerExpectSoldierDrawn(CommandTable& table) {
    table.add(command("expect-soldier-drawn")
                  .withArgs({intArg("N", 1), optionalArg(numberArg("MIN_FRACTION", 0, 1))})
                  .withHelp("at least MIN_FRACTION (default 0.25) of the screen box the Nth living soldier is drawn "
                            "in differs from the kept frame (keep-frame, taken without him there) (a window only)")
                  .asCheck()
                  .validatedBy([](const Args&, ScriptState& s) -> std::string {
                      return s.draws ? "" : "needs a window (run without --headless)";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Scene* scene = ctx.world().activeScene();
                      const int n = a.integer(0);
                      const std::vector<squad::Health*> living =
                          scene ? squad::livingSoldiers(*scene) : std::vector<squad::Health*>{};
                      if (living.size() < static_cast<std::size_t>(n)) {
                          ctx.fail(std::to_string(living.size()) + " soldiers are alive, wanted soldier " +
                                   std::to_string(n));
                          return;
                      }
                      const std::string what = "soldier " + std::to_string(n);
                      const engine::GameObject& soldier = living[static_cast<std::size_t>(n - 1)]->gameObject();
                      const std::optional<Compared> c = compareDrawn(ctx, soldier, what);
                      if (!c) return;
                      const double wanted = a.has(1) ? a.number(1) : kDefaultSoldierShare;
                      if (c->changed >= wanted) return;
                      ctx.fail(formatPercent(c->changed) + " of " + what + "'s box (" + boxText(c->box) +
                               ") differs from the kept frame, wanted " + formatPercent(wanted));
                  }));
}

void registerExpectGunDrawn(CommandTable& table) {
    table.add(command("expect-gun-drawn")
                  .withArgs({optionalArg(numberArg("MIN_FRACTION", 0, 1))})
                  .withHelp("at least MIN_FRACTION (default 1: all) of the parts of the gun in the player's hand "
                            "that are on the screen are drawn at their centres as in the kept frame (keep-frame, "
                            "taken with the gun drawn whole) (a window only)")
                  .asCheck()
                  .validatedBy([](const Args&, ScriptState& s) -> std::string {
                      return s.draws ? "" : "needs a window (run without --headless)";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* player = thePlayer(ctx);
                      const Pixels* kept = player ? keptFrameFor(ctx) : nullptr;
                      const std::optional<ScreenView> view = kept ? drawnView(ctx) : std::nullopt;
                      if (!view) return;
                      int asBefore = 0;
                      const std::optional<int> counted = forEachGunPixel(ctx, *player, *view, [&](const Pixels& now) {
                          if (fractionChangedFrom(now, *kept, kChangeThreshold) == 0.0) ++asBefore;
                      });
                      if (!counted) return;
                      const int parts = *counted;
                      const double share = static_cast<double>(asBefore) / parts;
                      const double wanted = a.has(0) ? a.number(0) : kDefaultGunShare;
                      if (share >= wanted) return;
                      ctx.fail(std::to_string(asBefore) + " of the gun's " + std::to_string(parts) +
                               " parts on the screen (" + formatPercent(share) +
                               ") are drawn at their centres as in the kept frame, wanted " + formatPercent(wanted));
                  }));
}

void registerExpectGunColor(CommandTable& table) {
    table.add(command("expect-gun-color")
                  .withArgs({textArg("COLOR"), optionalArg(intArg("TOLERANCE", 0, 255))})
                  .withHelp("some part of the gun in the player's hand is drawn at its centre within TOLERANCE "
                            "(default 24) of the #rrggbb COLOR: its steel, polymer or wood reaches the screen, "
                            "at any size (a window only)")
                  .asCheck()
                  .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                      if (!s.draws) return "needs a window (run without --headless)";
                      if (!parseHexColor(a.text(0))) return "COLOR must be #rrggbb, got " + quoted(a.text(0));
                      return "";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* player = thePlayer(ctx);
                      const std::optional<ScreenView> view = player ? drawnView(ctx) : std::nullopt;
                      if (!view) return;
                      const Rgb wanted = parseHexColor(a.text(0)).value_or(Rgb{});
                      const int tolerance = a.has(1) ? a.integer(1) : kDefaultColorTolerance;
                      int best = 256;
                      Rgb nearest;
                      const std::optional<int> counted = forEachGunPixel(ctx, *player, *view, [&](const Pixels& now) {
                          const Rgb c = dominantColor(now).color;
                          if (colorDistance(c, wanted) < best) best = colorDistance(c, wanted), nearest = c;
                      });
                      if (!counted) return;
                      const int parts = *counted;
                      if (best <= tolerance) return;
                      ctx.fail("none of the gun's " + std::to_string(parts) + " parts on the screen is drawn within " +
                               std::to_string(tolerance) + " of " + formatHexColor(wanted) + "; the nearest is " +
                               formatHexColor(nearest));
                  }));
}

}  // namespace

void registerDrawnProbes(CommandTable& table) {
    registerExpectSoldierDrawn(table);
    registerExpectGunDrawn(table);
    registerExpectGunColor(table);
}

}  // namespace runner
