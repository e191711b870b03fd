// parse_fixture.h: a command table with the core commands, and the error a script gets from it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runner/core_commands.h"
#include "runner/script.h"

class ScriptParse : public ::testing::Test {
protected:
    ScriptParse() { runner::registerCoreCommands(table); }
    std::string errorOf(const std::string& text) {
        runner::Script s;
        std::string error;
        EXPECT_FALSE(runner::parseScript(text, "t.scn", table, s, error)) << text;
        return error;
    }
    runner::CommandTable table;
};
