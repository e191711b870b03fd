// text_fit.cpp: line breaking and shrink-to-fit for labels.
#include "platform/backend/sdl/text_fit.h"

#include <algorithm>

namespace sdl {
namespace {

// In UTF-8 every byte of a character after the first has the form 10xxxxxx. For the bytes C3 A9,
// C3 masks to C0 and starts a letter, while A9 masks to 80 and continues it.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

float inkWidth(const LineInk& ink) { return ink.empty() ? 0.0f : ink.right - ink.left; }

// The longest prefix of `word` (at least one letter) whose ink fits `width`.
std::size_t fittingPrefix(const TextMeasure& measure, std::string_view word, float pixelSize, float width) {
    std::size_t best = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        // A cut is allowed only in front of a byte that starts a character, so no letter is split
        // into invalid halves.
        if (end < word.size() && continuationByte(word[end])) continue;
        // The first letter is taken without measuring. That guarantees progress for wrapParagraph,
        // whose loop would otherwise cut nothing for ever when even one letter is too wide.
        if (best > 0 && inkWidth(measure.measure(word.substr(0, end), pixelSize)) > width) break;
        best = end;
    }
    return best;
}

// Fills lines greedily, word by word. The lines are views into the caller's text, not copies, so
// that text must outlive them.
void wrapParagraph(const TextMeasure& measure, std::string_view para, float pixelSize, float width,
                   std::vector<std::string_view>& out) {
    const std::size_t before = out.size();
    std::size_t lineStart = std::string_view::npos;  // none yet
    std::size_t lineEnd = 0;
    std::size_t pos = 0;
    auto flush = [&] {
        if (lineStart != std::string_view::npos) out.push_back(para.substr(lineStart, lineEnd - lineStart));
        lineStart = std::string_view::npos;
    };
    while (pos < para.size()) {
        if (para[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t wordEnd = para.find(' ', pos);
        if (wordEnd == std::string_view::npos) wordEnd = para.size();
        // The whole line is measured again up to the new word, inner spaces included, rather than
        // adding up widths. lineEnd moves only to the end of a word, so spaces at a break belong
        // to neither line.
        if (lineStart != std::string_view::npos &&
            inkWidth(measure.measure(para.substr(lineStart, wordEnd - lineStart), pixelSize)) <= width) {
            lineEnd = wordEnd;
            pos = wordEnd;
            continue;
        }
        flush();
        // The word starts a line; one too wide for any line is broken between letters.
        std::string_view word = para.substr(pos, wordEnd - pos);
        while (inkWidth(measure.measure(word, pixelSize)) > width) {
            const std::size_t cut = fittingPrefix(measure, word, pixelSize, width);
            // A single letter wider than the line cannot be cut further and is left to overflow.
            if (cut >= word.size()) break;
            out.push_back(word.substr(0, cut));
            pos += cut;
            word.remove_prefix(cut);
        }
        // What remains of a broken word opens a line that later words may still join.
        lineStart = pos;
        lineEnd = wordEnd;
        pos = wordEnd;
    }
    flush();
    // out already holds earlier paragraphs, so the count from the start tells whether this one
    // added anything.
    if (out.size() == before) out.push_back(para.substr(0, 0));  // an empty line still takes its place
}

FittedText layout(const TextMeasure& measure, std::string_view text, float pixelSize, float width, bool wrap) {
    FittedText fitted;
    fitted.pixelSize = pixelSize;
    const float lineHeight = measure.lineHeight(pixelSize);
    const std::vector<std::string_view> lines = breakLines(measure, text, pixelSize, width, wrap);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineInk ink = measure.measure(lines[i], pixelSize);
        fitted.lines.push_back({lines[i], ink});
        // A blank line adds nothing to the ink bounds, but its index still counts, so the lines
        // after it keep their distance.
        if (ink.empty()) continue;
        const float y = lineHeight * static_cast<float>(i);
        if (!fitted.hasInk) {
            fitted.left = ink.left;
            fitted.right = ink.right;
            fitted.top = y + ink.top;
            fitted.bottom = y + ink.bottom;
            fitted.hasInk = true;
        } else {
            fitted.left = std::min(fitted.left, ink.left);
            fitted.right = std::max(fitted.right, ink.right);
            fitted.top = std::min(fitted.top, y + ink.top);
            fitted.bottom = std::max(fitted.bottom, y + ink.bottom);
        }
    }
    return fitted;
}

bool fits(const FittedText& fitted, float width, float height) {
    if (!fitted.hasInk) return true;
    // Lines are checked one by one because their shared bounds can be wider than any of them: ink
    // from 2 to 50 and from 0 to 47 spans 50, yet the widest line is 48.
    for (const FittedLine& line : fitted.lines)
        if (inkWidth(line.ink) > width) return false;
    return fitted.height() <= height;
}

}  // namespace

std::vector<std::string_view> breakLines(const TextMeasure& measure, std::string_view text, float pixelSize,
                                         float width, bool wrap) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Drops the carriage return of a Windows line ending, which would otherwise be measured as
        // text.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap)
            wrapParagraph(measure, para, pixelSize, std::max(width, 0.0f), out);
        else
            out.push_back(para);
        // The test comes after the push, so empty text gives one empty line and a trailing newline
        // adds one at the end.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

FittedText fitText(const TextMeasure& measure, std::string_view text, float pixelSize, float width, float height,
                   engine::TextOverflow overflow) {
    using engine::TextOverflow;
    const bool wrap = overflow == TextOverflow::Wrap || overflow == TextOverflow::WrapShrink;
    const bool shrink = overflow == TextOverflow::Shrink || overflow == TextOverflow::WrapShrink;
    pixelSize = std::max(pixelSize, 0.0f);
    FittedText first = layout(measure, text, pixelSize, width, wrap);
    // Without shrinking the text may overflow, and a size already at or below the smallest is
    // never raised to it.
    if (!shrink || pixelSize <= kSmallestTextPixels || fits(first, width, height)) return first;

    // Ink grows with the size, so the largest size that fits is found by halving the range;
    // the smallest size is the answer when even it does not fit.
    float lo = kSmallestTextPixels, hi = pixelSize;
    FittedText best = layout(measure, text, lo, width, wrap);
    if (!fits(best, width, height)) return best;
    // lo and best always belong to a size that fits, and hi to one that does not. Each step lays
    // the text out afresh, since the line breaks move with the size. A range of 64 pixels is down
    // to 0.25 after 8 halvings.
    for (int step = 0; step < 14 && hi - lo > 0.25f; ++step) {
        const float mid = 0.5f * (lo + hi);
        FittedText candidate = layout(measure, text, mid, width, wrap);
        if (fits(candidate, width, height)) {
            lo = mid;
            best = std::move(candidate);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace sdl
