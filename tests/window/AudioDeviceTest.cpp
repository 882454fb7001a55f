// The sound device comes from its own module, which the program loads only when it opens sound.
#include "shell/app/AudioDevice.h"

#include <gtest/gtest.h>

TEST(AudioDevice, LoadsItsModuleAndGoesSilentWithoutIt) {
    AudioDevice device(SIBRENA_AUDIO_MODULE);
    device.Start(); // whether an output device exists depends on the machine
    EXPECT_TRUE(device.ModuleLoaded());

    AudioDevice missing("/nonexistent/sibrena-audio.so");
    EXPECT_FALSE(missing.Start());
    EXPECT_FALSE(missing.ModuleLoaded());
}
