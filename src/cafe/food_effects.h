// What a food does once eaten: one routine for the base foods and its twin for the upgraded
// ones, given the food's kind. Each case changes the run, records the food as the last one
// eaten, answers in the cafe's speech bubble and asks for an autosave. The cases live in
// the family files beside this one (foods_*.cpp).
#pragma once

namespace glorp {

// A kind that is not one of the twenty foods of the routine's level changes nothing but is
// logged; the autosave is asked for all the same.
void FoodEffect(int kind);
void UpgrFoodEffect(int kind);

// Puts both routines behind the item engine's food hook (the cafe's seam installer does it
// at boot).
void InstallFoodEffects();

}  // namespace glorp
