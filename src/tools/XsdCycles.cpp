/*
 * Looks for declarations that lead back to themselves and words the finding for the user. Both
 * searches read SchemaSources without changing it and identify a declaration by its index in
 * sources.declarations, so their state vectors run parallel to that list. Simple types can refer
 * to several others and need a depth-first search with an explicit stack; an element names at most
 * one substitution head here, so a plain walk upwards is enough. Each search yields a SchemaCycle,
 * which cycleReason turns into a message. It also words cycles of groups and complex types, which
 * ContentCounter in XsdModel.cpp detects.
 */
#include <QStringList>

#include <algorithm>

#include "tools/XsdCycles.h"

namespace xsd_check {

namespace {

// The simple types a simple type's definition refers to by name, in document order: its base,
// its list's item type, its union's members, and those of the simple types declared within it.
std::vector<size_t> simpleReferences(const SchemaSources& sources, size_t at) {
    const pugi::xml_node& declaration = sources.declarations[at].first;
    const size_t document = sources.declarationDocument[at];
    std::vector<size_t> out;
    const auto add = [&](const pugi::xml_node& n, const char* name) {
        if (const auto found = sources.find("simpleType", n, document, name))
            out.push_back(*found);
    };
    // The walk starts at the declaration itself and takes in anonymous simple types nested in it.
    // Those have no index of their own, so their references count as the outer declaration's.
    // Names that find does not resolve add nothing, and repeated references stay in the list.
    for (pugi::xml_node n = declaration; n; n = nextWithin(n, declaration)) {
        if (n.type() != pugi::node_element)
            continue;
        const std::string kind = localName(n.name());
        if (kind == "restriction")
            add(n, n.attribute("base").value());
        else if (kind == "list")
            add(n, n.attribute("itemType").value());
        else if (kind == "union")
            for (const QString& member :
                 QString::fromUtf8(n.attribute("memberTypes").value()).split(u' ', Qt::SkipEmptyParts))
                add(n, member.toUtf8().constData());
    }
    return out;
}

QString declarationName(const SchemaSources& sources, size_t at) {
    return QString::fromUtf8(sources.declarations[at].first.attribute("name").value());
}

// The Russian plural of a count: one, a few, many ("1 типа", "2 типов"; the genitive after "из").
bool oneOf(qint64 n) { return n % 10 == 1 && n % 100 != 11; }

}  // namespace

// Three-state depth-first search: a reference to a type still on the path closes a cycle, one to a
// finished type cannot. Each type is expanded once, however many others refer to it.
std::optional<SchemaCycle> simpleTypeCycle(const SchemaSources& sources) {
    const size_t count = sources.declarations.size();
    constexpr char notYet = 0, onPath = 1, done = 2;
    std::vector<char> state(count, notYet);
    struct Step {
        size_t declaration;
        std::vector<size_t> next;
        size_t at = 0;
    };
    // Followed without recursion, depth first in document order: the chains were bounded before.
    for (size_t start = 0; start < count; ++start) {
        if (state[start] != notYet || localName(sources.declarations[start].first.name()) != "simpleType")
            continue;
        std::vector<Step> path;
        state[start] = onPath;
        path.push_back({start, simpleReferences(sources, start)});
        while (!path.empty()) {
            Step& top = path.back();
            if (top.at == top.next.size()) {
                state[top.declaration] = done;
                path.pop_back();
                continue;
            }
            // The position is advanced and the index copied out before the push below, which may
            // reallocate path and leave top dangling.
            const size_t next = top.next[top.at++];
            if (state[next] == onPath) {
                // The cycle begins where the type met again stands on the path, not at the path's
                // start. With A, B, C on the path and C referring to B, the name is B and the
                // length 2; a type referring to itself gives 1.
                const auto from = std::find_if(path.begin(), path.end(), [next](const Step& s) { return s.declaration == next; });
                return SchemaCycle{declarationName(sources, next), "simpleType", qint64(path.end() - from)};
            }
            if (state[next] == done)
                continue;
            state[next] = onPath;
            path.push_back({next, simpleReferences(sources, next)});
        }
    }
    return std::nullopt;
}

// Walks up from each element until the chain ends or reaches a count already known, then numbers
// the walked path back down. Counts are kept in heads, so shared upper parts are followed once.
SubstitutionChains followSubstitutions(const SchemaSources& sources) {
    SubstitutionChains chains;
    constexpr qint64 notYet = -1, beingFollowed = -2;
    std::vector<qint64> heads(sources.declarations.size(), notYet);
    for (size_t start = 0; start < sources.declarations.size(); ++start) {
        std::vector<size_t> path;
        std::optional<size_t> at = start;
        while (at && heads[*at] == notYet) {
            heads[*at] = beingFollowed;
            path.push_back(*at);
            const pugi::xml_node& declaration = sources.declarations[*at].first;
            at = localName(declaration.name()) == "element"
                     ? sources.find("element", declaration, sources.declarationDocument[*at],
                                    declaration.attribute("substitutionGroup").value())
                     : std::nullopt;
        }
        // Every earlier start left final counts on its whole path, so this mark can only belong to
        // the current path.
        if (at && heads[*at] == beingFollowed) {
            // The chain came back to an element on it: a cycle, no chain at all.
            if (!chains.cycle)
                chains.cycle = SchemaCycle{declarationName(sources, *at), "element",
                                           qint64(path.end() - std::find(path.begin(), path.end(), *at))};
            // Without a value here the last element followed counts as having no head, and the
            // marks on the path are still replaced by counts.
            at.reset();
        }
        // For A in the group of B and B in that of C, a new path gives C 0, B 1 and A 2: total
        // grows by 3 and the chain is 2. If C was already counted with 4, B starts at 5.
        qint64 above = at ? heads[*at] + 1 : 0;
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            heads[*it] = above;
            chains.total += above;
            if (above > chains.chain) {
                chains.chain = above;
                chains.longest = declarationName(sources, *it);
            }
            ++above;
        }
    }
    return chains;
}

QString cycleReason(const SchemaCycle& cycle) {
    const qint64 n = cycle.length;
    // 1, 21 and 101 take the singular form; 5, 11 and 111 the plural.
    const bool one = oneOf(n);
    // The name goes in through the arg call with several strings, which substitutes them together,
    // so a "%1" inside a name is not replaced in turn.
    if (cycle.kind == "element")
        return QStringLiteral("группы замены образуют цикл из %1 %2: элемент \"%3\" по цепочке групп замены входит "
                              "в группу замены самого себя")
            .arg(n)
            .arg(one ? QStringLiteral("элемента") : QStringLiteral("элементов"), cycle.name);
    if (cycle.kind == "complexType")
        return QStringLiteral("базовые типы образуют цикл из %1 %2: тип \"%3\" по цепочке базовых типов происходит "
                              "от самого себя")
            .arg(n)
            .arg(one ? QStringLiteral("типа") : QStringLiteral("типов"), cycle.name);
    if (cycle.kind == "simpleType")
        return QStringLiteral("простые типы образуют цикл из %1 %2: простой тип \"%3\" по цепочке базовых типов, "
                              "типов элементов списков и членов объединений происходит от самого себя")
            .arg(n)
            .arg(one ? QStringLiteral("типа") : QStringLiteral("типов"), cycle.name);
    // Any kind not matched above is worded as a group, of elements unless it is "attributeGroup".
    const bool attributes = cycle.kind == "attributeGroup";
    return QStringLiteral("%1 образуют цикл из %2 %3: %4 \"%5\" по цепочке ссылок на группы входит в саму себя")
        .arg(attributes ? QStringLiteral("группы атрибутов") : QStringLiteral("группы элементов"))
        .arg(n)
        .arg(one ? QStringLiteral("группы") : QStringLiteral("групп"),
             attributes ? QStringLiteral("группа атрибутов") : QStringLiteral("группа элементов"), cycle.name);
}

}  // namespace xsd_check
