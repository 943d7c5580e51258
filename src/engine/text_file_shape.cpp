// Text-file shapes the readers refuse; see text_file_shape.h.
#include "engine/text_file_shape.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/text_lines.h"
#include "platform/cp1252.h"

TextFileShape or_text_file_shape(std::FILE* stream) {
  static constexpr std::size_t kBlock = 65536;
  static thread_local char block[kBlock];
  std::size_t got = std::fread(block, 1, kBlock, stream);
  bool failed = std::ferror(stream) != 0;
  std::clearerr(stream);
  std::fseek(stream, 0, SEEK_SET);
  if (failed) return TextFileShape::kUsable;
  if (got == 0) return TextFileShape::kEmpty;
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  if (got >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return TextFileShape::kUtf8Mark;
  if (got >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
    return TextFileShape::kUtf16;
  // UTF-16 without a mark: text in one byte of every pair, zero in the other.
  if (got >= 4 && ((b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0) ||
                   (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0)))
    return TextFileShape::kUtf16;
  // A carriage return not followed by a line feed; one as the file's very
  // last byte only ends its last line.
  for (std::size_t i = 0; i + 1 < got; ++i)
    if (b[i] == '\r' && b[i + 1] != '\n') return TextFileShape::kLoneCr;
  return TextFileShape::kUsable;
}

const char* or_text_file_shape_text(TextFileShape shape, int language) {
  static const char* const kTexts[4][3] = {
      {"Il file %s è vuoto"_cp, "Die Datei %s ist leer", "The file %s is empty"},
      {"Il file %s è in UTF-8 con BOM: salvarlo come testo ANSI (Windows-1252)"_cp,
       "Die Datei %s ist UTF-8 mit BOM: als ANSI-Text (Windows-1252) speichern",
       "The file %s is UTF-8 with a BOM: save it as ANSI text (Windows-1252)"},
      {"Il file %s è in UTF-16 (Unicode): salvarlo come testo ANSI (Windows-1252)"_cp,
       "Die Datei %s ist UTF-16 (Unicode): als ANSI-Text (Windows-1252) speichern",
       "The file %s is UTF-16 (Unicode): save it as ANSI text (Windows-1252)"},
      {"Il file %s ha righe chiuse dal solo CR: fine riga non riconosciuta",
       "Die Datei %s beendet ihre Zeilen nur mit CR: Zeilenende nicht erkannt",
       "The file %s ends its lines with CR alone: line ends not recognised"},
  };
  if (shape == TextFileShape::kUsable) return nullptr;
  if (language < 0 || language > 2) language = 0;
  return kTexts[static_cast<int>(shape) - 1][language];
}

namespace {

bool all_hex(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

long or_unended_last_line(std::FILE* stream, bool* cut) {
  static constexpr std::size_t kBlock = 65536;
  static thread_local char block[kBlock];
  *cut = false;
  long line_ends = 0;
  int last = -1;
  std::string tail;  // the bytes behind the last line end
  std::size_t got;
  while ((got = std::fread(block, 1, kBlock, stream)) > 0) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < got; ++i)
      if (block[i] == '\n') {
        ++line_ends;
        from = i + 1;
        tail.clear();
      }
    // A tail longer than any scrambled line of the reader's limit is no
    // piece of one: only its end byte matters then.
    if (tail.size() <= 2 * static_cast<std::size_t>(kLineLimit) + 16) tail.append(block + from, got - from);
    last = static_cast<unsigned char>(block[got - 1]);
  }
  bool failed = std::ferror(stream) != 0;
  std::clearerr(stream);
  std::fseek(stream, 0, SEEK_SET);
  if (failed || line_ends == 0 || last == '\n') return 0;
  if (!tail.empty() && tail.back() == '\r') tail.pop_back();
  // The line as the reader takes it: with a carriage return where its line
  // end was, which keeps a whole scrambled line's length.
  if (tail.size() >= 9 && tail.size() <= 2 * static_cast<std::size_t>(kLineLimit) + 16 && all_hex(tail)) {
    std::string with_end = tail + "\r";
    std::vector<char> decoded(with_end.size() + 1);
    *cut = or_scramble_line(1, with_end.c_str(), decoded.data()) != 0;
  }
  return line_ends + 1;
}

const char* or_cut_last_line_text(int language) {
  static const char* const kTexts[3] = {
      "Il file \xE8 troncato: la riga %ld, l'ultima, non \xE8 completa (manca l'a capo) e i suoi dati "
      "possono essere persi o tagliati",
      "Die Datei ist abgeschnitten: Zeile %ld, die letzte, ist nicht vollst\xE4ndig (der Zeilenumbruch fehlt), "
      "ihre Daten k\xF6nnen verloren oder gek\xFCrzt sein",
      "The file is cut off: line %ld, the last, is not complete (its line end is missing), and its data may be "
      "lost or cut short"};
  if (language < 0 || language > 2) language = 0;
  return kTexts[language];
}

const char* or_unended_last_line_text(int language) {
  static const char* const kTexts[3] = {
      "Avviso: %s, riga %ld (l'ultima) senza a capo finale: letta cos\xEC com'\xE8\n",
      "Hinweis: %s, Zeile %ld (die letzte) ohne Zeilenumbruch am Ende: so gelesen, wie sie ist\n",
      "Note: %s, line %ld (the last) has no line end: read as it stands\n"};
  if (language < 0 || language > 2) language = 0;
  return kTexts[language];
}
