#include "editor/DescriptionStartUp.h"

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"

#include <QDir>

void ПодготовитьОписанияВерсии8(const QString& programFolder) {
    if (ЧислоЗакладок() > 0 && ВерсияXML() == 8)
        return;
    УстановитьВерсиюXML(8);
    if (ЧислоЗакладок() == 0)
        ЗагрузитьОписанияРазделов(programFolder);
    СделатьТекущимНаборОписаний(НаборОписанийВерсии(8));
    СделатьТекущимиСправочники(false);
    СделатьТекущимНаборПодсказок(2);
    УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, false);
    if (!programFolder.isEmpty())
        ПрименитьРазмерыПолей(QDir(programFolder).filePath(ИмяФайлаРазмеровПолей(8)));
    УстановитьlAuto(НомерЗакладки(QStringLiteral("МПАвтоФайл")));
    ВычислитьПервыеГрафы(false);
    ЗагрузитьНастройкиТаблиц(programFolder);
}
