#include "xmleditor/DisplayBreaks.h"

namespace загрузка_текста {

std::vector<qsizetype> разрывыПоказа(QStringView текст) {
    std::vector<qsizetype> breaks;
    qsizetype line = 0;
    while (line < текст.size()) {
        qsizetype end = текст.indexOf(u'\n', line);
        if (end < 0)
            end = текст.size();
        if (end - line > kДлиннаяСтрока) {
            qsizetype at = line;
            while (end - at > kБлокСтроки) {
                qsizetype cut = at + kБлокСтроки;
                const qsizetype tag = текст.sliced(at + kБлокСтроки / 2, kБлокСтроки / 2).lastIndexOf(u'>');
                if (tag >= 0)
                    cut = at + kБлокСтроки / 2 + tag + 1;
                else if (текст[cut - 1].isHighSurrogate())
                    --cut;
                breaks.push_back(cut);
                at = cut;
            }
        }
        line = end + 1;
    }
    return breaks;
}

}  // namespace загрузка_текста
