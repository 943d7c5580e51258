// The words of a file that was not written, shared by every page and by the
// shell's own files (the program status file): why, from errno, and the one
// message that names the file, in the user's language.
#pragma once

#include <string>

// Why a write failed (errno), in the user's language: "disco pieno"...
std::string og_write_failure_reason(int error);
// "Impossibile scrivere il file FILE: REASON" in the user's language, FILE
// as the user reads it (code page 1252).
std::string og_file_not_written_text(const std::string& file, int error);
