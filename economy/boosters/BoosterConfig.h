#pragma once
// The configuration "BoosterConfig": the weights of the tile draws of chests.
#include "economy/boosters/IdValuePair.h"
#include "platform/serial/core/Array.h"

namespace Boosters {

struct BoosterConfig {
  serial::Array<IdValuePair> roomWeight;  // id: a girl (puzzle) id; weight: her weight in a tile draw
  serial::Array<IdValuePair> tierWeight;  // position L: the factor of a girl whose current picture has level L
  serial::Array<IdValuePair> tileWeight;  // position t: the weight of tile id t
  float presentTileCoefficient = 0;       // factor on the weight of a tile already owned
  float premiumTileCoefficient = 0;       // chance to take each candidate of a premium tile walk

  template <class V>
  void Fields(V& v) {
    v("roomWeight", roomWeight);
    v("tierWeight", tierWeight);
    v("tileWeight", tileWeight);
    v("presentTileCoefficient", presentTileCoefficient);
    v("premiumTileCoefficient", premiumTileCoefficient);
  }
};

}  // namespace Boosters
