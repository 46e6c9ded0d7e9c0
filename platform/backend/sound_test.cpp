/*
 * Checks which requests reach the headless backend and in what form: files are recorded under
 * their path on disk, stops get an entry of their own, and refused requests leave none. Each test
 * notes the length of the list first and looks only at what was added since.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/backend/sound_api.h"
#include "platform/testing/test_environment.h"

using namespace platform::testing;
using Request = platform::HeadlessBackend::SoundRequest;

namespace {

TEST(Sound, RequestsAreRecordedHeadlessWithTheFileOnDisk) {
    const std::string alarm = WriteTestFile("Setting\\AlarmSound.wav", "RIFF");
    const std::string chinese = WriteTestFile("Sound\\提示.wav", "RIFF");
    ASSERT_NE(Headless(), nullptr);
    const size_t before = Headless()->Sounds().size();

    EXPECT_TRUE(PlaySound((TestProgramFolder() + "Setting\\AlarmSound.wav").c_str(), nullptr,
                          SND_FILENAME | SND_ASYNC | SND_LOOP));
    // The folder is written in another case than on disk, yet the entry expected below has the
    // disk's spelling; SND_NODEFAULT does not reach the backend.
    EXPECT_TRUE(sndPlaySound((TestProgramFolder() + "sound\\提示.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
    EXPECT_TRUE(PlaySound(alarm.c_str(), nullptr, SND_FILENAME | SND_SYNC));

    const std::vector<Request> sounds = Headless()->Sounds();
    const std::vector<Request> expected = {
        {alarm, SND_ASYNC | SND_LOOP}, {chinese, SND_ASYNC}, {"", 0}, {alarm, SND_SYNC}};
    EXPECT_EQ(std::vector<Request>(sounds.begin() + static_cast<long>(before), sounds.end()), expected);
}

TEST(Sound, WhatCannotBePlayedIsRefusedAndNotRecorded) {
    const std::string alarm = WriteTestFile("AlarmSound.wav", "RIFF");
    const size_t before = Headless()->Sounds().size();
    EXPECT_FALSE(PlaySound(InProgramFolder("Missing.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_FALSE(PlaySound(TestProgramFolder().c_str(), nullptr, SND_FILENAME | SND_ASYNC)) << "a folder";
    // The file exists, so only the flag can be the reason for the refusal.
    EXPECT_FALSE(PlaySound(alarm.c_str(), nullptr, SND_MEMORY));
    // Without SND_FILENAME an alias is refused before any file is looked for.
    EXPECT_FALSE(PlaySound("SystemAsterisk", nullptr, SND_ALIAS));
    EXPECT_EQ(Headless()->Sounds().size(), before);
}

} // namespace
