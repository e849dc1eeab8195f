/*
 * Runs the XML import command from the file dialog to the closing status message, and puts the
 * plan back after a failed or interrupted run. ИмпортXML gets a path from ВыбратьФайлИмпортаXML,
 * has the file scanned and recognised, finds the importer of its kind in the table it was given
 * and hands it the run. The plan's text, changed flag and tab are taken before the importer
 * starts, because they cannot be recovered afterwards. On success записатьДокумент reads further
 * elements from the same source, so the source lives until the command ends.
 */
#include <QDir>
#include <QFileInfo>

#include "extractimport/ImportCommand.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "app/NumberText.h"
#include "app/UserFolders.h"
#include "extractimport/generations/BuildingImport.h"
#include "extractimport/run/DivisionNotice.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/OlderGenerationImport.h"
#include "extractimport/generations/Parcel2015Import.h"
#include "extractimport/generations/SchemaExtractImport.h"
#include "extractimport/generations/SecondGenerationImport.h"
#include "extractimport/scan/SourceDocument.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace {

const QString неВыполнен = QStringLiteral("Импорт не выполнен.");

void статус(const QString& text) { statusSink().showStatus(text); }

void предупредить(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

QString описаниеВида(const СканИзвлечения& скан) {
    QString вид = QStringLiteral("Импорт документа «") + скан.корень + QStringLiteral("»");
    // The version of the EDocument element goes before that of the root when there is one. An
    // empty version drops the whole "версии" phrase.
    const QString версия = скан.естьEDocument ? скан.версияEDocument : скан.версияКорня;
    if (!версия.isEmpty())
        вид += QStringLiteral(" версии ") + версия;
    return вид + QStringLiteral(" пока недоступен в программе.");
}

// The document-level element of one of the names (as written) under the given parent and
// grandparent ("" for any), first in the document.
const ЭлементДокумента* документный(const СканИзвлечения& скан, const QString& имя, const QString& родитель = {},
                                    const QString& предок = {}) {
    // An empty родитель or предок puts no condition on that level. The result points into скан, so
    // it is valid as long as the scan is.
    for (const ЭлементДокумента& э : скан.документные)
        if (э.имя == имя && (родитель.isEmpty() || э.родитель == родитель) && (предок.isEmpty() || э.предок == предок))
            return &э;
    return nullptr;
}

// The extract among the source documents: its certificate and survey points read from
// their ranges.
void записатьДокумент(СредаПлана& среда, const ИсточникИзвлечения& источник) {
    const СканИзвлечения& скан = источник.скан();
    ДокументИзвлечения документ;
    документ.корень = скан.корень;
    документ.естьПомещение = скан.естьПомещение;
    // Declared outside the ifs because the nodes put into документ refer to memory these documents
    // own. Moving them into the blocks would leave the nodes dangling by the time
    // ИмпортСведенийОДокументе reads them.
    XmlDocument удостоверение, пункты;
    const ЭлементДокумента* э = документный(скан, QStringLiteral("Certification_Doc"));
    // The element has two spellings, with and without the underscore; the second is tried when the
    // first is absent. The survey points below are looked up the same way.
    if (!э)
        э = документный(скан, QStringLiteral("CertificationDoc"));
    if (э) {
        удостоверение = источник.прочитать(э->диапазон);
        документ.удостоверение = удостоверение.documentElement();
    }
    // The parent and grandparent are given so that an "OMSPoints" elsewhere in the document is not
    // taken for the block's own.
    const ЭлементДокумента* п =
        документный(скан, QStringLiteral("OMSPoints"), QStringLiteral("Cadastral_Block"), QStringLiteral("Cadastral_Blocks"));
    if (!п)
        п = документный(скан, QStringLiteral("OMSPoints"), QStringLiteral("CadastralBlock"), QStringLiteral("CadastralBlocks"));
    if (п) {
        пункты = источник.прочитать(п->диапазон);
        документ.пунктыОМС = пункты.documentElement();
    }
    ИмпортСведенийОДокументе(среда, документ);
}

}  // namespace

template <>
ИмпортерыИзвлечений& Service<ИмпортерыИзвлечений>::fallback() {
    static ИмпортерыИзвлечений импортеры;
    // The static initialiser fills the table on the first call and not again. A kind left out here
    // stays null in the table, and ИмпортXML answers it with the "not available yet" message.
    static const bool установлены = [] {
        импортеры.установить(ВидИзвлечения::Выписка2015, &импортерВыписок2015());
        импортеры.установить(ВидИзвлечения::Второе, &импортерВыписокВторого());
        импортеры.установить(ВидИзвлечения::ЕГРН, &импортерВыписокСтрочных());
        импортеры.установить(ВидИзвлечения::ОКС, &импортерОКС());
        импортеры.установить(ВидИзвлечения::Старое, &импортерВыписокСтарого());
        импортеры.установить(ВидИзвлечения::Стоимость, &импортерСтоимости());
        return true;
    }();
    (void)установлены;
    return импортеры;
}

std::optional<QString> ВыбратьФайлИмпортаXML(bool* диалогОтменен) {
    const QString сохраненный = SettingsStore::value(QStringLiteral("User"), QStringLiteral("iImpExt1"), QStringLiteral("1"));
    // The leading zero gives an empty setting a digit to read, while "2" becomes "02" and still
    // means 2.
    int фильтр = static_cast<int>(ЧислоТекста(u'0' + сохраненный));
    // A reference to the user's stored folder: the assignments below change it for later imports
    // too, not just for this dialog.
    QString& папка = папкиПользователя().ПапкаИмпорта;
    // Two fallbacks in turn: the "Импорт" folder beside the program, then the program folder
    // itself if that does not exist either.
    if (!QFileInfo(папка).isDir())
        папка = ПапкаПрограммы() + QStringLiteral("/Импорт");
    if (!QFileInfo(папка).isDir())
        папка = ПапкаПрограммы();
    статус(QStringLiteral("Выберите файл для импорта."));
    const std::optional<QString> выбран = fileChooser().openFileWithFilter(
        QStringLiteral("Импорт"), папка, QString(),
        filterFromWindowsForm(QStringLiteral("Файлы XML (*.XML)|*.xml|Все файлы (*.*)|*.*")), фильтр);
    if (!выбран) {
        статус(неВыполнен);
        // Set here and not for an empty name or a missing file, so a caller can tell a cancelled
        // dialog from a failed choice, though both return nothing.
        if (диалогОтменен)
            *диалогОтменен = true;
        return std::nullopt;
    }
    статус(QStringLiteral("Идет импорт из XML-файла..."));
    if (выбран->isEmpty()) {
        статус(неВыполнен);
        return std::nullopt;
    }
    // Folder and filter are remembered before the file is tested, so the next dialog opens in the
    // same place even if the name typed here does not exist.
    папка = QFileInfo(*выбран).absolutePath();
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("iImpExt1"), QString::number(фильтр));
    if (!QFileInfo(*выбран).isFile()) {
        статус(неВыполнен);
        предупредить(QStringLiteral("Файл не был найден."));
        return std::nullopt;
    }
    return выбран;
}

ИтогИмпорта ИмпортXML(ImportRun& run, const ИмпортерыИзвлечений& импортеры) {
    run.начать();
    СредаПлана& среда = run.окно().среда();
    // The file is chosen with the grid's events silent; the loading flag is given back as it was
    // found, however the choice ends (a cancel of the dialog included).
    const std::optional<QString> выбран = [] {
        // Scoped to the lambda so that the flag is given back before the scan and the importer
        // start.
        const ИдетЗагрузкаНаВремя выбор;
        return ВыбратьФайлИмпортаXML();
    }();
    if (!выбран) {
        run.ИмпортОтменен = true;
        return ИтогИмпорта::Отменен;
    }
    const QString путь = *выбран;

    const std::unique_ptr<ИсточникИзвлечения> источник = ИсточникИзвлечения::изФайла(путь);
    const СканИзвлечения& скан = источник->скан();
    if (!скан.прочитан) {
        статус(неВыполнен);
        предупредить(ТекстОшибкиФормата(скан.ошибка));
        run.ИмпортОтменен = true;
        return ИтогИмпорта::Отменен;
    }
    // The checks go from general to particular: readable, recognised, supported. Each failure
    // marks the run cancelled and returns before the snapshot, with the plan not yet touched.
    const РаспознаниеИзвлечения вид = РаспознатьИзвлечение(скан);
    if (!вид.отказ.isEmpty()) {
        статус(неВыполнен);
        предупредить(вид.отказ);
        run.ИмпортОтменен = true;
        return ИтогИмпорта::Отменен;
    }
    ExtractImporter* импортер = импортеры.найти(вид.вид);
    if (!импортер) {
        статус(неВыполнен);
        prompter().message(описаниеВида(скан), MessageButtons::Ok, MessageIcon::Information);
        run.ИмпортОтменен = true;
        return ИтогИмпорта::Отменен;
    }

    // A run that brings nothing in leaves the plan as it found it.
    PlanDocument& план = среда.план();
    // The whole plan as text is the undo copy. It must be taken before импортировать, like the
    // flag, the tab and поляДо, which is needed again for the closing remarks.
    const QString прежний = ЗаписьПлана::ТекстПлана(среда);
    const bool прежнийФлаг = план.ПланИзменен();
    const QString ключВкладки = run.окно().ключВкладки();
    const QString подписьВкладки = run.окно().подписьВкладки();
    const ПоляОбразуемых поляДо = ПоляОбразуемыхДоИмпорта(план);
    импортер->импортировать(run, *источник, вид.режим);
    const ИтогИмпорта итог = run.итог();
    // A run the user stopped under way leaves the plan as it was too: no plot of it half in.
    if ((итог == ИтогИмпорта::НеВыполнен || run.ИмпортПрерван) && ЗаписьПлана::ТекстПлана(среда) != прежний) {
        bool force = true;
        ЧтениеПлана::ЗагрузитьТекст(среда, прежний, force);
        // Set after the load, so that the flag from before the import is what remains, whatever
        // loading did to it.
        план.УстановитьПланИзменен(прежнийФлаг);
        // The user stays on the tab he started the run from.
        run.окно().выбратьВкладку(ключВкладки, подписьВкладки);
    }
    switch (итог) {
    case ИтогИмпорта::Отменен:
        // An interrupted run gets its own message, so the user learns that the part already
        // imported was taken back.
        статус(run.ИмпортПрерван ? QStringLiteral("Импорт прерван: план оставлен таким, каким был до импорта.")
                                 : неВыполнен);
        break;
    case ИтогИмпорта::НеВыполнен: статус(QStringLiteral("Импорт невыполнен.")); break;
    case ИтогИмпорта::Выполнен:
        // The source document is recorded before the renumbering, so the tables are numbered with
        // its data already in the plan.
        записатьДокумент(среда, *источник);
        среда.ПеренумероватьТаблицы();
        среда.УбратьКомбо();
        план.УстановитьПланИзменен(true);
        среда.ЗаголовокОкна();
        run.окно().ПоследнийФайл();
        статус(QStringLiteral("Импорт успешно завершен."));
        // Remarks collected during the run and the one about the section go into one box, a line
        // apiece; with none there is no box.
        QStringList сказать = run.Замечания;
        if (const QString раздел = ЧтоПроверитьПриРазделе(план, поляДо); !раздел.isEmpty())
            сказать << раздел;
        if (!сказать.isEmpty())
            prompter().message(сказать.join(u'\n'), MessageButtons::Ok, MessageIcon::Information);
        break;
    }
    return итог;
}
