// The macro recorder and player on the headless platform, in a folder of
// their own, with the shell's hooks logged.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"

namespace kvd {

struct MacroFixture : ::testing::Test {
    HeadlessPlatform plat;
    std::filesystem::path dir;
    static std::vector<std::string>& Log();
    static int& ConnectionState();

    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The commands posted to the main frame, in order.
    std::vector<int> PostedCommands() const;
    std::vector<uint8_t> Bytes(const std::string& name) const;
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
};

// A macro file's bytes from its tokens.
struct MacroBuilder {
    std::vector<uint8_t> bytes;
    MacroBuilder& Add(uint8_t type, const std::string& text = {}, uint8_t first = 0, uint8_t second = 0);
};

}  // namespace kvd
