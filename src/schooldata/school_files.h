// The pages' one way to read and save a school's two files: the structure
// "scuola1.txt" then the description "scuola2.txt". A file that does not
// read shows the reader's message in the user's language and leaves the
// school unloaded, so no page can save it over the file; a save that fails
// says so. User-interface thread only.
#pragma once

#include <string>

#include "shell/write_failure.h"

// Reads both files (create: a missing file starts a new school; without it a
// missing file reads as empty). False after the message when a file was
// refused.
bool og_read_school_files(int create);
// Whether the model is that of the current folder: og_read_school_files ran
// last in it. False at start-up and after the current folder changed, when
// the model still holds another school (or none) and a save would write it
// over this folder's files.
bool og_school_read_in_current_folder();
// Writes "scuola1.txt" and "scuola2.txt" as one step: both new or both
// old, even across a crash (the next reading of the folder completes a save
// that stopped between the two). False after the message, which names the
// file and why, when they were not written (the old files stay).
bool og_save_school_files();
// The same without the message: 0 written, -1 not (og_school_files_write_error
// says why in the user's language).
int og_write_school_files();
const char* og_school_files_write_error();
// Completes a restore of a copy's files, and a save of both files or a
// restore of an archive, that stopped halfway in the current folder (the
// later one first; a restore's completion sets the later work aside, see
// later_work_aside.h) and removes the temporaries that
// processes now gone left there. False, with the message in *why, when one
// could not be completed (its marker could not be read, a rename failed, a
// temporary is missing): then the marker and
// every temporary stay for a later try, and the model is blocked
// (SchoolFilePart::kPendingSave) so that no save writes over them; the next
// settle that completes the save lifts the block.
bool og_settle_school_folder(std::string* why);
// The name of the marker, beside the school files, of a replacement of
// several of them at once that og_settle_school_folder completes after a
// crash (the restore of an archive replaces the files this way too).
const char* og_school_commit_marker_name();
// The marker of a restore of a copy's files into the folder, beside them
// while it lasts (a name archives and copies leave out, as a temporary's;
// the name earlier versions wrote, so their markers are found), which
// og_settle_school_folder completes first.
inline constexpr const char* kCopyRestoreMarker = "ripristino.kt-tmp-commit";
// The note (kt::replace_files_together) on the marker of a restore of an
// archive, which uses the save's marker name: completed at an opening, the
// restore then sets aside the later work the archive did not bring, as one
// that ends normally does. A marker without it (a save's, or an archive's
// of an earlier version) completes as a save.
inline constexpr const char* kArchiveRestoreNote = "ARCHIVIO";
// Whether a save of both files that stopped at its renames is still to be
// completed in the current folder (its marker is there).
bool og_school_save_pending();
// og_write_failure_reason and og_file_not_written_text: shell/write_failure.h.
// Writes "scuola2.txt" alone; false after the message when not written.
bool og_save_description_file();
// The messages of a file that did not read (the reader's text) and of a
// save that did not happen (why).
void og_tell_school_not_read(const char* reader_message);
void og_tell_school_not_saved(const char* why);
// Why the structure file was not written: the school is not loaded, or the
// file could not be written.
const char* og_structure_not_saved_reason();
