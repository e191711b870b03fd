// dev_overlay.cpp: the developer overlay on F1.
#include "platform/backend/sdl/dev_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/ads/ad_names.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/ad_card_state.h"
#include "platform/engine/palette.h"

namespace sdl {
namespace {

// The coins as the game stores them (the backend never includes the game's key table).
constexpr const char* kCoinsKey = "TotalEarning";

// The scenes to jump to, by the names the game registers; the splash goes by build index 0.
constexpr std::array<const char*, 4> kSceneJumps{"Gun Selection", "Level Selection", "Game Play", "Game Over"};
constexpr int kSplashIndex = 0;

constexpr std::array<std::pair<engine::Reachability, const char*>, 3> kReachability{{
    {engine::Reachability::None, "None"},
    {engine::Reachability::Carrier, "Carrier"},
    {engine::Reachability::Wifi, "Wi-Fi"},
}};

constexpr std::array<std::pair<engine::PlatformKind, const char*>, 4> kPlatforms{{
    {engine::PlatformKind::Android, "Android"},
    {engine::PlatformKind::Ios, "iOS"},
    {engine::PlatformKind::EditorWindows, "Editor (Windows)"},
    {engine::PlatformKind::Desktop, "Desktop"},
}};

// The order here is also the order of the columns in the advert table.
constexpr std::array<ads::Network, 5> kNetworks{ads::Network::Default, ads::Network::AdMob, ads::Network::IronSource,
                                                ads::Network::AudienceNetwork, ads::Network::Engine};

ImVec4 colour(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// Text about 1/60 of the screen's height, within reason: readable, and small beside the game.
float fontScale() {
    // A 1080 pixel high display gives 18; 720 gives 12, raised to 13; 1440 gives 24, cut to 22.
    const float wanted = std::clamp(ImGui::GetIO().DisplaySize.y / 60.0f, 13.0f, 22.0f);
    // The font's own size: GetFontSize() already holds the window's scale of the last frame.
    const float baked = ImGui::GetFont()->FontSize * ImGui::GetIO().FontGlobalScale;
    // The result is a factor on the font's own size, not a size in pixels: 18 wanted over 13 baked
    // is about 1.38. A font without a size keeps factor 1 rather than dividing by zero.
    return baked > 0 ? wanted / baked : 1.0f;
}

}  // namespace

void FrameTimeAverage::add(double seconds) {
    // One NaN or infinity in the ring would spoil every mean until it was overwritten, a full
    // round of frames later.
    if (!std::isfinite(seconds) || seconds < 0) return;
    times_[next_] = seconds;
    // A ring: once kFrames times are held, each new one replaces the oldest, and count_ stays at
    // kFrames.
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

std::optional<double> FrameTimeAverage::mean() const {
    if (count_ == 0) return std::nullopt;
    double sum = 0;
    // Until the ring is full, the slots written are exactly the first count_ ones; after that all
    // are in use, and their order does not matter to a sum.
    for (std::size_t i = 0; i < count_; ++i) sum += times_[i];
    return sum / static_cast<double>(count_);
}

void DevOverlay::draw(double frameTime) {
    frames_.add(frameTime);
    if (!visible_) return;
    // Set every frame, because top() moves as banners come and go.
    ImGui::SetNextWindowPos(ImVec2(12, top()), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.8f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse;
    // Passing visible_ gives the window a close button that clears it, so closing there and
    // toggle() act on the same state. End() below must run whatever Begin() returns, which is why
    // it stands outside the condition.
    if (ImGui::Begin("Developer  (F1)", &visible_, flags)) {
        // The scale belongs to the current window, so it can only be set after Begin().
        ImGui::SetWindowFontScale(fontScale());
        drawFrameSection();
        drawSceneSection();
        drawDeviceSection();
        drawAdSection();
    }
    ImGui::End();
}

float DevOverlay::top() const {
    // Banners are drawn over every window (they sit with the advert cards, above the game), so
    // the overlay hangs below the ones at the top-left rather than under them.
    float top = 12;
    if (!service_) return top;
    // A temporary AdCardState over the same service works out the banner rectangles for this
    // display size, so the overlay needs no link to the cards that draw them.
    AdCardState probe(*service_);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    probe.setCanvas(engine::canvasScaleFor(static_cast<int>(display.x), static_cast<int>(display.y)));
    // Leaves 8 pixels under the lowest banner edge: a banner at y 0 and 100 high puts the window
    // at 108. With no banners it stays at 12.
    for (const ShownBanner& banner : probe.banners()) top = std::max(top, banner.rect.y + banner.rect.height + 8);
    return top;
}

void DevOverlay::drawFrameSection() {
    const auto mean = frames_.mean();
    const double seconds = mean.value_or(0);
    // The mean is in seconds: 0.02 shows as 20.00 ms and 50 fps. With no accepted time, or a mean
    // of zero, both figures show 0 instead of dividing by zero.
    ImGui::Text("Frame %.2f ms   %.0f fps", seconds * 1000.0, seconds > 0 ? 1.0 / seconds : 0.0);
    ImGui::Text("Time scale %.3f", world_.time().timeScale());
}

void DevOverlay::drawSceneSection() {
    ImGui::Separator();
    if (engine::Scene* scene = world_.activeScene()) {
        ImGui::Text("Scene \"%s\"  (build index %d)", scene->name().c_str(), scene->buildIndex());
    } else {
        ImGui::TextDisabled("No scene");
    }
    ImGui::TextColored(colour(engine::palette::kCoin), "Coins %d", world_.settings().readInt(kCoinsKey, 0));
    if (!sceneJumps_) {
        ImGui::TextDisabled("Scene jumps: developer runs only (--developer)");
        return;
    }
    // Waiting loads: the scene is replaced at the end of this frame, as a button's load would.
    ImGui::TextUnformatted("Go to");
    // Only scenes the world knows get a button, so a jump cannot ask for one that was never
    // registered.
    if (world_.hasScene(kSplashIndex)) {
        ImGui::SameLine();
        if (ImGui::SmallButton("Splash")) world_.loadScene(kSplashIndex, engine::LoadMode::Waiting);
    }
    for (const char* name : kSceneJumps) {
        if (!world_.hasScene(name)) continue;
        ImGui::SameLine();
        if (ImGui::SmallButton(name)) world_.loadScene(name, engine::LoadMode::Waiting);
    }
}

void DevOverlay::drawDeviceSection() {
    ImGui::Separator();
    engine::Device& device = world_.device();
    ImGui::TextUnformatted("Network");
    for (const auto& [reachability, label] : kReachability) {
        ImGui::SameLine();
        // The device field is both what the buttons show and what a click writes. The overlay
        // keeps no copy, so a change made elsewhere shows up here on the next frame.
        if (ImGui::RadioButton(label, device.reachability == reachability)) device.reachability = reachability;
    }
    // Stays "?" if the device's platform is not in the table.
    const char* current = "?";
    for (const auto& [kind, label] : kPlatforms) {
        if (kind == device.platform) current = label;
    }
    // Measured in font sizes, so the box widens with the scaled text.
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 10);
    if (ImGui::BeginCombo("Platform", current)) {
        // The list is a window of its own: it takes the same text size.
        ImGui::SetWindowFontScale(fontScale());
        for (const auto& [kind, label] : kPlatforms) {
            if (ImGui::Selectable(label, kind == device.platform)) device.platform = kind;
        }
        // Belongs inside the condition: unlike End(), it may only be called when BeginCombo()
        // returned true.
        ImGui::EndCombo();
    }
}

void DevOverlay::drawAdSection() {
    ImGui::Separator();
    if (!service_) {
        ImGui::TextDisabled("No simulated ad service");
        return;
    }
    ads::SimulatedAdService& service = *service_;
    if (service.isInitialised()) {
        ImGui::TextColored(colour(engine::palette::kSuccess), "Ads initialised");
    } else {
        ImGui::TextColored(colour(engine::palette::kAccent), "Ads not initialised");
        ImGui::SameLine();
        if (ImGui::SmallButton("Initialise now")) service.setInitialised(true);
    }
    ImGui::TextUnformatted("Fill");
    ImGui::SameLine();
    // autofill_ is an optional, and an empty one equals neither true nor false. Until a choice is
    // made here, neither button is lit and the "(as started)" note shows; setAdService() returns
    // to that state.
    if (ImGui::RadioButton("auto", autofill_ == true)) {
        service.setAutofill(true);
        autofill_ = true;
    }
    ImGui::SameLine();
    if (ImGui::RadioButton("off", autofill_ == false)) {
        service.setAutofill(false);
        autofill_ = false;
    }
    if (!autofill_) {
        ImGui::SameLine();
        ImGui::TextDisabled("(as started)");
    }

    // One button per kind and network makes that advert ready; green when it is, amber while
    // it loads.
    if (ImGui::BeginTable("ads", static_cast<int>(kNetworks.size()) + 1, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextDisabled("make ready");
        for (ads::Network network : kNetworks) {
            ImGui::TableNextColumn();
            // The name is printed by its length, so it need not end in a zero byte.
            ImGui::TextDisabled("%.*s", static_cast<int>(ads::toString(network).size()), ads::toString(network).data());
        }
        for (ads::AdKind kind : {ads::AdKind::Interstitial, ads::AdKind::Rewarded}) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(kind == ads::AdKind::Rewarded ? "Rewarded" : "Interstitial");
            for (ads::Network network : kNetworks) {
                ImGui::TableNextColumn();
                // Readiness is asked for the default placement only, while loading below is asked
                // per kind and network.
                const bool ready = kind == ads::AdKind::Rewarded
                                       ? service.isRewardedReady(network, ads::defaultPlacement())
                                       : service.isInterstitialReady(network, ads::defaultPlacement());
                const bool loading = service.isLoading(kind, network);
                // ImGui tells widgets apart by label, and many cells share one such as "empty", so
                // each needs an id of its own. The sum is unique while network values stay below
                // 16: kind 1 with network 2 gives 18.
                ImGui::PushID(static_cast<int>(kind) * 16 + static_cast<int>(network));
                // Exactly one colour is pushed when the advert is ready or loading, ready winning
                // if both hold. This count must match the pushes below, or ImGui's style stack
                // goes out of balance.
                const int colours = ready || loading ? 1 : 0;
                if (ready) ImGui::PushStyleColor(ImGuiCol_Button, colour(engine::palette::kSuccess));
                if (!ready && loading) ImGui::PushStyleColor(ImGuiCol_Button, colour(engine::palette::kAccentDark));
                if (ImGui::SmallButton(ready ? "ready" : (loading ? "loading" : "empty")))
                    service.setReady(kind, network, true);
                ImGui::PopStyleColor(colours);
                ImGui::PopID();
            }
        }
        ImGui::EndTable();
    }

    if (const auto& onShow = service.advertOnShow()) {
        const std::string_view network = networkDisplayName(onShow->network);
        ImGui::Text("On show: %s, %.*s, %.1f s",
                    onShow->kind == ads::AdKind::Rewarded ? "rewarded video" : "interstitial",
                    static_cast<int>(network.size()), network.data(), onShow->secondsOnShow);
    } else {
        ImGui::TextDisabled("No advert on show");
    }
}

// WantCaptureMouse speaks for the whole of ImGui, so a hidden overlay has to answer false by
// itself.
bool DevOverlay::wantsPointer() const { return visible_ && ImGui::GetIO().WantCaptureMouse; }

}  // namespace sdl
