#include "app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sp {
namespace {

struct Flag {
  std::string_view name;
  std::string_view value;  // the value's name in the usage; empty for a switch
  std::string_view help;
  void (*apply)(CommandLine&, const std::string& value);
};

constexpr Flag kFlags[] = {
    {"--headless", "", "run without a window, audio device or GPU",
     [](CommandLine& c, const std::string&) { c.headless = true; }},
    {"--script", "FILE", "run a scenario script and exit 0, 1 or 2 (needs --headless)",
     [](CommandLine& c, const std::string& v) { c.script = v; }},
    {"--save", "PATH", "the save file to use; without it progress lives in memory",
     [](CommandLine& c, const std::string& v) { c.savePath = v; }},
    {"--data", "DIR", "load scene data from DIR instead of the game's own",
     [](CommandLine& c, const std::string& v) { c.dataDir = v; }},
    {"--verbose", "", "print each script line as it runs and the game's log",
     [](CommandLine& c, const std::string&) { c.verbose = true; }},
    {"--help", "", "print this help", [](CommandLine& c, const std::string&) { c.help = true; }},
};

const Flag* findFlag(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

CommandLine CommandLine::parse(std::span<const std::string> args) {
  CommandLine c;
  std::vector<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Flag* flag = findFlag(arg);
    if (!flag) {
      if (arg.starts_with("-")) throw CommandLineError("unknown option " + arg);
      throw CommandLineError("unexpected argument " + arg + "; every argument is an option");
    }
    if (std::find(seen.begin(), seen.end(), flag->name) != seen.end())
      throw CommandLineError(arg + " is given twice");
    seen.push_back(flag->name);
    std::string value;
    if (!flag->value.empty()) {
      if (i + 1 == args.size() || args[i + 1].empty() || findFlag(args[i + 1]))
        throw CommandLineError(arg + " needs a value: " + arg + " " + std::string(flag->value));
      value = args[++i];
    }
    flag->apply(c, value);
  }
  if (c.script && !c.headless)
    throw CommandLineError("--script runs only without a window; add --headless");
  if (!c.dataDir.empty() && !std::filesystem::is_directory(c.dataDir))
    throw CommandLineError("--data " + c.dataDir + " is not a folder");
  return c;
}

std::string CommandLine::usage() {
  std::string out =
      "usage: skidpad [--save PATH] [--data DIR]\n"
      "       skidpad --headless [--script FILE [--verbose]] [--save PATH] [--data DIR]\n";
  for (const Flag& f : kFlags) {
    std::string left = std::string(f.name) + (f.value.empty() ? "" : " " + std::string(f.value));
    out += "  " + left + std::string(left.size() < 16 ? 16 - left.size() : 1, ' ') +
           std::string(f.help) + "\n";
  }
  return out;
}

}  // namespace sp
