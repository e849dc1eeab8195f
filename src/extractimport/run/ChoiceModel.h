#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ImportRun;

// The rules of the choice dialog "Параметры импорта" (VibUch), apart from its widgets.
// Object mode lists ИмпортСтрокаВыбора ("/*/label--tag"), parts mode ИмпортОбозначение
// ("/*/label", numbered from 1). Entries are shown 30 at a time, two columns of 15; a
// unified land use ("(ЕЗП)" in the label) is imported alone.
class МодельВыбора {
public:
    static constexpr int ВСтолбце = 15;
    static constexpr int МаксВкладок = 255;

    struct Элемент {
        QString подпись;  // the check box's caption
        QString тег;      // object mode: the importer's index; parts mode: the number from 1
        QString целиком;  // object mode: the whole entry with its index
        bool отмечен = false;
    };

    // Fills the entries from the run (the mode by ИмпортВыборЧастей): object entries are
    // ticked unless they are a unified land use, parts all ticked; page 0.
    explicit МодельВыбора(const ImportRun& run);

    bool режимЧастей() const { return m_parts; }
    const std::vector<Элемент>& элементы() const { return m_items; }
    int size() const { return static_cast<int>(m_items.size()); }

    // Pages: "<" and ">" move by one column; they work only from 15 entries on.
    int страница() const { return m_page; }
    bool листаниеДоступно() const { return size() >= ВСтолбце; }
    void назад();
    void вперед();
    // The entries shown on the current page, in place order (left column first).
    std::vector<int> видимые() const;

    // A click on an entry (its new state already set): a unified land use leaves only the
    // clicked entry ticked. Returns the position of the first ticked entry, -1 for none.
    int щелчок(int i, bool отмечен);
    // "+": every entry but the unified land uses ticked; "--": none.
    void отметитьВсе();
    void снятьВсе();
    void отметить(int i, bool отмечен) { m_items[i].отмечен = отмечен; }
    int первыйОтмеченный() const;
    int отмеченных() const;

    // OK. Object mode: ИмпортСтрокаВыбора becomes "/*/tag" per ticked entry; with separate
    // tabs asked and more than 255 tabs in sight (tabs + ticked + 1) the refusal message is
    // returned (the list is already rebuilt, nothing else is written); else the options are
    // written. Parts mode: ИмпортОбозначение becomes "/*/position from 0" per ticked entry,
    // refused the same way for a unified land use going to separate tabs (tabs + ticked).
    // On acceptance ДиалогПодтвержден is set and "" returned.
    struct Параметры {
        bool разныеВкладки = false;
        int режимЧастей = 2;
        int основной = -1;  // the combo's item, -1 for none
        bool координаты = true;
    };
    QString принять(ImportRun& run, const Параметры& параметры) const;

private:
    bool m_parts = false;
    std::vector<Элемент> m_items;
    int m_page = 0;
};

extern const QString СообщениеПределВкладок;
