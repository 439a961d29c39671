// "Reduce flashes": the beams and bursts of specials and combinations show faint and small while
// the player has the setting on, and as designed while it is off.

#include "board/destroy_fixture.hpp"

#include "platform/effect_pool.hpp"

namespace sprinkles::testing {
namespace {

// Checks a special's effects by destroying one piece on a fresh two-by-two board and inspecting
// the spawned objects, found by name, one frame later. Each case stores the preference first, then
// sets off the piece, reads the effect and tears the board down. The cases of a test share one
// scene, so the teardown separates them, and pointers from a lookup are used only before it.
class FlashToneTest : public DestroyFixture {
protected:
    // Sets the stored preference as the settings popup's switch does.
    void ReduceFlashes(bool on) { engine->prefs.SetInt("reduce_flashes", on ? 1 : 0); }

    // Sets off the special at the top-left cell and looks at its effects one frame later.
    void SetOff(const std::string& code) {
        BuildBoard({code + " y", "y b"});
        ItemAt(0, 0)->Destroy(false);
        engine.Frame();
    }

    const SceneObject* Named(const std::string& name) const { return engine.engine->scene.Find(name); }

    // Lookups go by name over the whole scene, so an effect left from one case could be mistaken
    // for the next one's. Running on for 1.1 after the board is destroyed gives effects time to
    // end.
    void TearDownBoard() {
        engine->scene.Destroy(&board->Object());
        engine.Run(1.1);
    }
};

TEST_F(FlashToneTest, BeamsAreFaintNarrowAndQuietWhileReduced) {
    struct Case {
        bool reduce;
        float maxAlpha;
        bool opensWithAFlash;
    };
    for (const Case c : {Case{false, 1, true}, Case{true, 0.3f, false}}) {
        SCOPED_TRACE(c.reduce ? "reduced" : "as designed");
        ReduceFlashes(c.reduce);
        SetOff("b|");
        const SceneObject* beam = Named("StripeAnim1(Clone)");
        ASSERT_NE(beam, nullptr);
        const auto* sprite = beam->GetComponent<SpriteRenderer>();
        EXPECT_LE(sprite->color.a, c.maxAlpha + 1e-4f);
        // An invisible beam would also pass the upper bound, so this rules out hiding it
        // altogether.
        EXPECT_GT(sprite->color.a, 0);
        EXPECT_EQ(beam->GetComponent<Animator>()->enabled, c.opensWithAFlash);
        EXPECT_FLOAT_EQ(beam->localScale.x, c.reduce ? 0.5f : 1.f);
        engine.Run(0.3);
        EXPECT_LE(sprite->color.a, c.maxAlpha) << "fades, never brightens";
        TearDownBoard();
    }
}

TEST_F(FlashToneTest, BurstsOfSpecialsAreSmallerWhileReducedButADonutsIsNot) {
    struct Case {
        const char* code;
        const char* effect;
        bool special;
    };
    // The plain donut is the control: its burst must keep intensity 1 and the same particle count
    // under both settings.
    const Case cases[] = {
        {"b|", "Striped (Blue)(Clone)", true},
        {"r*", "Explosion (Red)(Clone)", true},
        {"@", "Rainbow(Clone)", true},
        {"g", "Donut Explosion (Green)(Clone)", false},
    };
    for (const Case& c : cases) {
        std::size_t counts[2] = {};
        for (bool reduce : {false, true}) {
            SCOPED_TRACE(std::string(c.code) + (reduce ? " reduced" : " as designed"));
            ReduceFlashes(reduce);
            SetOff(c.code);
            const SceneObject* effect = Named(c.effect);
            ASSERT_NE(effect, nullptr);
            const auto* particles = effect->GetComponent<ParticleEffect>();
            ASSERT_NE(particles, nullptr);
            // The bool is the index: 0 holds the count as designed, 1 the reduced one. Copied out
            // because the teardown follows.
            counts[reduce] = particles->Particles().size();
            EXPECT_FLOAT_EQ(particles->intensity, reduce && c.special ? 0.3f : 1.f);
            for (const auto& particle : particles->Particles())
                EXPECT_LE(particle.color.a, reduce && c.special ? 0.3f + 1e-4f : 1.f);
            TearDownBoard();
        }
        // Reduced must be strictly under half: against 20 particles, 9 passes and 10 fails. A
        // designed count of zero fails too.
        if (c.special)
            EXPECT_LT(counts[1] * 2, counts[0]) << c.code << ": fewer particles";
        else
            EXPECT_EQ(counts[1], counts[0]) << c.code;
    }
}

} // namespace
} // namespace sprinkles::testing
