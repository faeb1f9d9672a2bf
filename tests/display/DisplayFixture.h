// A settings file of its own, fresh display values and hooks that note each
// call in order, for the display configuration tests.
#pragma once

#include <string>
#include <vector>

#include "settings/DisplayConfig.h"
#include "settings/DisplayHooks.h"
#include "settings/SystemSettings.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {

inline std::vector<std::string> g_calls;

class DisplayFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        Sys().iniFile = ini;
        DisplayCfg() = DisplayConfig{};
        g_calls.clear();
        SetDisplayHooks({
            [] { g_calls.push_back("hideStatusLine"); },
            [](bool shown) { g_calls.push_back(shown ? "showIconBar" : "hideIconBar"); },
            [] { g_calls.push_back("showKeypad"); },
            [] { g_calls.push_back("hideKeypad"); },
            [] { g_calls.push_back("relayout"); },
            [](bool on) { g_calls.push_back(on ? "adjustmentOn" : "adjustmentOff"); },
            [](int table) { g_calls.push_back("ansiTable" + std::to_string(table)); },
        });
    }
    void TearDown() override
    {
        SetDisplayHooks({});
        SettingsFixture::TearDown();
    }
    // The settings file as it reaches the disk.
    std::string Flushed()
    {
        ProfileFlushAll();
        return Slurp(ini);
    }
};

}  // namespace kvd
