/*
 * Turns a kind of side file and a generation into a file name, a path in the program folder and
 * the name of its backup copy. The grouping of generations sits in stem, except that the current
 * name of the table settings file comes from ИмяФайлаНастроекТаблиц. The two must group alike, or
 * a copy would bear another generation's name.
 */
#include <QFileInfo>

#include "plan/SideFileNames.h"

#include "app/Globals.h"
#include "model/TableSettings.h"

namespace {

QString stem(БоковойФайл kind, int версия) {
    const bool plain = версия == 2 || версия == 3;
    // For the lists, 8 becomes 5 and gives "list05", 4 gives "list04", and 3 gives plain "list".
    const int number = (версия == 6 || версия == 8) ? 5 : версия;
    switch (kind) {
    case БоковойФайл::НастройкиТаблиц:
        return plain ? QStringLiteral("ini") : QStringLiteral("ini_0") + QString::number(number);
    case БоковойФайл::Списки:
        return plain ? QStringLiteral("list") : QStringLiteral("list0") + QString::number(number);
    case БоковойФайл::СпискиТаблиц:
        return plain ? QStringLiteral("listt") : QStringLiteral("listt0") + QString::number(number);
    case БоковойФайл::ТаблицыПоУмолчанию:
        return plain ? QStringLiteral("tabl") : QStringLiteral("tabl0") + QString::number(number);
    }
    return {};
}

}  // namespace

QString ИмяБоковогоФайла(БоковойФайл kind, int версияXML) {
    if (kind == БоковойФайл::НастройкиТаблиц)
        return ИмяФайлаНастроекТаблиц(версияXML);
    return stem(kind, версияXML) + QStringLiteral(".txt");
}

QString ИмяКопииБоковогоФайла(БоковойФайл kind, int версияXML) {
    return stem(kind, версияXML) + QStringLiteral("_bak.txt");
}

QString ПутьБоковогоФайла(БоковойФайл kind, int версияXML) {
    return ПапкаПрограммы() + u'/' + ИмяБоковогоФайла(kind, версияXML);
}

QString СохранитьКопиюБоковогоФайла(БоковойФайл kind, int версияXML) {
    const QString path = ПутьБоковогоФайла(kind, версияXML);
    // With no current file, an earlier copy stays as it is.
    if (QFileInfo(path).isFile())
        ФайловаяСистема.copyFile(path, ПапкаПрограммы() + u'/' + ИмяКопииБоковогоФайла(kind, версияXML), true);
    return path;
}
