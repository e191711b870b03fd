// eassy_ads_manager.cpp: the one advertising object that lives for the whole run.
#include "advertising/eassy_ads_manager.h"

#include <string>

#include "platform/engine/game_object.h"

namespace advertising {

// The duplicate check finds managers by this tag, so a manager carries it whatever its scene says.
void EassyAdsManager::onCreate() { gameObject().tag = std::string(kManagerTag); }

void EassyAdsManager::onStart() { runAdSteps(adProfile().onStart); }

void EassyAdsManager::onUpdate() { runAdSteps(adProfile().everyFrame); }

void EassyAdsManager::listOperations(engine::Operations& ops) { addAdOperations(ops); }

}  // namespace advertising
