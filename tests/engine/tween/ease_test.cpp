/*
 * Samples each listed easing curve at a quarter and half of the way and compares it with a table
 * of known values. It also checks that the curve starts at 0, ends at 1 and stays at those ends
 * for input outside the range.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Reference values of the textbook curves at a quarter and half of the way.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
};

// The table has six decimals, hence the tolerance of 1e-5. For example, InQuad at a quarter is
// 0.25 * 0.25 = 0.0625, and OutQuad is 1 - 0.75 * 0.75 = 0.4375. Values may leave the range from 0
// to 1 on the way, as OutBack does with 1.087697, or fall back, as Flash does from 0.75 to 0.5.
TEST(EaseTest, CurvesAtSamplePoints) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.250000f, 0.500000f},      {Ease::InSine, 0.076120f, 0.292893f},
        {Ease::OutSine, 0.382683f, 0.707107f},     {Ease::InOutSine, 0.146447f, 0.500000f},
        {Ease::InQuad, 0.062500f, 0.250000f},      {Ease::OutQuad, 0.437500f, 0.750000f},
        {Ease::InOutQuad, 0.125000f, 0.500000f},   {Ease::InCubic, 0.015625f, 0.125000f},
        {Ease::OutCubic, 0.578125f, 0.875000f},    {Ease::InOutCubic, 0.062500f, 0.500000f},
        {Ease::InQuart, 0.003906f, 0.062500f},     {Ease::OutQuart, 0.683594f, 0.937500f},
        {Ease::InOutQuart, 0.031250f, 0.500000f},  {Ease::InExpo, 0.005524f, 0.031250f},
        {Ease::OutExpo, 0.823223f, 0.968750f},     {Ease::InOutExpo, 0.015625f, 0.500000f},
        {Ease::InBack, -0.064137f, -0.087698f},    {Ease::OutBack, 0.817410f, 1.087697f},
        {Ease::InOutBack, -0.099682f, 0.500000f},  {Ease::InElastic, -0.005524f, -0.015625f},
        {Ease::OutElastic, 0.911612f, 1.015625f},  {Ease::InOutElastic, 0.011969f, 0.500000f},
        {Ease::InBounce, 0.027344f, 0.234375f},    {Ease::OutBounce, 0.472656f, 0.765625f},
        {Ease::InOutBounce, 0.117188f, 0.500000f}, {Ease::Flash, 0.750000f, 0.500000f},
    };
    for (const auto& c : cases) {
        // Prints the number of the enum value, so a failure can be traced to its curve.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_FLOAT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
