// The report made once every supervisor is owned.
#pragma once

namespace glorp {

// After a supervisor is bought: with supervisors 0 to 11 all unlocked, reports
// "UNLOCKED_ALL_SV" (again on every later purchase). Returns whether it reported.
bool ReportIfAllSupervisorsUnlocked();

}  // namespace glorp
