#include "shell/language_picker.h"

#include "core/cursor.h"
#include "core/game.h"
#include "core/localisation.h"
#include "persistence/records.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shell/screen_adapter.h"
#include "shell/title.h"

namespace glorp {

GLORP_REGISTER(LocalizeBtn)
GLORP_REGISTER(LangBtn)

namespace {

constexpr int kFlagW = 96, kFlagH = 64;
// Rows stand 12 px apart and 12 px inside the panel, top and bottom: a row's place is
// 44 px below the panel's top edge plus a row's pitch per row, so its picture is drawn
// from 32 px above that place (the panel is 413 px high: 4 rows of 88 and 5 gaps of 12).
constexpr int kRowW = 244, kRowH = 88, kRowOriginY = 32;

// Each language's flag, drawn into the rectangle (x, y, w, h).
void paintFlag(Canvas& c, int lang, double x, double y, double w, double h) {
  switch (lang) {
    case 0:  // white field, red cross
      c.fillRect(x, y, w, h, rgb(255, 255, 255));
      c.fillRect(x + w * 0.42, y, w * 0.16, h, rgb(206, 17, 36));
      c.fillRect(x, y + h * 0.38, w, h * 0.24, rgb(206, 17, 36));
      break;
    case 1:  // red, yellow twice as tall, red
      c.fillRect(x, y, w, h, rgb(198, 11, 30));
      c.fillRect(x, y + h * 0.25, w, h * 0.5, rgb(255, 196, 0));
      break;
    case 2:  // white, blue, red
      c.fillRect(x, y, w, h / 3, rgb(255, 255, 255));
      c.fillRect(x, y + h / 3, w, h / 3, rgb(0, 57, 166));
      c.fillRect(x, y + 2 * h / 3, w, h - 2 * h / 3, rgb(213, 43, 30));
      break;
    default: {  // green field, yellow rhombus, blue disc
      c.fillRect(x, y, w, h, rgb(0, 156, 59));
      const double cx = x + w / 2, cy = y + h / 2;
      c.fillPolygon({cx, y + h * 0.1, x + w * 0.92, cy, cx, y + h * 0.9, x + w * 0.08, cy}, rgb(255, 223, 0));
      c.fillCircle(cx, cy, h * 0.22, rgb(0, 39, 118));
      break;
    }
  }
}

// Each language's own name on its row, so a player can find theirs in any language.
constexpr const char* kNativeName[kLanguageCount] = {"English", "Español", "Русский", "Português"};

void paintFlagButton(Canvas& c, int frame) {
  Canvas flag(kFlagW - 8, kFlagH - 8);
  paintFlag(flag, frame, 0, 0, flag.width(), flag.height());
  Canvas mask(flag.width(), flag.height());
  mask.fillRoundRect(0, 0, mask.width(), mask.height(), 10, kWhite);
  flag.maskBy(mask);
  c.blit(flag, 4, 4);
  c.strokeRoundRect(4, 4, kFlagW - 8, kFlagH - 8, 10, 3, rgb(22, 14, 38));
  c.dropShadow(0, 3, 4, 0.4);
}

void paintLangRow(Canvas& c, int frame) {
  c.fillRoundRect(2, 2, kRowW - 4, kRowH - 4, 14, rgb(56, 48, 104));
  c.strokeRoundRect(2, 2, kRowW - 4, kRowH - 4, 14, 3, rgb(22, 14, 38));
  Canvas flag(72, 48);
  paintFlag(flag, frame, 0, 0, 72, 48);
  Canvas mask(72, 48);
  mask.fillRoundRect(0, 0, 72, 48, 8, kWhite);
  flag.maskBy(mask);
  c.blit(flag, 12, (kRowH - 48) / 2);
  c.strokeRoundRect(12, (kRowH - 48) / 2.0, 72, 48, 8, 2, rgb(22, 14, 38));
  // The name keeps clear of the row's right edge: the longest one is set a little smaller.
  const double room = kRowW - 96 - 18, wide = Canvas::textWidth(kNativeName[frame], 24);
  const double size = wide > room ? 24 * room / wide : 24;
  c.text(96, kRowH / 2.0, kNativeName[frame], size, kWhite, 1, Canvas::Face::SansBold, 0);
}

SpriteId addCentred(const char* name, int w, int h, void (*paint)(Canvas&, int)) {
  SpriteDef d = centredSpriteDef(name, w, h, kLanguageCount, "TxGrp_Title", 0);
  d.paint = paint;
  return Sprites::add(std::move(d));
}

// Where the pointer is: the cursor entity follows it every frame.
bool pointerAt(double& px, double& py) {
  CursorRecord* c = rt().first<CursorRecord>();
  if (!c) return false;
  px = c->x;
  py = c->y;
  return true;
}

// While a press that leaves the title is under way (HitAnyBtn) the picker rests.
bool TitleBusy() {
  TitleMGMT* t = rt().first<TitleMGMT>();
  return t && t->HitAnyBtn != 0;
}

bool pointerOver(const Entity& e) {
  double px, py;
  return pointerAt(px, py) && rt().containsPoint(e, px, py);
}

}  // namespace

SpriteId LocalizeBtnSprite() {
  static const SpriteId s = addCentred("spr_LocalizeBtn", kFlagW, kFlagH, paintFlagButton);
  return s;
}

SpriteId LangBtnSprite() {
  static const SpriteId s = defineSprite({.name = "spr_LangBtn",
                                          .width = kRowW,
                                          .height = kRowH,
                                          .xorigin = kRowW / 2.0,
                                          .yorigin = kRowOriginY,
                                          .frames = kLanguageCount,
                                          .speed = 0,
                                          .group = "TxGrp_Title"},
                                         paintLangRow);
  return s;
}

void LocalizeBtn::onCreate() {
  Super::onCreate();
  sprite = LocalizeBtnSprite();
  imageSpeed = 0;
  ShowLanguages = 0;
  imageIndex = Localization;
  const double rowH = rt().gfx().spriteHeight(LangBtnSprite());
  for (int i = 0; i < 4; ++i) LangBtnY[static_cast<std::size_t>(i)] = 630 + (rowH + LangBtnPadding) * i;
}

void LocalizeBtn::onStep() {
  imageIndex = Localization;
  if (TitleBusy()) return;
  if (!B_PressRelease) return;
  if (ShowLanguages == 0) {
    if (pointerOver(*this) && CursTar == id()) armIfIdle(kOpen, 1);
  } else {
    double px, py;
    const bool inside = pointerAt(px, py) && panelHolds(px, py);
    if (!inside) armIfIdle(kClose, 1);
  }
}

void LocalizeBtn::onTimer(int n) {
  if (n == kOpen) {
    ShowLanguages = 1;
    // On a narrow screen the panel moves left until it stands inside the visible right edge.
    const double edge = WideAspectRatioManager_CalculateRightAlignedCoordinate(kDesignWidth) - LangBtnPadding;
    if (LangBackBRX > edge) {
      LangBackTLX -= LangBackBRX - edge;
      LangBackBRX = edge;
    }
    const double half = rt().gfx().spriteWidth(LangBtnSprite()) / 2;
    for (int i = 0; i < kLanguageCount; ++i) {
      auto* b = rt().createAtDepth<LangBtn>(LangBackTLX + LangBtnPadding + half,
                                            LangBtnY[static_cast<std::size_t>(i)], depth() - 1);
      if (b && b->alive()) b->LangBtnNum = i;
    }
  } else if (n == kClose) {
    ShowLanguages = 0;
    for (Entity* e : rt().all(LangBtn::classInfo())) rt().destroy(e);
  }
}

void LocalizeBtn::onDraw() {
  drawSelf();
  if (ShowLanguages == 1) {
    Gfx& g = rt().gfx();
    g.setColour(kBlack);
    g.setAlpha(0.5);
    g.rect(LangBackTLX, LangBackTLY, LangBackBRX, LangBackBRY);
    g.setAlpha(1);
  }
}

void LocalizeBtn::reflect(FieldVisitor& v) {
  v.field("ShowLanguages", ShowLanguages);
  v.field("LangBackTLX", LangBackTLX);
  v.field("LangBackTLY", LangBackTLY);
  v.field("LangBackBRX", LangBackBRX);
  v.field("LangBackBRY", LangBackBRY);
  v.field("LangBtnPadding", LangBtnPadding);
  std::vector<double> ys(LangBtnY.begin(), LangBtnY.end());
  v.field("LangBtnY", ys);
}

void LangBtn::onCreate() {
  Super::onCreate();
  sprite = LangBtnSprite();
  imageSpeed = 0;
  visible = false;
  LangBtnNum = 0;
  setTimer(kShow, 1);
}

void LangBtn::onStep() {
  alpha = 0.75;
  if (pointerOver(*this)) {
    alpha = 1;
    if (B_PressRelease && CursTar == id()) setTimer(kPick, 1);
  }
}

void LangBtn::onTimer(int n) {
  if (n == kShow) {
    imageIndex = LangBtnNum;
    visible = true;
  } else if (n == kPick) {
    const int lang = static_cast<int>(LangBtnNum);
    Translation(lang);
    InitTranslations();
    LocalNumber = lang;
    SaveData("Localization");
  }
}

void LangBtn::reflect(FieldVisitor& v) { v.field("LangBtnNum", LangBtnNum); }

}  // namespace glorp
