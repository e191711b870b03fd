// advert_look.h: how the simulated adverts look: the banner where the game asked for it, and
// the full-screen card of an interstitial (a product picture and its pitch) or a rewarded video
// (a short film with its countdown and end card). What the cards do is the backend's.
#pragma once

#include "platform/backend/art_source.h"
#include "platform/engine/draw_list.h"

namespace art {

void paintAdverts(const backend::AdvertsOnShow& adverts, const backend::TextMetrics& metrics, engine::DrawList& draw);

}  // namespace art
