// Data files: plain-text tables of scene data (levels, cars, rewards, texts).
//
//   # comment lines and blank lines are ignored
//   n   reward  currency  description
//   1   500     0         "Play 10 minutes at all"
//
// The first line that is not a comment names the columns; each further line
// is one entry, its words split on white space, a double-quoted word may hold
// spaces and the escapes \" \\ \n. Every read is checked: a missing column, a
// short row or a word of the wrong type throws DataError naming the file, the
// line, the entry (its first column) and the field.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sp {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataTable {
 public:
  static DataTable load(const std::string& path);
  static DataTable parse(std::string text, std::string path);

  const std::string& path() const { return path_; }
  size_t size() const { return rows_.size(); }
  bool hasColumn(std::string_view column) const;

  int getInt(size_t row, std::string_view column) const;
  float getFloat(size_t row, std::string_view column) const;
  const std::string& getString(size_t row, std::string_view column) const;
  bool getBool(size_t row, std::string_view column) const;
  // Three columns named prefix + "x", "y", "z".
  Vec3 getVec3(size_t row, std::string_view prefix) const;

  // Entries whose column `column` holds `value`, in file order.
  std::vector<size_t> where(std::string_view column, std::string_view value) const;
  // Throws unless the table has exactly `count` entries.
  void expectSize(size_t count) const;
  // A DataError about one entry's field, in the table's message form.
  DataError error(size_t row, std::string_view column, const std::string& what) const;

 private:
  struct Row {
    int line;
    std::vector<std::string> words;
  };
  const std::string& word(size_t row, std::string_view column) const;

  std::string path_;
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
};

// Splits one line into words by the data-file and script rules (quotes and
// escapes). Returns false with `error` set on an unterminated quote or a bad escape.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace sp
