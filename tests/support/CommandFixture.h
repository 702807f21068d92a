#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeSystem.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TempDir.h"
#include "ui/MainCommands.h"

// The main window's commands over fresh working data, a scripted desktop and a fake machine,
// after the start-up steps; the log starts empty and records yields.
struct CommandSetup {
    using Events = std::vector<std::string>;

    TempDir dir;
    EventLog log;
    FakeSystem system{log};
    ScriptedDesktop desktop{log};
    WorkingData data;
    MainCommands commands{data, system, desktop};
    RecordYields yields{log};

    CommandSetup() {
        system.systemDir = dir.File("sys");
        system.appFolder = dir.File("");
        commands.Startup();
        log.events.clear();
    }

    std::string Attributes(int value, const std::string& path) const {
        return "attributes " + std::to_string(value) + " " + path;
    }
};

struct CommandFixture : ::testing::Test, CommandSetup {};
