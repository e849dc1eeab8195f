/*
 * Switches the shared description tables to one schema generation, setting the version first, then
 * the sets that depend on it, and last the user's sizes and the values computed from the tables.
 */
#include "editor/DescriptionStartUp.h"

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"

#include <QDir>

namespace {
bool prepared = false;
}  // namespace

void ПодготовитьОписанияВерсии(int generation, const QString& programFolder) {
    // The folder is not compared: a repeat call with another folder changes nothing.
    if (prepared && ЧислоЗакладок() > 0 && ВерсияXML() == generation)
        return;
    УстановитьВерсиюXML(generation);
    if (ЧислоЗакладок() == 0)
        ЗагрузитьОписанияРазделов(programFolder);
    СделатьТекущимНаборОписаний(НаборОписанийВерсии(generation));
    СделатьТекущимиСправочники(generation == 2);
    // Generation 5 takes set 1, generation 6 takes set 2.
    СделатьТекущимНаборПодсказок(generation < 6 ? 1 : 2);
    УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, generation < 6);
    if (!programFolder.isEmpty())
        ПрименитьРазмерыПолей(QDir(programFolder).filePath(ИмяФайлаРазмеровПолей(generation)));
    УстановитьlAuto(НомерЗакладки(QStringLiteral("МПАвтоФайл")));
    ВычислитьПервыеГрафы(false);
    ЗагрузитьНастройкиТаблиц(programFolder);
    prepared = true;
}
