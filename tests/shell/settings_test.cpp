#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/game.h"
#include "core/localisation.h"
#include "core/shared.h"
#include "persistence/playerprefs.h"
#include "platform/audio.h"
#include "platform/sprite.h"
#include "shell/settings_fixture.h"
#include "shell/title.h"

namespace glorp {
namespace {

using test::SettingsFixture;

// A title element that stands frozen while the overlay is open.
Entity* titleProp() {
  Entity* e = rt().createAtDepth<TitleLock>(300, 200, 50);
  e->sprite = Sprites::find("spr_PausePeg");
  return e;
}

TEST_F(SettingsFixture, TitleOverlayFreezesTheTitleAndBuildsTheGeneralPage) {
  Entity* prop = titleProp();
  const Id propId = prop->id();
  openOverlay();

  EXPECT_EQ(h->field("TitleSettingsMGMT", "TSettings"), 1);
  EXPECT_EQ(PauseGame, 1);
  EXPECT_FALSE(rt().findAny(propId)->active());
  EXPECT_EQ(h->field("PMDraw", "ShowOptions"), 1);
  EXPECT_EQ(h->count("PauseDonut"), 2);
  EXPECT_EQ(h->count("PausePeg"), 3);
  EXPECT_EQ(h->count("PauseBoundary"), 4);
  EXPECT_EQ(h->count("PauseTile"), 1);

  struct Place {
    const char* cls;
    double x, y;
  };
  for (const Place& p :
       {Place{"ExitSettings1", 900, 293}, Place{"SFXDownBtn", 848, 485}, Place{"SFXDisp", 968, 485},
        Place{"SFXUpBtn", 1088, 485}, Place{"MusicDownBtn", 848, 665}, Place{"MusicDisp", 968, 665},
        Place{"MusicUpBtn", 1088, 665}, Place{"AdvancedBtn", 960, 900}, Place{"DeleteSaveBtn", 1476, 288}}) {
    SCOPED_TRACE(p.cls);
    ASSERT_EQ(h->count(p.cls), 1);
    EXPECT_EQ(h->first(p.cls)->x, p.x);
    EXPECT_EQ(h->first(p.cls)->y, p.y);
    EXPECT_EQ(h->first(p.cls)->depth(), 98);
  }
  // Both volumes start full: the displays show their last frame.
  EXPECT_EQ(h->first("SFXDisp")->imageIndex, 4);
  EXPECT_EQ(h->first("MusicDisp")->imageIndex, 4);

  // Open already: a second press does nothing.
  EXPECT_FALSE(TitleSettings_Open());
  h->step(3);
  EXPECT_EQ(h->count("PMDraw"), 1);
  EXPECT_EQ(h->count("ExitSettings1"), 1);
}

TEST_F(SettingsFixture, SnapshotDrawsTheFrozenTitleAndTheVersionLine) {
  Entity* prop = titleProp();
  const Entity& play = *h->first("PlayBtn");
  openOverlay();
  h->step();
  bool drewProp = false;
  for (const DrawRecord* d : h->drawsNamed("spr_PausePeg"))
    drewProp |= d->x == prop->x && d->y == prop->y && d->alpha == 1;
  EXPECT_TRUE(drewProp);
  // The frozen buttons keep their own labels in their own fonts; the title has no quit
  // button, so no bare quit label stands under the page.
  int playLabels = 0;
  for (const DrawRecord* d : h->drawsNamed(Text("titlemenu_play"))) {
    ++playLabels;
    EXPECT_EQ(d->font, 0);
    EXPECT_NEAR(d->x, play.x, 1);
    EXPECT_NEAR(d->y, play.y, 10);
  }
  EXPECT_EQ(playLabels, 1);
  EXPECT_TRUE(h->drawsNamed(Text("titlemenu_quit")).empty());

  const std::string version = Text("gameversion", game()->GameVersion);
  const DrawRecord* line = nullptr;
  for (const DrawRecord& d : h->draws())
    if (d.kind == DrawRecord::Kind::Text && d.name == version && !d.outline) line = &d;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->x, 16);
  EXPECT_EQ(line->y, 1054);
  EXPECT_EQ(line->colour, rgb(0, 0, 255));
  EXPECT_EQ(line->halign, HAlign::Left);
  EXPECT_EQ(line->valign, VAlign::Middle);
}

// The shade behind the overlay reaches from the top of the screen to the bottom, and the
// delete-all-data button, which stands apart from the page, has a plate of its own.
TEST_F(SettingsFixture, TheShadeCoversTheScreenAndTheDeleteButtonStandsOnAPlate) {
  openOverlay();
  h->step();
  const Box shade = rt().bbox(*h->first("PauseTile"));
  EXPECT_LE(shade.top, 0);
  EXPECT_GE(shade.bottom, 1080);
  const Entity& del = *h->first("DeleteSaveBtn");
  bool plate = false;
  for (const DrawRecord* d : h->drawsNamed("spr_PauseMenuAdvBtn")) plate |= d->x == del.x && d->y == del.y;
  EXPECT_TRUE(plate);
}

// Each stepper moves its value by a quarter within 0..1, nudges its display by one frame,
// applies the change and stores the record, also when the value sat at its bound.
TEST_F(SettingsFixture, SteppersMoveClampApplyAndStore) {
  struct Case {
    const char* button;
    double* value;
    double start;
    double frameBefore;  // forced, to show the display is moved rather than recomputed
    double expected;
    double expectedFrame;
    const char* record;
    const char* member;
  };
  const Case cases[] = {
      {"MusicDownBtn", &MusicGain, 0, 0, 0, 0, "Audio", "SaveMusicAudio"},
      {"MusicUpBtn", &MusicGain, 0.5, 2, 0.75, 3, "Audio", "SaveMusicAudio"},
      {"SFXDownBtn", &SFXGain, 1, 4, 0.75, 3, "Audio", "SaveSfxAudio"},
      {"SFXUpBtn", &SFXGain, 1, 4, 1, 4, "Audio", "SaveSfxAudio"},
      {"SFXUpBtn", &SFXGain, 0, 4, 0.25, 4, "Audio", "SaveSfxAudio"},
      {"PartLvlDownBtn", &ParticleLvl, 0.25, 1, 0, 0, "Advanced2", "SaveParticleLvl"},
      {"PartLvlUpBtn", &ParticleLvl, 1, 4, 1, 4, "Advanced2", "SaveParticleLvl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.start));
    boot();
    openOverlay();
    const bool particles = std::string(c.button).rfind("PartLvl", 0) == 0;
    if (particles) {
      clickOn("AdvancedBtn");
      ASSERT_TRUE(h->stepUntil([&] { return h->count("PartLvlDownBtn") == 1; }, 12));
      h->step();
    }
    *c.value = c.start;
    Entity* disp = h->first(particles ? "ParticleLvls" : c.button[0] == 'S' ? "SFXDisp" : "MusicDisp");
    disp->imageIndex = c.frameBefore;
    forget(c.record);

    clickOn(c.button);
    const auto heard = stepHearing(8);
    EXPECT_EQ(*c.value, c.expected);
    EXPECT_EQ(disp->imageIndex, c.expectedFrame);
    EXPECT_EQ(storedMember(c.record, c.member), c.expected);

    int samples = 0;
    for (const AudioRecord& r : heard)
      if (r.kind == AudioRecord::Kind::Play && r.sound == "snd_AudioSample") {
        ++samples;
        EXPECT_EQ(r.gain, particles ? 0.8 : c.expected);
        if (particles) {
          EXPECT_EQ(r.pitch, 0.7);
        }
      }
    EXPECT_EQ(samples, 1);
    if (!particles) {
      const AudioGroup g = c.value == &SFXGain ? AudioGroup::Sfx : AudioGroup::Music;
      EXPECT_EQ(rt().audio().groupGain(g), c.expected);
    }
  }
}

TEST_F(SettingsFixture, ASteppersSecondPressWithinFiveFramesIsIgnoredButAnotherStepperActs) {
  openOverlay();
  Entity* sfxDown = h->first("SFXDownBtn");
  Entity* musicDown = h->first("MusicDownBtn");
  clickAt(sfxDown->x, sfxDown->y);
  EXPECT_EQ(sfxDown->imageIndex, 2);  // pressed look while it counts down
  h->click();                         // again, 2 frames after the first
  clickAt(musicDown->x, musicDown->y);
  h->step(8);
  EXPECT_EQ(SFXGain, 0.75);
  EXPECT_EQ(MusicGain, 0.75);
  EXPECT_EQ(h->first("SFXDisp")->imageIndex, 3);
}

TEST_F(SettingsFixture, AdvancedPageAndTheBusyFlag) {
  ParticleLvl = 0.5;
  openOverlay();
  clickOn("AdvancedBtn");
  EXPECT_EQ(h->field("PMDraw", "PMBtnSel"), 1);
  // The back button is pressed while the advanced button still counts down: ignored.
  clickOn("ExitSettings1");
  ASSERT_TRUE(h->stepUntil([&] { return h->count("ExitSettings3") == 1; }, 12));
  h->step(12);
  EXPECT_EQ(h->field("TitleSettingsMGMT", "TSettings"), 1);
  EXPECT_EQ(h->field("PMDraw", "ShowAdvanced"), 1);
  EXPECT_EQ(h->field("PMDraw", "ShowOptions"), 0);
  EXPECT_EQ(h->field("PMDraw", "PMBtnSel"), 0);
  for (const char* gone :
       {"ExitSettings1", "SFXDownBtn", "SFXDisp", "MusicUpBtn", "AdvancedBtn", "DeleteSaveBtn"})
    EXPECT_EQ(h->count(gone), 0) << gone;

  struct Place {
    const char* cls;
    double x, y;
  };
  for (const Place& p : {Place{"ExitSettings3", 905, 150}, Place{"BGAnimToggle", 780, 310},
                         Place{"RepetSfxToggle", 780, 378}, Place{"ParticleLvls", 960, 520},
                         Place{"PartLvlDownBtn", 840, 520}, Place{"PartLvlUpBtn", 1080, 520}}) {
    SCOPED_TRACE(p.cls);
    ASSERT_EQ(h->count(p.cls), 1);
    EXPECT_EQ(h->first(p.cls)->x, p.x);
    EXPECT_EQ(h->first(p.cls)->y, p.y);
  }
  EXPECT_EQ(h->first("ParticleLvls")->imageIndex, 2);
  EXPECT_TRUE(h->drewText(Text("advsettings_particles", Text("partlvl_reduced"))));
  EXPECT_TRUE(h->drewText(Text("advsettings_bganim")));

  // Back to the general page, whose controls come back and the advanced ones go.
  clickOn("ExitSettings3");
  h->step(11);
  EXPECT_EQ(h->count("ExitSettings3"), 0);
  EXPECT_EQ(h->count("BGAnimToggle"), 0);
  EXPECT_EQ(h->count("ParticleLvls"), 0);
  EXPECT_EQ(h->count("SFXDisp"), 1);
  EXPECT_EQ(h->field("PMDraw", "ShowOptions"), 1);
  EXPECT_EQ(h->field("PMDraw", "ShowAdvanced"), 0);
}

// The advanced button comes up under the title's settings button: the second click of a
// double-click there opens the general page only; a press once it has settled still acts.
TEST_F(SettingsFixture, ADoubleClickOnTheTitlesSettingsButtonStaysOnTheGeneralPage) {
  for (int gap : {0, 3, 6}) {
    SCOPED_TRACE(gap);
    boot();
    Entity* settings = h->first("SettingsBtn");
    ASSERT_NE(settings, nullptr);
    h->mouseOn(*settings);
    h->step();
    h->click();
    h->step(gap);
    h->click();
    h->step(20);
    EXPECT_EQ(h->count("ExitSettings1"), 1);
    EXPECT_EQ(h->count("ExitSettings3"), 0);
    EXPECT_EQ(h->field("PMDraw", "ShowAdvanced"), 0);
    ASSERT_EQ(h->count("AdvancedBtn"), 1);
    h->click();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("ExitSettings3") == 1; }, 12));
  }
}

TEST_F(SettingsFixture, TogglesFlipStoreAndHideTheToysAtOnce) {
  openOverlay();
  clickOn("AdvancedBtn");
  ASSERT_TRUE(h->stepUntil([&] { return h->count("BGAnimToggle") == 1; }, 12));
  h->step();

  clickOn("BGAnimToggle");
  h->step();
  EXPECT_EQ(BGAnim, 0);
  EXPECT_EQ(h->first("BGAnimToggle")->imageIndex, 0);
  EXPECT_EQ(storedMember("Advanced", "SaveBGAnim"), 0);
  for (Entity* toy : h->all("PauseToy")) EXPECT_FALSE(toy->visible);
  const double toyX = h->first("PauseDonut")->x;
  h->step(5);
  for (Entity* toy : h->all("PauseToy")) EXPECT_FALSE(toy->visible);

  clickOn("BGAnimToggle");
  h->step();
  EXPECT_EQ(BGAnim, 1);
  for (Entity* toy : h->all("PauseToy")) EXPECT_TRUE(toy->visible);
  EXPECT_NE(h->first("PauseDonut")->x, toyX);  // they kept moving meanwhile

  clickOn("RepetSfxToggle");
  h->step();
  EXPECT_EQ(ItemSfx, 0);
  EXPECT_EQ(storedMember("Advanced2", "SaveRepetSfx"), 0);
}

TEST_F(SettingsFixture, ToysBounceInsideTheScreen) {
  openOverlay();
  h->step(600);
  for (Entity* toy : h->all("PauseToy")) {
    EXPECT_GT(toy->x, -40);
    EXPECT_LT(toy->x, 1960);
    EXPECT_GT(toy->y, -40);
    EXPECT_LT(toy->y, 1120);
  }
}

// The back button and the pause key both close the overlay and give the title back.
TEST_F(SettingsFixture, ClosingTheOverlayRestoresTheTitle) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "pause key" : "back button");
    boot();
    Entity* prop = titleProp();
    const Id propId = prop->id();
    openOverlay();
    if (byKey) {
      clickOn("AdvancedBtn");
      ASSERT_TRUE(h->stepUntil([&] { return h->count("ExitSettings3") == 1; }, 12));
      EXPECT_TRUE(TitleSettings_PauseKey());  // advanced page: back to the general page
      EXPECT_EQ(h->count("ExitSettings3"), 0);
      EXPECT_EQ(h->count("SFXDisp"), 1);
      EXPECT_TRUE(TitleSettings_PauseKey());  // general page: closed
    } else {
      clickOn("ExitSettings1");
      h->step(10);
    }
    EXPECT_EQ(h->field("TitleSettingsMGMT", "TSettings"), 0);
    EXPECT_EQ(PauseGame, 0);
    EXPECT_TRUE(rt().findAny(propId)->active());
    for (const char* gone : {"PMDraw", "ExitSettings1", "SFXDisp", "AdvancedBtn", "DeleteSaveBtn", "PauseToy",
                             "PauseTile", "PauseBoundary"})
      EXPECT_EQ(h->count(gone), 0) << gone;
    EXPECT_TRUE(h->list("TitleSettingsMGMT", "TSettingPList")->empty());
    EXPECT_FALSE(TitleSettings_PauseKey());
    // And it opens again.
    openOverlay();
  }
}

// What the pages change is what the next start of the game finds.
TEST_F(SettingsFixture, ChangedSettingsComeBackAfterARestart) {
  openOverlay();
  clickOn("MusicDownBtn");
  h->step(6);
  clickOn("MusicDownBtn");
  h->step(6);
  clickOn("SFXDownBtn");
  h->step(6);
  clickOn("AdvancedBtn");
  ASSERT_TRUE(h->stepUntil([&] { return h->count("PartLvlDownBtn") == 1; }, 12));
  h->step();
  clickOn("PartLvlDownBtn");
  h->step(6);
  clickOn("BGAnimToggle");
  clickOn("RepetSfxToggle");
  h->step(8);  // the store writes its file a few frames after the last save

  h->world().restartGame();
  ASSERT_TRUE(h->stepUntilRoom("Roo_ZRK", 10));
  h->step(3);  // the records are read at the splash and applied a frame later
  EXPECT_EQ(MusicGain, 0.5);
  EXPECT_EQ(SFXGain, 0.75);
  EXPECT_EQ(ParticleLvl, 0.75);
  EXPECT_EQ(BGAnim, 0);
  EXPECT_EQ(ItemSfx, 0);
  EXPECT_EQ(rt().audio().groupGain(AudioGroup::Music), 0.5);
  EXPECT_EQ(rt().audio().groupGain(AudioGroup::Sfx), 0.75);
}

TEST_F(SettingsFixture, RunPagesHaveNoDeleteButton) {
  boot("Roo_Main");
  rt().createAtDepth<PMDraw>(0, 0, 99);
  Settings_CreateGeneralButtons();
  h->step();
  EXPECT_EQ(h->count("SFXDisp"), 1);
  EXPECT_EQ(h->count("DeleteSaveBtn"), 0);
  clickOn("ExitSettings1");
  h->step(10);
  EXPECT_EQ(h->count("ExitSettings1"), 0);
  EXPECT_EQ(h->count("SFXDisp"), 0);
  EXPECT_EQ(h->field("PMDraw", "ShowOptions"), 0);
}

TEST_F(SettingsFixture, HoldingDeleteForTwoHundredFramesWipesEverythingAndRestarts) {
  // The count is full on the 200th held frame; the 201st schedules the wipe.
  for (const int held : {DeleteSaveBtn::kHoldFrames, DeleteSaveBtn::kHoldFrames + 1}) {
    SCOPED_TRACE(held);
    boot();
    playerprefs_set("GLORP_Audio_F.save", "[{\"SaveMusicAudio\":0.5,\"SaveSfxAudio\":0.5}]");
    playerprefs_save(true);
    openOverlay();
    Entity* del = h->first("DeleteSaveBtn");
    h->mouse(del->x, del->y);
    h->step();
    h->press();
    h->step(held);
    h->release();
    h->step(3);
    const bool wiped = held == DeleteSaveBtn::kHoldFrames + 1;
    EXPECT_EQ(playerprefs_has("GLORP_Audio_F.save"), !wiped);
    if (wiped)
      EXPECT_NE(h->room(), "Roo_TitleMenu");
    else
      EXPECT_EQ(h->field("TitleSettingsMGMT", "TSettings"), 1);
  }
}

}  // namespace
}  // namespace glorp
