// typing_steps.cpp: the letter-by-letter steps that the typing labels share.
#include "presentation/typing_steps.h"

namespace presentation {

namespace {

// A label that has gone (its component removed) simply stops showing the steps.
void showPrefix(const TypingSource& source, std::size_t letters) {
    if (engine::Text* label = source.label->get()) label->text = source.message->substr(0, letters);
}

}  // namespace

engine::Sequence typeIn(TypingSource source, const float* startDelay, std::function<void()> whenTyped) {
    co_await engine::wait(*startDelay);
    // The length is read at every step: a shorter message from a later call ends this
    // sequence as if its own message were complete.
    for (std::size_t i = 0; i <= source.message->size(); ++i) {
        showPrefix(source, i);
        co_await engine::wait(*source.letterDelay);
    }
    if (whenTyped) whenTyped();
}

engine::Sequence typeOff(TypingSource source) {
    for (std::size_t i = source.message->size() + 1; i-- > 0;) {
        showPrefix(source, i);
        co_await engine::wait(*source.letterDelay);
    }
}

}  // namespace presentation
