// Script syntax: tokens, quoting, the command table, and every error found before anything runs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runner/core_commands.h"
#include "runner/script.h"
#include "runner/script_tokens.h"
#include "tests/runner/parse_fixture.h"

namespace {

using runner::splitTokens;

// Feeds short script texts to the tokenizer and the parser and compares the words, parsed lines or
// error text that come back; no command is ever run. Single lines go through splitTokens, driven
// by this table type. Whole scripts go through parseScript or errorOf with the fixture's command
// table, so names, argument counts, ranges and frame budgets are all checked at parse time. The
// last test builds its own table, to show what a later layer may add and which definitions the
// table refuses.
struct TokenCase {
    const char* line;
    std::vector<std::string> words;
    const char* errorPart;  // nullptr: no error expected
};

TEST(ScriptTokens, SplitsQuotesAndEscapes) {
    // Inside quotes a backslash escapes only a quote or another backslash, so \* and \n stay as
    // two characters each. An empty pair of quotes still gives a word, and a trailing carriage
    // return is dropped. In the "ends with" case the last quote is escaped, which leaves the
    // string open. Columns count from 1: in set-text K "open the quote is the twelfth character.
    const TokenCase cases[] = {
        {"frames 3", {"frames", "3"}, nullptr},
        {"  set\t\"Level\"   3  ", {"set", "Level", "3"}, nullptr},
        {"expect-label \"Play Button\" \"$ 100\"", {"expect-label", "Play Button", "$ 100"}, nullptr},
        {R"(set-text K "say \"hi\" \\ ok")", {"set-text", "K", R"(say "hi" \ ok)"}, nullptr},
        {R"(expect-label L "a\*b\n")", {"expect-label", "L", R"(a\*b\n)"}, nullptr},
        {"set-text K \"\"", {"set-text", "K", ""}, nullptr},
        {"frames 3\r", {"frames", "3"}, nullptr},
        {"set-text K \"open", {}, "unterminated quote starting at column 12"},
        {R"(set-text K "ends with \")", {}, "unterminated quote"},
        {"set-text K \"a\"b", {}, "after a closing quote"},
        {"set-text K a\"b\"", {}, "stray double quote at column 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        runner::Tokens t = splitTokens(c.line);
        // Only a part of the error is compared, and the words are not looked at when an error is
        // expected.
        if (c.errorPart) {
            EXPECT_NE(t.error.find(c.errorPart), std::string::npos) << t.error;
        } else {
            EXPECT_EQ(t.error, "");
            EXPECT_EQ(t.words, c.words);
        }
    }
}

TEST_F(ScriptParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    runner::Script s;
    std::string error;
    ASSERT_TRUE(
        runner::parseScript("# heading\n\n   # indented comment\nframes 2\n\t\nprint label \"A B\"\nprint keys\n",
                            "t.scn", table, s, error))
        << error;
    // Seven lines go in, and only the three that hold a command come out. The assert stops the
    // test here, because the checks below index into the list.
    ASSERT_EQ(s.lines.size(), 3u);
    // Line numbers count from 1 and include skipped lines: a comment, an empty line and another
    // comment come before this one.
    EXPECT_EQ(s.lines[0].line, 4);
    EXPECT_EQ(s.lines[0].def->name, "frames");
    EXPECT_EQ(s.lines[0].args.integer(0), 2);
    EXPECT_EQ(s.lines[1].def->name, "print label");  // the two-word name wins
    EXPECT_EQ(s.lines[1].args.text(0), "A B");
    // The text keeps the line as written, quotes included, while the argument above has them
    // removed.
    EXPECT_EQ(s.lines[1].text, "print label \"A B\"");
    // Here "print keys" is no two-word command, so the parser falls back to the one-word name and
    // takes keys as its argument.
    EXPECT_EQ(s.lines[2].def->name, "print");
}

TEST_F(ScriptParse, ReportsTheFileLineAndWhatWasWrong) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Errors carry file, line and command name, and the line counts blank ones, so jump on the
    // third line gives t.scn:3. The last three rows run over 10000000 frames: 11 s at 0.000001 s
    // is 11000000 frames, and until-scene is refused even with its time left out, so the default
    // time counts too.
    const Case cases[] = {
        {"frames 1\n\njump 3\n", "t.scn:3: unknown command \"jump\""},
        {"frames\n", "t.scn:1: frames takes 1 argument (frames N), got 0"},
        {"frames 1 2\n", "t.scn:1: frames takes 1 argument (frames N), got 2"},
        {"frames two\n", "t.scn:1: frames: N must be a whole number from 0 to 10000000, got \"two\""},
        {"frames -1\n", "t.scn:1: frames: N must be a whole number from 0 to 10000000, got \"-1\""},
        {"frames 10000001\n", "t.scn:1: frames: N must be a whole number from 0 to 10000000"},
        {"set Level 2147483648\n", "t.scn:1: set: INT must be a whole number from -2147483648 to 2147483647"},
        {"set Level 3.5\n", "t.scn:1: set: INT must be a whole number"},
        {"wait soon\n", "t.scn:1: wait: SECONDS must be a number 0 or more, got \"soon\""},
        {"wait nan\n", "t.scn:1: wait: SECONDS must be a number"},
        {"expect-timescale 1e3\n", "t.scn:1: expect-timescale: X must be a number, got \"1e3\""},
        {"dt 0\n", "t.scn:1: dt: SECONDS must be more than 0"},
        {"net 5g\n", "t.scn:1: net: REACHABILITY must be none, carrier or wifi, got \"5g\""},
        {"platform linux\n", "t.scn:1: platform: KIND must be android, ios, editor-windows or desktop"},
        {"expect-interactable Play maybe\n", "t.scn:1: expect-interactable: ANSWER must be yes or no"},
        {"until-scene\n", "t.scn:1: until-scene takes 1 to 2 arguments (until-scene NAME [SECONDS]), got 0"},
        {"print label\n", "t.scn:1: print label takes 1 argument (print label OBJECT), got 0"},
        {"print everything\n", "t.scn:1: print: WHAT must be keys, scene or log"},
        {"press\n", "t.scn:1: press takes 1 to 2 arguments"},
        {"call .Touch\n", "t.scn:1: call: expected OPERATION or CLASS.OPERATION, got \".Touch\""},
        {"back now\n", "t.scn:1: back takes 0 arguments (back), got 1"},
        {"frames 1\nset-text Name \"Bob\n", "t.scn:2: unterminated quote"},
        // The runaway guard counts frames at the frame time in force on that line.
        {"wait 200000\n", "t.scn:1: wait: "},
        {"dt 0.000001\nwait 11\n", "t.scn:2: wait: "},
        {"dt 0.000001\nuntil-scene Menu\n", "t.scn:2: until-scene: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error = errorOf(c.script);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Rows may leave out the tail of a long message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The whole message is pinned here: 200000 s at 1/60 s a frame is 12000000 frames. The check
    // after it also shows that part frames round up, since 864000000001 / 86400 is just over
    // 10000000 and is reported as 10000001.
    EXPECT_EQ(errorOf("wait 200000\n"),
              "t.scn:1: wait: 200000 s at a frame time of 0.0166666667 s is 12000000 frames, more than the 10000000 "
              "one command may run");
    // A frame time beyond a day runs as a day, and the budget counts those.
    EXPECT_EQ(errorOf("dt 1000000\nwait 864000000001\n"),
              "t.scn:2: wait: 8.64e+11 s at a frame time of 86400 s (the longest frame the engine runs) is "
              "10000001 frames, more than the 10000000 one command may run");
}

// A byte-order mark at the very start is the file's, not the first command's; anywhere else it
// is an ordinary character, and a command it sticks to is unknown.
TEST_F(ScriptParse, AByteOrderMarkAtTheStartIsSkipped) {
    runner::Script s;
    std::string error;
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the f of frames would become part of \xBF.
    EXPECT_TRUE(
        runner::parseScript("\xEF\xBB\xBF"
                            "frames 1\nframes 2\n",
                            "t.scn", table, s, error))
        << error;
    ASSERT_EQ(s.lines.size(), 2U);
    // The mark is gone from the kept text as well, and it does not shift the line number.
    EXPECT_EQ(s.lines[0].text, "frames 1");
    EXPECT_EQ(s.lines[0].line, 1);
    EXPECT_EQ(errorOf("frames 1\n\xEF\xBB\xBF"
                      "frames 2\n"),
              "t.scn:2: unknown command \"\xEF\xBB\xBF"
              "frames\"");
}

TEST_F(ScriptParse, TheFrameBudgetFollowsTheFrameTimeSetBefore) {
    runner::Script s;
    std::string error;
    // At 1 s a frame, wait is 200000 frames and until-scene 9000000, both within 10000000. The
    // same wait is refused at the default frame time.
    EXPECT_TRUE(runner::parseScript("dt 1\nwait 200000\nuntil-scene Menu 9000000\n", "t.scn", table, s, error))
        << error;
}

TEST_F(ScriptParse, AnUnreadableScriptIsNamed) {
    runner::Script s;
    std::string error;
    EXPECT_FALSE(runner::loadScript("/nonexistent/dir/x.scn", table, s, error));
    EXPECT_EQ(error, "/nonexistent/dir/x.scn: cannot read the script: No such file or directory");
    // A directory gets its own message instead of the system's error text. This needs /tmp to
    // exist as a directory.
    EXPECT_FALSE(runner::loadScript("/tmp", table, s, error));
    EXPECT_EQ(error, "/tmp: cannot read the script: it is a directory");
}

TEST(CommandTable, LaterLayersAddCommandsWithTheirOwnArguments) {
    runner::CommandTable table;
    runner::registerCoreCommands(table);
    // An action is required by the table, but parsing never calls it, so an empty one will do.
    auto nothing = [](runner::RunContext&, const runner::Args&) {};
    table.add(
        runner::command("ad complete")
            .withArgs({runner::choiceArg("NETWORK", {"admob", "unity"}), runner::optionalArg(runner::intArg("N", 1))})
            .executing(nothing));
    // Three definitions are refused when added: a name already taken, a command without an action,
    // and a required argument after an optional one.
    EXPECT_THROW(table.add(runner::command("frames").executing(nothing)), std::logic_error);
    EXPECT_THROW(table.add(runner::command("no-action")), std::logic_error);
    EXPECT_THROW(table.add(runner::command("broken")
                               .withArgs({runner::optionalArg(runner::textArg("A")), runner::textArg("B")})
                               .executing(nothing)),
                 std::logic_error);

    runner::Script s;
    std::string error;
    ASSERT_TRUE(runner::parseScript("ad complete admob 2\nad complete unity\n", "t.scn", table, s, error)) << error;
    EXPECT_EQ(s.lines[0].args.integer(1), 2);
    // Optional arguments keep their position, so a script that leaves N out is told apart by
    // has(1), not by a special value.
    EXPECT_FALSE(s.lines[1].args.has(1));
    EXPECT_FALSE(runner::parseScript("ad complete admob 0\n", "t.scn", table, s, error));
    EXPECT_EQ(error, "t.scn:1: ad complete: N must be a whole number from 1 to 2147483647, got \"0\"");
    // Since ad begins a two-word command, the error quotes both words and lists the commands that
    // start with ad.
    EXPECT_FALSE(runner::parseScript("ad skipped admob\n", "t.scn", table, s, error));
    EXPECT_EQ(error, "t.scn:1: unknown command \"ad skipped\" (the ad commands are ad complete)");
}

}  // namespace
