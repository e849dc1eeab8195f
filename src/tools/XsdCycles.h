#pragma once

#include <QString>

#include <optional>
#include <string>

#include "tools/XsdSources.h"

// Declarations of a schema that lead back to themselves: groups through their references, types
// through their bases, simple types through their bases, list items and union members, elements
// through their substitution groups. Xerces refuses such a schema without a word the window
// could show (or compiles it into nothing): the cycle is found before the compile and named.
namespace xsd_check {

struct SchemaCycle {
    QString name;      // the declaration met again, where the cycle is named from
    std::string kind;  // "group", "attributeGroup", "complexType", "simpleType" or "element"
    qint64 length = 0; // the declarations of the cycle
};

// The first simple type, in document order, that its base, its list's item type or a member of
// its union (written by name or declared within it) leads back to; nothing when none does.
std::optional<SchemaCycle> simpleTypeCycle(const SchemaSources& sources);

// The chains of substitution groups: the groups every element joins, the longest chain, and the
// first chain that comes back to itself.
struct SubstitutionChains {
    qint64 total = 0;    // the groups every element joins, summed
    QString longest;     // the element at the end of the longest chain
    qint64 chain = 0;    // the heads above it
    std::optional<SchemaCycle> cycle;
};
SubstitutionChains followSubstitutions(const SchemaSources& sources);

// The cycle as the message of a schema not opened names it, in Russian.
QString cycleReason(const SchemaCycle& cycle);

}  // namespace xsd_check
