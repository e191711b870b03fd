// label_pattern.cpp
#include "runner/label_pattern.h"

#include <vector>

namespace runner {
namespace {

// Compares a text with a wildcard pattern in two steps. The pattern is first turned into pieces,
// each a literal character or a wildcard, which settles the escapes. The matcher then walks text
// and pieces side by side without looking at backslashes.
struct Piece {
    bool any;  // a wildcard
    char c;
};

std::vector<Piece> compile(std::string_view pattern) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
            out.push_back({false, '*'});
            ++i;
        } else if (pattern[i] == '*') {
            out.push_back({true, 0});
        } else {
            out.push_back({false, pattern[i]});
        }
    }
    return out;
}

}  // namespace

bool matchesLabelPattern(std::string_view pattern, std::string_view text) {
    // Greedy matching with one backtrack point: linear in practice, never exponential.
    std::vector<Piece> p = compile(pattern);
    std::size_t pi = 0, ti = 0;
    std::size_t starPiece = std::string_view::npos, starText = 0;
    while (ti < text.size()) {
        if (pi < p.size() && !p[pi].any && p[pi].c == text[ti]) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi].any) {
            starPiece = pi++;
            starText = ti;
        } else if (starPiece != std::string_view::npos) {
            // The last star takes one more character and matching resumes behind it. For `a*bc` on
            // "abbc", c fails against the second b, so the star takes the first b and the rest
            // fits.
            pi = starPiece + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].any) ++pi;
    return pi == p.size();
}

}  // namespace runner
