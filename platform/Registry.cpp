/*
 * Finds fields and operations by exact name, first described first, and guards calls by argument
 * count.
 */
#include "platform/Registry.h"

namespace sp {

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

Value callOperation(Behaviour& target, const OpInfo& op, std::span<const Value> args) {
  // The stored function indexes `args` by parameter position without a bounds check, so the count
  // must match first.
  if (args.size() != op.params.size())
    throw std::invalid_argument(op.name + " takes " + std::to_string(op.params.size()) +
                                " argument(s), got " + std::to_string(args.size()));
  return op.call(target, args);
}

}  // namespace sp
