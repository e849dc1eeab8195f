// The walks of the schema tree that read the branches not yet built without keeping them: the
// search, and the count of what opening a branch whole would show. Both may run on a thread of
// their own while the tree is left alone, and both stop at once when told to.

#include <atomic>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "tools/SchemaTree.h"

namespace {

bool stopped(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

std::unique_ptr<ДеревоСхемы> ДеревоСхемы::ветвьОтдельно(const Отложенное& d) const {
    auto branch = std::make_unique<ДеревоСхемы>(m_dict);
    branch->m_лениво = true;
    branch->m_безСтраницы = true;
    branch->m_path = d.path;
    branch->m_counter = m_counter;  // keys apart from the element's own
    branch->телоЭлемента(*d.p, d.k, -1, d.Level, {});
    return branch;
}

ДеревоСхемы::Итог ДеревоСхемы::обойти(const Отложенное& d, const QString& sought, std::vector<int>& steps,
                                      const std::atomic<bool>* cancel) const {
    // The element's own nodes, built apart and let go once walked: in the order of their
    // building, which is the order of the tree (each waiting node's branch comes after it).
    const std::unique_ptr<ДеревоСхемы> branch = ветвьОтдельно(d);
    for (int i = 0; i < int(branch->m_nodes.size()); ++i) {
        if (stopped(cancel))
            return Итог::Остановлено;
        if (branch->m_nodes[size_t(i)].caption.toUpper().contains(sought)) {
            steps.push_back(i);
            return Итог::Найдено;
        }
        if (const auto it = branch->m_отложенные.constFind(i); it != branch->m_отложенные.constEnd()) {
            steps.push_back(i);
            const Итог inner = branch->обойти(*it, sought, steps, cancel);
            if (inner != Итог::НеНайдено)
                return inner;
            steps.pop_back();
        }
    }
    return Итог::НеНайдено;
}

ДеревоСхемы::Находка ДеревоСхемы::найти(const QString& sought, int after, const std::atomic<bool>* cancel) const {
    Находка found;
    bool passed = after < 0;
    // The nodes built, in the order of the tree; a waiting node's branch is walked after it
    // once the start is passed (the start, a node built, is in no waiting branch). True ends
    // the walk: found or stopped.
    const auto visit = [&](const auto& self, int node) -> bool {
        if (stopped(cancel)) {
            found.остановлена = true;
            return true;
        }
        if (passed && m_nodes[size_t(node)].caption.toUpper().contains(sought)) {
            found.узел = node;
            return true;
        }
        if (node == after)
            passed = true;
        if (passed)
            if (const auto it = m_отложенные.constFind(node); it != m_отложенные.constEnd()) {
                switch (обойти(*it, sought, found.шаги, cancel)) {
                case Итог::Найдено:
                    found.узел = node;
                    return true;
                case Итог::Остановлено:
                    found.остановлена = true;
                    return true;
                case Итог::НеНайдено:
                    found.шаги.clear();
                    break;
                }
            }
        for (const int child : m_children[size_t(node)])
            if (self(self, child))
                return true;
        return false;
    };
    for (const int node : m_top)
        if (visit(visit, node))
            break;
    if (found.остановлена) {
        Находка none;
        none.остановлена = true;
        return none;
    }
    return found;
}

int ДеревоСхемы::открытьНаходку(const Находка& находка) {
    int node = находка.узел;
    for (const int step : находка.шаги) {
        const auto [first, end] = раскрыть(node);
        if (first + step >= end)
            return node;
        node = first + step;
    }
    return node;
}

bool ДеревоСхемы::естьОтложенныеВВетви(int node) const {
    if (m_отложенные.isEmpty())
        return false;
    std::vector<int> stack{node};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        if (m_отложенные.contains(at))
            return true;
        const std::vector<int>& children = дети(at);
        stack.insert(stack.end(), children.begin(), children.end());
    }
    return false;
}

qint64 ДеревоСхемы::Уровни::всего() const { return std::accumulate(узлов.begin(), узлов.end(), qint64(0)); }

ДеревоСхемы::Уровни ДеревоСхемы::посчитатьУровни(int node, qint64 limit, const std::atomic<bool>* cancel) const {
    // Level by level: the places of one level, each a node of this tree or of a branch built
    // apart (kept while its nodes are on the levels being counted).
    struct Место {
        std::shared_ptr<const ДеревоСхемы> ветвь;  // null: this tree
        int узел;
    };
    const auto children = [this](const Место& place, std::vector<Место>& out) {
        const ДеревоСхемы& tree = place.ветвь ? *place.ветвь : *this;
        for (const int child : tree.дети(place.узел))
            out.push_back({place.ветвь, child});
        if (const auto it = tree.m_отложенные.constFind(place.узел); it != tree.m_отложенные.constEnd()) {
            std::shared_ptr<const ДеревоСхемы> branch = tree.ветвьОтдельно(*it);
            for (const int top : branch->m_top)
                out.push_back({branch, top});
        }
    };
    Уровни levels;
    std::vector<Место> level{{nullptr, node}};
    qint64 total = 0;
    while (!level.empty()) {
        std::vector<Место> next;
        for (const Место& place : level) {
            if (stopped(cancel)) {
                levels.остановлен = true;
                return levels;
            }
            children(place, next);
            if (total + qint64(next.size()) > limit)
                return levels;
        }
        if (next.empty())
            break;
        total += qint64(next.size());
        levels.узлов.push_back(qint64(next.size()));
        level = std::move(next);
    }
    levels.всё = true;
    return levels;
}

std::pair<int, int> ДеревоСхемы::раскрытьУровни(int node, int levels, const std::atomic<bool>* cancel) {
    const int first = int(m_nodes.size());
    std::vector<int> level{node};
    for (int depth = 0; depth < levels && !level.empty(); ++depth) {
        std::vector<int> next;
        for (const int at : level) {
            if (stopped(cancel))
                return {first, int(m_nodes.size())};
            раскрыть(at);
            const std::vector<int>& children = дети(at);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return {first, int(m_nodes.size())};
}
