// command_table.cpp
#include "runner/command_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "runner/text_format.h"

namespace runner {
namespace {

// Holds the scenario commands and turns the words of a script line into checked arguments.
// CommandTable::add rejects malformed definitions by throwing, while mistakes in a script come
// back as error text, empty meaning success. match finds the command and tells how many words its
// name took; bindArgs then checks the words from a given index on, one definition per word.
std::string describeRange(const ArgDef& arg) {
    auto show = [&](double v) {
        return arg.type == ArgType::Int ? std::to_string(static_cast<long long>(v)) : formatNumber(v);
    };
    // An infinite bound means no limit on that side. With both infinite the text is empty, and
    // bindOne leaves the range out of its message.
    bool lo = std::isfinite(arg.min), hi = std::isfinite(arg.max);
    if (lo && hi) return "from " + show(arg.min) + " to " + show(arg.max);
    if (lo) return show(arg.min) + " or more";
    if (hi) return show(arg.max) + " or less";
    return "";
}

// Three choices read as "a, b or c", two as "a or b".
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
    // The whole word has to be consumed: "12x" stops at the x and is refused, as is a number too
    // large for T.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseDecimal(const std::string& text, double& out) { return parseFixedDecimal(text, out) && std::isfinite(out); }

std::string bindOne(const ArgDef& arg, const std::string& word, Args::Value& value) {
    // The word is kept for every type, so Args::text works on numbers too.
    value.text = word;
    switch (arg.type) {
        case ArgType::Text:
            return "";
        case ArgType::Choice:
            for (const auto& c : arg.choices)
                if (c == word) return "";
            return arg.name + " must be " + joinChoices(arg.choices) + ", got \"" + word + "\"";
        case ArgType::Int: {
            std::int64_t wide = 0;
            // Parsed in 64 bits so that 3000000000 is refused by the range instead of wrapping in
            // the cast below. That cast relies on min and max lying within 32 bits.
            if (!parseWhole(word, wide) || wide < arg.min || wide > arg.max) {
                std::string range = describeRange(arg);
                return arg.name + " must be a whole number" + (range.empty() ? "" : " " + range) + ", got \"" + word +
                       "\"";
            }
            value.integer = static_cast<std::int32_t>(wide);
            value.number = static_cast<double>(wide);
            return "";
        }
        case ArgType::Number: {
            double v = 0;
            if (!parseDecimal(word, v) || v < arg.min || v > arg.max) {
                std::string range = describeRange(arg);
                return arg.name + " must be a number" + (range.empty() ? "" : " " + range) + ", got \"" + word + "\"";
            }
            value.number = v;
            return "";
        }
    }
    return "";
}

}  // namespace

namespace {

ArgDef makeArg(std::string name, ArgType type, double min, double max) {
    ArgDef s;
    s.name = std::move(name);
    s.type = type;
    s.min = min;
    s.max = max;
    return s;
}

}  // namespace

ArgDef intArg(std::string name, double min, double max) { return makeArg(std::move(name), ArgType::Int, min, max); }

ArgDef numberArg(std::string name, double min, double max) {
    return makeArg(std::move(name), ArgType::Number, min, max);
}

ArgDef textArg(std::string name) {
    return makeArg(std::move(name), ArgType::Text, -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity());
}

ArgDef choiceArg(std::string name, std::vector<std::string> choices) {
    ArgDef s = textArg(std::move(name));
    s.type = ArgType::Choice;
    s.choices = std::move(choices);
    return s;
}

ArgDef optionalArg(ArgDef arg) {
    arg.optional = true;
    return arg;
}

// Choices are shown instead of the argument's name, as in "ad init yes|no"; optional arguments
// stand in brackets.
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

void CommandTable::add(CommandDef def) {
    if (find(def.name)) throw std::logic_error("scenario command defined twice: " + def.name);
    if (!def.execute) throw std::logic_error("scenario command without an action: " + def.name);
    bool optionalSeen = false;
    for (const auto& a : def.args) {
        // Words are bound by position, so a required argument after an optional one could not be
        // told from it when a word is left out.
        if (optionalSeen && !a.optional)
            throw std::logic_error("scenario command " + def.name + ": a required argument follows an optional one");
        optionalSeen = optionalSeen || a.optional;
    }
    commands_.push_back(std::move(def));
}

// The pointer leads into commands_, so a later add may invalidate it.
const CommandDef* CommandTable::find(std::string_view name) const {
    for (const auto& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

const CommandDef* CommandTable::match(const std::vector<std::string>& words, std::size_t& nameWords) const {
    if (words.size() >= 2)
        if (const CommandDef* two = find(words[0] + " " + words[1])) {
            nameWords = 2;
            return two;
        }
    // This is 1 even when nothing is found, so test the returned pointer before using the count.
    nameWords = 1;
    return words.empty() ? nullptr : find(words[0]);
}

std::string commandSummary(const CommandTable& table) {
    // One very long usage (ad ready lists every network) must not push every help far right:
    // a usage wider than this has its help on the next line.
    constexpr std::size_t kMaxColumn = 40;
    // Ends as the widest usage that fits the limit. With usages of 10, 25 and 90 characters it is
    // 25: the first two are padded to it, and the third puts its help on the next line, indented
    // by 29 to the same column.
    std::size_t width = 0;
    for (const auto& c : table.commands())
        if (c.usage().size() <= kMaxColumn) width = std::max(width, c.usage().size());
    std::string out;
    for (const auto& c : table.commands()) {
        std::string u = c.usage();
        if (u.size() > width)
            out += "  " + u + "\n" + std::string(width + 4, ' ') + c.help + "\n";
        else
            out += "  " + u + std::string(width - u.size() + 2, ' ') + c.help + "\n";
    }
    return out;
}

std::string bindArgs(const CommandDef& def, const std::vector<std::string>& words, std::size_t first, Args& args) {
    // first must not exceed words.size(), or this unsigned subtraction wraps.
    std::size_t given = words.size() - first;
    std::size_t required = 0;
    for (const auto& a : def.args)
        if (!a.optional) ++required;
    if (given < required || given > def.args.size()) {
        // One required and one optional argument give "1 to 2"; without optional ones it is a
        // single number.
        std::string expected = required == def.args.size()
                                   ? std::to_string(required)
                                   : std::to_string(required) + " to " + std::to_string(def.args.size());
        return def.name + " takes " + expected + (def.args.size() == 1 ? " argument" : " arguments") + " (" +
               def.usage() + "), got " + std::to_string(given);
    }
    // Optional arguments not given are not added, so Args::has is false for them and the action
    // picks its default. After an error, args still holds the values bound before it.
    for (std::size_t i = 0; i < given; ++i) {
        Args::Value v;
        std::string error = bindOne(def.args[i], words[first + i], v);
        if (!error.empty()) return def.name + ": " + error;
        args.add(std::move(v));
    }
    return "";
}

}  // namespace runner
