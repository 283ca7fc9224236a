/*
 * Checks the conversion of a mono clip into interleaved 16-bit samples at a given speed, output
 * rate and channel count. PitchStep first turns a pitch into whole hundredths, and RenderPcm16
 * takes that step to resample the clip, joining the last frame to the first when it loops.
 */
#include "platform/audio/PcmRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::AudioClip;
using platform::PcmFormat;
using platform::PitchStep;
using platform::RenderPcm16;

// 0.855 rounds to 86. Positive pitches are held between 25 and 400, so 0.1 gives 25 and 10 gives
// 400, while zero, negative and NaN give 0, the step that renders nothing.
TEST(PcmRenderTest, PitchStepsAreHundredthsHeldToThePlayableRange) {
    struct Case {
        float pitch;
        int step;
    };
    const Case cases[] = {
        {1, 100},  {0.855f, 86}, {0.9f, 90}, {0.1f, 25},
        {10, 400}, {0, 0},       {-1, 0},    {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PitchStep(c.pitch), c.step) << c.pitch;
}

// Frames are 1000 * (outRate / clipRate) * (100 / step): a 22050 Hz clip played at 44100 Hz
// doubles to 2000, and step 400 leaves 250. The vector holds one entry per channel, hence the
// factor of 2.
TEST(PcmRenderTest, LengthFollowsPitchAndRates) {
    struct Case {
        int clipRate;
        int step;
        int outRate;
        size_t frames;
    };
    const Case cases[] = {{44100, 100, 44100, 1000}, {44100, 50, 44100, 2000},
                          {44100, 200, 44100, 500},  {22050, 100, 44100, 2000},
                          {48000, 100, 24000, 500},  {44100, 400, 44100, 250}};
    for (const Case& c : cases) {
        AudioClip clip("c", std::vector<float>(1000, 0.5f), c.clipRate);
        const auto pcm = RenderPcm16(clip, c.step, PcmFormat{c.outRate, 2}, false);
        EXPECT_EQ(pcm.size(), c.frames * 2) << c.clipRate << " " << c.step << " " << c.outRate;
    }
}

TEST(PcmRenderTest, InterpolatesBetweenSamplesOnEveryChannel) {
    AudioClip clip("ramp", std::vector<float>{0.0f, 0.5f, 1.0f, -1.0f}, 1000);
    const auto pcm = RenderPcm16(clip, 50, PcmFormat{1000, 3}, false);
    ASSERT_EQ(pcm.size(), 8u * 3);
    // At half speed every second frame falls midway between two samples: 0.25 * 32767 is about
    // 8192, and 1 to -1 passes through 0. The last frame lies between -1 and the silence after the
    // clip, giving -16384.
    const std::vector<int> expected = {0, 8192, 16384, 24575, 32767, 0, -32767, -16384};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        for (size_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(pcm[frame * 3 + ch], expected[frame], 1) << frame << " " << ch;
    }
}

TEST(PcmRenderTest, ALoopingClipInterpolatesItsLastFrameTowardsItsFirst) {
    AudioClip clip("loop", std::vector<float>{1.0f, 0.0f}, 1000);
    // Two samples at half speed make four frames: 1, 0.5, 0 and one past the last sample, where
    // only the loop flag decides the value.
    const auto looping = RenderPcm16(clip, 50, PcmFormat{1000, 1}, true);
    const auto once = RenderPcm16(clip, 50, PcmFormat{1000, 1}, false);
    ASSERT_EQ(looping.size(), 4u);
    EXPECT_NEAR(looping[3], 16384, 1);  // half-way back to the first sample
    EXPECT_EQ(once[3], 0);              // fades to nothing
}

TEST(PcmRenderTest, NothingToPlayGivesNoFrames) {
    AudioClip clip("c", std::vector<float>(100, 0.5f), 1000);
    AudioClip empty("e", std::vector<float>{}, 1000);
    // Each of the four calls has one thing missing: the speed, the output rate, the channels or
    // the clip's samples.
    EXPECT_TRUE(RenderPcm16(clip, 0, PcmFormat{}, false).empty());
    EXPECT_TRUE(RenderPcm16(clip, 100, PcmFormat{0, 2}, false).empty());
    EXPECT_TRUE(RenderPcm16(clip, 100, PcmFormat{44100, 0}, false).empty());
    EXPECT_TRUE(RenderPcm16(empty, 100, PcmFormat{}, false).empty());
}
