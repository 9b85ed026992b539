/*
 * Reads a text table into rows of words and converts a word only when it is asked for. load reads
 * the file and parse splits it line by line with splitWords, taking the first non-empty line as
 * the header. The typed getters go through word to find the column and report a bad value through
 * error, which adds file, line, entry and field.
 */
#include "platform/DataTable.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace sp {

bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // A # starts a comment only where a word could start; within a word, as in a#b, it is an
      // ordinary character.
      break;
    } else if (c == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          w += d;
          continue;
        }
        // A backslash at the end of the line leaves the word open, so it is reported as
        // unterminated.
        if (i >= line.size()) break;
        char e = line[i++];
        if (e == 'n') {
          w += '\n';
        } else if (e == '"' || e == '\\') {
          w += e;
        } else {
          error = std::string("unknown escape \\") + e;
          return false;
        }
      }
      if (!closed) {
        error = "unterminated quoted word";
        return false;
      }
      // Pushed even when empty, so "" fills a field and keeps the columns aligned.
      words.push_back(std::move(w));
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return true;
}

DataTable DataTable::load(const std::string& path) {
  // Binary mode leaves \r at the line ends of some files; splitWords treats it as white space.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot open the data file");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

DataTable DataTable::parse(std::string text, std::string path) {
  DataTable t;
  t.path_ = std::move(path);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::vector<std::string> words;
  while (std::getline(in, line)) {
    // Counts comment and blank lines too, so messages give the line number an editor shows.
    ++number;
    std::string error;
    if (!splitWords(line, words, error))
      throw DataError(t.path_ + ":" + std::to_string(number) + ": " + error);
    // Past this point a row has at least one word, which lets the messages use words[0] as the
    // entry's name.
    if (words.empty()) continue;
    if (t.columns_.empty()) {
      t.columns_ = words;
      continue;
    }
    if (words.size() != t.columns_.size())
      throw DataError(t.path_ + ":" + std::to_string(number) + ": entry '" + words[0] + "' has " +
                      std::to_string(words.size()) + " fields, the header names " +
                      std::to_string(t.columns_.size()));
    t.rows_.push_back({number, words});
  }
  if (t.columns_.empty()) throw DataError(t.path_ + ": the data file has no header line");
  return t;
}

bool DataTable::hasColumn(std::string_view column) const {
  for (const auto& c : columns_)
    if (c == column) return true;
  return false;
}

DataError DataTable::error(size_t row, std::string_view column, const std::string& what) const {
  const Row& r = rows_.at(row);
  return DataError(path_ + ":" + std::to_string(r.line) + ": entry '" + r.words[0] + "', field '" +
                   std::string(column) + "': " + what);
}

const std::string& DataTable::word(size_t row, std::string_view column) const {
  for (size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c] == column) return rows_.at(row).words[c];
  // The message names no entry, because a missing column concerns the whole table.
  throw DataError(path_ + ": no column '" + std::string(column) + "'");
}

int DataTable::getInt(size_t row, std::string_view column) const {
  const std::string& w = word(row, column);
  int v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The end check rejects trailing text such as 12x, and the error code covers words that are no
  // number or do not fit an int.
  if (ec != std::errc() || end != w.data() + w.size())
    throw error(row, column, "expected a whole number, got '" + w + "'");
  return v;
}

float DataTable::getFloat(size_t row, std::string_view column) const {
  const std::string& w = word(row, column);
  float v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars accepts inf and nan, so the finite check is what keeps them out.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
    throw error(row, column, "expected a number, got '" + w + "'");
  return v;
}

const std::string& DataTable::getString(size_t row, std::string_view column) const {
  return word(row, column);
}

bool DataTable::getBool(size_t row, std::string_view column) const {
  const std::string& w = word(row, column);
  if (w == "true") return true;
  if (w == "false") return false;
  // Only the exact lower-case words count; 1 or True is an error.
  throw error(row, column, "expected true or false, got '" + w + "'");
}

Vec3 DataTable::getVec3(size_t row, std::string_view prefix) const {
  std::string p(prefix);
  return {getFloat(row, p + "x"), getFloat(row, p + "y"), getFloat(row, p + "z")};
}

std::vector<size_t> DataTable::where(std::string_view column, std::string_view value) const {
  std::vector<size_t> out;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (word(r, column) == value) out.push_back(r);
  // Returns row indices for use with the getters; the list is empty when nothing matches.
  return out;
}

void DataTable::expectSize(size_t count) const {
  if (rows_.size() != count)
    throw DataError(path_ + ": expected " + std::to_string(count) + " entries, found " +
                    std::to_string(rows_.size()));
}

}  // namespace sp
