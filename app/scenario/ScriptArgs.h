// The arguments of one scenario command, read in order. Every reader checks
// the word it takes and throws a ScriptError that names the command and the
// argument, so a bad line says what to write instead.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/scenario/ObjectPath.h"
#include "app/scenario/ScriptLexer.h"
#include "app/scenario/ScriptValues.h"

namespace sp {

class ScriptArgs {
 public:
  // `usage` is the command's form as the script writes it ("frames N"), shown
  // when an argument is missing or one too many.
  ScriptArgs(std::string command, std::string usage, std::span<const ScriptWord> words);

  const std::string& command() const { return command_; }
  bool done() const { return next_ == words_.size(); }
  // The next word without taking it; nullptr at the end.
  const ScriptWord* peek() const { return done() ? nullptr : &words_[next_]; }

  // `name` is the argument as the usage names it: N, PATH, SECONDS.
  const ScriptWord& word(std::string_view name);
  const std::string& text(std::string_view name) { return word(name).text; }
  int64_t whole(std::string_view name, int64_t min, int64_t max);
  // Any decimal number a float holds.
  double number(std::string_view name);
  bool flag(std::string_view name);
  // `==` and `!=` only, unless `ordering` allows the other four.
  CompareOp op(bool ordering);
  ObjectPath path(std::string_view name = "PATH");
  FieldName field();
  // Takes every word left.
  std::span<const ScriptWord> rest();
  // Throws when words are left over.
  void end() const;

  [[noreturn]] void fail(const std::string& reason) const;

 private:
  std::string command_;
  std::string usage_;
  std::span<const ScriptWord> words_;
  size_t next_ = 0;
};

}  // namespace sp
