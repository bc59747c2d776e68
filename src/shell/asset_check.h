// The files the game ships and cannot run without: checked before anything starts, so a
// broken install says which file is at fault instead of showing keys and inert items.
#pragma once

#include <optional>
#include <string>

namespace glorp {

// "FILE: what is wrong" for the first shipped file that is missing or does not read as
// the game needs it, or nothing when all are fine. The English sheet must hold texts and
// items.csv item rows; a sheet of another language may be missing (its texts fall back
// to English), and a single bad row is left to the loaders.
std::optional<std::string> ShippedAssetProblem();

}  // namespace glorp
