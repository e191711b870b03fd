// typing1.cpp: a label that types the message it is handed and keeps it.
#include "presentation/typing1.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "presentation/typing_steps.h"

namespace presentation {

void Typing1::onCreate() { textComp = gameObject().getComponent<engine::Text>(); }

void Typing1::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    startSequence("TypeIn", TypeIn());
}

engine::Sequence Typing1::TypeIn() { return typeIn({&message, &typingDelay, &textComp}, &startdelay, {}); }

engine::Sequence Typing1::TypeOff() { return typeOff({&message, &typingDelay, &textComp}); }

}  // namespace presentation
