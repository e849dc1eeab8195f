#pragma once

#include <QList>
#include <QString>

#include <optional>

// The choice of one document among those already entered in the plan, to copy its details
// (the lists of the document chooser, without the window): a tab filter, a field or table
// filter and the documents that pass both. Each list starts with "<Все>" where it has one.
class ВыборДокументаИзСписка {
public:
    // One candidate, its captions already resolved.
    struct Строка {
        QString текст;             // the document as listed
        int индексПоля = -1;       // the source's description index; negative: no described field
        int вкладка = 0;           // the source's tab number
        int строка = -1;           // the table row; negative: a field value
        QString подписьВкладки;    // the tab's caption
        QString подписьИсточника;  // the field's or table's caption
    };
    // An entry of a list and its item data: the tab number (tabs), tab number x 1000 +
    // field index (fields), the index in the store (documents); 0 for "<Все>".
    struct Пункт {
        QString текст;
        int данные = 0;
    };

    // Loads the lists and selects the first entry of each.
    explicit ВыборДокументаИзСписка(QList<Строка> хранилище);

    const QList<Пункт>& вкладки() const { return m_вкладки; }
    const QList<Пункт>& поля() const { return m_поля; }
    const QList<Пункт>& документы() const { return m_документы; }
    int вкладка() const { return m_вкладка; }
    int поле() const { return m_поле; }
    int документ() const { return m_документ; }

    // The user selects an entry (an index of its list). A tab refills the field list,
    // keeping the field shown when the new list has it; the document list keeps the
    // document shown when it still passes. Reselecting the selected entry changes nothing.
    void выбратьВкладку(int i);
    void выбратьПоле(int i);
    void выбратьДокумент(int i);

    // What the details label shows for the selected document.
    QString сведения() const;
    // The index in the store of the selected document; nothing when none is selected.
    std::optional<int> выбор() const;
    // How many times the document list was rebuilt (for the tests of the reselection).
    int перестроений() const { return m_перестроений; }

private:
    void перестроитьДокументы();

    QList<Строка> m_хранилище;
    struct Источник {
        QString подпись;
        int индексПоля;
        int вкладка;
    };
    QList<Источник> m_источники;  // the distinct sources, in the order met
    QList<Пункт> m_вкладки, m_поля, m_документы;
    int m_вкладка = -1, m_поле = -1, m_документ = -1;
    int m_перестроений = 0;
};

inline const QString ВсеПункты = QStringLiteral("<Все>");
inline const QString ДокументНеВыбран = QStringLiteral("Документ не выбран!");

struct ЗаписьХранилища;
class DocumentWindow;

// The candidates the copy of document details gathered, with their captions resolved in
// the window the copy runs in: a candidate of a sub-document window carries its own
// captions; one of the main window takes the caption of its field and of its tab there.
QList<ВыборДокументаИзСписка::Строка> СтрокиВыбора(const QList<ЗаписьХранилища>& хранилище, const DocumentWindow& окно);
