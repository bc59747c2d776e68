// Game events: the one way reactions spread. Any code raises an event by name; the held
// items, then the owned perks, then the statuses are offered it and queue fire tokens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

// The 109 names GameEv knows, in the order of their families.
const std::vector<std::string>& GameEvNames();
bool IsGameEvName(std::string_view name);

// Offers the event to every listener family in order. Names outside the vocabulary,
// "SellMe", and anything raised while the run controller forces the shot to end reach
// nobody. "GlorpBounce" and "PassGoal" also roll for their rarer companion events.
void GameEv(std::string_view name);

// The three listener families, visited in this order. Each family's owner installs the
// routine that queues tokens on its listeners (items in slot order, perks in order of
// arrival, statuses); a family with no routine has no listeners.
enum class GameEvFamily { Items = 0, Perks = 1, Statuses = 2 };
using GameEvOffer = std::function<void(std::string_view name)>;
void setGameEvFamily(GameEvFamily family, GameEvOffer offer);

// Work some events carry besides the offers (charge bars, the launch's shot set-up);
// installed by the parts that own that work, run after the offers.
void setGameEvDuty(std::string_view name, std::function<void()> duty);

}  // namespace glorp
