// activity.cpp: an activity hands its calls to the handler that knows its rules.
#include "platform/fps/activity.h"

#include "platform/fps/player_event_handler.h"

namespace fps {

bool Activity::tryStart() { return owner_->startActivity(*this); }

void Activity::stop(double forcedPause) { owner_->stopActivity(*this, forcedPause); }

}  // namespace fps
