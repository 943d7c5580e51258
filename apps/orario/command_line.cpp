// Parsing orario's command line, choosing the language, mapping results to
// exit statuses, and the program's own three-language texts.
#include "command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Accepts a non-negative real only when strtod uses the whole text: "2.5" gives 2.5, while "2.5s"
// fails because end stops at 's'. A null or empty text, such as an option given last with no
// value, fails too.
bool parse_number(const char* text, double* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (*end != '\0' || value < 0) return false;
  *out = value;
  return true;
}

// A whole number of 0 or more; a number too large to hold is no number
// (strtoll would give its largest value instead).
bool parse_integer(const char* text, std::int64_t* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtoll sets errno only on failure, so errno has to be cleared first for the ERANGE test to
  // mean this call.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  // "12x" fails at end, "-3" fails as negative, and a value beyond long long fails through ERANGE;
  // *out is written only on success.
  if (*end != '\0' || value < 0 || errno == ERANGE) return false;
  *out = value;
  return true;
}

// "CODE=ROOM" into its two halves; false without a code or a room.
bool parse_pair(const char* text, std::string* code, std::string* room) {
  if (!text) return false;
  const char* equals = std::strchr(text, '=');
  // Refuses "=ROOM" (the equals sign is first) and "CODE=" (nothing after it). Only the first '='
  // splits the text, so "A=B=C" gives the code "A" and the room "B=C".
  if (!equals || equals == text || equals[1] == '\0') return false;
  code->assign(text, equals);
  room->assign(equals + 1);
  return true;
}

// "N[,N...]", at most ten counts of 0 to 99.
bool parse_counts(const char* text, std::vector<int>* out) {
  if (!text || !*text) return false;
  // The list is cleared first, so a repeated --rooms replaces the earlier counts instead of adding
  // to them.
  out->clear();
  while (*text) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // "3,2,5" gives {3, 2, 5}; an empty item as in "3,,4", a count above 99, or an eleventh count
    // fails. The size test comes before the push, so at most ten values are stored.
    if (end == text || value < 0 || value > 99 || out->size() >= 10) return false;
    out->push_back(static_cast<int>(value));
    if (*end == ',') ++end;
    else if (*end != '\0') return false;
    text = end;
  }
  return true;
}

// given is set before the value is checked, so even a refused room option marks the room settings
// as present. Callers pass only names that is_room_option accepts, so any name not matched before
// the pair branch is --class-room, --fixed-class-room or --forbid.
bool parse_room_option(const char* arg, const char* value, RoomOptions* rooms) {
  rooms->given = true;
  if (std::strcmp(arg, "--rooms") == 0) return parse_counts(value, &rooms->rooms_per_building);
  if (std::strcmp(arg, "--teachers-per-room") == 0 || std::strcmp(arg, "--room-cycles") == 0) {
    std::int64_t n = 0;
    // The upper limit of 1000000 keeps the cast to int in range.
    if (!parse_integer(value, &n) || n > 1000000) return false;
    (arg[2] == 't' ? rooms->teachers_per_room : rooms->cycles) = static_cast<int>(n);
    return true;
  }
  if (std::strcmp(arg, "--room-mode") == 0) {
    // A mode's position in this list is the value stored: class 0, teacher 1, room 2. A missing
    // value matches nothing and fails.
    const char* const kModes[] = {"class", "teacher", "room"};
    for (int m = 0; m < 3; ++m)
      if (value && std::strcmp(value, kModes[m]) == 0) {
        rooms->mode = m;
        return true;
      }
    return false;
  }
  RoomOptions::ClassRoom entry;
  if (!parse_pair(value, &entry.code, &entry.room)) return false;
  // Forbidden pairs go to a list of their own and never into class_rooms.
  if (std::strcmp(arg, "--forbid") == 0) {
    rooms->forbidden.emplace_back(entry.code, entry.room);
    return true;
  }
  // Only --class-room marks the room as movable; --fixed-class-room stores false.
  entry.movable = std::strcmp(arg, "--class-room") == 0;
  rooms->class_rooms.push_back(entry);
  return true;
}

// The list has to name the same options that parse_room_option handles, since any name accepted
// here that it does not match would be read as a CODE=ROOM pair.
bool is_room_option(const char* arg) {
  for (const char* name : {"--rooms", "--teachers-per-room", "--room-cycles", "--room-mode", "--class-room",
                           "--fixed-class-room", "--forbid"})
    if (std::strcmp(arg, name) == 0) return true;
  return false;
}

// One row per OrarioText, in the enum's order (twenty rows), with columns for languages 0, 1 and
// 2: Italian, German, English. Rows with % fields are printf formats, so callers must pass
// arguments of matching types and number.
const char* const kTexts[][3] = {
    {"Uso: orario COMANDO:file_descrizione [opzione] [cicli] [--time-limit SECONDI] "
     "[--seed N] [--processes N]\n"
     "  CALC: [--new]   orario --take-back file_descrizione\n"
     "  ASAU:/MISV: [--rooms N[,N...]] [--teachers-per-room N] [--room-cycles N]\n"
     "  [--room-mode class|teacher|room]"
     "  [--class-room CLASS=ROOM] [--fixed-class-room CLASS=ROOM] [--forbid CLASS=ROOM]\n",
     "Aufruf: orario BEFEHL:Beschreibungsdatei [Option] [Zyklen] [--time-limit SEKUNDEN] "
     "[--seed N] [--processes N]\n"
     "  CALC: [--new]   orario --take-back Beschreibungsdatei\n"
     "  ASAU:/MISV: [--rooms N[,N...]] [--teachers-per-room N] [--room-cycles N]\n"
     "  [--room-mode class|teacher|room]"
     "  [--class-room CLASS=ROOM] [--fixed-class-room CLASS=ROOM] [--forbid CLASS=ROOM]\n",
     "Usage: orario COMMAND:description_file [option] [cycles] [--time-limit SECONDS] "
     "[--seed N] [--processes N]\n"
     "  CALC: [--new]   orario --take-back description_file\n"
     "  ASAU:/MISV: [--rooms N[,N...]] [--teachers-per-room N] [--room-cycles N]\n"
     "  [--room-mode class|teacher|room]"
     "  [--class-room CLASS=ROOM] [--fixed-class-room CLASS=ROOM] [--forbid CLASS=ROOM]\n"},
    {"Opzione non valida: ", "Ungültige Option: ", "Invalid option: "},
    {"Cartella della scuola non trovata: ", "Schulordner nicht gefunden: ",
     "School folder not found: "},
    {"Nome di file non rappresentabile: ", "Dateiname nicht darstellbar: ",
     "File name cannot be represented: "},
    {"Impossibile avviare i processi di calcolo paralleli: il calcolo usa un solo processo.\n",
     "Parallele Rechenprozesse konnten nicht gestartet werden: die Berechnung läuft in einem "
     "Prozess.\n",
     "Parallel solver processes could not be started: the computation runs in one process.\n"},
    {"Violazioni residue: ", "Verbleibende Verstöße: ", "Remaining violations: "},
    {"Le opzioni delle aule valgono solo con ASAU: e MISV:\n",
     "Die Zimmer-Optionen gelten nur mit ASAU: und MISV:\n",
     "The room options apply only to ASAU: and MISV:\n"},
    // The teacher grouping's result per building (the name, or empty).
    {"Aule impegnate%s: %d per %d docenti (al più %d per aula)\n",
     "Belegte Räume%s: %d für %d Lehrer (höchstens %d pro Raum)\n",
     "Rooms used%s: %d for %d teachers (at most %d per room)\n"},
    {"Nessun numero di cicli: la fase finisce dopo %d cicli senza un nuovo record "
     "(Ctrl-C o --time-limit la fermano prima e salvano il migliore).\n",
     "Keine Zyklenzahl: die Phase endet nach %d Zyklen ohne neuen Rekord "
     "(Strg-C oder --time-limit beenden sie früher und speichern das beste Ergebnis).\n",
     "No cycle count: the phase ends after %d cycles without a new record "
     "(Ctrl-C or --time-limit stop it sooner and save the best).\n"},
    {"Il processo di calcolo parallelo %d è terminato durante il calcolo (%s): il calcolo è proseguito "
     "senza di lui.\n",
     "Der parallele Rechenprozess %d endete während der Berechnung (%s): die Berechnung lief ohne ihn "
     "weiter.\n",
     "Parallel solver process %d ended during the computation (%s): the computation went on without it.\n"},
    {"segnale %d", "Signal %d", "signal %d"},
    {"codice di uscita %d", "Exit-Code %d", "exit code %d"},
    {"L'opzione --new vale solo con CALC:\n", "Die Option --new gilt nur mit CALC:\n",
     "The option --new applies only to CALC:\n"},
    {"L'orario salvato è messo da parte in savego_precedente.txt (orario --take-back lo riprende)\n",
     "Der gespeicherte Stundenplan ist in savego_precedente.txt beiseitegelegt (orario --take-back holt ihn "
     "zurück)\n",
     "The saved timetable is set aside in savego_precedente.txt (orario --take-back takes it back)\n"},
    {"Ripreso l'orario messo da parte; quello che sostituisce è ora in savego_precedente.txt\n",
     "Der beiseitegelegte Stundenplan ist zurückgeholt; der ersetzte liegt jetzt in savego_precedente.txt\n",
     "The timetable set aside is taken back; the one it replaces is now in savego_precedente.txt\n"},
    {"Nessun orario messo da parte in questa cartella\n", "In diesem Ordner ist kein Stundenplan beiseitegelegt\n",
     "No timetable is set aside in this folder\n"},
    {"I report non sono stati scritti: quelli nella cartella Orario non sono dell'orario ripreso "
     "(orario REPO: li riscrive)\n",
     "Die Berichte wurden nicht geschrieben: die im Ordner Orario gehören nicht zum zurückgeholten Stundenplan "
     "(orario REPO: schreibt sie neu)\n",
     "The reports were not written: those in the folder Orario are not those of the timetable taken back "
     "(orario REPO: writes them again)\n"},
    // The saved file the command reads, then the command that writes it.
    {"Nessun orario salvato da leggere in questa cartella (%s): il comando non è stato eseguito e non ha "
     "scritto nulla; eseguite prima %s\n",
     "In diesem Ordner ist kein gespeicherter Stundenplan zu lesen (%s): der Befehl wurde nicht ausgeführt und "
     "hat nichts geschrieben; führen Sie zuerst %s aus\n",
     "No saved timetable to read in this folder (%s): the command did not run and wrote nothing; "
     "run %s first\n"},
    // A --seed that is no seed the engine takes, then the value given.
    {"Opzione non valida: --seed \"%s\" (il seme è un numero intero da 0 a 2147483646)\n",
     "Ungültige Option: --seed \"%s\" (der Startwert ist eine ganze Zahl von 0 bis 2147483646)\n",
     "Invalid option: --seed \"%s\" (the seed is a whole number from 0 to 2147483646)\n"},
    // A stop that came before the first whole week was placed.
    {"Calcolo fermato prima che un orario fosse completo: nessun orario salvato, nessun report scritto\n",
     "Berechnung angehalten, bevor ein Stundenplan vollständig war: kein Stundenplan gespeichert, keine "
     "Berichte geschrieben\n",
     "Computation stopped before a timetable was complete: no timetable saved, no reports written\n"},
};

}  // namespace

const char* orario_text(OrarioText text, int language) {
  // A language outside 0 to 2 falls back to Italian; the text value itself is not range-checked.
  if (language < 0 || language > 2) language = 0;
  return kTexts[static_cast<int>(text)][language];
}

// Reads the arguments left to right and stops at the first one not understood, which is kept in
// error. The value lambda consumes the next argument by advancing i, so an option's value is never
// read again as an argument of its own; with none left it yields null, which every parser refuses.
OrarioOptions parse_command_line(int argc, char** argv) {
  OrarioOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      options.help = true;
    } else if (std::strcmp(arg, "--time-limit") == 0) {
      if (!parse_number(value(), &options.time_limit_seconds)) options.error = arg;
    } else if (std::strcmp(arg, "--seed") == 0) {
      // The engine's seeds are the numbers below 2^31 - 1 (a larger one
      // would stand for its remainder, and the workers could not take it).
      const char* seed = value();
      // "2147483647" parses but exceeds kLargestSeed and is refused. A missing value is kept in
      // bad_seed as an empty string, so the message never receives a null.
      if (!parse_integer(seed, &options.seed) || options.seed > kLargestSeed) {
        options.error = arg;
        options.bad_seed = seed ? seed : "";
      }
    } else if (std::strcmp(arg, "--processes") == 0) {
      std::int64_t n = 0;
      // Only 1 to 8 processes are taken; "0" or "9" sets the error.
      if (!parse_integer(value(), &n) || n < 1 || n > 8)
        options.error = arg;
      else
        options.processes = static_cast<int>(n);
    } else if (std::strcmp(arg, "--new") == 0) {
      options.compute_anew = true;
    } else if (std::strcmp(arg, "--take-back") == 0) {
      options.take_back = true;
    } else if (is_room_option(arg)) {
      if (!parse_room_option(arg, value(), &options.rooms)) options.error = arg;
    } else if (std::strncmp(arg, "--", 2) == 0) {
      options.error = arg;
    } else if (options.engine_args.size() < 3) {
      options.engine_args.push_back(arg);
    } else {
      options.error = arg;
    }
    // After the first error no later argument is looked at, and --help is not reported either.
    if (!options.error.empty()) break;
  }
  return options;
}

int language_from_environment() {
  // The first variable that is set and not empty decides the language even when its value names
  // none of the three. With LC_ALL empty and LANG "de_DE.UTF-8" the result is 1, and with LC_ALL
  // "C" it is 0, so LANG is never read.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    if (std::strncmp(value, "it", 2) == 0) return 0;
    if (std::strncmp(value, "de", 2) == 0) return 1;
    if (std::strncmp(value, "en", 2) == 0) return 2;
    return 0;
  }
  return 0;
}

int exit_status(int result, bool interrupted) {
  // An interrupt changes the status only for a failed result: an interrupted run whose result is 0
  // still exits 0.
  if (interrupted && result != 0) return 130;
  switch (result) {
    case 0: return 0;
    case -2: return 2;
    case -3: return 3;
    case -998:
    case -999: return 4;
    // Every result not listed, -1 among them, gives 1.
    default: return 1;
  }
}
