// The checks the teacher constraints page runs on the current teacher
// before it changes teacher, saves, leaves or tries him: bands complete and
// in order, per-day limits within the day and the forbidden hours, enough
// allowed hours for the lessons, the free days against the day limits,
// presence against teaching hours, full-day constraints complete and in
// order, and the idle hours that forbidden inner blocks make unavoidable.
// The first check that fails ends the run. Runs on one record: a few
// hundred byte reads.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "constraints/teacher_constraints_page.h"
#include "platform/cp1252.h"
#include "shell/message_box.h"

using namespace kt::ui;

namespace {

// Each text is a constant MlText from its Italian, German and English forms; the checks pass Get()
// to snprintf or to Refuse.
#define KT_TEXT(name, it, de, en) const MlText name = {it, de, en};

KT_TEXT(kSecondHour, "La Seconda ora della Fascia non può essere minore della Prima."_cp,
        "Die zweite Stunde der Spanne darf nicht kleiner als die erste sein."_cp,
        "The second hour of the band cannot be less than the first.")
KT_TEXT(kQuantity, "Specificare la Quantità (oppure cancellare la selezione della Fascia)."_cp,
        "Die Anzahl angeben (oder die Auswahl der Spanne löschen)."_cp,
        "Give the Quantity (or clear the choice of the Band).")
KT_TEXT(kBand, "Specificare la Fascia Oraria(oppure cancellare la selezione della Quantità)."_cp,
        "Die Stundenspanne angeben (oder die Auswahl der Anzahl löschen)."_cp,
        "Give the Band of hours (or clear the choice of the Quantity).")
// A first hour after the last can never be met: the computation would
// search for ever. The row is named by its captions.
KT_TEXT(kFullDaysReversed,
        "\"Giorni PIENI tra l'Ora ... e ...\": la prima Ora (%d) non può venire dopo la seconda (%d)."_cp,
        "\"VOLLE Tage zwischen Stunde ... und ...\": die erste Stunde (%d) darf nicht nach der zweiten (%d) "
        "kommen.",
        "\"FULL days between hour ... and ...\": the first hour (%d) cannot come after the second (%d).")
KT_TEXT(kMaxBelowMin, "Il MASSIMO di Ore in un giorno non può essere MINORE del MINIMO."_cp,
        "Das MAXIMUM der Stunden an einem Tag darf nicht KLEINER als das MINIMUM sein."_cp,
        "The MAXIMUM of Hours in a day cannot be LESS than the MINIMUM.")
KT_TEXT(kMinForbidden, "Vi è un MINIMO di Ore richieste, e le ore proibite del giorno non lo consentono."_cp,
        "Es gibt ein MINIMUM an Stunden, das die verbotenen Stunden des Tages nicht erlauben."_cp,
        "There is a MINIMUM of Hours required, and the day's forbidden hours do not allow it.")
KT_TEXT(kMinOnFreeDays, "Non si può chiedere un MINIMO di Ore nei Giorni Liberi."_cp,
        "An freien Tagen kann kein MINIMUM an Stunden verlangt werden.",
        "A MINIMUM of Hours cannot be asked on the Free Days.")
KT_TEXT(kStandbyTotal, "Ore a disposizione totali = %d", "Bereitschaftsstunden insgesamt = %d",
        "Total stand-by hours = %d")
KT_TEXT(kTooFewHours,
        "Le ore disponibili per il Professore sono %d, ossia meno delle sue ore di insegnamento.\nCorreggere la "
        "mappa della Ore Vietate.",
        "Die verfügbaren Stunden des Lehrers sind %d, also weniger als seine Unterrichtsstunden.\nDie Karte der "
        "verbotenen Stunden berichtigen."_cp,
        "The Teacher's available hours are %d, fewer than his teaching hours.\nCorrect the map of Forbidden Hours.")
KT_TEXT(kAllFreeDays, "Non ha senso definire TUTTI i giorni della settimana per la scelta dei giorni liberi.",
        "Es ist sinnlos, ALLE Wochentage als freie Tage zur Wahl zu stellen.",
        "It makes no sense to offer ALL days of the week as free days.")
KT_TEXT(kDaysMaxBelowMin, "Il MASSIMO dei giorni nella settimana non può essere MINORE del MINIMO."_cp,
        "Das MAXIMUM der Tage in der Woche darf nicht KLEINER als das MINIMUM sein."_cp,
        "The MAXIMUM of days in the week cannot be LESS than the MINIMUM.")
KT_TEXT(kFullWeekFreeDay, "Se il MINIMO dei giorni è pari alla settimana, non si può definire il giorno libero"_cp,
        "Wenn das MINIMUM der Tage die ganze Woche ist, kann kein freier Tag gewählt werden"_cp,
        "When the MINIMUM of days is the whole week, no free day can be set")
KT_TEXT(kFullWeekDayClosed,
        "Se il MINIMO dei giorni è pari alla settimana, non si possono eslcudere tutte le ore del %s"_cp,
        "Wenn das MINIMUM der Tage die ganze Woche ist, können nicht alle Stunden am %s verboten werden"_cp,
        "When the MINIMUM of days is the whole week, all the hours of %s cannot be excluded")
KT_TEXT(kPresenceBelowTeaching,
        "Le Ore ammesse di PRESENZA in scuola non possono essere MINORI delle ore di INSEGNAMENTO.",
        "Die erlaubten ANWESENHEITSSTUNDEN dürfen nicht WENIGER als die UNTERRICHTSSTUNDEN sein."_cp,
        "The PRESENCE hours allowed cannot be LESS than the TEACHING hours.")
KT_TEXT(kTeachingMaxBelowMin, "Le Ore MASSIME di INSEGNAMENTO non possono essere MINORI delle ore MINIME.",
        "Die HÖCHSTEN Unterrichtsstunden dürfen nicht WENIGER als die MINDESTSTUNDEN sein."_cp,
        "The MOST TEACHING Hours cannot be LESS than the LEAST hours.")
KT_TEXT(kAskExtraIdle,
        "Attenzione, sono state proibite le ore in una fascia intermedia. L'insegnante insegna per %d giorni, e "
        "quindi deve poter avere almeno %d Ore Buche.\nServono le buche in più?"_cp,
        "Achtung, Stunden in der Tagesmitte sind verboten. Der Lehrer unterrichtet an %d Tagen und braucht daher "
        "mindestens %d Freistunden.\nZusätzliche Freistunden erlauben?"_cp,
        "Warning, hours in the middle of the day are forbidden. The teacher teaches on %d days and so must be "
        "allowed at least %d Idle Hours.\nAre the extra idle hours needed?")
KT_TEXT(kAddIdle, "SI, AGGIUNGI LE BUCHE IN PIU'", "JA, ZUSÄTZLICHE FREISTUNDEN"_cp, "YES, ADD THE EXTRA IDLE HOURS")
KT_TEXT(kNoIdle, "NO, prosegui senza aggiungere buche", "NEIN, ohne Freistunden weiter",
        "NO, go on without extra idle hours")
KT_TEXT(kTooManyIdle,
        "Attenzione, sono state assegnate %d Ore buche supplementari, quando ne dovrebbero bastare %d. Sicuro di "
        "volere le %d le buche?",
        "Achtung, %d zusätzliche Freistunden sind eingestellt, %d sollten genügen. Wirklich %d Freistunden?"_cp,
        "Warning, %d extra idle hours are set when %d should do. Sure you want the %d idle hours?")

bool set(int v) { return v != -1; }

}  // namespace

// Focuses the offending control, shows the text, then refills the defaults and redisplays the
// teacher to undo StripDefaults. It always returns false, so a check can simply return it.
bool Cvipro::Refuse(const char* text, int focus_id) {
  if (Window* control = GetDlgItem(focus_id)) control->SetFocus();
  ui_message_box(text);
  FillDefaults();
  ShowTeacher();
  return false;
}

// Without a valid teacher everything passes. The day, presence and teaching limits are read before
// StripDefaults, so later steps use the values from before it ran; steps 5 and 9 can still lower
// gmin and gmax.
bool Cvipro::CheckTeacher() {
  if (!Valid()) return true;
  UiTeacher& t = Teacher();
  UiTeacherConstraints& c = t.personal;
  int gmin = c.gmin, gmax = c.gmax, presenza = c.presenza, insegnamin = c.insegnamin, insegna = c.insegna;
  StripDefaults();
  const SchoolShape& s = m_shape;
  char text[600];

  // 1. Preferred bands: {first byte, combo of the first hour, length, maximum band}.
  struct BandCheck { std::int8_t* bytes; int first_id; int length; bool maximum; bool only_quantity; };
  // Each band holds the first hour, then for three-byte bands a second hour, and always ends with
  // the quantity. The number is the control id of the first byte; only cavallomax may hold a
  // quantity without a band.
  const BandCheck bands[] = {{c.pmin, 3000, 2, false, false}, {c.pmax, 3002, 2, true, false},
                             {c.cavallomax, 3016, 2, true, true}, {c.fmin, 3004, 3, false, false},
                             {c.fmax, 3007, 3, true, false},      {c.emin, 3010, 3, false, false},
                             {c.emax, 3013, 3, true, false}};
  for (const BandCheck& b : bands) {
    // The quantity is the last byte and its control follows the band's: fmin at 3004 with length 3
    // has its quantity at 3006.
    int days = b.bytes[b.length - 1], days_id = b.first_id + b.length - 1;
    if (set(b.bytes[0])) {
      // A three-byte band needs a second hour no earlier than the first.
      if (b.length == 3 && (!set(b.bytes[1]) || b.bytes[1] < b.bytes[0])) return Refuse(kSecondHour.Get(), b.first_id + 1);
      // A minimum band needs a quantity of at least 1; a maximum band accepts 0.
      if (!set(days) || (!b.maximum && days < 1)) return Refuse(kQuantity.Get(), days_id);
    } else if (!b.only_quantity && (set(days) || (b.length == 3 && set(b.bytes[1])))) {
      // A quantity or second hour without a first hour refuses with focus on the first hour.
      return Refuse(kBand.Get(), b.first_id);
    }
  }

  // 2 and 3. Per-day minima and maxima.
  bool grid = c.op[0] != 255;
  // op holds 12 bytes per day and 1 marks a forbidden hour; when the first byte is 255 no hour
  // counts as forbidden.
  auto forbidden = [&](int d, int h) { return grid && c.op[d * 12 + h] == 1; };
  int min_days = 0, free_days = 0, free_with_min = 0;
  for (int d = 0; d < 7; ++d) {
    int h = s.day_hours[d];
    // Minima and dimpe above the day's hours are clamped to it, or cleared to -1 on a day with no
    // hours: ov 7 on a 5-hour day becomes 5.
    if (c.ov[d] > h) c.ov[d] = std::int8_t(h > 0 ? h : -1);
    if (c.dimpe[d] > h) c.dimpe[d] = std::int8_t(h > 0 ? h : -1);
    if (!set(c.ov[d])) continue;
    ++min_days;
    if (set(c.om[d]) && c.om[d] < c.ov[d]) return Refuse(kMaxBelowMin.Get(), 3040 + d);
    int closed = 0;
    // All 12 bytes of the day are counted, not only its real hours.
    for (int k = 0; k < 12; ++k) closed += grid && c.op[d * 12 + k] == 1 ? 1 : 0;
    // Example: 6 hours with 3 forbidden leave 3, so a minimum of 4 is refused.
    if (h - closed < c.ov[d]) return Refuse(kMinForbidden.Get(), 3040 + d);
  }
  for (int d = 0; d < 7; ++d) {
    if (c.li[d] != 1) continue;
    ++free_days;
    free_with_min += set(c.ov[d]) ? 1 : 0;
  }
  // Refused when every free day also carries a minimum: one free day (Wednesday) with a minimum on
  // Wednesday gives free_days 1, min_days ≥1 and free_with_min 1.
  if (min_days > 0 && free_days >= 1 && free_days <= min_days && free_with_min == free_days)
    return Refuse(kMinOnFreeDays.Get(), kFreeDayIds);

  // 4. Allowed hours against the hours taught.
  int allowed[7] = {}, total = 0, lessons = vipro_lesson_hours(t);
  bool any_forbidden = false;
  for (int d = 0; d < 7; ++d)
    for (int h = 0; h < s.day_hours[d]; ++h) {
      allowed[d] += forbidden(d, h) ? 0 : 1;
      any_forbidden = any_forbidden || forbidden(d, h);
    }
  for (int a : allowed) total += a;
  if (total < lessons) {
    if (m_posts.GetItemCount() > 0) m_posts.EnsureVisible(m_posts.GetItemCount() - 1);
    // With stand-by hours and no forbidden hour, the stand-by hours are reset to 0 and the message
    // reports 0. Otherwise it reports the available total. Either way the check refuses.
    if (t.standby_hours > 0 && !any_forbidden) {
      t.standby_hours = 0;
      std::snprintf(text, sizeof text, kStandbyTotal.Get(), 0);
    } else {
      std::snprintf(text, sizeof text, kTooFewHours.Get(), total);
    }
    return Refuse(text, kPostsId);
  }

  // 5. Free day and teaching days.
  if (free_days == 1)
    for (int d = 0; d < 7; ++d)
      if (c.li[d] == 1) allowed[d] = 0;
  // A single free day counts as closed when teaching days are counted.
  int teaching_days = 0;
  for (int a : allowed) teaching_days += a > 0 ? 1 : 0;
  // Example: allowed {5,5,0,0,4,0,0} gives 3 teaching days. Days 0 and 1 sit in a run but day 4
  // does not, so in_runs 2 leaves ignorapausa alone, and a gmax of 5 drops to 3.
  if (teaching_days == 2 || teaching_days == 3) {
    int in_runs = 0;
    for (int d = 0; d < 7; ++d) {
      bool here = allowed[d] >= 2;
      bool neighbour = (d > 0 && allowed[d - 1] >= 2) || (d < 6 && allowed[d + 1] >= 2);
      in_runs += here && neighbour ? 1 : 0;
    }
    if (m_free_days_changed && in_runs >= teaching_days) c.ignorapausa = 1;
    if (gmax > teaching_days) {
      gmax = teaching_days;
      c.gmax = std::int8_t(gmax);
    }
    if (gmin > gmax) {
      gmin = gmax;
      c.gmin = std::int8_t(gmin);
    }
  }

  // 6. Free days and day limits.
  if (free_days >= 2 && free_days >= s.days) return Refuse(kAllFreeDays.Get(), kFreeDayIds);
  if (set(gmin) && set(gmax) && gmax < gmin) return Refuse(kDaysMaxBelowMin.Get(), 3019);
  // When the minimum of days is the whole school week, no free day may be set and no day with
  // hours may have every hour byte non-zero.
  if (gmin == s.days)
    for (int d = 0; d < 7; ++d) {
      if (c.li[d] == 1) return Refuse(kFullWeekFreeDay.Get(), kFreeDayIds + d);
      bool closed = grid && s.day_hours[d] > 0;
      for (int h = 0; h < s.day_hours[d] && closed; ++h) closed = c.op[d * 12 + h] != 0;
      if (closed) {
        std::string day(g_ui_header.day_names[d], strnlen(g_ui_header.day_names[d], kUiNameSize - 1));
        std::snprintf(text, sizeof text, kFullWeekDayClosed.Get(), day.c_str());
        return Refuse(text, kForbiddenId);
      }
    }

  // 7. Presence against teaching hours.
  if (set(presenza) && set(insegna) && insegna > presenza) return Refuse(kPresenceBelowTeaching.Get(), 3020);
  if (set(insegna) && set(insegnamin) && insegna < insegnamin) return Refuse(kTeachingMaxBelowMin.Get(), 3022);

  // 8. Full-day constraints complete, and the hours of "GX" in order.
  const std::int8_t* pairs[3] = {c.gl, c.gp, c.gu};
  // gl, gp and gu each need their hour and their quantity set together; the focus goes to the
  // missing one.
  const int pair_ids[3] = {3060, 3062, 3064};
  for (int i = 0; i < 3; ++i) {
    if (set(pairs[i][0]) && !set(pairs[i][1])) return Refuse(kQuantity.Get(), pair_ids[i] + 1);
    if (!set(pairs[i][0]) && set(pairs[i][1])) return Refuse(kBand.Get(), pair_ids[i]);
  }
  // The two hours of gx must be set together, and set hours need the quantity in gx[2].
  if (set(c.gx[0]) != set(c.gx[1]) || (set(c.gx[0]) && !set(c.gx[2]))) return Refuse(kQuantity.Get(), 3068);
  if (set(c.gx[2]) && (!set(c.gx[0]) || !set(c.gx[1]))) return Refuse(kBand.Get(), 3066);
  // A first hour after the second is refused with both values in the message.
  if (set(c.gx[0]) && set(c.gx[1]) && c.gx[0] > c.gx[1]) {
    char text[200];
    std::snprintf(text, sizeof text, kFullDaysReversed.Get(), int(c.gx[0]), int(c.gx[1]));
    return Refuse(text, 3066);
  }

  // Runs last, with gmax as possibly lowered in step 5.
  return CheckIdleHours(gmax);
}

// The idle hours that a band kept away from the day's ends and the inner
// blocks of forbidden hours make unavoidable, against the extra idle hours
// the teacher is allowed.
bool Cvipro::CheckIdleHours(int gmax) {
  // The result is r, the idle hours that cannot be avoided, compared with buk[0], the extra idle
  // hours allowed.
  UiTeacherConstraints& c = Teacher().personal;
  const SchoolShape& s = m_shape;
  bool grid = c.op[0] != 255;
  auto forbidden = [&](int d, int h) { return grid && c.op[d * 12 + h] == 1; };
  char text[600];
  int r = 0;
  // A maximum band away from both ends of the day forces idle hours: fmax {2,4,1} with gmax 5 and
  // 6 hours gives (5-1)*(4-2+1) = 12.
  if (set(c.fmax[0]) && set(c.fmax[1]) && set(c.fmax[2]) && c.fmax[0] > 1 && c.fmax[1] < s.hours)
    r = (gmax - c.fmax[2]) * (c.fmax[1] - c.fmax[0] + 1);
  // An inner block is a run of forbidden hours that starts after hour 0 and ends before the day's
  // last hour.
  int blocks = 0, inner = 0, longest = 0;
  for (int d = 0; d < 7; ++d) {
    int h = s.day_hours[d];
    for (int k = 1; k < h; ++k) {
      // k starts a run only when it is forbidden and the hour before it is not.
      if (!forbidden(d, k) || forbidden(d, k - 1)) continue;
      int end = k;
      while (end + 1 < h && forbidden(d, end + 1)) ++end;
      // On a 6-hour day, forbidden hours 2–3 form an inner block of 2; hours 4–5 reach the end and
      // are not counted.
      if (end < h - 1) {
        ++blocks;
        inner += end - k + 1;
        longest = std::max(longest, end - k + 1);
      }
      // Jumps past the run, so each run is counted once.
      k = end;
    }
  }
  // With more blocks than teaching days, the longest block is taken off the total.
  if (blocks > gmax) inner -= longest;
  r = std::max(r, inner);

  // 10 and 11. Extra idle hours.
  int extra = c.buk[0];
  // When the school has a lunch break the shortfall is accepted without asking. Otherwise adding
  // sets buk[0] to r and refuses so the new value is shown. Declining redisplays, strips the
  // defaults again and passes.
  if (r >= 1 && r > extra) {
    if (g_ui_settings.lunch_break[0] != 0) return true;
    std::snprintf(text, sizeof text, kAskExtraIdle.Get(), gmax, r);
    if (ui_message_box_ex(text, kMbYesNo | kMbIconExclamation, 0, kAddIdle.Get(), kNoIdle.Get(), nullptr) == 6) {
      c.buk[0] = std::int8_t(r);
      FillDefaults();
      ShowTeacher();
      return false;
    }
    FillDefaults();
    ShowTeacher();
    StripDefaults();
    return true;
  }
  // An unset extra (-1) is skipped. More extra hours than r are kept on a result of 6; any other
  // answer lowers buk[0] to r and refuses.
  if (set(extra) && extra > r) {
    std::snprintf(text, sizeof text, kTooManyIdle.Get(), extra, r, extra);
    if (ui_message_box_type(text, kMbYesNo | kMbIconQuestion) == 6) return true;
    c.buk[0] = std::int8_t(r);
    FillDefaults();
    ShowTeacher();
    return false;
  }
  return true;
}
