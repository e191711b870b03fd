// case_name.h: tables of test cases are named, and printed, by the `name` of each row.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace presentation_test {

struct CaseName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// In the unnamed namespace of each test file, where its rows live, so that GoogleTest finds it.
namespace {
template <class Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}
}  // namespace

}  // namespace presentation_test
