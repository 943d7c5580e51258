// Dialog template 152 of the teacher constraints page. Left: the teacher
// chooser, the posts list, the per-day table (minimum, maximum, no idle
// hours, hour of service, first and second choice of the free day) and the
// preferred bands with the presets. Middle: the forbidden-hours summary,
// the day limits, presence and lesson hours and their derogation tables.
// Right: full days, idle hours, rest, returns and the two options. Along
// the bottom: the help pane and the page buttons. Captions are Italian.
#include "constraints/teacher_constraints_page.h"
#include "platform/cp1252.h"

using namespace kt::ui;

namespace {

using V = Cvipro;
// These styles add the tab stop to the base control style, so every push button, check box and
// drop-down list built with them can be reached with the keyboard.
constexpr std::uint32_t kPush = kBsPushButton | kWsTabStop;
constexpr std::uint32_t kCheck = kBsAutoCheckBox | kWsTabStop;
constexpr std::uint32_t kList = kCbsDropDownList | kWsVScroll | kWsTabStop;
// This is the number of slots the builder holds. Going past it while build() runs at compile time
// is an out-of-range access in a constant expression, so compilation fails.
constexpr std::size_t kCapacity = 300;

// The builder fills c in call order, and n counts the slots used so far. The control order in the
// final table is exactly the order of the add calls below.
struct Builder {
  std::array<ControlTemplate, kCapacity> c{};
  std::size_t n = 0;
  constexpr void add(const char* cls, int id, const char* text, std::uint32_t style, int x, int y, int w, int h) {
    c[n++] = {cls, id, text, style, x, y, w, h};
  }
  // A label has id -1, no style and a height of 10, and it is drawn 2 units lower than asked. For
  // example, label("Minimo Ore", 8, 108, 110) lands at y 110, in line with the combo placed at y
  // 108.
  constexpr void label(const char* text, int x, int y, int w) { add("Static", -1, text, 0, x, y + 2, w, 10); }
  // The height of 56 covers the dropped-down list, not the closed box. The width defaults to 30,
  // which matches the 32-unit day columns.
  constexpr void combo(int id, int x, int y, int w = 30) { add("ComboBox", id, "", kList, x, y, w, 56); }
  // Each help topic gets its own id, kHelpIds + topic, on a 12 by 12 "?" button.
  constexpr void help(int topic, int x, int y) { add("Button", V::kHelpIds + topic, "?", kPush, x, y, 12, 12); }
};

constexpr Builder build() {
  Builder b;
  // Teacher and posts.
  b.label("Professore", 8, 4, 40);
  // This list is sorted and opens 200 units deep, unlike the plain 56-unit combos.
  b.add("ComboBox", V::kTeacherId, "", kList | kCbsSort, 50, 4, 150, 200);
  b.add("Button", V::kPreviousId, "<- Precedente", kPush, 204, 4, 56, 14);
  b.add("Button", V::kNextId, "Successivo ->", kPush, 262, 4, 56, 14);
  b.add("Static", V::kRareCaptionId, "", 0, 324, 4, 350, 18);
  b.add("ListView", V::kPostsId, "", kLvsReport | kLvsShowSelAlways | kWsTabStop | kWsBorder, 8, 22, 250, 66);
  b.label("Ora di Ricevimento", 262, 22, 80);
  b.add("Button", V::kReceptionId, "", kCheck, 344, 24, 12, 10);
  b.label("Ore a Disposizione", 262, 34, 80);
  b.add("Static", V::kStandbyId, "", 0, 344, 36, 16, 10);
  b.label("Sostegno", 262, 46, 80);
  b.add("Static", V::kSupportId, "", 0, 344, 48, 16, 10);
  // The two option check boxes come from one id array, and the single help button at y 66 sits
  // between their rows at 60 and 72.
  b.add("Button", V::kFictitiousIds[0], "Docente fittizio privo di vincoli", kCheck, 262, 60, 148, 10);
  b.add("Button", V::kFictitiousIds[1], "Docente fittizio con vincoli controllati", kCheck, 262, 72, 148, 10);
  b.help(kVhFictitious, 412, 66);
  b.add("Static", V::kSpecialLabelId, "VINCOLI SPECIALI", 0, 262, 84, 100, 10);
  // Per-day table.
  b.label("Giorno", 8, 94, 60);
  // The seven day captions start with no text and sit in 32-unit columns from x 122, so day 6
  // spans 314 to 342, clear of the help button at 348; the loop below uses the same columns.
  for (int d = 0; d < 7; ++d) b.add("Static", V::kDayCaptionIds + d, "", 0, 122 + d * 32, 96, 28, 10);
  b.help(kVhPerDay, 348, 94);
  b.label("Minimo Ore", 8, 108, 110);
  b.label("Massimo Ore", 8, 122, 110);
  b.label("NO buche", 8, 136, 110);
  b.label("Deve essere in servizio all'ora", 8, 148, 110);
  // This caption has a line break, so it is added directly with a height of 16 instead of the
  // label's 10.
  b.add("Static", -1, "Giorni tra cui scegliere il\ngiorno libero settimanale", 0, 8, 161, 110, 16);
  b.label("Seconda scelta", 8, 176, 110);
  // Each column d stacks minimum (3030+d), maximum (3040+d) and service hour (3050+d) combos with
  // three check boxes. The boxes are shifted 8 units to sit near the centre of the 30-unit combo
  // column. For d = 3 the column starts at x 218.
  for (int d = 0; d < 7; ++d) {
    int x = 122 + d * 32;
    b.combo(3030 + d, x, 108);
    b.combo(3040 + d, x, 122);
    b.add("Button", V::kNoGapIds + d, "", kCheck, x + 8, 138, 12, 10);
    b.combo(3050 + d, x, 148);
    b.add("Button", V::kFreeDayIds + d, "", kCheck, x + 8, 164, 12, 10);
    b.add("Button", V::kSecondFreeDayIds + d, "", kCheck, x + 8, 178, 12, 10);
  }
  b.help(kVhFreeDay, 348, 162);
  b.help(kVhSecondFreeDay, 348, 176);
  // Preferred bands.
  b.label("Fasce Orarie Preferite", 8, 192, 120);
  b.help(kVhFirstBands, 130, 192);
  b.add("Static", -1, "Nella fascia tra l'Ora  PRIMA  e l'Ora ", 0, 8, 206, 158, 16);
  // The first band uses fixed ids: 3000 and 3001 on the MINIMO row, 3002 and 3003 on the MASSIMO
  // row.
  b.combo(3000, 168, 206);
  b.label("MINIMO", 200, 206, 46);
  b.combo(3001, 248, 206);
  b.combo(3002, 168, 220);
  b.label("MASSIMO", 200, 220, 46);
  b.combo(3003, 248, 220);
  // Rows take three consecutive ids from 3004, so row 2 at y 268 uses 3010 to 3012, and the last
  // row ends at 3015, just before 3016 below. Even rows are MINIMO and odd rows are MASSIMO. Row 2
  // starts the second band with a two-line caption.
  for (int row = 0; row < 4; ++row) {
    int y = 236 + row * 16, id = 3004 + row * 3;
    if (row == 2)
      b.add("Static", -1, "Seconda fascia \nNella fascia tra l'Ora ", 0, 8, y, 86, 16);
    else
      b.label("Nella fascia tra l'Ora ", 8, y, 86);
    b.combo(id, 96, y);
    b.label("e l'Ora", 128, y, 38);
    b.combo(id + 1, 168, y);
    b.label(row % 2 ? "MASSIMO" : "MINIMO", 200, y, 46);
    b.combo(id + 2, 248, y);
  }
  // The y of 268 puts this help button on row 2, the first row of the second band.
  b.help(kVhSecondBand, 282, 268);
  b.label("A cavallo dell'Ora", 8, 302, 86);
  b.combo(3016, 96, 302);
  b.label("MASSIMO", 200, 302, 46);
  b.combo(3017, 248, 302);
  b.help(kVhCavallo, 282, 302);
  b.label("Preferisce le", 8, 320, 50);
  b.add("Button", V::kPresetIds + 0, "Niente", kPush, 60, 318, 44, 14);
  b.add("Button", V::kPresetIds + 1, "PRIME Ore", kPush, 106, 318, 58, 14);
  b.add("Button", V::kPresetIds + 2, "ULTIME Ore", kPush, 166, 318, 58, 14);
  b.add("Button", V::kPresetIds + 3, "Bilanciato prime/ultime", kPush, 226, 318, 82, 14);
  b.help(kVhPresets, 310, 318);
  // Middle: forbidden hours, day limits, presence and lessons, derogations.
  b.add("Button", V::kForbiddenId, "Ore proibite per il proffe", kPush, 428, 28, 176, 160);
  b.help(kVhForbidden, 606, 28);
  b.label("L'orario deve distribuirsi su un numero di GIORNI compreso tra", 362, 192, 200);
  b.combo(3018, 564, 192, 28);
  b.label("e ", 594, 192, 38);
  b.combo(3019, 634, 192, 28);
  b.help(kVhDays, 664, 192);
  b.add("Static", -1, "Ore massime di Presenza\n in scuola (comprese buche)", 0, 362, 207, 110, 16);
  b.combo(3020, 474, 208);
  b.add("Static", -1, "Ore di\nLezione", 0, 506, 207, 36, 16);
  b.label("minime", 544, 206, 38);
  b.combo(3021, 584, 206);
  b.label("massime", 544, 220, 38);
  b.combo(3022, 584, 220);
  b.help(kVhPresenceLesson, 640, 208);
  b.label("Nel Giorno - Ore di Presenza e di Insegnamento in classe", 362, 236, 260);
  b.add("Button", V::kPresenceDerogationsId, "", kPush, 362, 250, 300, 44);
  b.help(kVhPresenceDerogations, 664, 250);
  b.add("Button", V::kLessonDerogationsId, "", kPush, 362, 298, 300, 44);
  b.help(kVhLessonDerogations, 664, 298);
  // Right: full days, idle hours, rest, returns, options. Its fields end
  // at 880 and its "?" buttons at 894: the page (896 units) fits a wide
  // screen's page area whole. "Minimo giorni:" takes two lines where a
  // language makes it long.
  b.label("Giorni con ESATTAMENTE Ore", 680, 28, 98);
  b.combo(3060, 780, 28, 26);
  b.add("Static", -1, "Minimo giorni:", 0, 808, 26, 46, 18);
  b.combo(3061, 856, 28, 24);
  b.help(kVhExactDays, 882, 28);
  b.add("Static", -1, "Giorni PIENI tra la PRIMA Ora e la ", 0, 680, 44, 120, 16);
  b.combo(3062, 802, 44);
  b.combo(3063, 856, 44, 24);
  b.label("Giorni PIENI tra l'Ora", 680, 62, 96);
  b.combo(3064, 776, 62, 22);
  b.label("e l'ULTIMA", 798, 62, 56);
  b.combo(3065, 856, 62, 24);
  b.label("Giorni PIENI tra l'Ora", 680, 76, 96);
  b.combo(3066, 776, 76, 22);
  // A one-letter caption is never looked up in the caption tables: the page
  // writes this one in the user's language, room left for "und".
  b.add("Static", V::kFullDaysAndId, "e", 0, 800, 78, 16, 10);
  b.combo(3067, 818, 76, 26);
  b.combo(3068, 856, 76, 24);
  b.help(kVhFullDays, 882, 44);
  // The _cp suffix appears only on the captions with accented letters ("più" here, "Può" below).
  b.label("Ore Buche in più per compensare vincoli onerosi"_cp, 680, 92, 166);
  b.combo(3069, 848, 92, 32);
  b.help(kVhExtraIdle, 882, 92);
  // Unlike the other combos, this list spans the full 200-unit column and opens 90 units deep.
  b.add("ComboBox", V::kMaxBudayId, "", kList, 680, 106, 200, 90);
  b.label("Ore Buche obbligatorie nella settimana", 680, 122, 168);
  b.combo(3070, 852, 122, 28);
  b.help(kVhRequiredIdle, 882, 122);
  b.label("Riposo necessario", 680, 138, 70);
  b.label("dopo", 752, 138, 20);
  b.combo(3071, 774, 138);
  b.label("ore in classe", 808, 138, 72);
  b.help(kVhRest, 882, 138);
  b.label("Rientri pomeriggio", 680, 154, 70);
  b.label("Max", 752, 154, 20);
  b.combo(3072, 774, 154);
  b.help(kVhReturns, 882, 154);
  b.add("Button", V::kConsecutiveId, "Può vedere le classi in giorni consecutivi"_cp, kCheck, 680, 172, 200, 10);
  b.help(kVhConsecutive, 882, 170);
  b.add("Button", V::kReleaseId, "Svincolato da controllo lezioni ultime ore", kCheck, 680, 186, 200, 10);
  b.help(kVhRelease, 882, 184);
  // Bottom.
  b.add("Edit", V::kHelpPaneId, "", kEsMultiLine | kEsReadOnly | kWsBorder | kWsVScroll, 8, 350, 640, 56);
  b.add("Button", V::kTestId, "PROVA l'orario del Professore", kPush, 680, 230, 200, 16);
  b.add("Button", V::kHiddenTestId, "PROVA", kPush, 680, 250, 200, 16);
  b.add("Button", V::kSaveId, "!SALVA", kPush, 680, 270, 98, 16);
  b.add("Button", V::kAbandonId, "!ABBANDONA", kPush, 782, 270, 98, 16);
  b.add("Button", V::kHowToId, "#Come fare?", kPush, 680, 290, 98, 16);
  b.add("Button", V::kAutoSaveId, "Salva senza conferma se cambiato", kCheck, 680, 312, 200, 10);
  b.help(kVhGeneral, 782, 290);
  return b;
}

// Running build() at compile time sizes the final table to the number of add calls exactly. Adding
// a control needs no count to change, unless the total passes kCapacity.
constexpr std::size_t kControls = build().n;

// build() runs again here and only the first kControls slots are copied. The unused builder slots
// are dropped.
constexpr std::array<ControlTemplate, kControls> make_controls() {
  Builder b = build();
  std::array<ControlTemplate, kControls> c{};
  for (std::size_t i = 0; i < kControls; ++i) c[i] = b.c[i];
  return c;
}

constexpr std::array<ControlTemplate, kControls> kControlsTable = make_controls();

// The single template is 896 by 412, which holds the right column's "?" buttons ending at 894 and
// the help pane ending at 406.
const DialogTemplate kTemplates[] = {
    {V::kTemplate, "8 Vincoli Professori", kWsPopup | kWsCaption | kWsSysMenu | kWsThickFrame, 0, 0, 896, 412,
     kControlsTable},
};

}  // namespace

// A template is registered unless the lookup by its id already returns this very object, so
// repeated calls add nothing twice. A different template stored under the same id does not stop
// the call.
void ui_register_teacher_constraints_templates() {
  for (const DialogTemplate& t : kTemplates)
    if (find_dialog_template(t.id) != &t) register_dialog_template(t);
}
