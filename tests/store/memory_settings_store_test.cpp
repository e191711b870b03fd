// memory_settings_store_test.cpp: the JSON form of the store, which the scenario runner prints.
#include "platform/store/memory_settings_store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MemorySettingsStore;

// Checks the text that the in-memory settings store gives for its contents: one JSON object with
// sorted keys, integers as bare numbers and texts as quoted strings. Stores are filled through
// writeInt and writeText, and the whole output is compared, so a stray space or a changed order
// fails too. The escaping cases send the same text through once as a value and once as a key.
TEST(MemoryStoreJson, EmptyStoreIsAnEmptyObject) { EXPECT_EQ(MemorySettingsStore{}.toJson(), "{}"); }

TEST(MemoryStoreJson, KeysAreSortedIntsAreNumbersTextsAreStrings) {
    MemorySettingsStore store;
    store.writeInt("rewardvdo", 2);
    store.writeText("GameOver", "TimeUp");
    store.writeInt("TotalEarning", -2147483647 - 1);
    store.writeInt("Level", 30);
    // The order is by byte value and not by time of writing: capitals come before small letters,
    // which puts rewardvdo last.
    EXPECT_EQ(store.toJson(), R"({"GameOver":"TimeUp","Level":30,"TotalEarning":-2147483648,"rewardvdo":2})");
}

TEST(MemoryStoreJson, AKeyRewrittenWithTheOtherTypeShowsOnlyItsLastValue) {
    MemorySettingsStore store;
    store.writeText("Time", "12");
    store.writeInt("Time", 12);
    EXPECT_EQ(store.toJson(), R"({"Time":12})");
}

struct EscapeCase {
    const char* name;
    std::string text;
    // The expected output with its surrounding quotes, so it can stand as a value or as a key.
    std::string json;
};

// Found by the test framework through its name and used to print a parameter in messages, so a
// failing case shows its name instead of raw bytes.
void PrintTo(const EscapeCase& escape, std::ostream* out) { *out << escape.name; }

class MemoryStoreJsonEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MemoryStoreJsonEscaping, TextsAndKeysAreEscaped) {
    const EscapeCase& c = GetParam();
    MemorySettingsStore store;
    store.writeText("k", c.text);
    EXPECT_EQ(store.toJson(), "{\"k\":" + c.json + "}");

    MemorySettingsStore keyed;
    keyed.writeInt(c.text, 1);
    EXPECT_EQ(keyed.toJson(), "{" + c.json + ":1}");
}

// Texts holding control bytes are built with a length, since a plain literal would end at the zero
// byte in nulByte. In strayBytes the literal is split before b, which would otherwise be read as
// another hex digit of the escape. Bad input gives one replacement for each byte: the cut two-byte
// sequence gives two, the three-byte surrogate three. The last argument turns each name into part
// of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStoreJsonEscaping,
    ::testing::Values(EscapeCase{"plain", "LevelCompleted", R"("LevelCompleted")"}, EscapeCase{"empty", "", R"("")"},
                      EscapeCase{"quote", "say \"hi\"", R"("say \"hi\"")"},
                      EscapeCase{"backslash", "a\\b", R"("a\\b")"},
                      EscapeCase{"shortEscapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
                      EscapeCase{"otherControls", std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
                      EscapeCase{"nulByte", std::string("a\0b", 3), R"("a\u0000b")"},
                      EscapeCase{"deleteIsLegal", "\x7f", "\"\x7f\""},
                      EscapeCase{"utf8PassesThrough", "caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
                      EscapeCase{"slashUnescaped", "a/b", R"("a/b")"},
                      // Raw bytes (a value stored as a BLOB) are not text: each byte that is not
                      // part of a well-formed character reads as the replacement character.
                      EscapeCase{"strayBytes",
                                 "a\xff\xfe\x80"
                                 "b",
                                 R"("a\ufffd\ufffd\ufffdb")"},
                      EscapeCase{"cutSequence", "\xe2\x82", R"("\ufffd\ufffd")"},
                      EscapeCase{"overlongSlash", "\xc0\xaf", R"("\ufffd\ufffd")"},
                      EscapeCase{"surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
                      EscapeCase{"fourByteCharacter", "\xf0\x9f\x8e\xaf", "\"\xf0\x9f\x8e\xaf\""}),
    [](const ::testing::TestParamInfo<EscapeCase>& escape) { return std::string(escape.param.name); });

}  // namespace
