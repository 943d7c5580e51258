// The folder a restore writes a new school into before it takes the
// school's name: ".<folder>.ripristino-<pid>" beside it, which the folder
// lists skip (they skip names that begin with '.'). The school folder then
// appears in one rename, whole, or not at all. A restore killed while it
// wrote leaves its staging folder behind; the next restore, and the next
// opening of a school, remove every one whose process is gone. A staging
// folder holds only what the archive gave (the school it was for is either
// still missing or was never touched), so removing it loses nothing.
#pragma once

#include <string>

// The staging folder's name (1252) for the school folder `folder` (1252),
// of this process.
std::string og_restore_staging_name(const std::string& folder);

// Removes from `root` (a path of this machine) the staging folders of
// restores whose process no longer lives; how many went. Links are never
// followed, and a folder of a living process (this one's included) stays.
int og_clear_stale_restore_staging(const std::string& root);
