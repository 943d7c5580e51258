// A join written by hand in a copy of the small sample school, run as the
// officer runs it: a post joined with a class in which its own teacher
// teaches the same subject is refused at load by the check and by the
// computation alike (exit 2), naming class, joined class, subject and
// teacher, and the saved timetable stays. The joins that load are rows of
// loader_limits_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "orario_run_support.h"

namespace {

using orario_test::contains;
using orario_test::Outcome;
using orario_test::read_file;
using orario_test::run_orario;
using orario_test::TempDir;

TEST(OrarioJoinedClasses, AJoinWithTheTeachersOwnSubjectInTheJoinedClassIsRefused) {
  const std::string message = "Classe abbinata dove il Professore insegna già la stessa materia";
  const std::string naming = "1A - 2A - ITALIANO (ROSSI)";
  TempDir school;
  // ROSSI teaches ITALIANO in 1A and in 2A.
  orario_test::piccola_with_saved_week(school, "ROSSI\t1A 6\t", "ROSSI\t1A 6 I:2A\t");
  const std::string saved = read_file(school.file("savego.txt"));
  // The time limit only bounds a run that would not be refused.
  for (const char* args : {"SYNT:scuola2.txt", "--seed 1 --time-limit 5 CALC:scuola2.txt",
                           "--new --seed 1 --time-limit 5 CALC:scuola2.txt"}) {
    Outcome run = run_orario(school, "LANG=it_IT.UTF-8", args);
    EXPECT_EQ(run.status, 2) << args << run.err;
    EXPECT_TRUE(contains(run.err, "Errore di configurazione [" + message + "]")) << args << run.err;
    EXPECT_TRUE(contains(run.err, naming)) << args << run.err;
    EXPECT_TRUE(read_file(school.file("savego.txt")) == saved) << args;
  }
}

}  // namespace
