/*
 * Ties the signing and packaging buttons to the exchange code by registering one handler per
 * command key. The handlers keep a reference to the window and read plan fields, package tables
 * and settings when the command runs, not at registration, so the window must outlive its
 * registry's handlers. The signing and archiving code gets at the plan through callbacks built on
 * the small lookups at the top. The one function seen outside also hands back the object that
 * fills the package file list.
 */
#include "editor/widgets/PackageCommands.h"

#include "app/Globals.h"
#include "calc/PackageFileListCall.h"
#include "editor/CommandRegistry.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/FileSigning.h"
#include "exchange/PackageBuilder.h"
#include "exchange/PackageFileList.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "platform/SettingsStore.h"
#include "print/PlanPrinting.h"

#include <QDir>
#include <QObject>
#include <QWidget>

namespace {

// Reduces the stored setting and the generation to "1" or "0", the text form in which поле hands
// out its values.
QString архивЗипВЗип(int версия) {
    return АрхивЗипВЗип(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПАрхивЗипВЗип")), версия)
               ? QStringLiteral("1")
               : QStringLiteral("0");
}

// The package file list of the calculate command, over the window's plan.
class PackageFileListOfWindow final : public QObject, public ЗаполнениеСпискаФайлов {
public:
    explicit PackageFileListOfWindow(QObject* parent) : QObject(parent) {}
    void заполнить(PlanDocument& plan, PlanDescriptions& descriptions, int версияXML, TextGrid& grid) override {
        // The setting goes in as stored, together with the generation, rather than as the "1" or
        // "0" that архивЗипВЗип makes of them.
        const ПланДляСпискаФайлов source{
            plan, descriptions, версияXML,
            SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПАрхивЗипВЗип")), ПапкаПрограммы()};
        ЗаполнитьСписокФайловПакета(source, grid);
    }
};

// The field of the first instance by key; "" when the generation has no such field.
QString поле(CommandWindow& window, const QString& key) {
    // One key is answered from the program settings instead of the plan, so callers can ask for it
    // like a field.
    СредаПлана& env = window.planEnvironment();
    if (key == u"МПАрхивЗипВЗип")
        return архивЗипВЗип(env.ВерсияXML());
    const int d = env.описания().НомерЗакладки(key);
    return d < 0 ? QString() : env.план().value(НомерЭлемента(1, d));
}

QList<СтрокаПакета> строкиПакета(CommandWindow& window, bool схема) {
    СредаПлана& env = window.planEnvironment();
    // The flag picks between the scheme's table and the plan's; a generation without that table
    // gives an empty list, not an error.
    const int d = env.описания().НомерЗакладки(схема ? QStringLiteral("XMLДопФайлыКПТ") : QStringLiteral("XMLДопФайлы"));
    return d < 0 ? QList<СтрокаПакета>() : СтрокиТаблицыПакета(env.план().grid(НомерЭлемента(1, d)));
}

// The plan's printed PDFs: "<plan> <section>….pdf" in its documents folder.
QStringList документыPDF(CommandWindow& window) {
    СредаПлана& env = window.planEnvironment();
    const QString folder = ПрочитатьНастройкиПечати(env.план(), env.описания()).папка;
    // The name comes from the program-wide plan file state, not from the window. Without a name
    // there is nothing to match, and the pattern would begin with the bare space, hence the early
    // return.
    const QString plan = ИмяПланаДляПечати(файлПлана().TextFile);
    if (plan.isEmpty())
        return {};
    QStringList files;
    // The space before the star keeps other plans out: "План 1" gives "План 1 *.pdf", which does
    // not match "План 10 Раздел.pdf". Files come sorted by name, and symbolic links are skipped.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({plan + QStringLiteral(" *.pdf")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        files << entry.filePath();
    return files;
}

void архив(CommandWindow& window, bool схема) {
    СредаПлана& env = window.planEnvironment();
    АрхивироватьXML(
        схема, [&window](const QString& key) { return поле(window, key); }, строкиПакета(window, схема),
        [&env](const QString& key, const QString& value) {
            // Values the archiver writes back go to the first instance; a field the generation
            // lacks is skipped, and the plan is marked changed when setValue reports true.
            const int d = env.описания().НомерЗакладки(key);
            if (d >= 0 && env.план().setValue(НомерЭлемента(1, d), value))
                env.план().УстановитьПланИзменен(true);
        },
        ПутьФайлаПлана(файлПлана().TextFile, ПоляПутиИзПлана(env)), схема ? QStringList() : документыPDF(window));
}

}  // namespace

ЗаполнениеСпискаФайлов& ЗарегистрироватьКомандыПакета(CommandWindow& window) {
    CommandRegistry& commands = window.commands();
    // Owned by the window's object given as parent, so the returned reference is valid as long as
    // that parent lives.
    auto* fileList = new PackageFileListOfWindow(window.окно());

    // Signing: "keyEDSF" (also "keyEDS") a chosen file, "keyEDSMP" the plan's XML, "keyEDSReq"
    // the statement's XML, "keyEDSApp" the package table's files, "keyEDSAll" all three,
    // "keyEDSKPT" the scheme's XML, "keyEDSKPTApp" the scheme's table files; "keyREDS" checks.
    const auto sign = [&window](int mode) {
        // The mode number is passed through unchanged; the empty string is the same for every mode
        // registered here. The table callback resolves file names against the program folder when
        // it is called.
        ПодписатьФайлыПлана(
            mode, QString(), [&window](const QString& key) { return поле(window, key); },
            [&window](bool схема) { return ФайлыТаблицыПакета(строкиПакета(window, схема), ПапкаПрограммы()); });
    };
    // The handlers copy sign, because the local lambda is gone once this function returns; the
    // copy still refers to the same window.
    for (const char* key : {"keyEDSF", "keyEDS"})
        commands.зарегистрировать(QString::fromLatin1(key), [sign] { sign(0); });
    commands.зарегистрировать(QStringLiteral("keyEDSMP"), [sign] { sign(1); });
    commands.зарегистрировать(QStringLiteral("keyEDSReq"), [sign] { sign(2); });
    commands.зарегистрировать(QStringLiteral("keyEDSApp"), [sign] { sign(3); });
    for (const char* key : {"keyEDSAll", "keyEDS1"})
        commands.зарегистрировать(QString::fromLatin1(key), [sign] { sign(4); });
    commands.зарегистрировать(QStringLiteral("keyEDSKPT"), [sign] { sign(5); });
    commands.зарегистрировать(QStringLiteral("keyEDSKPTApp"), [sign] { sign(6); });
    commands.зарегистрировать(QStringLiteral("keyREDS"), [] { ПроверитьПодписьФайла(); });

    // The packages: the plan's ("keyZipVMR", also "keyZIP", "keyZipVMRM") and the scheme's.
    for (const char* key : {"keyZipVMR", "keyZIP", "keyZipVMRM"})
        commands.зарегистрировать(QString::fromLatin1(key), [&window] { архив(window, false); });
    // With true, архив reads the scheme's table and passes no printed PDFs.
    commands.зарегистрировать(QStringLiteral("keyZipKPT"), [&window] { архив(window, true); });
    return *fileList;
}
