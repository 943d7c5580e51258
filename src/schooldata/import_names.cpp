// Shared rules of the imports (see import_names.h): names, lookups with
// their limits, class codes from free-form names, the rebuilding of study
// tracks and sections, and the lesson table.
//
// A class name that begins neither with a year digit 1-9 nor with a Roman
// numeral gives no class: guessing a year from its second character would
// invent classes. Lookups are linear: tables hold a few hundred names.
#include "schooldata/import_names.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/text_lines.h"
#include "schooldata/model_lookups.h"
#include "schooldata/sissi_export_reader.h"
#include "schooldata/ui_school_model.h"
#include "shell/ml_text.h"

namespace {

UiSchoolStructure& st = g_ui_structure;

// Cuts the raw text to kUiNameSize-1 bytes before cleaning, so the cleaned name fits the buffer it
// is cleaned into.
std::string cleaned(const std::string& raw) {
  char out[kUiNameSize];
  og_clean_name(out, raw.substr(0, kUiNameSize - 1).c_str());
  return out;
}

// Formats the limit into a 120-byte text. Without a tell callback the message is dropped, and the
// caller still gets its limit result.
void tell_limit(const ImportTell& tell, const char* format, int limit) {
  char text[120];
  std::snprintf(text, sizeof text, format, limit);
  if (tell) tell(text);
}

char fold_upper(char c) { return static_cast<char>(or_fold_upper_char(static_cast<unsigned char>(c))); }
bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Clamps the stored count to kUiMaxClasses, so every loop over classes stays inside the array even
// if the count is larger.
int class_count() {
  return static_cast<int>(st.class_count < kUiMaxClasses ? st.class_count : kUiMaxClasses);
}

// A code whose third byte is zero and one with a blank track compare equal: both give ' '.
char track_letter(const UiClass& c) { return c.code[2] == 0 ? ' ' : c.code[2]; }

}  // namespace

namespace {

const MlText kMissingFile = {{"Manca file di importazione [%s]", "Importdatei fehlt [%s]", "Import file missing [%s]"}};
const MlText kTooManyPosts = {
    {"Troppe classi per il Professore %s", "Zu viele Klassen f\xFCr den Lehrer %s", "Too many classes for the teacher %s"}};
const MlText kBadClass = {{"Nome della classe [%s] non ammissibile", "Klassenname [%s] nicht zul\xE4ssig",
                           "Class name [%s] not admissible"}};

// Replaces the one "%s" with the name by plain substitution, so a name holding '%' is never read
// as a format.
std::string with_name(const MlText& text, const std::string& name) {
  std::string out = text.Get();
  out.replace(out.find("%s"), 2, name);
  return out;
}

}  // namespace

std::string og_import_missing_file_text(const std::string& path) { return with_name(kMissingFile, path); }
std::string og_import_too_many_posts_text(const char* teacher) { return with_name(kTooManyPosts, teacher); }
std::string og_import_bad_class_text(const std::string& name) { return with_name(kBadClass, name); }

std::string og_import_subject_name(const std::string& raw) { return cleaned(raw); }

std::string og_import_teacher_name(const std::string& raw) { return og_sissi_prefixed_name(cleaned(raw)); }

// Returns the index of the subject whose name equals the cleaned one. Otherwise it appends a new
// subject of type 'N'. At kUiMaxSubjects it tells the limit and returns kImportLimitReached.
int og_import_subject(const std::string& raw, const ImportTell& tell) {
  std::string name = og_import_subject_name(raw);
  int count = static_cast<int>(st.subject_count < kUiMaxSubjects ? st.subject_count : kUiMaxSubjects);
  for (int s = 0; s < count; ++s) {
    if (name == st.subjects[s].name) return s;
  }
  if (count >= kUiMaxSubjects) {
    tell_limit(tell, "Numero Materie eccede il limite di %d", kUiMaxSubjects);
    return kImportLimitReached;
  }
  UiSubject& s = st.subjects[count];
  // Zeroing first leaves zero bytes after the copied name and starts every other field at zero.
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.name, name.data(), name.size());
  s.type = 'N';
  st.subject_count = static_cast<std::uint32_t>(count + 1);
  return count;
}

namespace {

const MlText kSameCutName = {
    {"I professori [%s] e [%s] hanno gli stessi primi 20 caratteri del nome: il secondo \xE8 importato "
     "come [%s] (potete cambiarne il nome dopo l'importazione).",
     "Die Lehrer [%s] und [%s] haben dieselben ersten 20 Zeichen im Namen: der zweite wird als [%s] "
     "importiert (der Name kann nach dem Import ge\xE4ndert werden).",
     "The teachers [%s] and [%s] share the first 20 characters of their names: the second is imported as "
     "[%s] (its name can be changed after the import)."}};

// The teachers one file named so far: the name each was given, by the whole
// name the file gave it, and the other way round. Names are cut to 20
// characters, and two people whose names share those (two "DE LUCA MARIA
// G..." in a large school) would otherwise become one teacher with the
// posts of both.
std::map<std::string, std::string> g_given_by_whole;
std::map<std::string, std::string> g_whole_by_given;

// The uncut name, up to 255 bytes, tells two people apart after their cut names coincide; it keys
// both maps.
std::string whole_cleaned(const std::string& raw) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", raw.c_str());
  og_clean_name(buffer, int(sizeof buffer) - 1, 0);
  return buffer;
}

// The name a teacher of this file goes by: the cut name, unless another
// teacher of the file took it, then that name shortened with a number.
std::string given_teacher_name(const std::string& raw, const ImportTell& tell) {
  std::string whole = whole_cleaned(raw);
  auto known = g_given_by_whole.find(whole);
  if (known != g_given_by_whole.end()) return known->second;
  std::string name = og_import_teacher_name(raw);
  auto owner = g_whole_by_given.find(name);
  if (owner != g_whole_by_given.end() && owner->second != whole) {
    std::string first = owner->second;
    for (int n = 2; n < 100; ++n) {
      std::string number = " " + std::to_string(n);
      // The stem is shortened so stem plus number fits kUiNameSize-1 bytes. Trailing blanks are
      // dropped so the number follows a letter. If every number up to 99 is taken, the cut name is
      // kept.
      std::string stem = name.substr(0, kUiNameSize - 1 - number.size());
      while (!stem.empty() && stem.back() == ' ') stem.pop_back();
      std::string candidate = stem + number;
      if (g_whole_by_given.count(candidate) == 0) {
        name = candidate;
        break;
      }
    }
    if (tell) {
      std::string text = kSameCutName.Get();
      // Fills the three "%s" in order: the first owner's whole name, this whole name, and the name
      // now given.
      for (const std::string* part : {&first, &whole, &name}) text.replace(text.find("%s"), 2, *part);
      tell(text);
    }
  }
  g_given_by_whole[whole] = name;
  g_whole_by_given[name] = whole;
  return name;
}

}  // namespace

// Call before each import file, so names from an earlier file are not numbered against this one.
void og_import_begin_read() {
  g_given_by_whole.clear();
  g_whole_by_given.clear();
}

// After naming, a teacher already in the school under that name is reused rather than added. The
// first free slot is initialised only below kUiMaxTeachers.
int og_import_teacher(const std::string& raw, const ImportTell& tell) {
  std::string name = given_teacher_name(raw, tell);
  std::uint32_t count = g_ui_settings.teacher_count < kUiMaxTeachers ? g_ui_settings.teacher_count : kUiMaxTeachers;
  for (std::uint32_t t = 0; t < count; ++t) {
    if (name == g_ui_teachers[t].name) return static_cast<int>(t);
  }
  if (count >= kUiMaxTeachers) {
    tell_limit(tell, "Numero Professori eccede il limite di %d", kUiMaxTeachers);
    return kImportLimitReached;
  }
  og_init_teacher(static_cast<int>(count), name.c_str());
  g_ui_settings.teacher_count = count + 1;
  return static_cast<int>(count);
}

// Builds a three-character code: year, section, track. For example "3 b_lic" becomes "3b_lic",
// giving year '3', section 'B', skipping '_', and track 'L', so "3BL". "IV A" matches "IV" and
// gives "4A ".
std::string og_import_class_code(const std::string& raw) {
  std::string name;
  for (char c : raw) {
    if (c != ' ') name += c;
  }
  std::size_t at = 0;
  char year = 0;
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
    // A year of 0 gives no class.
    if (name[0] == '0') return std::string();
    year = name[0];
    at = 1;
  } else {
    // Numerals are tried as prefixes, longest first where one starts another ("VIII" before "VII",
    // "III" before "II" before "I"), so "IIIA" reads as year 3, not 1.
    static const struct {
      const char* numeral;
      char year;
    } kRoman[] = {{"VIII", '8'}, {"III", '3'}, {"VII", '7'}, {"II", '2'}, {"IV", '4'},
                  {"VI", '6'},   {"IX", '9'},  {"I", '1'},   {"V", '5'}};
    std::string upper;
    for (char c : name) upper += fold_upper(c);
    for (const auto& r : kRoman) {
      if (upper.compare(0, std::strlen(r.numeral), r.numeral) != 0) continue;
      year = r.year;
      at = std::strlen(r.numeral);
      break;
    }
    if (year == 0) return std::string();
  }
  // One character after the year that is not a letter, such as the '-' of "1-A", is skipped as a
  // separator.
  if (at < name.size() && !or_is_letter(static_cast<unsigned char>(name[at]))) ++at;
  if (at >= name.size() || !ascii_letter(name[at])) return std::string();
  char section = fold_upper(name[at++]);
  // An optional '_' may stand between section and track. Without a following ASCII letter the
  // track is blank.
  if (at < name.size() && name[at] == '_') ++at;
  char track = at < name.size() && ascii_letter(name[at]) ? fold_upper(name[at]) : ' ';
  return std::string{year, section, track};
}

// A class matches on year, section and track letter. A new one starts zeroed, with -1 for its
// preferred and its 30 forbidden rooms and 255 in the first calendar hour of both calendars.
int og_import_class(const std::string& raw, const ImportTell& tell) {
  std::string code = og_import_class_code(raw);
  if (code.empty()) return kImportNoClass;
  for (int c = 0; c < class_count(); ++c) {
    const UiClass& k = st.classes[c];
    if (k.code[0] == code[0] && k.code[1] == code[1] && track_letter(k) == code[2]) return c;
  }
  if (class_count() >= kUiMaxClasses) {
    tell_limit(tell, "Numero Classi eccede il limite di %d", kUiMaxClasses);
    return kImportLimitReached;
  }
  int at = class_count();
  UiClass& k = st.classes[at];
  std::memset(&k, 0, sizeof k);
  std::memcpy(k.code, code.data(), 3);
  k.preferred_room = -1;
  for (int r = 0; r < 30; ++r) k.forbidden_rooms[r] = -1;
  k.calendars[0].calendar_hours[0] = k.calendars[1].calendar_hours[0] = 255;
  st.class_count = static_cast<std::uint32_t>(at + 1);
  return at;
}

// Track 0 keeps its name. Each track letter not met among earlier classes adds a track, except the
// first class's letter, which falls under track 0. With first_takes_letter, an unnamed track 0
// takes that letter. It returns -1 as soon as a track would pass kUiMaxTracks.
int og_rebuild_tracks_from_classes(bool first_takes_letter, const ImportTell& tell) {
  // A track the school already had comes back under its own name: an
  // import into a school of several tracks must not leave them as bare
  // letters.
  char kept[kUiMaxTracks][kUiNameSize];
  int kept_count = st.track_count < 0 ? 0 : st.track_count > kUiMaxTracks ? kUiMaxTracks : st.track_count;
  std::memcpy(kept, st.track_names, sizeof kept);
  st.track_count = 1;
  auto add_track = [&](char letter) {
    if (st.track_count >= kUiMaxTracks) {
      tell_limit(tell, "Numero Indirizzi di studio eccede il limite di %d", kUiMaxTracks);
      return false;
    }
    char* name = st.track_names[st.track_count];
    std::memset(name, 0, kUiNameSize);
    name[0] = letter;
    for (int t = 1; t < kept_count; ++t) {
      if (kept[t][0] != letter) continue;
      std::memcpy(name, kept[t], kUiNameSize - 1);
      break;
    }
    std::memset(st.sections[st.track_count], 0, sizeof st.sections[0]);
    ++st.track_count;
    return true;
  };
  for (int c = 1; c < class_count(); ++c) {
    char letter = track_letter(st.classes[c]);
    if (letter == track_letter(st.classes[c - 1])) continue;
    bool seen = false;
    for (int e = 0; e < c && !seen; ++e) seen = track_letter(st.classes[e]) == letter;
    if (seen) continue;
    if (first_takes_letter && st.track_names[0][0] == 0) st.track_names[0][0] = track_letter(st.classes[c - 1]);
    if (!add_track(letter)) return -1;
  }
  // With 2 to 13 tracks, classes with a blank track get the first letter no track name starts
  // with. One track is added for all of them together.
  if (st.track_count >= 2 && st.track_count <= 13) {
    char spare = 'A';
    for (; spare <= 'Z'; ++spare) {
      bool used = false;
      for (int t = 0; t < st.track_count && !used; ++t) used = st.track_names[t][0] == spare;
      if (!used) break;
    }
    bool added = false;
    for (int c = 0; c < class_count() && spare <= 'Z'; ++c) {
      if (track_letter(st.classes[c]) != ' ') continue;
      st.classes[c].code[2] = spare;
      if (!added && !add_track(spare)) return -1;
      added = true;
    }
  }
  // Marks each section letter under its class's track, or under track 0 when there is a single
  // track.
  for (int c = 0; c < class_count(); ++c) {
    char section = st.classes[c].code[1];
    if (section < 'A' || section > 'Z') continue;
    st.sections[st.track_count >= 2 ? og_track_of_class(c) : 0][section - 'A'] = 1;
  }
  // A single track means no class carries a track letter.
  if (st.track_count == 1) {
    for (int c = 0; c < class_count(); ++c) st.classes[c].code[2] = ' ';
  }
  return 0;
}

// Finds the first track whose name starts with the class's track letter. An index out of range or
// a letter no track has gives 0.
int og_track_of_class(int class_index) {
  if (class_index < 0 || class_index >= class_count()) return 0;
  char letter = track_letter(st.classes[class_index]);
  for (int t = 0; t < st.track_count && t < kUiMaxTracks; ++t) {
    if (st.track_names[t][0] == letter) return t;
  }
  return 0;
}

// A title already of 4 or more characters is kept. A shorter one is replaced, cut to the header's
// size.
void og_import_default_title(const char* title) {
  if (std::strlen(g_ui_header.school_name) >= 4) return;
  std::snprintf(g_ui_header.school_name, sizeof g_ui_header.school_name, "%s", title);
}

// Lessons without a class, or beyond kImportedLessonLimit, are dropped. Negative hours count one
// more hour for the same teachers, class and subject, stopping at 255, or start that lesson at 1
// hour.
void ImportedLessons::Add(int teacher, int second_teacher, int class_index, int subject, int hours) {
  if (class_index < 0 || lessons.size() >= kImportedLessonLimit) return;
  if (hours < 0) {
    for (ImportedLesson& l : lessons) {
      if (l.teacher == teacher && l.second_teacher == second_teacher && l.class_index == class_index &&
          l.subject == subject) {
        if (l.hours < 255) ++l.hours;
        return;
      }
    }
    hours = 1;
  }
  ImportedLesson l;
  l.number = static_cast<std::int32_t>(lessons.size()) + 1;
  l.teacher = teacher;
  l.second_teacher = second_teacher;
  l.class_index = class_index;
  l.subject = subject;
  // Given hours are capped at 84. Number is the lesson's 1-based position in the table.
  l.hours = static_cast<std::uint8_t>(hours > 84 ? 84 : hours);
  lessons.push_back(l);
}
