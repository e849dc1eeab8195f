/*
 * Builds the layout of a record kind from named blocks of tab-separated lines in a resource file,
 * adding keys and captions from tables in the code. Engineer kinds take rows and keys together
 * from one block, chosen by kind and schema generation. Kinds 2 to 7 join a shared block with one
 * for the beneficiary, then repeat a single key, picked by section code, as often as the record
 * needs items. An unknown kind returns a layout with nothing but its number set.
 */
#include "records/RecordLayouts.h"

#include "records/ResourceBlocks.h"

namespace {

const QString ФайлРазметок = QStringLiteral(":/records/layouts.txt");

// Turns each line with at least seven columns into a row and skips shorter ones. Column 4 holds
// the key, which is collected only on request and in step with the rows, so that index i means the
// same in both lists.
QList<СтрокаЗаписи> строкиБлока(const QString& блок, QStringList* ключи = nullptr) {
    QList<СтрокаЗаписи> строки;
    for (const QString& line : БлокиРесурса(ФайлРазметок).value(блок)) {
        const QStringList items = line.split(u'\t');
        if (items.size() < 7)
            continue;
        СтрокаЗаписи строка;
        строка.подпись = items[0];
        строка.вид = items[1].toInt();
        строка.ширина = items[2].toInt();
        строка.длина = items[3].toInt();
        строка.толькоЧтение = items[5] == u'1';
        строка.обязательное = items[6] == u'1';
        строки.append(строка);
        if (ключи)
            ключи->append(items[4]);
    }
    return строки;
}

QString блокИнженера(int версияXML) {
    // Has to come before the test for generations below 5, which would otherwise take 4 as well.
    if (версияXML == 4)
        return QStringLiteral("engineer4");
    if (версияXML == 8)
        return QStringLiteral("engineer8");
    if (версияXML == 6)
        return QStringLiteral("engineer6");
    if (версияXML < 5)
        return QStringLiteral("engineer3");
    return QStringLiteral("engineer5");
}

// The number of ПолеКлюч entries of kinds 6 and 7 by section code "0" to "3".
int числоКлючей(int вид, int код, int строк) {
    static const int вид6[] = {26, 28, 27, 29};
    static const int вид7[] = {26, 27, 27, 26};
    // номерКода gives -1 for an unknown section code; the count then falls back to one entry per
    // row. Kind 6 with code 1 gives 28 entries.
    if (код < 0 || код > 3)
        return строк;
    if (вид == 6)
        return вид6[код];
    if (вид == 7)
        return вид7[код];
    return строк;
}

int номерКода(const QString& кодРаздела) {
    static const QStringList коды = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3")};
    return static_cast<int>(коды.indexOf(кодРаздела));
}

void разметкаИнженера(РазметкаЗаписи& р, int версияXML) {
    р.строки = строкиБлока(р.вид == 0 ? блокИнженера(версияXML) : QStringLiteral("legal"), &р.ключи);
    р.КлючЗаписи = {QStringLiteral("ТЛСведИн")};
    р.заголовок = QStringLiteral("Кадастровый инженер ");
}

void разметкаОбременения(РазметкаЗаписи& р, const QString& кодРаздела) {
    // Indexes the tables below, so it must be 0 to 2; the caller admits only kinds 2 to 7, and
    // kind 7 gives (7 - 2) % 3 = 2.
    const int подвид = ВидЗаписи::Подвид(р.вид);
    р.строки = строкиБлока(QStringLiteral("encumbrance"));
    static const char* const блоки[] = {"person", "legalentity", "publicsubject"};
    р.строки += строкиБлока(QString::fromLatin1(блоки[подвид]));
    // The index is not checked, so the blocks joined above must supply at least ten rows.
    if (р.вид == 3)
        р.строки[9].подпись = QStringLiteral("Кадастровый номер ЗУ, в пользу которого установлено обременение");
    р.ВидЛицаВПользу = подвид + 1;
    const int код = номерКода(кодРаздела);
    QString ключ;
    if (ВидЗаписи::ВТаблицеЧастей(р.вид)) {
        static const QStringList печать = {QStringLiteral("ОУОграничение"), QStringLiteral("ИУОграничение"),
                                           QStringLiteral("УУОграничение"), QStringLiteral("ОбразЧастиОграничение")};
        // value() returns an empty string for an index outside the list, which covers the -1 of an
        // unknown code.
        ключ = печать.value(код);
        р.КлючТаблицыЧастей = {QStringLiteral("ОУСведенияОЧастях"), QStringLiteral("ИУСведенияОЧастях"),
                               QStringLiteral("УУЧасти")};
        р.КлючЗаписи = {QStringLiteral("ОУXML"), QStringLiteral("ИУXML"), QStringLiteral("УУXML")};
        static const char* const заголовки[] = {"(физ.лицо)", "(юр.лицо)", "(субъект публичного права)"};
        р.заголовок = QStringLiteral("Сведения об ограничении вещных прав ") + QString::fromUtf8(заголовки[подвид]);
    } else {
        static const QStringList текст = {QStringLiteral("ОУСведОбОгр"), QStringLiteral("ИУСведенияОбОгр"),
                                          QStringLiteral("УУСведенияОбОгр"), QStringLiteral("ОбразЧастиСведенияОбОгр")};
        ключ = текст.value(код);
        р.КлючЗаписи = {QStringLiteral("ОУСведОбОгрНев"), QStringLiteral("ИУСведенияОбОгрНев"),
                        QStringLiteral("УУСведенияОбОгрНев"), QStringLiteral("ОбразЧастиСведенияОбОгрНев")};
        static const char* const заголовки[] = {"(физ.лицо)", "(юр.лицо)", "(субъект публичного права)"};
        р.заголовок = QStringLiteral("Сведения об ограничениях (обременениях) вещных прав ")
                      + QString::fromUtf8(заголовки[подвид]);
    }
    // A section code without a key leaves every entry empty; the entries still count the
    // rows, so that the written record keeps one item per row.
    const int ключей = числоКлючей(р.вид, код, р.числоСтрок());
    for (int i = 0; i < ключей; ++i)
        р.ключи.append(ключ);
}

}  // namespace

РазметкаЗаписи РазметкаВида(int вид, int версияXML, const QString& кодРаздела) {
    РазметкаЗаписи р;
    р.вид = вид;
    // Engineers ignore the section code, and kinds 2 to 7 ignore the generation.
    if (вид == 0 || вид == 1)
        разметкаИнженера(р, версияXML);
    else if (ВидЗаписи::Обременение(вид))
        разметкаОбременения(р, кодРаздела);
    return р;
}
