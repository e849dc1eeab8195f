/*
 * Produces the template plans in two ways: copying the bytes of a compiled-in resource, or
 * building a new plan in memory and writing it out. The current generation is state shared with
 * the rest of the program, so building runs under a guard that switches it and then switches it
 * back. Filling the plans folder tries the copy first and builds only what could not be copied,
 * loading the description tables beforehand if they are empty.
 */
#include <QDir>
#include <QFileInfo>

#include "planfile/TemplatePlans.h"

#include "app/Globals.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "planfile/PlanWriter.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ШаблоныПланов {

namespace {

// Makes a generation current for the lifetime of the guard, then the one before it again.
class ВременнаяВерсия {
public:
    // The previous generation is read in the initialiser list, before the body changes it. The
    // destructor repeats the same two calls in the same order with the same folder, so an early
    // return restores it too.
    ВременнаяВерсия(int generation, const QString& programFolder)
        : m_previous(ВерсияXML()), m_folder(programFolder) {
        УстановитьВерсиюXML(generation);
        ИзменитьВерсиюXML(m_folder);
    }
    ~ВременнаяВерсия() {
        УстановитьВерсиюXML(m_previous);
        ИзменитьВерсиюXML(m_folder);
    }
    ВременнаяВерсия(const ВременнаяВерсия&) = delete;
    ВременнаяВерсия& operator=(const ВременнаяВерсия&) = delete;

private:
    int m_previous;
    QString m_folder;
};

bool writeCurrent(int generation, const QString& path, QString* error) {
    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний среда(plan, rasters);
    среда.ОчиститьРедактор();
    среда.ПостроитьРаздел();
    {
        PlanDocument::ChangeMarkSuspender quiet(plan);
        // A negative number means the current descriptions have no such field, and the version is
        // then left unwritten.
        const int version = НомерЗакладки(QStringLiteral("МПВерсияXML"));
        if (version >= 0)
            plan.setValue(version, среда.ТекстВерсии(generation));
        // Dates are left empty: a plan made from the template gets the day it is opened.
        const int fields = std::min(ЧислоЗакладок(), ЭлементовВЭкземпляре);
        // Taking the smaller of the two counts keeps `d` inside one instance, so НомерЭлемента(j,
        // d) cannot run into the next one.
        for (int s = 0; s < PlanDocument::Разделов; ++s)
            for (int j : plan.existingInstances(s))
                for (int d = 0; d < fields; ++d)
                    if (ЗаклВид(d) == QStringLiteral("Дата") && plan.hasValue(НомерЭлемента(j, d)))
                        plan.setValue(НомерЭлемента(j, d), QString());
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ЗаписьПлана::Записать(среда, path, error);
}

}  // namespace

const QList<Шаблон>& Шаблоны() {
    static const QList<Шаблон> templates = {
        {4, QStringLiteral("План 1_04.vmr"), QStringLiteral(":/planfile/templates/plan1_04.vmr")},
        {5, QStringLiteral("План 1_05.vmr"), QStringLiteral(":/planfile/templates/plan1_05.vmr")},
        {6, QStringLiteral("План 1_06.vmr"), QStringLiteral(":/planfile/templates/plan1_06.vmr")},
        {8, QStringLiteral("План 1_2017.vmr"), QStringLiteral(":/planfile/templates/plan1_2017.vmr")},
        {3, QStringLiteral("План 1.vmr"), QStringLiteral(":/planfile/templates/plan1.vmr")},
    };
    return templates;
}

bool ЗаписатьШаблонПлана(int поколение, const QString& путь, QString* error) {
    ВременнаяВерсия version(поколение, Paths::dataRoot());
    return writeCurrent(поколение, путь, error);
}

QStringList ЗаписатьНедостающиеШаблоны(const QString& папкаПрограммы) {
    const QString folder = Paths::join(папкаПрограммы, ПапкаПланов);
    QList<Шаблон> missing;
    for (const Шаблон& t : Шаблоны())
        if (!QFileInfo::exists(Paths::join(folder, t.имяФайла)))
            missing << t;
    // With nothing missing, neither the resources are read nor the tables built.
    if (missing.isEmpty())
        return {};
    QStringList written;
    QList<Шаблон> unshipped;
    for (const Шаблон& t : missing) {
        const QString path = Paths::join(folder, t.имяФайла);
        const std::optional<QByteArray> bytes = TextFile::readBytes(t.ресурс);
        // The conditions run left to right, and a failure at any of them sends the template to the
        // second pass: with five missing and four copied, one is built.
        if (bytes && QDir().mkpath(folder) && TextFile::writeBytes(path, *bytes))
            written << path;
        else
            unshipped << t;
    }
    missing = unshipped;
    if (missing.isEmpty())
        return written;
    // An empty set for generation 8 is taken to mean the tables are not built yet; this has to
    // precede the building below, which relies on them.
    if (ХранимыеЗакладки(НаборОписанийВерсии(8)).size() == 0)
        ЗагрузитьОписанияРазделов(папкаПрограммы);
    for (const Шаблон& t : missing) {
        const QString path = Paths::join(folder, t.имяФайла);
        // Made anew on each turn, so one template's generation is undone before the next is set.
        ВременнаяВерсия version(t.поколение, папкаПрограммы);
        if (writeCurrent(t.поколение, path, nullptr))
            written << path;
    }
    return written;
}

bool ЭтоНетронутыйШаблон(const QString& путь) {
    // An unreadable file must return here: two empty optionals compare equal, so it would
    // otherwise match an unreadable resource.
    const std::optional<QByteArray> file = TextFile::readBytes(путь);
    if (!file)
        return false;
    for (const Шаблон& t : Шаблоны())
        if (TextFile::readBytes(t.ресурс) == file)
            return true;
    return false;
}

QStringList ЗаписатьНедостающиеШаблоны() { return ЗаписатьНедостающиеШаблоны(Paths::dataRoot()); }

}  // namespace ШаблоныПланов
