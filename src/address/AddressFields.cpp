/*
 * Turns the address fields into one apostrophe-separated record and back. Both directions place
 * the levels through the same item table, so a change to it also alters how stored records are
 * read. Writing trims and requotes the items before joining them, which lets reading split on the
 * apostrophe without any unescaping.
 */
#include "address/AddressFields.h"

#include "app/TextHelpers.h"

namespace {

// The level shown by items 3 to 13 of the record. Items 10 and 11 go crosswise: item 10 is
// the apartment (level 10), item 11 the structure (level 9).
constexpr std::array<int, 11> уровеньПункта = {0, 1, 2, 5, 6, 7, 8, 10, 9, 3, 4};

QString пунктЗаписи(const QString& текст) {
    return ОбрезатьПробелы(QString(текст).replace(u'\'', u'"'));
}

QString многострочныйПункт(const QString& текст) {
    return ПустойМногострочныйТекст(текст) ? QString() : пунктЗаписи(текст);
}

bool режимXML(int режим) { return режим >= 1 && режим <= 4; }

}  // namespace

bool ПустойМногострочныйТекст(const QString& текст) {
    return ОбрезатьПробелы(QString(текст).remove(QStringLiteral("\r\n"))).isEmpty();
}

QString ЗаписьИзПолей(const ПоляАдреса& поля, int режим) {
    QStringList пункты;
    пункты << пунктЗаписи(поля.Txt2) << пунктЗаписи(поля.Txt1) << пунктЗаписи(поля.Index1);
    for (int уровень : уровеньПункта) {
        QString текст = поля.Com[уровень];
        // The comparison uses trimmed text, so blanks around the name do not keep the dot in the
        // record.
        if (уровень == 2 && ОбрезатьПробелы(текст) == ЦиолковскийВПоле) текст = ЦиолковскийВЗаписи;
        пункты << пунктЗаписи(текст);
    }
    пункты << (режим == 4 ? QString() : многострочныйПункт(поля.Note));
    пункты << многострочныйПункт(поля.Other);
    // Item 16: the 3 leading codes, 11 levels and 2 free texts come before it.
    if (режимXML(режим)) пункты << многострочныйПункт(поля.txt3);
    return пункты.join(u'\'');
}

void ЗаполнитьПоляИзЗаписи(ПоляАдреса& поля, const QString& запись, int режим) {
    // The reset below would return both flags to their defaults, and the record holds neither, so
    // they are carried across it.
    const bool флаг = поля.chkRF, показан = поля.chkRFShown;
    поля = ПоляАдреса();
    поля.chkRF = флаг;
    поля.chkRFShown = показан;
    if (ОбрезатьПробелы(запись).isEmpty()) return;
    const QStringList пункты = запись.split(u'\'');
    const auto пункт = [&](int i) { return i < пункты.size() ? ОбрезатьПробелы(пункты[i]) : QString(); };
    const bool всеПункты = режим != 2;
    поля.Txt2 = пункт(0);
    поля.Txt1 = пункт(1);
    поля.Index1 = пункт(2);
    for (int i = 3; i <= 13; ++i) {
        // Items 7 to 11 are levels 6, 7, 8, 10 and 9, so mode 2 leaves street, house, building,
        // apartment and structure empty.
        if (!всеПункты && i >= 7 && i <= 11) continue;
        поля.Com[уровеньПункта[i - 3]] = пункт(i);
    }
    if (всеПункты) {
        поля.Note = пункт(14);
        if (пункты.size() >= 16) поля.Other = пункт(15);
    }
    if (режимXML(режим) && пункты.size() >= 17) поля.txt3 = пункт(16);
}
