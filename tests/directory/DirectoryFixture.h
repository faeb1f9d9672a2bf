// The page directory under test: a headless platform, a program directory of
// its own, a socket pair as the line, and hooks that record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "pages/PageDirectory.h"

namespace kvd {

struct HookLog {
    std::vector<int> messages;
    std::vector<int> events;
    std::vector<std::string> rexx;
    std::vector<std::string> macros;
    std::vector<std::string> followUps;
    std::deque<std::string> fileAnswers;  // empty = cancelled
    std::vector<std::string> fileMasks;
    bool macroLoads = true;
};

HookLog& Hooked();

struct DirectoryTest : ::testing::Test {
    HeadlessPlatform plat;
    std::string dir;
    int peer = -1;

    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return dir + name; }
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // SEITEN.DAT made of these entries, first record first.
    void WriteDirectoryOf(const std::vector<PageEntry>& entries) const;
    std::vector<std::string> Names() const;
    std::string Sent() const;
    // Scripts the next entry dialog: the texts typed, then OK or Cancel.
    void AnswerEntryDialog(const std::string& name, const std::string& number, bool ok = true);
};

}  // namespace kvd
