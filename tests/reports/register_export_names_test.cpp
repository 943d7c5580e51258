// The register exports as the orario program makes them ("REPO:" on the
// small sample's save). The Mastercom export of a school whose names hold a
// semicolon: the desktop program's name cleaning turns a ':' the user types
// into ';' ("ARTE: IMMAGINE" is kept as "ARTE; IMMAGINE"), and the register
// reads the file as semicolon-separated: such a name must stay one field,
// or the register books the lesson under a subject cut in two, the
// teacher's name in place of the subject and a teacher name in place of the
// day. The SISSI export of a school with identifiers left undefined.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/report_test_support.h"
#include "test_temp_folder.h"

namespace fs = std::filesystem;

namespace {

using kt_test::read_bytes;
using kt_test::run_orario;

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

// Fields of a CSV line as a spreadsheet reads them: a field in double quotes
// may hold the separator, and a doubled quote inside it is one quote.
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(RegisterExportNames, ANameWithASemicolonStaysOneField) {
  kt_test::TempDir school("kt-register-");
  const fs::path& dir = school.path();
  std::string description = read_bytes(fs::path(KT_SOURCE_DIR) / "examples/piccola/scuola2.txt");
  replace_all(description, "ARTE E IMMAGINE", "ARTE; IMMAGINE");
  replace_all(description, "DE LUCA", "DE LUCA; \"A\"");
  std::ofstream(dir / "scuola2.txt", std::ios::binary) << description;
  fs::copy_file(fs::path(KT_TEST_DATA) / "savefiles/piccola-savego.txt", dir / "savego.txt");
  ASSERT_EQ(run_orario(dir, "REPO:scuola2.txt"), 0) << read_bytes(dir / "orario.out");

  std::istringstream in(read_bytes(dir / "Orario/Registro_Mastercom.csv"));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "classe;materia;professore;giorno;ora_inizio;durata");
  int art = 0, de_luca = 0, rows = 0;
  while (std::getline(in, line)) {
    ++rows;
    std::vector<std::string> fields = csv_fields(line);
    ASSERT_EQ(fields.size(), 6u) << line;
    art += fields[1] == "ARTE; IMMAGINE";
    de_luca += fields[2] == "DE LUCA; \"A\"";
    for (int i = 3; i < 6; ++i)
      EXPECT_EQ(fields[i].find_first_not_of("0123456789"), std::string::npos) << line;
  }
  EXPECT_GT(rows, 50);
  EXPECT_GT(art, 0) << "the subject's lessons are booked under its whole name";
  EXPECT_GT(de_luca, 0) << "the teacher's lessons are booked under the whole name";
}

// The SISSI register export of a school imported from SISSI to which a
// teacher, a class and a subject were added by hand: the desktop program
// writes "UNDEF:" and a running number for each missing identifier. The
// export books such lessons under the teacher's name, the class's code and
// the subject's name, as for any missing identifier, never under "UNDEF:n";
// the identifiers that are given stay.
TEST(RegisterExportNames, AnIdentifierTheDesktopLeftUndefinedIsNone) {
  kt_test::TempDir school("kt-register-");
  const fs::path& dir = school.path();
  std::string description = read_bytes(fs::path(KT_SOURCE_DIR) / "examples/piccola/scuola2.txt");
  description +=
      "SISSI:IDS:ABCD\t\n"
      "SISSI:IDD:ROSSI\tUNDEF:0\t\n"
      "SISSI:IDD:BIANCHI\tD002\t\n"
      "SISSI:IDC:1A\tUNDEF:1\t\n"
      "SISSI:IDC:3A\tC3A\t\n"
      "SISSI:IDM:ITALIANO\tUNDEF:2\t\n"
      "SISSI:IDM:STORIA\tM02\t\n";
  std::ofstream(dir / "scuola2.txt", std::ios::binary) << description;
  fs::copy_file(fs::path(KT_TEST_DATA) / "savefiles/piccola-savego.txt", dir / "savego.txt");
  ASSERT_EQ(run_orario(dir, "REPO:scuola2.txt"), 0) << read_bytes(dir / "orario.out");

  std::string text = read_bytes(dir / "Orario/Esportazione Sissi Axios.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("UNDEF"), std::string::npos) << text.substr(0, 400);
  // ROSSI teaches ITALIANO and STORIA in 1A; BIANCHI ITALIANO in 3A.
  EXPECT_NE(text.find("ABCD|ROSSI|1A|ITALIANO|"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("ABCD|ROSSI|1A|M02|"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("ABCD|D002|C3A|ITALIANO|"), std::string::npos) << text.substr(0, 400);
}

}  // namespace
