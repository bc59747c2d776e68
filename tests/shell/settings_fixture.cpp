/*
 * Drives a booted game for the settings tests: boot replaces the harness, openOverlay builds on
 * the room it entered, and the click and record helpers act on that same harness. A failed ASSERT
 * in a helper ends only that helper, so the calling test runs on.
 */
#include "shell/settings_fixture.h"

#include <limits>

#include "core/lvl_mgmt.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "shell/settings.h"

namespace glorp::test {

void SettingsFixture::boot(std::string room) {
  // Assignment alone would construct the new Harness before destroying the old one.
  h.reset();  // one game at a time
  h = std::make_unique<Harness>();
  ASSERT_TRUE(h->stepUntil([&] { return h->room() != "Roo_PreInit"; }, 10));
  // The splash's own timers would take us to the title again later; we go there now.
  if (Entity* t = h->first("TitleMGMT")) t->cancelAllTimers();
  h->world().gotoRoom(room);
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == room && h->world().roomStarted(); }, 3));
  ASSERT_NE(lvl(), nullptr);
  lvl()->GameFader = 0;
  lvl()->GameFadeMode = -1;
  h->step();
}

void SettingsFixture::openOverlay() {
  ASSERT_TRUE(TitleSettings_Open());
  ASSERT_TRUE(h->stepUntil([&] { return h->count("ExitSettings1") == 1; }, 3));
  h->step();  // the displays take their frames one frame after they are made
  // Presses are ignored while PMBtnSel is nonzero, so callers can click as soon as this returns.
  ASSERT_TRUE(h->stepUntil([&] { return pmDraw() && pmDraw()->PMBtnSel == 0; }, kNewButtonSettleFrames));
}

void SettingsFixture::clickAt(double x, double y) {
  h->mouse(x, y);
  h->step();
  h->click();
}

void SettingsFixture::clickOn(std::string_view cls) {
  Entity* e = h->first(cls);
  ASSERT_NE(e, nullptr) << "no " << cls;
  clickAt(e->x, e->y);
}

std::vector<AudioRecord> SettingsFixture::stepHearing(int frames) {
  std::vector<AudioRecord> heard;
  for (int i = 0; i < frames; ++i) {
    h->step();
    // Gathered after every step, since sounds() holds just the latest frame's records.
    heard.insert(heard.end(), h->sounds().begin(), h->sounds().end());
  }
  return heard;
}

std::optional<Json> SettingsFixture::stored(std::string_view recordId) const {
  return LoadDataFromFile(recordKey(recordId));
}

void SettingsFixture::forget(std::string_view recordId) { playerprefs_delete(recordKey(recordId)); }

double SettingsFixture::storedMember(std::string_view recordId, std::string_view member) const {
  const auto r = stored(recordId);
  // The emptiness check must precede [0]. NaN equals nothing, so a missing record or member fails
  // any EXPECT_EQ.
  if (!r || !r->is_array() || r->empty() || !(*r)[0].contains(member))
    return std::numeric_limits<double>::quiet_NaN();
  return (*r)[0][std::string(member)].get<double>();
}

}  // namespace glorp::test
