// script_tokens.h: splitting one scenario line into its tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct Tokens {
    std::vector<std::string> words;
    std::string error;  // empty when the line was well formed
};

// Tokens are separated by blanks (spaces and tabs). A token that starts with a double quote
// runs to the next unescaped double quote and may hold blanks; inside it \" stands for a quote
// and \\ for a backslash, and any other backslash is kept as it is (so \* reaches the label
// patterns). A quote inside an unquoted token, or text glued to a closing quote, is an error.
Tokens splitTokens(std::string_view line);

// True for lines the runner skips: blank, or whose first non-blank character is '#'.
bool isBlankOrComment(std::string_view line);

// The line without leading and trailing blanks (and without a Windows line end).
std::string_view trimLine(std::string_view line);

}  // namespace runner
