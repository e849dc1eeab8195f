#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/Service.h"

// The choice of the bounds and zones of an extract and of the zones and parcels of a
// Ukrainian exchange file: the state the choosers hand to the dialogs "Параметры импорта КПТ"
// (VibNom) and "Параметры импорта сведений" (VibNomUKR) and read back, and the rules of both
// dialogs apart from their widgets.

// The lists between a chooser and its dialog: before the dialog "/*/label" per entry, after
// its OK "/*/position from 0" per marked entry (empty when none).
struct ВыборЗон {
    QString ИмпортВыбранныеГраницы;
    QString ИмпортВыбранныеЗоны;
    bool ИмпортГраницыКвартала = false;     // out: the block boundary (Ukrainian file: all points)
    bool ИмпортЕстьГраницаКвартала = false;  // in: the document has a block boundary
    bool ДиалогПодтвержден = false;
};

// One parcel record of a Ukrainian exchange file, in the order of its zones, quarters and
// parcels.
struct УчастокУкраины {
    QString зона;     // the cadastral zone's label: the parcels' tab
    QString участок;  // "ЗУ " and the parcel's number within its quarter
    int индексЗоны = 0;
    int индексУчастка = 0;
    int индексКвартала = 0;
    bool operator==(const УчастокУкраины&) const = default;
};
using СписокУчастковУкраины = std::vector<УчастокУкраины>;

// One list of check boxes of these dialogs: pages of two columns of 7.
class СписокОтметок {
public:
    static constexpr int ВСтолбце = 7;

    СписокОтметок() = default;
    // From "/*/label" entries, all marked.
    explicit СписокОтметок(const QString& список);
    explicit СписокОтметок(const QStringList& подписи);

    int size() const { return static_cast<int>(m_labels.size()); }
    bool empty() const { return m_labels.isEmpty(); }
    const QString& подпись(int i) const { return m_labels[i]; }
    bool отмечен(int i) const { return m_marks[static_cast<size_t>(i)]; }
    void отметить(int i, bool отмечен) { m_marks[static_cast<size_t>(i)] = отмечен; }
    // "+": every entry but a unified land use ("(ЕЗП)") marked; "--": none.
    void отметитьВсе();
    void снятьВсе();

    // The page buttons work from 7 entries on; page p shows entries 7p .. 7p + 13.
    bool листаниеДоступно() const { return size() >= ВСтолбце; }
    int страница() const { return m_page; }
    void назад();
    void вперед();
    std::vector<int> видимые() const;

    // "/*/position" per marked entry, "" when none.
    QString позиции() const;

private:
    QStringList m_labels;
    std::vector<bool> m_marks;
    int m_page = 0;
};

// VibNom: the bounds (list 1), the zones (list 2) and the block-boundary box.
class МодельВыбораГраницЗон {
public:
    explicit МодельВыбораГраницЗон(const ВыборЗон& выбор);

    СписокОтметок& границы() { return m_bounds; }
    СписокОтметок& зоны() { return m_zones; }
    const СписокОтметок& границы() const { return m_bounds; }
    const СписокОтметок& зоны() const { return m_zones; }
    bool кварталДоступен() const { return m_blockEnabled; }
    bool квартал() const { return m_block; }
    void установитьКвартал(bool on) { m_block = m_blockEnabled && on; }

    // OK: writes the lists and the block flag into `выбор`. All the chosen objects go into one
    // section instance: with the window's tabs + 1 over 255 the refusal is returned (the lists
    // are already written, the dialog stays open); else ДиалогПодтвержден is set and "" returned.
    QString принять(ВыборЗон& выбор, int числоВкладок) const;

private:
    СписокОтметок m_bounds;
    СписокОтметок m_zones;
    bool m_blockEnabled = false;
    bool m_block = false;
};

// VibNomUKR: "Импортировать все точки", the territorial zones, the parcels on one tab per run
// of records of the same zone label, each tab paged on its own.
class МодельВыбораЗонУкраина {
public:
    struct Вкладка {
        QString подпись;
        int первый = 0;  // the first parcel of the tab
        int число = 0;
        int страница = 0;
    };

    МодельВыбораЗонУкраина(const ВыборЗон& выбор, const СписокУчастковУкраины& участки);

    bool всеТочки() const { return m_all; }
    void установитьВсеТочки(bool on) { m_all = on; }
    // The boxes and the mark buttons are enabled only while "all points" is unset.
    bool отметкиДоступны() const { return !m_all; }

    СписокОтметок& зоны() { return m_zones; }
    const СписокОтметок& зоны() const { return m_zones; }
    int числоУчастков() const { return static_cast<int>(m_parcels.size()); }
    const QString& подписьУчастка(int i) const { return m_parcels[static_cast<size_t>(i)].участок; }
    bool участокОтмечен(int i) const { return m_marks[static_cast<size_t>(i)]; }
    void отметитьУчасток(int i, bool on) { m_marks[static_cast<size_t>(i)] = on; }
    // "+" and "--" of the parcels: every parcel of every tab.
    void отметитьВсеУчастки(bool on);

    const std::vector<Вкладка>& вкладки() const { return m_tabs; }
    int текущаяВкладка() const { return m_tab; }
    void выбратьВкладку(int t);
    // The parcel page buttons follow the first tab's size.
    bool листаниеУчастковДоступно() const;
    void назадУчастки();
    void впередУчастки();
    // The parcels shown: the current tab's page, in place order.
    std::vector<int> видимыеУчастки() const;

    // OK: the lists emptied, the block flag = "all points"; unset, the marked zones' positions
    // and only the marked parcels (in list order) are kept. Sets ДиалогПодтвержден.
    void принять(ВыборЗон& выбор, СписокУчастковУкраины& участки) const;

private:
    bool m_all = true;
    СписокОтметок m_zones;
    СписокУчастковУкраины m_parcels;
    std::vector<bool> m_marks;
    std::vector<Вкладка> m_tabs;
    int m_tab = 0;
};

// The dialogs as the choosers open them: shown modally over the run's window; each writes its
// choice and ДиалогПодтвержден into `выбор` (and the Ukrainian one into `участки`).
class ДиалогиВыбораЗон {
public:
    virtual ~ДиалогиВыбораЗон() = default;
    virtual void ПоказатьГраницыЗоны(ВыборЗон& выбор, int числоВкладок) = 0;
    virtual void ПоказатьЗоныУкраина(ВыборЗон& выбор, СписокУчастковУкраины& участки) = 0;
};

// What an import's window gives when it has no such dialogs of its own: dialogs that say in one
// line that they are not available yet and are never confirmed.
ДиалогиВыбораЗон& недоступныеДиалогиЗон();
