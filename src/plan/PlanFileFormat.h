#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The plan file and the side files next to the program are lines of double-quoted
// items joined by commas, Windows-1251 text with CR LF line ends. These are the pieces
// of that format shared by the plan reader, the plan writer and the side files.
namespace ФорматПлана {

// Item 0 of the header of the plan file and of every side file.
inline const QString МаркерПродукта = QStringLiteral("Тессера:МежевойПлан");
// Item 0 of the header of the older map plans, which a reader passes over.
inline const QString МаркерКартаПлан = QStringLiteral("Тессера:КартаПлан");
inline const QString ВерсияФормата = QStringLiteral("412");
inline const QString СловоРаздел = QStringLiteral("Раздел");
inline const QString СловоРастр = QStringLiteral("Растр");
inline const QString КлючВерсииXML = QStringLiteral("МПВерсияXML");
inline const QString КодПереноса = QStringLiteral("<ENTER>");
inline const QString КонецСтроки = QStringLiteral("\r\n");

// Appends one line of quoted items, each with its double quotes doubled, ended by CR LF.
void ДобавитьСтроку(QString& out, std::initializer_list<QStringView> items);
void ДобавитьСтроку(QString& out, const QStringList& items);
// One line of quoted items without the line end.
QString СтрокаЭлементов(const QStringList& items);
// The header line of the plan file and of the side files: the product marker, "412"
// and the program version, ended by CR LF.
QString СтрокаЗаголовка(const QString& programVersion);

// Splits a whole file's text into lines. CR LF ends a line; so does a lone LF or a
// lone CR, as files edited elsewhere may have them. A final line end adds no line.
QList<QStringView> РазбитьНаСтроки(QStringView text);
// The same lines one by one, without a list of them: `visit(line)` returns false to stop.
template <typename Visit>
void ДляКаждойСтроки(QStringView text, Visit&& visit) {
    const QChar* data = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const QStringView line(data + start, i - start);
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
        if (!visit(line))
            return;
    }
    if (start < n)
        visit(QStringView(data + start, n - start));
}

// A line break inside a table cell would split the cell's line: the writer stores it as
// "<ENTER>" (CR LF, a lone CR and a lone LF alike), and the reader turns "<ENTER>"
// in a cell back into CR LF. The quotes of cell texts are doubled by the line writer.
QString КодироватьПереносыЯчейки(const QString& text);
QString ДекодироватьПереносыЯчейки(const QString& text);

// The version pass's reading of the value of "МПВерсияXML".
struct ВерсияИзФайла {
    // The generation (2, 3, 4, 5, 6 or 8), or 0 when the value names none.
    int поколение = 0;
    // True when the value recorded the 2017 generation: the plan takes generation 8
    // and is marked changed.
    bool версия2017 = false;
};
// "1", "Да" or "true" (any case) give 2; "0", "Нет" or "false" give 3; any other text
// the number formed by its digits: 2017 gives 8 with the 2017 mark, 7 gives 8, and a
// number that is not one of the generations the program knows gives 0.
ВерсияИзФайла ВерсияПоЗначению(const QString& decodedValue);
// The rewriting of the value of "МПВерсияXML" on loading: the yes/no forms of the
// oldest plans become "Версия 02" and "Версия 03"; any other text stays.
QString ПереписатьЗначениеВерсии(const QString& decodedValue);

// The status text of progress tick j (0..50): "Открытие файла: " 2j "% ", j colons and
// 50 - j dots.
QString ТекстПрогресса(int tick);

// The number at the start of an item, as the reader takes instance numbers and counts:
// blanks skipped, an optional sign, the digits that follow. None when there is no digit
// or the number does not fit in 32 bits.
std::optional<int> ЧислоВНачале(QStringView item);
// A row item of a cell line: the whole item (blanks at the ends aside) must be 1 to 9
// digits forming a number from 1 up; anything else gives none and the line is passed over.
// The reader bounds the rows further by the file's own lines (a file holds a line for each
// cell of each row it records).
std::optional<int> НомерСтрокиЯчейки(QStringView item);

}  // namespace ФорматПлана
