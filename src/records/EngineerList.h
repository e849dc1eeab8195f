#pragma once

#include <QString>
#include <QStringList>

struct СостояниеКомбо;

// СписокКадастровыхИнженеров: the engineers (natural persons, "Ф" lines) and legal entities
// acting as the engineer ("Ю" lines) the user has confirmed, one compound record a line, in
// "cadastral.txt" of the per-user data folder ($XDG_DATA_HOME/tessera, also for a portable
// copy: the list holds personal data). Windows-1251, CR LF; LF alone also ends a line on
// reading. The file only grows: a confirmed record is added unless the same line is there.
class СписокИнженеров {
public:
    // The file of the list.
    static QString путь();

    // ЗагрузитьКадастровыхИнженеров: appends to the combo one entry for every line of the
    // kind (filter 1: "Ф" lines of 11, 14 or 15 items after the conversion of older lines;
    // filter 2: "Ю" lines of 12 or 13 items); entry k carries the code k + 1 and записи()[k]
    // is its whole line. The combo is not cleared here.
    void загрузить(СостояниеКомбо& комбо, int фильтр);
    const QStringList& записи() const { return m_записи; }

    // ДобавитьКадастровогоИнженера: adds the record as a line (with one more "'" at
    // generation 6 and above) unless an equal line is there. The file is created with mode
    // 0600 and rewritten atomically. False, with the reason in `error`, when it can't be.
    static bool добавить(const QString& запись, int версияXML, QString* error = nullptr);

    // The conversion of an older natural-person line (14 items: item 6 moves to the end;
    // 12 or 13 items: padded to 14, then item 5 moves to the end); others stay.
    static QStringList преобразоватьСтарую(QStringList элементы);
    // The entry text of a line.
    static QString текстПункта(const QString& строка, const QStringList& элементы, int фильтр);

private:
    QStringList m_записи;
};
