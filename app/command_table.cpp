// command_table.cpp
#include "app/command_table.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "app/text_format.h"

namespace runner {
namespace {

// Defines what a scenario command accepts and turns the words of a script line into typed values.
// Commands are built from ArgSpecs and checked once in CommandTable::add; for a line, match finds
// the command and how many words its name took, and bindArgs starts at that word and hands each
// argument to bindOne. Errors in a script come back as text, with the empty string for success,
// while a badly defined command throws. The range and choice helpers only word those errors.
std::string describeRange(const ArgSpec& spec) {
    // Whole bounds skip formatNumber, whose nine digits would show 2147483647 as 2.14748365e+09.
    // Only finite bounds reach the cast, which has no defined result for infinity.
    auto show = [&](double v) {
        return spec.type == ArgType::Int ? std::to_string(static_cast<long long>(v)) : formatNumber(v);
    };
    bool lo = std::isfinite(spec.min), hi = std::isfinite(spec.max);
    if (lo && hi) return "from " + show(spec.min) + " to " + show(spec.max);
    if (lo) return show(spec.min) + " or more";
    if (hi) return show(spec.max) + " or less";
    return "";
}

// Gives "a, b or c" for three choices and "a or b" for two; a single choice stands without a
// separator.
std::string joinChoices(const std::vector<std::string>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
        out += choices[i];
    }
    return out;
}

template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The fixed format stops at an exponent, so "1e3" reads as 1 with text left over and is refused.
// from_chars does accept "inf" and "nan", which is why the result must also be finite.
bool parseDecimal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// Returns the empty string on success or the reason for refusing the word. The word itself is kept
// in `text` for each type, and the bounds are inclusive.
std::string bindOne(const ArgSpec& spec, const std::string& word, Args::Value& value) {
    value.text = word;
    switch (spec.type) {
        case ArgType::Text:
            return "";
        case ArgType::Choice:
            for (const auto& c : spec.choices)
                if (c == word) return "";
            return spec.name + " must be " + joinChoices(spec.choices) + ", got \"" + word + "\"";
        case ArgType::Int: {
            std::int64_t wide = 0;
            if (!parseWhole(word, wide) || wide < spec.min || wide > spec.max) {
                std::string range = describeRange(spec);
                return spec.name + " must be a whole number" + (range.empty() ? "" : " " + range) + ", got \"" + word +
                       "\"";
            }
            value.integer = static_cast<std::int32_t>(wide);
            value.number = static_cast<double>(wide);
            return "";
        }
        case ArgType::Number: {
            double v = 0;
            if (!parseDecimal(word, v) || v < spec.min || v > spec.max) {
                std::string range = describeRange(spec);
                return spec.name + " must be a number" + (range.empty() ? "" : " " + range) + ", got \"" + word + "\"";
            }
            value.number = v;
            return "";
        }
    }
    return "";
}

}  // namespace

namespace {

ArgSpec makeArg(std::string name, ArgType type, double min, double max) {
    ArgSpec s;
    s.name = std::move(name);
    s.type = type;
    s.min = min;
    s.max = max;
    return s;
}

}  // namespace

ArgSpec intArg(std::string name, double min, double max) { return makeArg(std::move(name), ArgType::Int, min, max); }

ArgSpec numberArg(std::string name, double min, double max) {
    return makeArg(std::move(name), ArgType::Number, min, max);
}

ArgSpec textArg(std::string name) {
    return makeArg(std::move(name), ArgType::Text, -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity());
}

// Starts as a text argument, so the bounds are infinite, and then changes the type; bindOne tests
// a choice against `choices` alone.
ArgSpec choiceArg(std::string name, std::vector<std::string> choices) {
    ArgSpec s = textArg(std::move(name));
    s.type = ArgType::Choice;
    s.choices = std::move(choices);
    return s;
}

ArgSpec optionalArg(ArgSpec spec) {
    spec.optional = true;
    return spec;
}

// An argument shows as its name, a choice as its words: a command "net" with a choice of none,
// carrier and wifi gives "net none|carrier|wifi", and square brackets go round the choice if it is
// optional.
std::string CommandDef::usage() const {
    std::string out = name;
    for (const auto& a : args) {
        std::string shown = a.name;
        if (a.type == ArgType::Choice) {
            shown.clear();
            for (const auto& c : a.choices) shown += (shown.empty() ? "" : "|") + c;
        }
        out += " " + (a.optional ? "[" + shown + "]" : shown);
    }
    return out;
}

// Refuses a duplicate name, since find returns the first match and the later command could not be
// reached. A required argument may not follow an optional one, because bindArgs fills arguments by
// position and could not tell which one was left out.
void CommandTable::add(CommandDef def) {
    if (find(def.name)) throw std::logic_error("scenario command defined twice: " + def.name);
    if (!def.execute) throw std::logic_error("scenario command without an action: " + def.name);
    bool optionalSeen = false;
    for (const auto& a : def.args) {
        if (optionalSeen && !a.optional)
            throw std::logic_error("scenario command " + def.name + ": a required argument follows an optional one");
        optionalSeen = optionalSeen || a.optional;
    }
    commands_.push_back(std::move(def));
}

// The pointer leads into the table's own storage, and parseScript keeps it in each script line, so
// the table must outlive the script.
const CommandDef* CommandTable::find(std::string_view name) const {
    for (const auto& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

// Tries the two-word name first, so a command "a b" wins over a command "a" that would take b as
// its argument. On a null result `nameWords` is 1 and means nothing.
const CommandDef* CommandTable::match(const std::vector<std::string>& words, std::size_t& nameWords) const {
    if (words.size() >= 2)
        if (const CommandDef* two = find(words[0] + " " + words[1])) {
            nameWords = 2;
            return two;
        }
    nameWords = 1;
    return words.empty() ? nullptr : find(words[0]);
}

// `first` must not exceed the number of words, or the unsigned subtraction wraps; the count from a
// successful match keeps to that. Optional arguments left out add no value to `args`, and on an
// error `args` keeps the values bound before it.
std::string bindArgs(const CommandDef& def, const std::vector<std::string>& words, std::size_t first, Args& args) {
    std::size_t given = words.size() - first;
    std::size_t required = 0;
    for (const auto& a : def.args)
        if (!a.optional) ++required;
    if (given < required || given > def.args.size()) {
        // With one required argument out of two this reads "1 to 2"; with none optional it is a
        // single number.
        std::string expected = required == def.args.size()
                                   ? std::to_string(required)
                                   : std::to_string(required) + " to " + std::to_string(def.args.size());
        return def.name + " takes " + expected + (def.args.size() == 1 ? " argument" : " arguments") + " (" +
               def.usage() + "), got " + std::to_string(given);
    }
    for (std::size_t i = 0; i < given; ++i) {
        Args::Value v;
        std::string error = bindOne(def.args[i], words[first + i], v);
        if (!error.empty()) return def.name + ": " + error;
        args.add(std::move(v));
    }
    return "";
}

}  // namespace runner
