// Reading and saving a school's two files for the pages, with the message a
// failed read or save owes the user (see school_files.h).
#include "schooldata/school_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/shell_services.h"
#include "platform/paths.h"
#include "platform/system_atomic_write.h"
#include "schooldata/description_reader.h"
#include "schooldata/description_writer.h"
#include "schooldata/later_work_aside.h"
#include "schooldata/restore_staging.h"
#include "schooldata/model_lookups.h"
#include "schooldata/school_file_lines.h"
#include "schooldata/structure_file.h"
#include "schooldata/ui_school_model.h"
#include "shell/app_startup.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"

namespace {

const MlText kNotLoaded = {{"\n\nLa scuola non \xE8 stata caricata: nessun dato verr\xE0 salvato su questi file "
                            "finch\xE9 non si sceglie una scuola i cui file si leggono.",
                            "\n\nDie Schule wurde nicht geladen: nichts wird in diese Dateien gespeichert, bis eine "
                            "Schule gew\xE4hlt wird, deren Dateien lesbar sind.",
                            "\n\nThe school was not loaded: nothing will be saved over these files until a school "
                            "whose files read is chosen."}};
const MlText kNotSaved = {{"Dati NON salvati: ", "Daten NICHT gespeichert: ", "Data NOT saved: "}};
const MlText kStructureNotWritten = {{"impossibile scrivere scuola1.txt", "scuola1.txt kann nicht geschrieben werden",
                                      "cannot write scuola1.txt"}};
const MlText kCannotWrite = {{"impossibile scrivere %s: %s", "%s kann nicht geschrieben werden: %s",
                              "cannot write %s: %s"}};
const MlText kNotCompleted = {{"il salvataggio non \xE8 stato completato (%s): lo sar\xE0 alla prossima apertura della "
                               "scuola",
                               "das Speichern wurde nicht abgeschlossen (%s): es wird beim n\xE4" "chsten \xD6" "ffnen "
                               "der Schule abgeschlossen",
                               "the save was not completed (%s): it will be at the next opening of the school"}};
const MlText kLeftHalfDone = {{"L'ultimo salvataggio di questa scuola si \xE8 interrotto e non si pu\xF2 completare "
                               "(%s). La scuola non \xE8 stata caricata, e nulla verr\xE0 salvato su scuola1.txt e "
                               "scuola2.txt finch\xE9 il salvataggio non sar\xE0 completato: si riprova a ogni "
                               "apertura della scuola. I file del salvataggio (scuola.kt-commit e i file temporanei "
                               "accanto) restano nella cartella.",
                               "Das letzte Speichern dieser Schule wurde unterbrochen und kann nicht abgeschlossen "
                               "werden (%s). Die Schule wurde nicht geladen, und nichts wird in scuola1.txt und "
                               "scuola2.txt gespeichert, bis das Speichern abgeschlossen ist: es wird bei jedem "
                               "\xD6" "ffnen der Schule erneut versucht. Die Dateien des Speicherns (scuola.kt-commit "
                               "und die tempor\xE4ren Dateien daneben) bleiben im Ordner.",
                               "The last save of this school stopped halfway and cannot be completed (%s). The school "
                               "was not loaded, and nothing will be saved over scuola1.txt and scuola2.txt until the "
                               "save is completed: it is tried again at every opening of the school. The files of "
                               "the save (scuola.kt-commit and the temporary files beside it) stay in the folder."}};
const MlText kSaveDropped = {{"Un salvataggio di questa scuola interrotto in precedenza non \xE8 stato completato: "
                              "scuola1.txt e scuola2.txt sono stati sostituiti nel frattempo (per esempio da un "
                              "ripristino) e restano come sono.",
                              "Ein fr\xFC" "her unterbrochenes Speichern dieser Schule wurde nicht abgeschlossen: "
                              "scuola1.txt und scuola2.txt wurden inzwischen ersetzt (zum Beispiel durch eine "
                              "Wiederherstellung) und bleiben, wie sie sind.",
                              "An earlier save of this school that stopped halfway was not completed: scuola1.txt "
                              "and scuola2.txt were replaced since (by a restore, for example) and stay as they "
                              "are."}};
const MlText kSaveLost = {{"un file temporaneo del salvataggio manca", "eine tempor\xE4re Datei des Speicherns fehlt",
                           "a temporary file of the save is missing"}};
const MlText kRestoreLeftHalfDone = {{"L'ultimo ripristino di una copia in questa cartella si \xE8 interrotto e non si "
                                      "pu\xF2 completare (%s). La scuola non \xE8 stata caricata, e nulla verr\xE0 "
                                      "salvato sui suoi file finch\xE9 il ripristino non sar\xE0 completato: si riprova "
                                      "a ogni apertura della scuola, o si ripete il ripristino. I file del ripristino "
                                      "(ripristino.kt-tmp-commit e i file temporanei accanto) restano nella cartella.",
                                      "Die letzte Wiederherstellung einer Kopie in diesen Ordner wurde unterbrochen und "
                                      "kann nicht abgeschlossen werden (%s). Die Schule wurde nicht geladen, und nichts "
                                      "wird in ihre Dateien gespeichert, bis die Wiederherstellung abgeschlossen ist: "
                                      "es wird bei jedem \xD6" "ffnen der Schule erneut versucht, oder die "
                                      "Wiederherstellung wird wiederholt. Die Dateien der Wiederherstellung "
                                      "(ripristino.kt-tmp-commit und die tempor\xE4ren Dateien daneben) bleiben im "
                                      "Ordner.",
                                      "The last restore of a copy into this folder stopped halfway and cannot be "
                                      "completed (%s). The school was not loaded, and nothing will be saved over its "
                                      "files until the restore is completed: it is tried again at every opening of the "
                                      "school, or the restore can be repeated. The files of the restore "
                                      "(ripristino.kt-tmp-commit and the temporary files beside it) stay in the "
                                      "folder."}};
const MlText kRestoreDropped = {{"Un ripristino di una copia in questa cartella interrotto in precedenza non \xE8 "
                                 "stato completato: i file che doveva sostituire sono stati cambiati nel frattempo e "
                                 "restano come sono.",
                                 "Eine fr\xFC" "her unterbrochene Wiederherstellung einer Kopie in diesen Ordner wurde "
                                 "nicht abgeschlossen: die Dateien, die sie ersetzen sollte, wurden inzwischen "
                                 "ge\xE4ndert und bleiben, wie sie sind.",
                                 "An earlier restore of a copy into this folder that stopped halfway was not "
                                 "completed: the files it was to replace were changed since and stay as they are."}};
const MlText kRestoreAsideLeft = {{"L'ultimo ripristino di una copia in questa cartella, interrotto, \xE8 stato "
                                   "completato, ma non tutti i file di un lavoro successivo alla copia si sono potuti "
                                   "mettere da parte. La scuola non \xE8 stata caricata: si riprova a ogni apertura "
                                   "della scuola, e il file ripristino.kt-tmp-commit resta nella cartella.\r\n%s",
                                   "Die letzte, unterbrochene Wiederherstellung einer Kopie in diesen Ordner wurde "
                                   "abgeschlossen, aber nicht alle Dateien einer sp\xE4teren Arbeit als die Kopie "
                                   "konnten beiseitegelegt werden. Die Schule wurde nicht geladen: es wird bei jedem "
                                   "\xD6" "ffnen der Schule erneut versucht, und die Datei ripristino.kt-tmp-commit "
                                   "bleibt im Ordner.\r\n%s",
                                   "The last restore of a copy into this folder, which stopped halfway, was "
                                   "completed, but not every file of work later than the copy could be set aside. "
                                   "The school was not loaded: it is tried again at every opening of the school, and "
                                   "the file ripristino.kt-tmp-commit stays in the folder.\r\n%s"}};
const MlText kArchiveLeftHalfDone = {{"L'ultimo ripristino di un archivio in questa cartella si \xE8 interrotto e non "
                                      "si pu\xF2 completare (%s). La scuola non \xE8 stata caricata, e nulla verr\xE0 "
                                      "salvato sui suoi file finch\xE9 il ripristino non sar\xE0 completato: si "
                                      "riprova a ogni apertura della scuola, o si ripete il ripristino. I file del "
                                      "ripristino (scuola.kt-commit e i file temporanei accanto) restano nella "
                                      "cartella.",
                                      "Die letzte Wiederherstellung eines Archivs in diesen Ordner wurde unterbrochen "
                                      "und kann nicht abgeschlossen werden (%s). Die Schule wurde nicht geladen, und "
                                      "nichts wird in ihre Dateien gespeichert, bis die Wiederherstellung "
                                      "abgeschlossen ist: es wird bei jedem \xD6" "ffnen der Schule erneut versucht, "
                                      "oder die Wiederherstellung wird wiederholt. Die Dateien der Wiederherstellung "
                                      "(scuola.kt-commit und die tempor\xE4ren Dateien daneben) bleiben im Ordner.",
                                      "The last restore of an archive into this folder stopped halfway and cannot be "
                                      "completed (%s). The school was not loaded, and nothing will be saved over its "
                                      "files until the restore is completed: it is tried again at every opening of the "
                                      "school, or the restore can be repeated. The files of the restore "
                                      "(scuola.kt-commit and the temporary files beside it) stay in the folder."}};
const MlText kArchiveDropped = {{"Un ripristino di un archivio in questa cartella interrotto in precedenza non \xE8 "
                                 "stato completato: i file che doveva sostituire sono stati cambiati nel frattempo e "
                                 "restano come sono.",
                                 "Eine fr\xFC" "her unterbrochene Wiederherstellung eines Archivs in diesen Ordner "
                                 "wurde nicht abgeschlossen: die Dateien, die sie ersetzen sollte, wurden inzwischen "
                                 "ge\xE4ndert und bleiben, wie sie sind.",
                                 "An earlier restore of an archive into this folder that stopped halfway was not "
                                 "completed: the files it was to replace were changed since and stay as they are."}};
const MlText kArchiveAsideLeft = {{"L'ultimo ripristino di un archivio in questa cartella, interrotto, \xE8 stato "
                                   "completato, ma non tutti i file di un lavoro successivo all'archivio si sono "
                                   "potuti mettere da parte. La scuola non \xE8 stata caricata: si riprova a ogni "
                                   "apertura della scuola, e il file scuola.kt-commit resta nella cartella.\r\n%s",
                                   "Die letzte, unterbrochene Wiederherstellung eines Archivs in diesen Ordner wurde "
                                   "abgeschlossen, aber nicht alle Dateien einer sp\xE4teren Arbeit als das Archiv "
                                   "konnten beiseitegelegt werden. Die Schule wurde nicht geladen: es wird bei jedem "
                                   "\xD6" "ffnen der Schule erneut versucht, und die Datei scuola.kt-commit bleibt im "
                                   "Ordner.\r\n%s",
                                   "The last restore of an archive into this folder, which stopped halfway, was "
                                   "completed, but not every file of work later than the archive could be set aside. "
                                   "The school was not loaded: it is tried again at every opening of the school, and "
                                   "the file scuola.kt-commit stays in the folder.\r\n%s"}};
const MlText kRestoreLost = {{"un file temporaneo del ripristino manca",
                              "eine tempor\xE4re Datei der Wiederherstellung fehlt",
                              "a temporary file of the restore is missing"}};
const MlText kMismatch = {{"Attenzione: scuola1.txt e scuola2.txt di questa cartella non vengono dallo stesso "
                           "salvataggio (uno dei due \xE8 stato sostituito o copiato da un'altra parte). Materie, "
                           "classi e indirizzi possono non corrispondere agli insegnamenti: controllate la scuola "
                           "prima di salvare, o ripristinate una copia dei due file.",
                           "Achtung: scuola1.txt und scuola2.txt dieses Ordners stammen nicht aus demselben "
                           "Speichern (eine der Dateien wurde ersetzt oder von anderswo kopiert). F\xE4" "cher, "
                           "Klassen und Studienrichtungen passen vielleicht nicht zu den Lehrauftr\xE4gen: pr\xFC"
                           "fen Sie die Schule vor dem Speichern oder stellen Sie eine Kopie beider Dateien wieder "
                           "her.",
                           "Warning: scuola1.txt and scuola2.txt of this folder do not come from the same save (one "
                           "of them was replaced or copied from elsewhere). Subjects, classes and study tracks may "
                           "not match the teaching posts: check the school before saving, or restore a copy of both "
                           "files."}};

// The marker of a save of both files still to be completed, beside them.
constexpr const char* kCommitMarker = "scuola.kt-commit";

std::string g_write_error;

std::string with(const char* text, const std::string& a, const std::string& b = std::string()) {
  std::string out = text;
  std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  at = out.find("%s", at == std::string::npos ? 0 : at + a.size());
  if (at != std::string::npos) out.replace(at, 2, b);
  return out;
}

std::string file_name(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string g_read_folder;  // where og_read_school_files ran last
// The refusal told last, with its folder: the pages that read the school one
// after the other (the chooser, the menu, each page) tell it once, not once
// each. A school read whole forgets it.
std::string g_told_refusal;

std::string current_folder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

}  // namespace

const char* og_school_commit_marker_name() { return kCommitMarker; }

bool og_school_save_pending() {
  struct stat info {};
  return ::lstat(og_local_school_path(kCommitMarker).c_str(), &info) == 0;
}

namespace {

// A marker as read for its completion.
struct Marker {
  std::string path;
  std::string text;
  SchoolLines read = SchoolLines::kMissing;
};

// The marker at `path`, read as every school file is, so a disk that fails
// part way is a read error and never a shorter marker (the reason in
// *reason).
Marker read_marker(const std::string& path, std::string* reason) {
  Marker marker;
  marker.path = path;
  marker.read = og_read_plain_lines(path, 4096, [&marker](const std::string& line) {
    marker.text += line + "\n";
    return true;
  }, reason);
  struct stat info {};
  if (marker.read == SchoolLines::kUnusable && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size == 0) {
    marker.read = SchoolLines::kRead;  // an empty marker was never written whole: it decides nothing
  }
  return marker;
}

bool unreadable(const Marker& marker) {
  return marker.read != SchoolLines::kRead && marker.read != SchoolLines::kMissing;
}

// Completes the replacement a read marker records, if any. kFailed leaves
// the marker and its temporaries, with the reason in *reason.
kt::Completion complete_marked(const Marker& marker, std::string* reason, const MlText& lost,
                               bool keep_marker = false) {
  if (marker.read != SchoolLines::kRead) return kt::Completion::kNothing;
  int error = 0;
  kt::Completion done = kt::complete_files_as_marked(marker.path, marker.text, &error, keep_marker);
  if (done == kt::Completion::kFailed) *reason = error == ENOENT ? lost.Get() : og_write_failure_reason(error);
  return done;
}

}  // namespace

bool og_settle_school_folder(std::string* why) {
  // A restore of an archive into a new folder killed while it wrote left
  // its staging folder in the data root, out of every list: it goes at the
  // next opening of any school, whatever this one's state.
  og_clear_stale_restore_staging(kt::translate_path(g_data_root));
  std::string marker = og_local_school_path(kCommitMarker);
  std::size_t slash = marker.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : marker.substr(0, slash);
  auto refuse = [&](const MlText& message, const std::string& reason) {
    // The temporaries and the marker stay: they are the only copy of the
    // replacement to finish, and a later opening may complete it.
    std::string text_why = with(message.Get(), reason);
    og_set_school_blocked(SchoolFilePart::kPendingSave, text_why.c_str());
    if (why != nullptr) *why = text_why;
    return false;
  };
  // Both markers are read before either is completed: which goes first
  // depends on which was written later, and nothing is touched while one
  // of them cannot be read.
  std::string reason;
  Marker restore = read_marker(og_local_school_path(kCopyRestoreMarker), &reason);
  if (unreadable(restore)) return refuse(kRestoreLeftHalfDone, reason);
  Marker save = read_marker(marker, &reason);
  if (unreadable(save)) return refuse(kLeftHalfDone, reason);
  // The later replacement is completed first, and wins: the earlier one
  // then finds the files it was to replace replaced, and is dropped with
  // its notice (completed the other way round, the earlier one's renames
  // would make the later one find its files replaced, and drop it). A save
  // beside a restore is older than it (a restore settles no save of the
  // desktop before it starts, and no save starts while a restore waits: the
  // opening that would read the school for it completes the restore, or
  // refuses the school); the save's marker is also the one an archive's
  // restore writes, which may have been started after the copy's.
  bool save_later = restore.read == SchoolLines::kRead && save.read == SchoolLines::kRead &&
                    kt::marker_written_later(save.path, save.text, restore.path, restore.text);
  // An archive's restore is told by its marker's note; one of an earlier
  // version, without it, completes as a save did then.
  bool archive = save.read == SchoolLines::kRead && kt::marker_note(save.text) == kArchiveRestoreNote;
  const MlText& save_left_half_done = archive ? kArchiveLeftHalfDone : kLeftHalfDone;
  // A restore's marker stays until the later work the copy or the archive
  // did not bring is set aside, as a restore that ends normally does. A
  // file left beside the restored files would be read with their older
  // description: the school waits, the marker stays, and the next opening
  // tries again (its files all in place, nothing is renamed then).
  auto set_aside_and_end = [&](const Marker& done, bool set_aside, const MlText& aside_left,
                               const MlText& left_half_done) {
    if (set_aside) {
      std::vector<std::string> targets = kt::marked_targets(done.text);
      LaterWorkAside aside = og_set_aside_later_work(folder, std::set<std::string>(targets.begin(), targets.end()));
      std::string later = og_later_work_message(aside, ui_language());
      if (!aside.left.empty()) return refuse(aside_left, later);
      if (!later.empty()) ui_message_box(later.c_str());
    }
    if (::unlink(done.path.c_str()) != 0 && errno != ENOENT)
      return refuse(left_half_done, og_write_failure_reason(errno));
    return true;
  };
  kt::Completion saved = kt::Completion::kNothing;
  auto complete_save = [&] {
    saved = complete_marked(save, &reason, kSaveLost, archive);
    if (saved == kt::Completion::kAbandoned) ui_message_box((archive ? kArchiveDropped : kSaveDropped).Get());
    if (saved == kt::Completion::kFailed) return refuse(save_left_half_done, reason);
    // An archive's restore completed before a copy's sets its later work
    // aside: the copy's, earlier, is dropped next.
    if (saved == kt::Completion::kCompleted && archive)
      return set_aside_and_end(save, true, kArchiveAsideLeft, kArchiveLeftHalfDone);
    return true;
  };
  if (save_later && !complete_save()) return false;
  kt::Completion restored = complete_marked(restore, &reason, kRestoreLost, true);
  if (restored == kt::Completion::kFailed) return refuse(kRestoreLeftHalfDone, reason);
  if (restored == kt::Completion::kAbandoned) ui_message_box(kRestoreDropped.Get());
  // Not set aside when a later restore was completed over it: the files it
  // set aside would be that restore's own.
  if (restored == kt::Completion::kCompleted &&
      !set_aside_and_end(restore, saved != kt::Completion::kCompleted, kRestoreAsideLeft, kRestoreLeftHalfDone))
    return false;
  if (!save_later && !complete_save()) return false;
  og_set_school_blocked(SchoolFilePart::kPendingSave, nullptr);
  // The engine's temporaries stay for the engine's own completion: a
  // computation killed after its marker leaves them as the only copy of
  // the files it decided, and removed here (at every opening of the school,
  // before an archive) they left the next command a step it could not
  // complete.
  kt::remove_stale_temporaries(folder, false);
  return true;
}

int og_write_school_files() {
  g_write_error.clear();
  std::string kept_structure = g_structure_pair_stamp;
  std::string kept_description = g_description_pair_stamp;
  g_structure_pair_stamp = g_description_pair_stamp = og_new_pair_stamp();
  auto keep_stamps = [&] {
    g_structure_pair_stamp = kept_structure;
    g_description_pair_stamp = kept_description;
  };
  SchoolFileText structure;
  SchoolFileText description;
  int built = og_structure_text(structure);
  if (built != 0) {
    keep_stamps();
    if (built > 0) return 0;  // a worker process writes nothing
    g_write_error = og_structure_not_saved_reason();
    return -1;
  }
  if (og_description_text(0, description) != 0) {
    og_structure_text_written(false);
    keep_stamps();
    g_write_error = og_description_write_error();
    return -1;
  }
  std::string failed;
  int error = 0;
  bool written = kt::replace_files_together({{og_local_school_path("scuola1.txt"), structure.bytes()},
                                             {og_local_school_path("scuola2.txt"), description.bytes()}},
                                            og_local_school_path(kCommitMarker), &failed, &error);
  og_structure_text_written(written);
  og_description_text_written("scuola2.txt", 0, written);
  if (written) return 0;
  keep_stamps();
  std::string reason = og_write_failure_reason(error);
  g_write_error = failed.empty() ? with(kNotCompleted.Get(), reason)
                                 : with(kCannotWrite.Get(), file_name(failed), reason);
  return -1;
}

const char* og_school_files_write_error() { return g_write_error.c_str(); }

void og_tell_school_not_read(const char* reader_message) {
  std::string told = current_folder() + '\n' + reader_message;
  if (told == g_told_refusal) return;
  g_told_refusal = told;
  // The unfinished save's message says itself what is kept and when.
  if (og_school_blocked_by(SchoolFilePart::kPendingSave)) ui_message_box(reader_message);
  else ui_message_box((std::string(reader_message) + kNotLoaded.Get()).c_str());
}

void og_tell_school_not_saved(const char* why) { ui_message_box((std::string(kNotSaved.Get()) + why).c_str()); }

const char* og_structure_not_saved_reason() {
  return og_school_loaded() ? kStructureNotWritten.Get() : og_school_unloaded_text();
}

bool og_school_read_in_current_folder() { return !g_read_folder.empty() && g_read_folder == current_folder(); }

bool og_read_school_files(int create) {
  g_read_folder = current_folder();
  // A missing file (-1) is an empty school, not a refused one; a save that
  // stopped halfway is completed by the structure's reader, or refuses it.
  if (og_read_structure_file(create) == -2) {
    // Nothing of the school read before may show as this one's.
    og_clear_school_blocks();
    og_tell_school_not_read(og_structure_error());
    return false;
  }
  if (og_read_assignments_file(create) == -2) {
    og_tell_school_not_read(og_description_error());
    return false;
  }
  g_told_refusal.clear();
  for (const std::string& notice : og_subject_notices()) ui_message_box(notice.c_str());
  if (!g_structure_pair_stamp.empty() && !g_description_pair_stamp.empty() &&
      g_structure_pair_stamp != g_description_pair_stamp) {
    ui_message_box(kMismatch.Get());
  }
  return true;
}

bool og_save_school_files() {
  if (og_write_school_files() == 0) return true;
  og_tell_school_not_saved(og_school_files_write_error());
  return false;
}

bool og_save_description_file() {
  if (og_write_assignments_file(0, 0) == 0) return true;
  og_tell_school_not_saved(og_description_write_error());
  return false;
}
