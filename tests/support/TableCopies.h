#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

#include "plan/TextGrid.h"

// A cell of a copied table merged over rows, as a paste from its first cell lays it: its grid
// column and its first and last grid rows.
struct ОбъединениеКопии {
    int графа;
    int первая;
    int последняя;
};

// Tables copied in LibreOffice Writer and Calc 7.4 and one written as a browser writes a copied
// table (tests/data/editor, see its README), each with the rows it is: what a paste into a table
// of five columns must write, row by row, the cells joined by «|», what the paste's status
// says after its own words about what it left out, and its cells merged over rows.
struct КопияТаблицы {
    const char* файл;  // <файл>-plain.txt (the clipboard's text) and <файл>.html
    QStringList строки;
    QString примечание;
    std::vector<ОбъединениеКопии> объединения = {};
};

// What the status of a paste of the copy into `grid` from its first cell says of its merged
// cells: each by its column's caption and its rows; empty for a copy without any.
inline QString словаОбъединений(const КопияТаблицы& copy, const TextGrid& grid) {
    QStringList said;
    for (const ОбъединениеКопии& m : copy.объединения)
        said << QStringLiteral("графа «%1», строки %2–%3")
                    .arg(grid.text(0, m.графа).simplified())
                    .arg(m.первая)
                    .arg(m.последняя);
    return said.isEmpty() ? QString()
                          : QStringLiteral(" Ячейка, объединенная в нескольких строках, вставлена в первую из них, в "
                                           "остальных ее графа оставлена пустой: ") +
                                said.join(QStringLiteral("; ")) + u'.';
}

inline QString байтыКопии(const QString& name) {
    QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/editor/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline const std::vector<КопияТаблицы>& копииТаблиц() {
    static const QStringList points{"н1|465123,45|1234567,89|0,10|Металлический штырь",
                                    "н2|465133,45|1234567,89|0,10|Металлический штырь",
                                    "н3|465133,45|1234577,89|0,10|Штырь"};
    static const std::vector<КопияТаблицы> copies{
        // A line break (Shift+Enter) in н2's fixing: Writer's text breaks the line there.
        {"writer-points-br", points, {}},
        // The fixing of н2 in two paragraphs.
        {"writer-points", points, {}},
        // A Tab and a line break in н2's fixing.
        {"writer-points-tab-br",
         {points[0], "н2|465133,45|1234567,89|0,10|Металлический штырь в бетоне", points[2]},
         {}},
        // A title row merged over the five columns, a fixing merged over two rows, Mt over three.
        {"writer-points-merged",
         {":ЗУ1(1)||||", "н1|465123,45|1234567,89|0,10|Металлический штырь", "н2|465133,45|1234567,89||",
          "н3|465133,45|1234577,89||Штырь"},
         {},
         {{4, 2, 4}, {5, 2, 3}}},
        // The Mt of н1 and н2 one cell merged over their rows, its two paragraphs «0,10».
        {"writer-points-mt-merged",
         {"н1|465123,45|1234567,89|0,10 0,10|Металлический штырь", "н2|465133,45|1234567,89||Металлический штырь",
          points[2]},
         {},
         {{4, 1, 2}}},
        // A paragraph before the table and one after it.
        {"writer-points-text", points,
         QStringLiteral(" Текст перед таблицей и после нее не вставлен: «Каталог координат участка :ЗУ1»; "
                        "«Система координат МСК-50, зона 2».")},
        // Two tables: the first is pasted.
        {"writer-two-tables", {points[0], points[1]},
         QStringLiteral(" Таблиц в буфере обмена: 2, вставлена первая, остальные не вставлены.")},
        // Calc: X and Y in "# ##0,00" (groups apart by U+00A0, a decimal comma), Mt as typed; its
        // text is its table and stays.
        {"calc-grouped-html",
         {QStringLiteral("н1|465\u00A0143,45|1\u00A0234\u00A0567,89|0.1|"),
          QStringLiteral("н2|465\u00A0153,45|1\u00A0234\u00A0577,89|0.1|")},
         {}},
        // A browser's table with a heading of two rows, "Координаты, м" over X and Y, the other
        // captions merged over both rows.
        {"browser-points",
         {"Обозначение|Координаты, м||Mt, м|Описание закрепления", "|X|Y||",
          "н1|465123.45|1234567.89|0.10|Металлический штырь", "н2|465133.45|1234567.89|0.10|Штырь"},
         {},
         {{1, 1, 2}, {4, 1, 2}, {5, 1, 2}}},
    };
    return copies;
}
