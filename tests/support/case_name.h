// case_name.h: tables of test cases are named, and printed, by the `name` of each row.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, MyTest, ::testing::ValuesIn(kRows), CaseName{});
//
// GoogleTest finds PrintTo by the row's namespace, so a fixture header whose rows live in its
// own (unnamed) namespace says `namespace { using test_support::PrintTo; }` there.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test_support {

struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

template <class Row>
requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

}  // namespace test_support
