// Joins and subject pairs written by hand in a copy of the small sample
// school, run as the officer runs it: a post joined with a class in which its
// own teacher teaches the same subject, or holds the laboratory hours of it
// (or the other way round), and a subject pair whose two subjects one
// teacher teaches in the class, are refused at load by the check and by the
// computation alike (exit 2), naming what was written, and the saved
// timetable stays. The joins and pairs that load are rows of
// loader_limits_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "orario_run_support.h"

namespace {

using orario_test::contains;
using orario_test::Outcome;
using orario_test::read_file;
using orario_test::run_orario;
using orario_test::TempDir;

// The school with `edits` is refused by the check and by both kinds of
// computation with `message`, naming `naming`, and keeps its saved week.
void expect_refused(const std::vector<std::pair<std::string, std::string>>& edits, const std::string& message,
                    const std::string& naming) {
  TempDir school;
  orario_test::piccola_with_saved_week(school, edits);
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

TEST(OrarioJoinedClasses, AJoinWithTheTeachersOwnSubjectInTheJoinedClassIsRefused) {
  // ROSSI teaches ITALIANO in 1A and in 2A.
  expect_refused({{"ROSSI\t1A 6\t", "ROSSI\t1A 6 I:2A\t"}},
                 "Classe abbinata dove il Professore insegna già la stessa materia", "1A - 2A - ITALIANO (ROSSI)");
}

TEST(OrarioJoinedClasses, AJoinWithTheTeachersLabHoursInTheJoinedClassIsRefused) {
  const std::string message = "Classe abbinata dove lo stesso Professore è compresente nella stessa materia";
  // RICCI, who teaches SCIENZE in 2B, holds the laboratory hour of COLOMBO's
  // SCIENZE in 2A instead of COLOMBO himself.
  const std::pair<std::string, std::string> partner = {"LAB:SPECIFICO\t\nCOLOMBO\tSCIENZE\t2A 1\t",
                                                       "LAB:SPECIFICO\t\nRICCI\tSCIENZE\t2A 1\t"};
  // Written on RICCI's post in 2B, or on COLOMBO's post in 2A.
  expect_refused({partner, {"RICCI\t2B 2\t", "RICCI\t2B 2 I:2A\t"}}, message, "2B - 2A - SCIENZE (RICCI)");
  expect_refused({partner, {"SCIENZE\t\nCOLOMBO\t2A 2\t", "SCIENZE\t\nCOLOMBO\t2A 2 I:2B\t"}}, message,
                 "2A - 2B - SCIENZE (RICCI)");
}

TEST(OrarioJoinedClasses, ASubjectPairOfOneTeacherInTheClassIsRefused) {
  // Two hours of MARINO's INGLESE in 1A are paired with FRANCESE there,
  // which MARINO teaches too instead of GRECO.
  expect_refused({{"MARINO\t1A 3\t", "MARINO\t1A 1\t1A 2 GRUL:FRANCESE:\t"},
                  {"GRECO\t1A 2\t\n\t\n\t\n\t2A 2\t", "MARINO\t1A 2\t\n\t\n\t\nGRECO\t2A 2\t"}},
                 "Sottogruppo parallelo a una materia che il Professore insegna già nella classe",
                 "1A - INGLESE / FRANCESE (MARINO)");
}

}  // namespace
