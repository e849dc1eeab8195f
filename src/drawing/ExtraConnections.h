#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TextGrid;
class СредаПлана;

// The extra connections of a drawing section: rows of its line table ("Дополнительные
// соединения между точками") added in bulk from one start point to the ticked end points of the
// section's coordinate catalogue.

// The point table of a line table of the same instance (ГПЛинии -> ГПТочки ...); "" for a key
// that is no line table.
QString ТаблицаТочекЛиний(const QString& ключЛиний);

// The labels of the catalogue's rows that hold X and Y: "plot | point", or "Строка n" for a row
// without a point designation; "-" counts as empty.
QStringList МеткиТочекКаталога(const TextGrid& точки);

// What "Добавить" writes into each new row.
struct ПараметрыСоединений {
    QString начало;      // the start point's label
    QString тип;         // column 3
    QString цвет;        // column 4
    bool длина = false;  // column 5: "+" or ""
    QString примечание;  // column 6
    bool очищать = false;  // the table is emptied before the first row of this click
};

inline constexpr int ТочекНаСтранице = 10;

// The dialog's list of end points with their ticks and the page shown.
class СписокКонечныхТочек {
public:
    СписокКонечныхТочек() = default;
    explicit СписокКонечныхТочек(QStringList метки);

    const QStringList& метки() const { return m_метки; }
    int размер() const { return static_cast<int>(m_метки.size()); }
    bool отмечена(int k) const;
    void отметить(int k, bool отмечено);
    // "+" and "-": every point of every page.
    void отметитьВсе(bool отмечено);

    int страница() const { return m_страница; }
    int последняяСтраница() const;
    bool можноНазад() const { return m_страница > 0; }
    bool можноВперед() const { return m_страница < последняяСтраница(); }
    void назад();
    void вперед();
    // The entries of the page shown: their indexes.
    std::vector<int> точкиСтраницы() const;

private:
    QStringList m_метки;
    std::vector<char> m_отметки;  // 0 never ticked or cleared, 1 ticked
    int m_страница = 0;
};

// "Добавить" on the line table of element `элемент` (the grid of the current instance): one
// row per ticked end point other than the start (a blank last row reused), the style cells
// painted; then the plan marked, the rows numbered and "Добавлено соединений: N." shown.
// Without a start point or with nothing ticked, a warning and nothing changes. Returns the
// number of rows added.
int ДобавитьСоединения(СредаПлана& среда, int элемент, const СписокКонечныхТочек& точки,
                       const ПараметрыСоединений& параметры);

// The messages of the dialog.
extern const QString НетКаталогаДляСоединений;
