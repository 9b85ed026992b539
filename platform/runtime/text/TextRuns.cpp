/*
 * Cuts a text into runs in three passes: classify the code points and drop the controls, give each
 * one left a script, then join neighbours of the same script. Only the middle pass uses the
 * caller's glyph check, and only for characters without a script of their own. The tests in
 * classify run in a fixed order because some of their ranges overlap.
 */
#include "platform/runtime/text/TextRuns.h"

#include <optional>

namespace sp::runtime {

namespace {

enum class Kind { Strong, Common, Inherited, Control };

struct Class {
  Kind kind;
  Script script = Script::Latin;  // for Strong
};

bool within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

Class classify(char32_t c) {
  if (c < 0x20 || within(c, 0x7F, 0x9F)) return {Kind::Control};
  // U+200C and U+200D also lie in the 0x2000 to 0x206F range below, so they must be caught here:
  // as Common they could be moved to the Latin run, away from the letters they join.
  if (within(c, 0x0300, 0x036F) || within(c, 0x1AB0, 0x1AFF) || within(c, 0x1DC0, 0x1DFF) ||
      within(c, 0x20D0, 0x20FF) || within(c, 0xFE00, 0xFE0F) || within(c, 0xFE20, 0xFE2F) ||
      c == 0x200C || c == 0x200D)
    return {Kind::Inherited};
  // Devanagari with its extensions; the dandas included, since only its font has them.
  if (within(c, 0x0900, 0x097F) || within(c, 0xA8E0, 0xA8FF) || within(c, 0x1CD0, 0x1CFF))
    return {Kind::Strong, Script::Devanagari};
  if (within(c, 0x0400, 0x052F) || within(c, 0x1C80, 0x1C8F) || within(c, 0x2DE0, 0x2DFF) ||
      within(c, 0xA640, 0xA69F))
    return {Kind::Strong, Script::Cyrillic};
  if (within(c, '0', '9')) return {Kind::Strong, Script::Latin};
  if (c < 0x80) {
    const bool letter = within(c, 'A', 'Z') || within(c, 'a', 'z');
    return letter ? Class{Kind::Strong, Script::Latin} : Class{Kind::Common};
  }
  if (within(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || within(c, 0x2000, 0x206F) ||
      within(c, 0x20A0, 0x20CF) || within(c, 0x2190, 0x21FF) || within(c, 0x3000, 0x3003))
    return {Kind::Common};
  // Whatever no range above names ends here, U+FFFD included.
  return {Kind::Strong, Script::Latin};
}

}  // namespace

const char* scriptTag(Script script) {
  switch (script) {
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Devanagari:
      return "Deva";
    case Script::Latin:
      break;
  }
  return "Latn";
}

std::vector<TextRun> splitRuns(std::u32string_view chars, const GlyphCheck& hasGlyph) {
  std::vector<Class> classes;
  std::u32string kept;
  classes.reserve(chars.size());
  for (char32_t c : chars) {
    Class k = classify(c);
    if (k.kind == Kind::Control) continue;
    classes.push_back(k);
    kept.push_back(c);
  }

  // Characters without a script join the run they follow, or the first script after them at
  // the start.
  std::optional<Script> current;
  std::vector<Script> scripts(kept.size(), Script::Latin);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (classes[i].kind == Kind::Strong) {
      current = scripts[i] = classes[i].script;
      continue;
    }
    // Only the first character can get here, since each turn of the loop leaves `current` set.
    if (!current) {
      for (size_t j = i + 1; j < kept.size() && !current; ++j)
        if (classes[j].kind == Kind::Strong) current = classes[j].script;
    }
    scripts[i] = current.value_or(Script::Latin);
    // Inherited characters skip this check, as a move would part them from their base.
    if (classes[i].kind == Kind::Common && !hasGlyph(scripts[i], kept[i]) &&
        hasGlyph(Script::Latin, kept[i]))
      scripts[i] = Script::Latin;
    // A move to Latin carries on: a space after a moved dash joins the dash's run.
    current = scripts[i];
  }

  std::vector<TextRun> runs;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (runs.empty() || runs.back().script != scripts[i]) runs.push_back({scripts[i], {}});
    runs.back().chars.push_back(kept[i]);
  }
  return runs;
}

}  // namespace sp::runtime
