/*
 * Splits long lines into display blocks by position alone: разрывыПоказа finds each line and takes
 * successive block ends from конецБлока until the line's own end.
 */
#include "xmleditor/DisplayBreaks.h"

namespace загрузка_текста {

qsizetype конецБлока(QStringView текст, qsizetype начало, qsizetype конец) {
    if (конец - начало <= kБлокСтроки)
        return конец;
    qsizetype cut = начало + kБлокСтроки;
    // Looks at offsets 125 to 249 of the block: a ">" at offset 200 gives tag 75 and a cut at 125
    // + 75 + 1 = 201.
    const qsizetype tag = текст.sliced(начало + kБлокСтроки / 2, kБлокСтроки / 2).lastIndexOf(u'>');
    if (tag >= 0)
        cut = начало + kБлокСтроки / 2 + tag + 1;
    else if (текст[cut - 1].isHighSurrogate())
        --cut;
    return cut;
}

std::vector<qsizetype> разрывыПоказа(QStringView текст) {
    std::vector<qsizetype> breaks;
    qsizetype line = 0;
    while (line < текст.size()) {
        qsizetype end = текст.indexOf(u'\n', line);
        if (end < 0)
            end = текст.size();
        if (end - line > kДлиннаяСтрока) {
            for (qsizetype at = конецБлока(текст, line, end); at < end; at = конецБлока(текст, at, end))
                breaks.push_back(at);
        }
        line = end + 1;
    }
    return breaks;
}

}  // namespace загрузка_текста
