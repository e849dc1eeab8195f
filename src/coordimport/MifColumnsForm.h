#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The answers of the dialog "Параметры импорта из MapInfo", shared by the MIF reader and the
// MapInfo import: the columns of point designations, contour designations and notes (list
// positions as decimal text, "0" for "(нет)", "-1" for no choice; or the chosen items' texts),
// and whether contours are numbered automatically.
struct ОтветыMIF {
    QString ИмпортСтолбецОбозначений;
    QString ИмпортСтолбецКонтуров;
    QString ИмпортСтолбецПримечаний;
    bool ИмпортНумероватьКонтуры = false;

    // The callers empty the three columns before the dialog is shown.
    void ОчиститьСтолбцы();
};

// The answers as the program keeps them: ИмпортНумероватьКонтуры is false at start and keeps its
// last value from import to import.
ОтветыMIF& ответыMIF();

// What the caller sets up before showing the dialog: the column names (the lists get "(нет)"
// and then these, all three the same), the preset position and enabled state of each list
// (-1 for no selection), the numbering box, and the form of the answers (koordIm: positions
// when true, item texts when false).
struct ЗапросMIF {
    QStringList Столбцы;
    std::array<int, 3> Позиции{1, -1, -1};
    std::array<bool, 3> Доступны{true, true, true};
    bool Нумеровать = false;
    bool ОтветыПозициями = true;

    // The callers' protocol: the point list on `first` (-1 for none), the contour list without
    // a choice, the notes list fixed at "(нет)" when the target table has no notes column, the
    // numbering box (and the contour list disabled) as the last import left the answer.
    static ЗапросMIF ПоПротоколу(const QStringList& columns, int first, bool notesColumn, bool numbering,
                                 bool positions);
};

// The state of the dialog between its load and its OK.
class ФормаMIF {
public:
    static inline const QString Нет = QStringLiteral("(нет)");

    explicit ФормаMIF(const ЗапросMIF& запрос);

    // The items of each list: "(нет)" and the columns.
    const QStringList& Элементы() const { return m_items; }
    std::array<int, 3> Позиции;
    std::array<bool, 3> Доступны;
    bool Нумеровать;

    // Check1 clicked: the contour list is enabled exactly while the box is unticked.
    void ЩелчокНумеровать(bool checked);
    // OK: the answers, positions or item texts; a disabled list is read like any other.
    void OK(ОтветыMIF& answers) const;

private:
    QStringList m_items;
    bool m_positions;
};

// The dialog as its callers see it: shown modally for the request; true when confirmed, the
// answers then written. A cancel leaves the answers as they were.
class ДиалогMIF {
public:
    virtual ~ДиалогMIF() = default;
    virtual bool Показать(const ЗапросMIF& запрос, ОтветыMIF& answers) = 0;
};
// What an import's window gives when it has no such dialog of its own: a dialog that says in one
// line that it is not available yet and is never confirmed.
ДиалогMIF& недоступныйДиалогMIF();
