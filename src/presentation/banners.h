// The reaction banner of a shot that met the goal: it flies in from the host with a word
// that grows with the restocks, counts them as they play and fades out when its life
// (kGone, renewed by every restock) runs low. The score banner lives in exceptional_txt.h.
#pragma once

#include <string_view>

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

class ReactTxt : public Entity {
  GLORP_ENTITY(ReactTxt, Entity)
 public:
  double TarX = 960, TarY = 402;
  double ReTxtSize = 0;
  double DispLevelUp = 0;  // restocks played so far
  double WordLevel = 0;    // 0 no word yet or none, 1..10 by the restocks pending
  double FlySpd = 26;

  void onCreate() override;
  // It fades over the last 25 frames of kGone.
  enum Timer : int { kPickWord = 0, kGone = 1 };
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The word of a restock count: 0 none, then 1, 2, 3, 4, from 5, 20, 100, 1000, 3000, 7000.
int reactWordLevel(double restocks);
// The word's sprite ("spr_TxtOk" .. "spr_TxtBroke"), kNoSprite for level 0.
SpriteId reactWordSprite(int level);
// How far above the banner's place the word is drawn (the glorious word sits higher).
double reactWordLift(int level);

// The restock count in the level-up digit fonts, wobbling with the hand-drawn sprites:
// font 1 while JitterFrame is at most 1, else font 2.
int lvlUpFont();
void LvlUpText(double x, double y, std::string_view text);

}  // namespace glorp
