/*
 * Drives one PetEvents component through its four footstep calls and checks, after each call, how
 * many particles five separate effects hold.
 */
#include "companions/PetEvents.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"

namespace {

using companions::PetEvents;
using platform::ParticleEffect;

// Each footstep call plays every effect of its own list, and only those.
TEST(PetEventsTest, EachStepPlaysTheEffectsOfItsList) {
    platform::Engine engine;
    auto& root = engine.CreateScene("Test").Root();
    auto& steps = root.CreateChild("Pet").AddComponent<PetEvents>();
    ParticleEffect* effects[5];
    for (auto*& e : effects) {
        e = &root.CreateChild("Puff").AddComponent<ParticleEffect>();
        // Each play adds two particles, and the long lifetime keeps them alive, so a count tells
        // how often its effect played.
        e->burst = 2;
        e->lifetime = 100;
    }
    // Anything the effects emit during this first second is cleared below, so the counts start
    // from zero.
    engine.Run(1);
    for (auto* e : effects)
        e->Clear();
    steps.LeftSteps = {effects[0], effects[1]};
    steps.RightSteps = {effects[2]};
    steps.FrontSteps = {effects[3]};
    steps.BackSteps = {effects[4], nullptr};  // a missing effect is passed over
    struct Case {
        void (PetEvents::*step)();
        size_t expected[5];
    };
    // Rows are running totals and depend on their order: the second LeftStep lifts only the first
    // two effects, from 2 to 4.
    const Case cases[] = {{&PetEvents::LeftStep, {2, 2, 0, 0, 0}},
                          {&PetEvents::RightStep, {2, 2, 2, 0, 0}},
                          {&PetEvents::FrontPaws, {2, 2, 2, 2, 0}},
                          {&PetEvents::BackPaws, {2, 2, 2, 2, 2}},
                          {&PetEvents::LeftStep, {4, 4, 2, 2, 2}}};
    for (const Case& c : cases) {
        (steps.*c.step)();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(effects[i]->Particles().size(), c.expected[i]) << i;
    }
}

}  // namespace
