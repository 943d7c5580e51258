// The user's texts of the data-file search and restore, Italian, German and
// English, as the system has always shown them (the German rows that were
// never translated stay as they are). Converted to 1252 at compile time.
#include "platform/cp1252.h"
#include "schooldata/data_file_restore.h"

namespace {

// One text in three languages, in the order the rows give them: 0 Italian, 1 German, 2 English,
// matching the language number that data_file_text receives.
struct Row {
  // A text marked with %s in the enum is formatted by with_arg, whose buffer is sized for a single
  // string argument, so every language of that row must hold exactly one %s and no other
  // conversion; texts with letters beyond ASCII carry the _cp suffix.
  const char* text[3];
};

// Rows are indexed by the DataFileText value, so they must stay in the enum's order, one row per
// enumerator (fifteen here): an enumerator added without its row at the same place shifts every
// later text.
const Row kRows[] = {
    {{"Selezionare una Cartella / Scuola prima di procedere",
      "Wählen Sie einen Ordner / Schule, bevor Sie fortfahren"_cp, "Select a Folder / School before proceeding"}},
    {{"Scegliere una cartella diversa da quella in uso", "Wählen Sie eine andere als die im Einsatz Ordner"_cp,
      "Choose a folder other than the one in use"}},
    {{"Sicuro di ricoprire la configurazione esistente?",
      "Achten Sie darauf, die bestehende Konfiguration zu decken?", "Sure to cover the existing configuration?"}},
    {{"ATTENZIONE: Il file sulla Penna USB è meno recente di quello sul disco! Sicuro di ricoprire la "
      "configurazione esistente?"_cp,
      "ACHTUNG: Die Datei auf dem USB-Stick ist früher als die auf der Disc! Achten Sie darauf, die bestehende "
      "Konfiguration zu decken?"_cp,
      "CAUTION: The file on the USB pen drive is less recent than the one on the disc! Sure to cover the "
      "existing configuration?"}},
    {{"ATTENZIONE: la cancellazione del file:\n\n[%s]\n\nsarà irreversibile.\n\nSicuri di procedere?"_cp,
      "ACHTUNG: das Löschen der Datei: \n\n[%s]\n\n wird unumkehrbar sein.\n\nSicher, um fortzufahren?"_cp,
      "WARNING: Deleting the file: \n\n[%s]\n\n will be irreversible.\n\nSure to proceed?"}},
    {{"Error creating [%s]", "Error creating [%s]", "Error creating [%s]"}},
    {{"Errore nella copia di [%s]: i file precedenti sono rimasti invariati",
      "Fehler beim Kopieren von [%s]: die bisherigen Dateien sind unverändert"_cp,
      "Error copying [%s]: the previous files are unchanged"}},
    {{"File di Dati di KestrinTempus esistenti nella Penna USB:", "KestrinTempus Dateien im USB Stift vorhanden:",
      "KestrinTempus Data Files existing in USB Pen:"}},
    {{"File di Dati di KestrinTempus esistenti in tutto il Computer:",
      "KestrinTempus Dateien im gesamten Computer vorhanden:",
      "KestrinTempus Data Files existing in the whole computer:"}},
    {{"Recupera file dati selezionato", "Recupera file dati selezionato", "Recover selected data file"}},
    {{"Cancella file dati selezionato", "Cancella file dati selezionato", "Delete selected data file"}},
    {{"Elaborazione in corso - Attendere", "Fortschritte in der Entwicklung - Bitte warten",
      "Processing in progress - Please wait"}},
    {{"Questa cartella non può essere cancellata"_cp, "Dieser Ordner kann nicht gelöscht werden"_cp,
      "This folder cannot be deleted"}},
    {{"La copia non è stata ripristinata: un calcolo è in corso nella cartella della scuola (processo %s). "
      "Attendere che finisca e ripetere il ripristino."_cp,
      "Die Kopie wurde nicht wiederhergestellt: im Ordner der Schule läuft eine Berechnung (Prozess %s). Warten, "
      "bis sie endet, und die Wiederherstellung wiederholen."_cp,
      "The copy was not restored: a computation is running in the school's folder (process %s). Wait until it "
      "ends and restore again."}},
    {{"La copia non è stata ripristinata: i file dell'ultima elaborazione della scuola, rimasti a metà, non si "
      "possono completare (%s). Il file orario.kt-commit e i file temporanei accanto restano nella cartella."_cp,
      "Die Kopie wurde nicht wiederhergestellt: die halb geschriebenen Dateien der letzten Verarbeitung der "
      "Schule können nicht vervollständigt werden (%s). Die Datei orario.kt-commit und die temporären Dateien "
      "daneben bleiben im Ordner."_cp,
      "The copy was not restored: the half-written files of the school's last run cannot be completed (%s). The "
      "file orario.kt-commit and the temporary files beside it stay in the folder."}},
};

}  // namespace

// Returns the row's text for the language; the result is passed straight to tell, ask or with_arg.
const char* data_file_text(DataFileText which, int language) {
  // A language outside 0 to 2 falls back to Italian: language 3 or -1 both read column 0.
  int l = language >= 0 && language <= 2 ? language : 0;
  // The enumerator's value is the row index, so kCopyFailed, the seventh enumerator, reads
  // kRows[6]; `which` must be one of the enum's values.
  return kRows[static_cast<int>(which)].text[l];
}
