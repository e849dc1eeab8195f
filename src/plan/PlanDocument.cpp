/*
 * Keeps the open plan in memory: bit tables and counts for section instances, hashes of texts
 * keyed by element number, and grids owned by the document. Values, flags and counts are stored
 * before observers are told, so a listener that reads back sees the new state. Edits of values,
 * grid cells and calculated texts also go through markChanged, which records the element number
 * and raises the changed flag. Changes of instances, print flags and counts are told to observers
 * but do not raise that flag here. A value or grid has to be created before it can be edited.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "plan/PlanDocument.h"

#include "model/SectionTable.h"
#include "plan/PlanFileState.h"

namespace {
// The getters return references, so a miss needs a string that outlives the call; this one static
// object serves them all.
const QString& emptyText() {
    static const QString text;
    return text;
}

// A path as the mark compares it: absolute and clean ("./" and "//" in a typed path).
QString путьВыгрузки(const QString& path) {
    // A relative path is resolved against the working directory at the time of the call, so
    // "/a/./b//c.xml" and "/a/b/c.xml" compare equal. A blank path gives "", the same value that
    // means no document was written.
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath());
}

QByteArray отпечаток(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

}  // namespace

PlanDocument::PlanDocument() : m_file(std::make_unique<СостояниеФайлаПлана>()) { reset(); }

PlanDocument::~PlanDocument() = default;

// Observers, the suspension count and the plan's file state survive a reset. Pointers and
// references to the old grids and values do not.
void PlanDocument::reset() {
    for (auto& line : m_exists)
        line.reset();
    for (auto& line : m_print)
        line.reset();
    m_counts.fill(0);
    m_join.clear();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        if (РазделВНовомПлане(s)) {
            m_exists[static_cast<size_t>(s)].set(1);
            m_counts[static_cast<size_t>(s)] = 1;
        }
    }
    m_values.clear();
    m_grids.clear();
    m_gridOrder.clear();
    m_gridOrderKnown = false;
    m_calculated.clear();
    m_editedSinceExport.clear();
    m_exportedPath.clear();
    m_exportedHash.clear();
    // The flag is lowered directly rather than through its setter, so that planReset reaches
    // observers before changedFlag(false), when everything is already empty.
    const bool wasChanged = m_changed;
    m_changed = false;
    notify([](PlanObserver& observer) { observer.planReset(); });
    if (wasChanged)
        notify([](PlanObserver& observer) { observer.changedFlag(false); });
}

// --- Section instances ----------------------------------------------------------------

bool PlanDocument::ЭкземплярыРазделов(int s, int j) const {
    return validSlot(s, j) && m_exists[static_cast<size_t>(s)].test(static_cast<size_t>(j));
}

void PlanDocument::УстановитьЭкземпляр(int s, int j, bool exists) {
    // Setting the state an instance already has tells nobody, so a listener may set it again
    // without starting a loop.
    if (!validSlot(s, j) || ЭкземплярыРазделов(s, j) == exists)
        return;
    m_exists[static_cast<size_t>(s)].set(static_cast<size_t>(j), exists);
    notifyInstances(s);
}

int PlanDocument::ЧислоЭкземпляров(int s) const {
    return s >= 0 && s < Разделов ? m_counts[static_cast<size_t>(s)] : 0;
}

void PlanDocument::УстановитьЧислоЭкземпляров(int s, int count) {
    if (s < 0 || s >= Разделов)
        return;
    // Counts are limited to 0..300, the highest instance number the tables hold: 500 is stored as
    // 300 and -1 as 0.
    count = std::clamp(count, 0, Экземпляров - 1);
    if (m_counts[static_cast<size_t>(s)] == count)
        return;
    m_counts[static_cast<size_t>(s)] = count;
    notifyInstances(s);
}

const QString& PlanDocument::СоединениеЭкземпляров(int s, int j) const {
    if (!validSlot(s, j))
        return emptyText();
    // Since j stays below 301, each pair has its own key: section 2, instance 5 gives 2 * 301 + 5
    // = 607.
    const auto cell = m_join.constFind(s * Экземпляров + j);
    return cell == m_join.cend() ? emptyText() : *cell;
}

void PlanDocument::УстановитьСоединение(int s, int j, const QString& value) {
    if (validSlot(s, j))
        m_join.insert(s * Экземпляров + j, value);
}

bool PlanDocument::ПечатьЭкземпляров(int s, int j) const {
    return validSlot(s, j) && m_print[static_cast<size_t>(s)].test(static_cast<size_t>(j));
}

void PlanDocument::УстановитьПечать(int s, int j, bool print) {
    if (!validSlot(s, j) || ПечатьЭкземпляров(s, j) == print)
        return;
    m_print[static_cast<size_t>(s)].set(static_cast<size_t>(j), print);
    notifyInstances(s);
}

QList<int> PlanDocument::existingInstances(int s) const {
    QList<int> result;
    if (s < 0 || s >= Разделов)
        return result;
    const auto& line = m_exists[static_cast<size_t>(s)];
    for (int j = 1; j < Экземпляров; ++j)
        if (line.test(static_cast<size_t>(j)))
            result.append(j);
    return result;
}

bool PlanDocument::hasInstances(int s) const {
    if (s < 0 || s >= Разделов)
        return false;
    // Works on a copy, because bit 0 is cleared before the test: slot 0 is no real instance and
    // must not make the section look filled.
    auto line = m_exists[static_cast<size_t>(s)];
    line.reset(0);
    return line.any();
}

QList<int> PlanDocument::instancesToBuild(int s) const {
    QList<int> result;
    if (s < 0 || s >= Разделов)
        return result;
    // With a count of 3 and instances 1 and 3 existing, the result is 1, 3. With a count of 0,
    // instance 1 is still looked at, and it is returned even when it does not exist, so the list
    // for a valid section is never empty.
    const int last = std::max(ЧислоЭкземпляров(s), 1);
    for (int j = 1; j <= last; ++j)
        if (ЭкземплярыРазделов(s, j))
            result.append(j);
    if (result.isEmpty())
        result.append(1);
    return result;
}

// --- Field values ---------------------------------------------------------------------

bool PlanDocument::createValue(int n, const QString& text) {
    if (!validElement(n))
        return false;
    // Skips markChanged on purpose of the contract in the header: observers hear of the starting
    // text, but the plan does not count as edited.
    m_values.insert(n, text);
    notifyValue(n);
    return true;
}

bool PlanDocument::hasValue(int n) const { return m_values.contains(n); }

const QString& PlanDocument::value(int n) const {
    const auto it = m_values.constFind(n);
    return it == m_values.cend() ? emptyText() : *it;
}

bool PlanDocument::setValue(int n, const QString& text) {
    const auto it = m_values.find(n);
    if (it == m_values.end())
        return false;
    // Writing the same text succeeds without marking or telling anything. The iterator is not used
    // after the notifications start, since an observer may alter the hash.
    if (*it != text) {
        *it = text;
        markChanged(n);
        notifyValue(n);
    }
    return true;
}

// --- Table fields ---------------------------------------------------------------------

TextGrid* PlanDocument::createGrid(int n, int rows, int cols) {
    if (!validElement(n))
        return nullptr;
    auto grid = std::make_unique<TextGrid>(rows, cols);
    // The handler is attached after construction, so building the empty grid is not reported as an
    // edit. It captures this, which stays valid because the document owns the grid and cannot be
    // copied or moved.
    grid->setChangeHandler([this, n](int row, int col) {
        markChanged(n);
        notifyGrid(n, row, col);
    });
    TextGrid* result = grid.get();
    m_grids[n] = std::move(grid);
    // The cached order holds raw pointers, and replacing a grid has just destroyed the old one.
    // The cache must be dropped before observers are told, as they may walk the grids.
    m_gridOrderKnown = false;
    notify([n](PlanObserver& observer) { observer.gridCreated(n); });
    return result;
}

TextGrid* PlanDocument::grid(int n) {
    const auto it = m_grids.find(n);
    return it == m_grids.end() ? nullptr : it->second.get();
}

const TextGrid* PlanDocument::grid(int n) const {
    const auto it = m_grids.find(n);
    return it == m_grids.end() ? nullptr : it->second.get();
}

QList<int> PlanDocument::gridElements() const {
    QList<int> result;
    result.reserve(static_cast<qsizetype>(m_grids.size()));
    for (const auto& entry : gridsInOrder())
        result.append(entry.first);
    return result;
}

const std::vector<std::pair<int, TextGrid*>>& PlanDocument::gridsInOrder() const {
    if (!m_gridOrderKnown) {
        m_gridOrder.clear();
        m_gridOrder.reserve(m_grids.size());
        for (const auto& entry : m_grids)
            m_gridOrder.emplace_back(entry.first, entry.second.get());
        // Pairs sort by element number first; the map's keys are unique, so the pointers never
        // decide the order.
        std::sort(m_gridOrder.begin(), m_gridOrder.end());
        m_gridOrderKnown = true;
    }
    return m_gridOrder;
}

// --- Calculated fields ----------------------------------------------------------------

const QString& PlanDocument::ТекстыРасчета(int n) const {
    const auto it = m_calculated.constFind(n);
    return it == m_calculated.cend() ? emptyText() : *it;
}

bool PlanDocument::УстановитьТекстРасчета(int n, const QString& text) {
    // The upper bound is inclusive here, unlike validElement: 300000 is accepted for a calculated
    // text but not for a value or grid.
    if (n < 0 || n > МаксЭлемент)
        return false;
    if (ТекстыРасчета(n) == text)
        return true;
    // An empty text is kept as a missing entry, which reads back as "" all the same, so the hash
    // holds just the elements that have a text.
    if (text.isEmpty())
        m_calculated.remove(n);
    else
        m_calculated.insert(n, text);
    markChanged(n);
    notifyValue(n);
    return true;
}

// --- Unsaved changes and observers ----------------------------------------------------

void PlanDocument::УстановитьПланИзменен(bool changed) {
    if (m_changed == changed)
        return;
    m_changed = changed;
    notify([changed](PlanObserver& observer) { observer.changedFlag(changed); });
}

void PlanDocument::ОтметитьВыгрузку(const QString& путь, const QByteArray& байты) {
    m_editedSinceExport.clear();
    m_exportedPath = путьВыгрузки(путь);
    m_exportedHash = отпечаток(байты);
}

bool PlanDocument::ВыгруженныйДокумент(const QString& путь, const QByteArray& байты) const {
    // The first test keeps a blank path from matching the "" that stands for no document. The
    // bytes are hashed last, and only when the path already agrees.
    return !m_exportedPath.isEmpty() && путьВыгрузки(путь) == m_exportedPath && отпечаток(байты) == m_exportedHash;
}

void PlanDocument::markChanged(int n) {
    // While suspended, neither the edit set nor the flag is touched. Callers notify separately, so
    // observers still hear of the change.
    if (m_suspended != 0)
        return;
    m_editedSinceExport.insert(n);
    УстановитьПланИзменен(true);
}

void PlanDocument::addObserver(PlanObserver* observer) {
    // A null or already registered observer is ignored, so each one is told once per change.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void PlanDocument::removeObserver(PlanObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void PlanDocument::notify(const std::function<void(PlanObserver&)>& call) {
    // An observer may remove itself or another one while it is told.
    const auto observers = m_observers;
    // The copy keeps the loop valid while the list changes, and the lookup skips observers removed
    // meanwhile. One added during the round is first told at the next notification.
    for (PlanObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            call(*observer);
}

void PlanDocument::notifyValue(int n) {
    notify([n](PlanObserver& observer) { observer.valueChanged(n); });
}

void PlanDocument::notifyGrid(int n, int row, int col) {
    notify([n, row, col](PlanObserver& observer) { observer.gridChanged(n, row, col); });
}

void PlanDocument::notifyInstances(int s) {
    notify([s](PlanObserver& observer) { observer.instancesChanged(s); });
}

PlanDocument& currentPlan() {
    // Built on the first call and kept until the program ends; every caller shares this one plan.
    static PlanDocument plan;
    return plan;
}
