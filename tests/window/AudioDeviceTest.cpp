// The sound device comes from its own module, which the program loads only when it opens sound.
#include "shell/app/AudioDevice.h"

#include <gtest/gtest.h>

TEST(AudioDevice, LoadsItsModuleAndGoesSilentWithoutIt) {
    for (const bool ahead : {false, true}) {
        AudioDevice device(SIBRENA_AUDIO_MODULE);
        if (ahead) device.LoadAhead();
        device.Start(); // whether an output device exists depends on the machine
        EXPECT_TRUE(device.ModuleLoaded()) << ahead;
    }

    AudioDevice missing("/nonexistent/sibrena-audio.so");
    missing.LoadAhead();
    EXPECT_FALSE(missing.Start());
    EXPECT_FALSE(missing.ModuleLoaded());
}
