/*
 * Parses a slash-separated path into elements and finds the objects it names in the engine's tree.
 * Parsing splits the text and checks each element's form, so a path returned by parse() has at
 * least one element. A lookup first walks the whole tree to gather what indexed elements refer to,
 * then walks it again to test each object against the last element and its ancestors against the
 * earlier ones. The gathered data lives for one lookup only, so a changed scene is seen by the
 * next call.
 */
#include "app/scenario/ObjectPath.h"

#include <algorithm>
#include <charconv>

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {
namespace {

// "[12]" at the end of `text`: the index, and the text before it.
std::optional<std::pair<std::string_view, size_t>> splitIndex(std::string_view text) {
  size_t open = text.rfind('[');
  if (open == std::string_view::npos || !text.ends_with(']')) return std::nullopt;
  std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  size_t index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars reports a number too large for size_t, and such an index counts as none at all.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::pair{text.substr(0, open), index};
}

// A binding's argument as scene data writes it: 2, German, true.
std::string argumentText(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return "";
  return toString(v);
}

bool callsOperation(const GameObject& o, const std::string& op,
                    const std::optional<std::string>& argument) {
  const Button* button = o.get<Button>();
  if (!button) return false;
  // Without an argument in the path, a binding of the operation matches whatever it passes;
  // `#Op()` has an empty argument and matches only a binding whose argument reads as empty text.
  for (const Binding& b : button->onClick)
    if (b.operation == op && (!argument || argumentText(b.argument) == *argument)) return true;
  return false;
}

bool carries(const GameObject& o, const std::string& className) {
  for (Behaviour* b : o.getAll<Behaviour>())
    if (b->classInfo().name == className) return true;
  return false;
}

}  // namespace

// What the elements that need the whole tree found, gathered once per lookup.
class ObjectPath::Matcher {
 public:
  Matcher(const ObjectPath& path, const Engine& engine) : path_(path) {
    // One Found per element, at the same position, so matchesElement() can use the element's
    // number for both lists.
    found_.resize(path.elements_.size());
    engine.walk([&](GameObject& o) {
      if (o.destroyed()) return;
      for (size_t e = 0; e < path.elements_.size(); ++e) gather(path.elements_[e], o, found_[e]);
    });
  }

  bool matches(const GameObject& object) const {
    size_t last = path_.elements_.size() - 1;
    if (!matchesElement(last, object)) return false;
    // The nearest ancestor that matches is always the best choice: it leaves
    // the most ancestors for the elements further up.
    const GameObject* at = object.parent();
    // Counting down with `i-- > 0` keeps the unsigned index from wrapping: with three elements the
    // body sees 1, then 0.
    for (size_t i = last; i-- > 0;) {
      while (at && !matchesElement(i, *at)) at = at->parent();
      if (!at) return false;
      at = at->parent();
    }
    return true;
  }

 private:
  struct Found {
    std::vector<const GameObject*> entries;  // FIELD[i]: the objects held at i
    size_t seen = 0;                         // @CLASS[i]: carriers met so far
    const GameObject* at = nullptr;          // @CLASS[i]: the i-th
  };

  static void gather(const Element& e, const GameObject& o, Found& found) {
    if (e.kind == Kind::ClassAt && carries(o, e.name)) {
      // Counts carriers in walk order: for `@Door[1]` the first leaves seen at 1, and the second
      // finds it equal to the index and is kept.
      if (found.seen++ == *e.index) found.at = &o;
      return;
    }
    if (e.kind != Kind::Name || !e.index) return;
    for (Behaviour* b : o.getAll<Behaviour>()) {
      const FieldInfo* f = b->classInfo().field(e.name);
      // Skips behaviours without such an object array or with too few entries, so get() is called
      // only within bounds.
      if (!f || !f->isArray || f->kind != ValueKind::Object || *e.index >= f->size(*b)) continue;
      Value held = f->get(*b, *e.index);
      if (const auto* ref = std::get_if<ObjectRef>(&held))
        if (GameObject* g = ref->get()) found.entries.push_back(g);
    }
  }

  bool matchesElement(size_t i, const GameObject& o) const {
    const Element& e = path_.elements_[i];
    switch (e.kind) {
      case Kind::Name: {
        if (!e.index) return o.name() == e.name;
        const auto& entries = found_[i].entries;
        return o.name() == e.name + "[" + std::to_string(*e.index) + "]" ||
               std::find(entries.begin(), entries.end(), &o) != entries.end();
      }
      case Kind::ClassOf:
        return carries(o, e.name);
      case Kind::ClassAt:
        return found_[i].at == &o;
      case Kind::Operation:
        return callsOperation(o, e.name, e.argument);
    }
    return false;
  }

  const ObjectPath& path_;
  std::vector<Found> found_;
};

std::optional<ObjectPath::Element> ObjectPath::parseElement(std::string_view text) {
  Element e;
  if (text.starts_with('@')) {
    text.remove_prefix(1);
    e.kind = Kind::ClassOf;
    // A leftover bracket is rejected below, so `@Door[x]` fails instead of looking for a class of
    // that name.
    if (auto split = splitIndex(text)) {
      e.kind = Kind::ClassAt;
      text = split->first;
      e.index = split->second;
    }
    if (text.empty() || text.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    e.name = std::string(text);
    return e;
  }
  if (text.starts_with('#')) {
    text.remove_prefix(1);
    e.kind = Kind::Operation;
    size_t open = text.find('(');
    if (open != std::string_view::npos) {
      if (!text.ends_with(')')) return std::nullopt;
      e.argument = std::string(text.substr(open + 1, text.size() - open - 2));
      text = text.substr(0, open);
    }
    if (text.empty() || text.find_first_of("()") != std::string_view::npos) return std::nullopt;
    e.name = std::string(text);
    return e;
  }
  if (text.empty()) return std::nullopt;
  // A bare `[3]` has nothing before its bracket and stays a literal object name.
  if (auto split = splitIndex(text); split && !split->first.empty()) {
    e.name = std::string(split->first);
    e.index = split->second;
  } else {
    e.name = std::string(text);
  }
  return e;
}

std::optional<ObjectPath> ObjectPath::parse(std::string_view text) {
  ObjectPath path;
  path.text_ = std::string(text);
  // A slash inside an operation's argument belongs to the argument.
  size_t from = 0;
  // Tracks open brackets: `a/#Go(x/y)` gives the elements `a` and `#Go(x/y)`. The loop runs one
  // step past the text so that its end closes the last element.
  int depth = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '(') ++depth;
    if (i < text.size() && text[i] == ')' && depth > 0) --depth;
    if (i < text.size() && (text[i] != '/' || depth > 0)) continue;
    std::optional<Element> e = parseElement(text.substr(from, i - from));
    if (!e) return std::nullopt;
    path.elements_.push_back(std::move(*e));
    from = i + 1;
  }
  return path;
}

std::vector<GameObject*> ObjectPath::resolveAll(const Engine& engine) const {
  // Built here, before the walk below, because indexed elements need the whole tree seen before
  // any object can be judged.
  Matcher matcher(*this, engine);
  std::vector<GameObject*> all;
  engine.walk([&](GameObject& o) {
    if (!o.destroyed() && matcher.matches(o)) all.push_back(&o);
  });
  return all;
}

GameObject* ObjectPath::resolve(const Engine& engine) const {
  std::vector<GameObject*> all = resolveAll(engine);
  for (GameObject* o : all)
    if (o->activeInHierarchy()) return o;
  return all.empty() ? nullptr : all.front();
}

std::optional<ObjectPath::Entry> ObjectPath::lastEntry() const {
  // back() relies on the path having come from parse(), which never yields an empty list.
  const Element& e = elements_.back();
  if (e.kind != Kind::Name || !e.index) return std::nullopt;
  return Entry{e.name, *e.index};
}

std::optional<ObjectPath> ObjectPath::parentPath() const {
  if (elements_.size() < 2) return std::nullopt;
  ObjectPath parent;
  parent.elements_.assign(elements_.begin(), elements_.end() - 1);
  // Scans backwards for the slash that began the last element, skipping any inside an argument:
  // `a/#Go(x/y)` is cut to `a`.
  size_t cut = text_.size();
  for (int depth = 0; cut-- > 0;) {
    if (text_[cut] == ')') ++depth;
    if (text_[cut] == '(') --depth;
    if (text_[cut] == '/' && depth == 0) break;
  }
  parent.text_ = text_.substr(0, cut);
  return parent;
}

}  // namespace sp
