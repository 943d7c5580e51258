/* Preloaded into the orario program by tests (LD_PRELOAD): a disk that
 * refuses the writes of one file. A stream whose file's path contains the
 * text of KT_FAIL_WRITES_TO loses whatever it buffered at each flush and at
 * its close, which fail with ENOSPC and leave the stream's error indicator
 * set, as they do when the disk fills. A stream whose file's path contains
 * the text of KT_FAIL_CLOSE_OF writes everything but its close fails with
 * EIO, as a write error the system tells only at the close does. A sync
 * of a folder whose path contains the text of KT_FAIL_FOLDER_SYNC fails
 * with EIO, as on a failing disk: the renames in it are done but the disk
 * does not confirm it holds them. Every other stream is untouched.
 *
 * And a process killed at a chosen point: at its Nth rename (KT_KILL_AT_RENAME
 * N, counted from 1), or at the close of the first stream whose file's path
 * contains KT_KILL_AT_CLOSE_OF, before either happens, as a kill or a power
 * cut there would. The points are the process's own: they are taken from the
 * environment at start and removed from it, so the processes it starts
 * (parallel workers) run on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int descriptor_contains(int fd, const char* part) {
  if (fd < 0 || part == NULL || part[0] == '\0') return 0;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  return strstr(path, part) != NULL;
}

static int path_contains(FILE* stream, const char* part) {
  return stream != NULL && descriptor_contains(fileno(stream), part);
}

static int named_by(FILE* stream, const char* variable) { return path_contains(stream, getenv(variable)); }

static int descriptor_named_by(int fd, const char* variable) { return descriptor_contains(fd, getenv(variable)); }

static int refused(FILE* stream) { return named_by(stream, "KT_FAIL_WRITES_TO"); }

static long kill_at_rename = 0;
static long renames = 0;
static char kill_at_close_of[PATH_MAX];

__attribute__((constructor)) static void take_kill_points(void) {
  const char* n = getenv("KT_KILL_AT_RENAME");
  const char* part = getenv("KT_KILL_AT_CLOSE_OF");
  if (n != NULL) kill_at_rename = strtol(n, NULL, 10);
  if (part != NULL) snprintf(kill_at_close_of, sizeof kill_at_close_of, "%s", part);
  unsetenv("KT_KILL_AT_RENAME");
  unsetenv("KT_KILL_AT_CLOSE_OF");
}

int rename(const char* from, const char* to) {
  static int (*real)(const char*, const char*) = NULL;
  if (real == NULL) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (kill_at_rename > 0 && ++renames == kill_at_rename) raise(SIGKILL);
  return real(from, to);
}

static void lose_buffer(FILE* stream) {
  __fpurge(stream);
  stream->_flags |= _IO_ERR_SEEN;
  errno = ENOSPC;
}

int fflush(FILE* stream) {
  static int (*real)(FILE*) = NULL;
  if (real == NULL) real = (int (*)(FILE*))dlsym(RTLD_NEXT, "fflush");
  if (!refused(stream)) return real(stream);
  lose_buffer(stream);
  return EOF;
}

int fclose(FILE* stream) {
  static int (*real)(FILE*) = NULL;
  if (real == NULL) real = (int (*)(FILE*))dlsym(RTLD_NEXT, "fclose");
  if (path_contains(stream, kill_at_close_of)) raise(SIGKILL);
  if (named_by(stream, "KT_FAIL_CLOSE_OF")) {
    real(stream);
    errno = EIO;
    return EOF;
  }
  if (!refused(stream)) return real(stream);
  lose_buffer(stream);
  real(stream);
  errno = ENOSPC;
  return EOF;
}

int fsync(int fd) {
  static int (*real)(int) = NULL;
  if (real == NULL) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  struct stat st;
  if (descriptor_named_by(fd, "KT_FAIL_FOLDER_SYNC") && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}
