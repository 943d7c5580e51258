// Why a file was not written, in the user's language (see write_failure.h).
#include "shell/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/ml_text.h"

// The first table entry whose code matches gives the text in the current language, and EACCES and
// EPERM share one wording. Any code not in the table falls back to strerror, whose text is not
// translated. For example, ENOSPC gives "disk full" in English and "disco pieno" in Italian.
std::string og_write_failure_reason(int error) {
  struct Reason {
    int error;
    MlText text;
  };
  // Static, so the table is built once and shared by every call.
  static const Reason kReasons[] = {
      {ENOSPC, {{"disco pieno", "Datentr\xE4ger voll", "disk full"}}},
      {EDQUOT, {{"spazio su disco esaurito (quota)", "Speicherplatz ersch\xF6pft (Quote)", "disk quota exceeded"}}},
      {EFBIG, {{"file troppo grande", "Datei zu gro\xDF", "file too large"}}},
      {EROFS, {{"disco protetto in scrittura", "Datentr\xE4ger schreibgesch\xFCtzt", "read-only disk"}}},
      {EACCES, {{"accesso negato", "Zugriff verweigert", "permission denied"}}},
      {EPERM, {{"accesso negato", "Zugriff verweigert", "permission denied"}}},
      {EIO, {{"errore di scrittura sul disco", "Schreibfehler auf dem Datentr\xE4ger", "disk write error"}}},
      {ENOENT, {{"cartella mancante", "Ordner fehlt", "missing folder"}}},
      // A file or a folder standing where the other should be (a damaged
      // archive, a folder made by hand): said in the user's language, not in
      // the system's English.
      {EISDIR, {{"al posto del file c'\xE8 una cartella", "an Stelle der Datei steht ein Ordner",
                 "a folder stands in the file's place"}}},
      {ENOTDIR, {{"al posto di una cartella c'\xE8 un file", "an Stelle eines Ordners steht eine Datei",
                  "a file stands in a folder's place"}}},
      {ENAMETOOLONG, {{"nome o percorso troppo lungo", "Name oder Pfad zu lang", "name or path too long"}}},
  };
  for (const Reason& r : kReasons) {
    if (r.error == error) return r.text.Get();
  }
  return std::strerror(error);
}

// The buffer is sized as the format's length plus the file name, the reason and the terminator.
// The format's two "%s" marks drop out of the result, so the buffer is always large enough and
// snprintf never cuts the text. For example, "a.txt" with ENOSPC gives "Cannot write the file
// a.txt: disk full" in English.
std::string og_file_not_written_text(const std::string& file, int error) {
  static const MlText kNotWritten = {"Impossibile scrivere il file %s: %s",
                                     "Die Datei %s kann nicht geschrieben werden: %s", "Cannot write the file %s: %s"};
  std::string reason = og_write_failure_reason(error);
  std::vector<char> text(std::strlen(kNotWritten.Get()) + file.size() + reason.size() + 1);
  std::snprintf(text.data(), text.size(), kNotWritten.Get(), file.c_str(), reason.c_str());
  return text.data();
}
