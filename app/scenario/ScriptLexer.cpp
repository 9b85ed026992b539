/*
 * Turns one line into words by a single left-to-right scan. White space is skipped, a # outside
 * quotes ends the line, and each word is read by either the quoted or the bare branch. Errors
 * throw at once, so a caller gets the whole line's words or none.
 */
#include "app/scenario/ScriptLexer.h"

#include "app/scenario/ScriptError.h"

namespace sp {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<ScriptWord> lexScriptLine(std::string_view line) {
  std::vector<ScriptWord> words;
  size_t i = 0;
  while (i < line.size()) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    ScriptWord word;
    if (line[i] == '"') {
      // Recorded even when nothing follows, so "" yields an empty word instead of vanishing.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word.text += c;
          continue;
        }
        // A backslash as the last character has nothing to escape; leaving closed false reports it
        // as an unclosed quote.
        if (i == line.size()) break;
        char e = line[i++];
        if (e == '"' || e == '\\') {
          word.text += e;
        } else if (e == 'n') {
          word.text += '\n';
        } else {
          throw ScriptError(std::string("unknown escape \\") + e +
                            " in a quoted word; the escapes are \\\", \\\\ and \\n");
        }
      }
      if (!closed) throw ScriptError("a quoted word is not closed: add the closing \"");
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
        throw ScriptError("the quoted word \"" + word.text +
                          "\" runs into the next one; put a space after the closing quote");
    } else {
      // Stops at # without consuming it, so a#b yields the word a and the outer loop then ends at
      // the comment.
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"')
          throw ScriptError("a quote inside the word " + word.text +
                            "\"; quote the whole word instead");
        word.text += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace sp
