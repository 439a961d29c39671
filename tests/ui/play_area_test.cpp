// The play area: the band of the play screen between the target panel and the booster bar, where
// the board's explosions and beams show.

#include "hud_fixture.hpp"

#include "core/configure.hpp"
#include "platform/draw_list.hpp"
#include "platform/effect_pool.hpp"
#include "ui/play_hud.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;

class PlayArea : public HudFixture {};

TEST_F(PlayArea, IsTheBandBetweenTheTargetPanelAndTheBoosterBar) {
    BuildPlayHud(Screen(), MakeBoard());
    const MaskAreas areas = CollectMaskAreas(engine->scene, nullptr);
    ASSERT_EQ(areas.count(PLAY_AREA_MASK), 1u);
    // The target slots end 286 pixels from the top; the booster bar starts 170 from the bottom.
    EXPECT_EQ(*areas.at(PLAY_AREA_MASK), (std::vector<PixelRect>{{0, 286, 720, 824}}));
}

TEST_F(PlayArea, HoldsEveryExplosionAndBeamOfTheBoard) {
    std::vector<std::string> templates = {Configure::RainbowExplosion(), Configure::MarshmallowExplosion(),
                                          Configure::ChocolateExplosion()};
    for (const char* colour : {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"}) {
        templates.push_back(std::string("Effects/Donut Explosion (") + colour + ")");
        templates.push_back(std::string("Effects/Explosion (") + colour + ")");
        templates.push_back(std::string("Effects/Striped (") + colour + ")");
    }
    for (int c = 1; c <= 6; ++c) {
        templates.push_back("StripeAnim/StripeAnim" + std::to_string(c));
        templates.push_back("StripeAnim/BigStripeAnim" + std::to_string(c));
    }
    for (const std::string& path : templates) {
        SceneObject* effect = engine->scene.Instantiate(path);
        const auto* particles = effect->GetComponent<ParticleEffect>();
        const auto* sprite = effect->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(particles || sprite) << path;
        EXPECT_EQ(particles ? particles->maskGroup : sprite->maskGroup, PLAY_AREA_MASK) << path;
    }
    // The win popup's star bursts belong to the interface, above everything.
    const SceneObject* stars = engine->scene.Instantiate(Configure::StarExplode());
    EXPECT_EQ(stars->GetComponent<ParticleEffect>()->maskGroup, "");
}

} // namespace
} // namespace sprinkles
