/*
 * Hands out a command's words one at a time and converts them to the type the command asks for.
 * The typed readers take their word through word(), which advances next_, so they must be called
 * in the order of the usage text. Failures go through fail(), which never returns, so code after a
 * failed check can rely on its value. A command finishes with end() to reject surplus words, or
 * with rest() to take them all.
 */
#include "app/scenario/ScriptArgs.h"

#include <cmath>
#include <limits>

#include "app/scenario/ScriptError.h"

namespace sp {

ScriptArgs::ScriptArgs(std::string command, std::string usage, std::span<const ScriptWord> words)
    : command_(std::move(command)), usage_(std::move(usage)), words_(words) {}

void ScriptArgs::fail(const std::string& reason) const {
  throw ScriptError(command_ + ": " + reason);
}

// The reference points into the caller's words, which are held only as a span and must outlive it.
const ScriptWord& ScriptArgs::word(std::string_view name) {
  if (done()) fail("missing " + std::string(name) + " (usage: " + usage_ + ")");
  return words_[next_++];
}

int64_t ScriptArgs::whole(std::string_view name, int64_t min, int64_t max) {
  const ScriptWord& w = word(name);
  std::optional<int64_t> value = parseWholeNumber(w.text);
  // Also reached by digits too long for int64_t, since the parser returns nothing on overflow.
  if (!value) fail(std::string(name) + " must be a whole number, not " + w.text);
  if (*value < min)
    fail(std::string(name) + " must be at least " + std::to_string(min) + ", not " + w.text);
  if (*value > max)
    fail(std::string(name) + " must be at most " + std::to_string(max) + ", not " + w.text);
  return *value;
}

double ScriptArgs::number(std::string_view name) {
  const ScriptWord& w = word(name);
  std::optional<double> value = parseDecimal(w.text);
  if (!value) fail(std::string(name) + " must be a number such as -3 or 0.5, not " + w.text);
  // Callers narrow the result to float, so a magnitude no float can hold is refused here.
  if (std::abs(*value) > std::numeric_limits<float>::max())
    fail(std::string(name) + " is too large: " + w.text);
  return *value;
}

bool ScriptArgs::flag(std::string_view name) {
  const ScriptWord& w = word(name);
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  fail(std::string(name) + " must be true or false, not " + w.text);
}

CompareOp ScriptArgs::op(bool ordering) {
  const ScriptWord& w = word("OP");
  std::optional<CompareOp> op = parseCompareOp(w.text);
  if (ordering && !op) fail("OP must be one of == != < <= > >=, not " + w.text);
  // The empty case is tested before the operator is read; a valid "<" is refused here as well.
  if (!ordering && (!op || !isEquality(*op))) fail("OP must be == or !=, not " + w.text);
  return *op;
}

ObjectPath ScriptArgs::path(std::string_view name) {
  const ScriptWord& w = word(name);
  std::optional<ObjectPath> path = ObjectPath::parse(w.text);
  if (!path) fail("the path " + w.text + " has an empty name between its slashes");
  return *path;
}

FieldName ScriptArgs::field() {
  const ScriptWord& w = word("FIELD");
  std::optional<FieldName> f = FieldName::parse(w.text);
  if (!f) fail("FIELD must be a name or a name with an index, as in goldTimes[4], not " + w.text);
  return *f;
}

std::span<const ScriptWord> ScriptArgs::rest() {
  std::span<const ScriptWord> left = words_.subspan(next_);
  // Marks everything as taken, so a later end() passes.
  next_ = words_.size();
  return left;
}

void ScriptArgs::end() const {
  if (!done()) fail("unexpected " + words_[next_].text + " (usage: " + usage_ + ")");
}

}  // namespace sp
