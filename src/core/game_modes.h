// What the lower layers ask of the game modes: whether a run modifier is in force (its
// manager, found by name, exists), and the advance of the run's seed.
#pragma once

namespace glorp {

// The modifiers whose rules are applied elsewhere by testing for them.
enum class RunModifier {
  SV1,   // the shop turns an offer into the squid, 1 in 7
  SV3,   // a launch costs 2 lives; the last-shot warning counts 2 lives as the last
  SV4,   // items also listen to their second trigger
  SV5,   // forced and triggered tokens come in pairs
  SV9,   // no coin income
  SV11,  // gem and rock enchantments
  CH0,   // shop offers become mystery boxes
  CH1,   // no rerolls
  CH3,   // chest draws forced to common
  CH5,   // restocks return at most one life per shot
  CH7,   // the mystery-box perk's list swaps kind 5 for kind 25
  CH8,   // perk choices refused
  CH9,   // with two or more items, every item is disabled at each launch
};

// The modifier's entity exists in this run.
bool modifierInForce(RunModifier m);

// Adds 1 to GameSeed and reseeds the one game generator with it, so the draws that follow
// depend on the run's seed and on how many advances came before, not on other draws.
void UpdateSeed();

}  // namespace glorp
