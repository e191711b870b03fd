// command_table.h: the scenario commands by name, their argument definitions and what they do.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class RunContext;

enum class ArgType {
    Int,     // a 32-bit whole number
    Number,  // a finite decimal number
    Text,    // any token
    Choice,  // one of a fixed list of words
};

// One argument as the usage line shows it (N, SECONDS, KEY, ...). Only trailing arguments may
// be optional. Int and Number arguments are checked against min..max at parse time.
struct ArgDef {
    std::string name;
    ArgType type = ArgType::Text;
    std::vector<std::string> choices;
    bool optional = false;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

ArgDef intArg(std::string name, double min = std::numeric_limits<std::int32_t>::min(),
              double max = std::numeric_limits<std::int32_t>::max());
ArgDef numberArg(std::string name, double min = -std::numeric_limits<double>::infinity(),
                 double max = std::numeric_limits<double>::infinity());
ArgDef textArg(std::string name);
ArgDef choiceArg(std::string name, std::vector<std::string> choices);
ArgDef optionalArg(ArgDef arg);

// The arguments of one script line, already checked against the command's argument definitions.
class Args {
public:
    struct Value {
        std::string text;
        std::int32_t integer = 0;  // Int arguments
        double number = 0;         // Int and Number arguments
    };

    std::size_t size() const { return values_.size(); }
    bool has(std::size_t i) const { return i < values_.size(); }
    const std::string& text(std::size_t i) const { return values_.at(i).text; }
    std::int32_t integer(std::size_t i) const { return values_.at(i).integer; }
    double number(std::size_t i) const { return values_.at(i).number; }
    void add(Value v) { values_.push_back(std::move(v)); }

private:
    std::vector<Value> values_;
};

// What the parser knows of the run so far, for checks that depend on earlier lines.
struct ScriptState {
    double frameTime = 1.0 / 60.0;
    bool draws = false;  // the frames are drawn (a window), so a screenshot can be taken
};

// Runaway guard: a single command may not ask for more frames than this.
inline constexpr double kMaxFramesPerCommand = 10'000'000;

// Built by chaining, so a definition reads as the usage line does:
//   table.add(command("frames").withArgs({intArg("N", 0, kMaxFramesPerCommand)}).runningFrames()
//                 .executing([](RunContext& ctx, const Args& a) { ... }));
struct CommandDef {
    using Validator = std::function<std::string(const Args&, ScriptState&)>;
    using Action = std::function<void(RunContext&, const Args&)>;

    std::string name;  // one word, or two separated by one blank ("ad complete")
    std::vector<ArgDef> args;
    std::string help;         // one line, for docs and error messages
    bool isCheck = false;     // counted in "scenario passed: N checks"
    bool runsFrames = false;  // the first scene is created before the first such command
    Validator validate;       // optional parse-time check beyond the argument definitions: the error, or empty
    Action execute;

    CommandDef& withArgs(std::vector<ArgDef> defs) {
        args = std::move(defs);
        return *this;
    }
    CommandDef& withHelp(std::string text) {
        help = std::move(text);
        return *this;
    }
    CommandDef& asCheck() {
        isCheck = true;
        return *this;
    }
    CommandDef& runningFrames() {
        runsFrames = true;
        return *this;
    }
    CommandDef& validatedBy(Validator fn) {
        validate = std::move(fn);
        return *this;
    }
    CommandDef& executing(Action fn) {
        execute = std::move(fn);
        return *this;
    }

    std::string usage() const;  // "until-scene NAME [SECONDS]"
};

inline CommandDef command(std::string name) {
    CommandDef def;
    def.name = std::move(name);
    return def;
}

// Other layers add their commands with a registerXCommands(CommandTable&) of their own.
class CommandTable {
public:
    // A name given twice is a programming error: the later definition would silently win.
    void add(CommandDef def);
    const CommandDef* find(std::string_view name) const;
    // The command a line starts with: a two-word name wins over a one-word one.
    // `nameWords` tells how many of the words the name took.
    const CommandDef* match(const std::vector<std::string>& words, std::size_t& nameWords) const;
    const std::vector<CommandDef>& commands() const { return commands_; }

private:
    std::vector<CommandDef> commands_;
};

// One line per command, "  usage  help", for --help; a very long usage puts its help on the next line.
std::string commandSummary(const CommandTable& table);

// Checks the words after the command name against its argument definitions; fills `args` or returns the error.
std::string bindArgs(const CommandDef& def, const std::vector<std::string>& words, std::size_t first, Args& args);

}  // namespace runner
