#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plan/ElementNumber.h"
#include "plan/TextGrid.h"

class PlanObserver;
struct СостояниеФайлаПлана;

// The open boundary plan: which instances of the twenty sections exist and which are to
// be printed, and the value of every field of every instance, addressed by its element
// number (ElementNumber.h).
//
// Values are texts: the text of text, list and date fields (dates as "ДД.ММ.ГГГГ"), "1"
// or "0" for a ticked or cleared check box. A table field holds a text grid. A field
// exists once it has been created for its instance (the section build does that); values
// of fields that were never created read as "" and refuse writes, as a missing control
// did. Calculated fields ("Расчет") keep their texts apart, for every element number.
//
// Every change of a value, of a cell text or of a grid's shape sets ПланИзменен, unless a
// ChangeMarkSuspender is alive (the section build and the page layout write cells that are
// no edit of the plan). Observers hear of every change, suspended or not.
class PlanDocument {
public:
    // The instance tables have room for sections 0..20 and instances 0..300; section 20
    // and instance 0 never denote a real section or instance.
    static constexpr int Разделов = 21;
    static constexpr int Экземпляров = 301;
    static constexpr int МаксЭлемент = 300000;

    PlanDocument();
    ~PlanDocument();
    PlanDocument(const PlanDocument&) = delete;
    PlanDocument& operator=(const PlanDocument&) = delete;

    // Empties the plan: no values, grids or calculated texts, no instance and no print
    // flag; then instance 1 of every section present in a new plan exists and the
    // instance count of those sections is 1, of all others 0. ПланИзменен is cleared.
    // The plan's file (файл()) stays: the commands that open, create and save a plan set it.
    void reset();

    // --- The plan's file ----------------------------------------------------------
    // Its name, the file it was read from or last written to, the folder last used for
    // plans and what the reading found (plan/PlanFileState.h). Not part of the contents:
    // no change of the plan and told to no observer.
    СостояниеФайлаПлана& файл() { return *m_file; }
    const СостояниеФайлаПлана& файл() const { return *m_file; }

    // --- Section instances --------------------------------------------------------
    // ЭкземплярыРазделов(s, j): instance j of section s exists; false outside the table.
    bool ЭкземплярыРазделов(int s, int j) const;
    void УстановитьЭкземпляр(int s, int j, bool exists);
    // ЧислоЭкземпляров(s): the highest instance number ever given in the section, 0 when
    // none; a deletion never lowers it.
    int ЧислоЭкземпляров(int s) const;
    void УстановитьЧислоЭкземпляров(int s, int count);
    // ПечатьЭкземпляров(s, j): the instance is chosen for printing.
    bool ПечатьЭкземпляров(int s, int j) const;
    void УстановитьПечать(int s, int j, bool print);
    // СоединениеЭкземпляров(s, j): the choice made in the join dialog for the printed
    // document of the instance: "1" to be joined, "0" not, "" when never chosen for this plan
    // (and outside the table). It belongs to this plan only: emptied with the plan, never
    // stored in its file, no change of the plan and told to no observer.
    const QString& СоединениеЭкземпляров(int s, int j) const;
    // A cell outside the table takes no write.
    void УстановитьСоединение(int s, int j, const QString& value);
    // The existing instances of a section, in ascending order.
    QList<int> existingInstances(int s) const;
    // Whether any instance of the section exists.
    bool hasInstances(int s) const;
    // The instances whose fields the editor builds and shows as tabs: every existing one
    // among 1 .. max(ЧислоЭкземпляров(s), 1), or instance 1 alone, as the placeholder of a
    // section that has none.
    QList<int> instancesToBuild(int s) const;

    // --- Field values -------------------------------------------------------------
    // Creates the value of element n with its starting text (no change of the plan).
    // An existing value is overwritten. False for an element number outside 0..299999.
    bool createValue(int n, const QString& text = {});
    bool hasValue(int n) const;
    // The value of element n; "" for an element that was never created.
    const QString& value(int n) const;
    // Writes the value of an existing element; false (and nothing changes) for an element
    // that was never created. A different text marks the plan changed.
    bool setValue(int n, const QString& text);
    // Check boxes keep "1" when ticked and "0" when cleared.
    bool checked(int n) const { return value(n) == QStringLiteral("1"); }
    bool setChecked(int n, bool ticked) { return setValue(n, ticked ? QStringLiteral("1") : QStringLiteral("0")); }

    // --- Table fields -------------------------------------------------------------
    // Creates (or replaces) the grid of element n: rows x cols, all cells empty. Its
    // changes reach ПланИзменен and the observers. nullptr for a bad element number.
    TextGrid* createGrid(int n, int rows = 2, int cols = 1);
    // The grid of a table field; nullptr when the element has none.
    TextGrid* grid(int n);
    const TextGrid* grid(int n) const;
    // The element numbers that have a grid, ascending.
    QList<int> gridElements() const;
    // The grids with their element numbers, ascending; kept from one call to the next until a
    // grid is created, replaced or the plan emptied (a pass over every grid of a large plan
    // neither sorts nor looks each one up).
    const std::vector<std::pair<int, TextGrid*>>& gridsInOrder() const;

    // --- Calculated fields (ТекстыРасчета, element numbers 0..300000) --------------
    const QString& ТекстыРасчета(int n) const;
    // False outside 0..300000. A different text marks the plan changed.
    bool УстановитьТекстРасчета(int n, const QString& text);

    // --- Unsaved changes ----------------------------------------------------------
    bool ПланИзменен() const { return m_changed; }
    void УстановитьПланИзменен(bool changed);

    // --- Edits since the electronic document was written ------------------------------
    // The elements whose value, cells or calculated text were edited (not while a
    // ChangeMarkSuspender lives: reading a file or building a section is no edit) since the
    // plan's document was last written (ОтметитьВыгрузку) or the plan emptied. Saving the
    // plan leaves them: a saved plan may still differ from its document.
    const QSet<int>& ПравкиПослеВыгрузки() const { return m_editedSinceExport; }
    // The document written in this run: its path and the bytes written. The edits above are
    // counted from here, and they speak of this file only.
    void ОтметитьВыгрузку(const QString& путь, const QByteArray& байты);
    // Whether `путь` names the file this run last wrote as the plan's document (since the
    // plan was opened or emptied) and `байты` are still the bytes written: only then do the
    // edits above tell whether the document stands for the plan. Another file the path field
    // names (an earlier export chosen with «Обзор...»), the file written over since, or a
    // document written before the plan was opened says nothing by them.
    bool ВыгруженныйДокумент(const QString& путь, const QByteArray& байты) const;

    // Observers are not owned; remove them before they die.
    void addObserver(PlanObserver* observer);
    void removeObserver(PlanObserver* observer);

    // False while a ChangeMarkSuspender lives: the changes heard then are no edit of the plan.
    bool изменениеОтмечается() const { return m_suspended == 0; }

    // While one of these lives, changes of values and cells leave ПланИзменен alone.
    class ChangeMarkSuspender {
    public:
        explicit ChangeMarkSuspender(PlanDocument& plan) : m_plan(plan) { ++m_plan.m_suspended; }
        ~ChangeMarkSuspender() { --m_plan.m_suspended; }
        ChangeMarkSuspender(const ChangeMarkSuspender&) = delete;
        ChangeMarkSuspender& operator=(const ChangeMarkSuspender&) = delete;

    private:
        PlanDocument& m_plan;
    };

private:
    static bool validElement(int n) { return n >= 0 && n < МаксЭлемент; }
    static bool validSlot(int s, int j) { return s >= 0 && s < Разделов && j >= 0 && j < Экземпляров; }
    void markChanged(int n);
    void notify(const std::function<void(PlanObserver&)>& call);
    void notifyValue(int n);
    void notifyGrid(int n, int row, int col);
    void notifyInstances(int s);

    std::array<std::bitset<Экземпляров>, Разделов> m_exists{};
    std::array<std::bitset<Экземпляров>, Разделов> m_print{};
    std::array<int, Разделов> m_counts{};
    QHash<int, QString> m_join;  // СоединениеЭкземпляров, by s * Экземпляров + j
    QHash<int, QString> m_values;
    std::unordered_map<int, std::unique_ptr<TextGrid>> m_grids;
    mutable std::vector<std::pair<int, TextGrid*>> m_gridOrder;  // gridsInOrder, when known
    mutable bool m_gridOrderKnown = false;
    QHash<int, QString> m_calculated;
    bool m_changed = false;
    QSet<int> m_editedSinceExport;
    QString m_exportedPath;     // "" until a document is written in this run
    QByteArray m_exportedHash;  // SHA-256 of the bytes written
    int m_suspended = 0;
    std::unique_ptr<СостояниеФайлаПлана> m_file;
    std::vector<PlanObserver*> m_observers;
};

// Told of every change of the plan. All methods have empty defaults.
class PlanObserver {
public:
    virtual ~PlanObserver() = default;
    // The value of element n (or its calculated text) changed.
    virtual void valueChanged(int n) {}
    // A cell of the grid of element n changed; (-1, -1) when its shape or many cells did.
    virtual void gridChanged(int n, int row, int col) {}
    // A grid was created or replaced for element n.
    virtual void gridCreated(int n) {}
    // ЭкземплярыРазделов, ЧислоЭкземпляров or ПечатьЭкземпляров changed for section s.
    virtual void instancesChanged(int s) {}
    // ПланИзменен was raised or lowered.
    virtual void changedFlag(bool changed) {}
    // The whole plan was reset.
    virtual void planReset() {}
};

// The plan the program has open.
PlanDocument& currentPlan();
