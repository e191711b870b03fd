// scenario_support.h: assertions on a finished scenario run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/runner/fixture.h"

namespace runner_test {

inline std::string lastLine(const std::string& out) {
    std::string s = out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    auto nl = s.rfind('\n');
    return nl == std::string::npos ? s : s.substr(nl + 1);
}

// The run passed with `checks` checks, and printed nothing on standard error.
inline void expectPass(const std::string& script, int checks, const std::vector<std::string>& args = {}) {
    SCOPED_TRACE(script);
    RunResult r = runScript(script, args);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(lastLine(r.out), "scenario passed: " + std::to_string(checks) + " checks");
    EXPECT_EQ(r.err, "");
}

// The run failed, and its last line is exactly `failLine`.
inline void expectFail(const std::string& script, const std::string& failLine,
                       const std::vector<std::string>& args = {}) {
    SCOPED_TRACE(script);
    RunResult r = runScript(script, args);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(lastLine(r.out), failLine);
}

struct FailCase {
    const char* script;
    const char* failLine;
};

}  // namespace runner_test
