/*
 * Reads address type tables from tab-separated resources and translates a typed address type into
 * its stored form by level. ЗаполнитьТипыАдресаНовые copies the lists of one generation into a
 * process-wide table, which ПолныйТипАдреса searches, so it must run first. ПолныйТипАдреса2
 * searches a second table, filled through the reference from ТипыАдреса.
 */
#include <QFile>

#include "model/AddressTypes.h"

namespace {

ТаблицаТиповАдреса& текущиеНовые() {
    static ТаблицаТиповАдреса таблица;
    return таблица;
}

ТаблицаТиповАдреса& текущиеПостоянные() {
    static ТаблицаТиповАдреса таблица;
    return таблица;
}

}  // namespace

QString ВидАдресногоЭлемента(int уровень) {
    static const char16_t* const виды[] = {
        u"Район",    u"Муниципальное образование", u"Городской район", u"Сельсовет", u"Населенный пункт",
        u"Улица",    u"Дом",                       u"Корпус",          u"Строение",  u"Квартира",
    };
    // Levels count from 1: level 1 gives "Район", level 10 "Квартира", and anything outside the
    // range an empty string.
    return уровень >= 1 && уровень <= ЧислоУровнейАдреса ? QString::fromUtf16(виды[уровень - 1]) : QString();
}

ТаблицаТиповАдреса ПрочитатьТаблицуТиповАдреса(const QString& путь) {
    ТаблицаТиповАдреса таблица;
    QFile file(путь);
    if (!file.open(QIODevice::ReadOnly)) return таблица;
    for (const QByteArray& строка : file.readAll().split('\n')) {
        const QList<QByteArray> поля = строка.split('\t');
        // Rows without exactly three fields are skipped, including the empty piece after a final
        // newline.
        if (поля.size() != 3) continue;
        bool ok = false;
        const int уровень = поля[0].toInt(&ok);
        if (!ok || уровень < 1 || уровень > ЧислоУровнейАдреса) continue;
        QByteArray полное = поля[2];
        // Splitting on '\n' leaves the '\r' of a CRLF ending on the last field, where it would
        // defeat the comparison.
        if (полное.endsWith('\r')) полное.chop(1);
        таблица[уровень] << QString::fromUtf8(поля[1]) << QString::fromUtf8(полное);
    }
    return таблица;
}

const ТаблицаТиповАдреса& ТипыАдресаПоколения(int версияXML) {
    // Both resources are read once, on the first call, whichever generation is asked for.
    static const ТаблицаТиповАдреса поколение02 =
        ПрочитатьТаблицуТиповАдреса(QStringLiteral(":/model/address_types/generation02.tsv"));
    static const ТаблицаТиповАдреса поздние =
        ПрочитатьТаблицуТиповАдреса(QStringLiteral(":/model/address_types/later.tsv"));
    return версияXML == 2 ? поколение02 : поздние;
}

ТаблицаТиповАдреса& ТипыАдресаНовые() { return текущиеНовые(); }

ТаблицаТиповАдреса& ТипыАдреса() { return текущиеПостоянные(); }

void ЗаполнитьТипыАдресаНовые(int версияXML) {
    const ТаблицаТиповАдреса& списки = ТипыАдресаПоколения(версияXML);
    for (int уровень = 1; уровень <= ЧислоУровнейАдреса; ++уровень)
        текущиеНовые()[уровень] = списки[уровень];
}

// Each level is a flat list of pairs, field two of the row at even places and field three at odd
// ones. For a pair "a", "b", typing "A" returns "A" as typed, while "B" returns its partner "a".
// Case is ignored, and no match gives an empty string.
QString ПолныйТипАдресаВТаблице(const ТаблицаТиповАдреса& таблица, const QString& текст, int уровень) {
    if (уровень < 1 || уровень > ЧислоУровнейАдреса) return {};
    const QStringList& список = таблица[уровень];
    const QString искомый = текст.toLower();
    for (qsizetype k = 0; k + 1 < список.size(); k += 2)
        if (список[k].toLower() == искомый) return текст;
    for (qsizetype k = 1; k < список.size(); k += 2)
        if (список[k].toLower() == искомый) return список[k - 1];
    return {};
}

QString ПолныйТипАдреса(const QString& текст, int уровень) {
    return ПолныйТипАдресаВТаблице(текущиеНовые(), текст, уровень);
}

QString ПолныйТипАдреса2(const QString& текст, int уровень) {
    return ПолныйТипАдресаВТаблице(текущиеПостоянные(), текст, уровень);
}
