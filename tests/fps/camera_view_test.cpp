// The drawn view of the player: the zoom narrows the camera that is drawn, and the gun in view is
// the one in hand.
#include <gtest/gtest.h>

#include "platform/engine/render_model.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

TEST(PlayerView, ZoomWritesTheDrawnCamerasFieldOfView) {
    FpsWorld w({}, 2);
    w.frames(1);
    engine::Camera* drawn = engine::activeCamera(w.world);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(&drawn->gameObject(), &w.camera().gameObject());
    const float wide = drawn->fieldOfView;
    EXPECT_FLOAT_EQ(wide, w.camera().defaultFieldOfView);

    ASSERT_TRUE(w.events().zoom.tryStart());
    EXPECT_FLOAT_EQ(drawn->fieldOfView, fps::gunSpec(2).zoomFov);
    EXPECT_LT(drawn->fieldOfView, wide);
    w.weapons().give(5);  // a new gun while zoomed brings its own, narrower view
    w.frames(1);
    EXPECT_FLOAT_EQ(drawn->fieldOfView, fps::gunSpec(5).zoomFov);
    w.events().zoom.stop();
    EXPECT_FLOAT_EQ(drawn->fieldOfView, wide);
}

TEST(PlayerView, TheGunInViewIsTheOneInHand) {
    FpsWorld w({}, 1);
    w.frames(1);
    engine::GameObject* view = w.camera().gameObject().findChild(fps::kGunInViewName);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), static_cast<std::size_t>(fps::kGunCount));
    auto shown = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < view->childCount(); ++i)
            if (view->child(i)->activeInHierarchy()) out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_EQ(shown(), std::vector<int>{1});
    w.weapons().give(4);
    w.frames(1);
    EXPECT_EQ(shown(), std::vector<int>{4});
    // Every gun has a look of its own: no two models have the same number of parts and sizes.
    for (int a = 0; a < fps::kGunCount; ++a)
        for (int b = a + 1; b < fps::kGunCount; ++b) {
            const auto& pa = view->child(static_cast<std::size_t>(a))->children();
            const auto& pb = view->child(static_cast<std::size_t>(b))->children();
            bool same = pa.size() == pb.size();
            for (std::size_t k = 0; same && k < pa.size(); ++k)
                same = pa[k]->getComponent<engine::MeshRenderer>()->size.z ==
                       pb[k]->getComponent<engine::MeshRenderer>()->size.z;
            EXPECT_FALSE(same) << "guns " << a << " and " << b << " look alike";
        }
}
