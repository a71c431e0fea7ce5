/*
 * Runs a table of setting, platform and last-used device through Vibration::target and compares
 * the motor it picks; the call takes plain values, so no pad or phone is needed.
 */
#include "engine/Vibration.hpp"

#include <gtest/gtest.h>

TEST(Vibration, BuzzesThePadInHandOrThePhoneAndNothingElse)
{
    using D = InputMap::Device;
    using T = Vibration::Target;
    // Haptics off or a browser gives NONE for pad and touch alike. Past those two, PAD wins even
    // on mobile, and TOUCH reaches HANDSET only when mobile is true.
    struct Case
    {
        bool haptics;
        bool browser;
        bool mobile;
        D last;
        T target;
        const char* why;
    } cases[] = {
        {true, false, false, D::PAD, T::PAD, "a desktop with a pad in hand rumbles the pad"},
        {true, false, false, D::KEYBOARD, T::NONE, "a keyboard has no motor"},
        {true, false, false, D::TOUCH, T::NONE, "a desktop's touch screen has none either"},
        {true, false, true, D::TOUCH, T::HANDSET, "a phone buzzes"},
        {true, false, true, D::PAD, T::PAD, "a phone with a pad paired rumbles the pad"},
        {false, false, true, D::TOUCH, T::NONE, "the setting off silences the phone"},
        {false, false, false, D::PAD, T::NONE, "and the pad"},
        {true, true, true, D::TOUCH, T::NONE, "a browser tab never vibrates"},
        {true, true, false, D::PAD, T::NONE, "not even a pad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vibration::target(c.haptics, c.browser, c.mobile, c.last), c.target) << c.why;
}
