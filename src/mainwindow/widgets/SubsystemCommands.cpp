#include <QFileInfo>

#include <QObject>

#include "mainwindow/widgets/SubsystemCommands.h"

#include "editor/CommandRegistry.h"
#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/ExchangeInWindow.h"
#include "mainwindow/widgets/ExtractImportInWindow.h"
#include "editor/widgets/ClipboardCommands.h"
#include "mainwindow/widgets/CoordinateImportInWindow.h"
#include "mainwindow/widgets/DocumentCopyCommand.h"
#include "editor/widgets/CommandWindow.h"
#include "mainwindow/widgets/PackageCommands.h"
#include "mainwindow/widgets/RasterCommandsInWindow.h"
#include "mainwindow/widgets/SchemaAnalyserInWindow.h"
#include "mainwindow/widgets/ViewDrawingCommand.h"
#include "mainwindow/widgets/CalculationInWindow.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/FileSigning.h"
#include "exchange/PortalCommands.h"
#include "exchange/PortalExchange.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "export/StoredArea.h"
#include "export/widgets/ExportCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanFileState.h"
#include "supportmail/widgets/SupportMailWindow.h"
#include "xmleditor/DocumentSigning.h"
#include "xmleditor/widgets/XmlEditorOpener.h"
#include "subdoc/PlanRequestNumbers.h"
#include "editor/SectionEditorEngine.h"
#include "model/XmlVersion.h"
#include "print/PrintSelection.h"
#include "print/widgets/AfterPrintCommands.h"
#include "print/widgets/PrintCommands.h"

namespace {

// The exchange log's look-ups that the sub-document editor uses, over the plan of this
// window; the window installs them for as long as it lives.
class ExchangeLookupsOfWindow final : public QObject {
public:
    explicit ExchangeLookupsOfWindow(CommandWindow& window) : QObject(window.окно()) {
        const auto путь = [&window] {
            return ПутьФайлаПлана(window.planEnvironment().план().файл().TextFile,
                                  ПоляПутиИзПлана(window.planEnvironment()));
        };
        m_numbers.номер = [путь] { return НомерЗапросаПлана(путь()); };
        m_numbers.список = [путь] {
            QStringList numbers;
            НомерЗапросаПлана(путь(), &numbers);
            return numbers;
        };
    }
    НомераЗапросовПлана& numbers() { return m_numbers; }

private:
    НомераЗапросовПлана m_numbers;
};

// The XML text editor's "Подписать электронный документ": the saved document gets its detached
// signature beside it, as the main window's "keyEDSF" signs a chosen file.
class EditorSigningOfWindow final : public QObject, public ПодписаниеДокумента {
public:
    explicit EditorSigningOfWindow(QObject* parent) : QObject(parent) {}
    void Подписать(const QString& путьДокумента) override {
        ПодписатьФайлыПлана(0, путьДокумента, [](const QString&) { return QString(); });
    }
};

// The print routine of an office suite over the window's plan; the caption follows a change of
// the print flags that the selection dialog made. A document's area field that its points do not
// give is named as the export's check names it.
void печатьОкна(CommandWindow& window, ОфисПечати офис, bool& выборСделан) {
    const auto проверка = [&window](int раздел, int экземпляр) {
        return ЗамечанияПолейПлощади(window.planEnvironment().план(), раздел, экземпляр, ВерсияXML());
    };
    if (ПечатьДокументовПлана(офис, выборСделан, window.окно(), проверка))
        window.ЗаголовокОкна();
}

// A print prompt over the selected tab.
void печатьВкладкиОкна(CommandWindow& window, ОфисПечати офис) {
    SectionEditorEngine& engine = window.editorEngine();
    const int tab = engine.selectedTab();
    if (tab < 0 || tab >= engine.tabs().size())
        return;
    ПечатьВкладки(engine.plan(), ВерсияXML(), офис, engine.tabs()[tab].tag, engine.tabs()[tab].caption,
                  [&window, офис](bool& выборСделан) { печатьОкна(window, офис, выборСделан); });
}

}  // namespace

SubsystemServices ЗарегистрироватьКомандыПодсистем(CommandWindow& window, ExportCommands& exports) {
    CommandRegistry& commands = window.commands();
    SubsystemServices services;

    // Calculations: "Calculate" (the button and F9).
    commands.зарегистрировать(QStringLiteral("Calculate"), [&window] { РасчетОкна(window); });

    // Export of the plan's XML and of the scheme: "keyVVMR" (also "keyV", "keyVVMRM",
    // "all_InXML"), "keyVKPT".
    // A document written: the package table lists the files it names (the export's report stays
    // on the status line, the table's rows are part of the export).
    // The rows of the document written before that the new one no longer names go.
    commands.зарегистрировать(QStringLiteral("keyVVMR"), [&exports, &window] {
        const QStringList прежние = ВложенияДокументаПлана(window);
        exports.выгрузить(0);
        if (exports.exports().lastFile().isEmpty())
            return;
        const QString report = window.statusSink().currentStatus();
        ДополнитьТаблицуПакета(window, прежние);
        window.statusSink().showStatus(report);
    });
    commands.зарегистрировать(QStringLiteral("keyVKPT"), [&exports] { exports.выгрузить(1); });

    // Settings and sub-documents: "keyParameters", "keyCopyXML" (the command lives as long as
    // the window, its object being the window's child).
    commands.зарегистрировать(QStringLiteral("keyParameters"), [&window] { window.editCommand().Редактирование(false, true); });
    services.documentCopy = new DocumentCopyCommand(window);
    services.documentCopy->registerCommand();

    // Copying from another tab: "keyCopyFrom" (with the clipboard commands below).

    // Extract import: "ImpXML"; coordinate import: "ImpToch".
    commands.зарегистрировать(QStringLiteral("ImpXML"), [&window] { ИмпортXMLОкна(window); });
    ЗарегистрироватьИмпортКоординат(window);

    // Drawing: "keyView" (and F5), "InsPic", "VstPic", "VstMP", "ImpPicMI".
    commands.зарегистрировать(QStringLiteral("keyView"), [&window] { ПросмотрЧертежа(window); });
    ЗарегистрироватьКомандыРастров(window);

    // Clipboard: "Copy", "Paste" (toolbar, Shift+Insert), "PasteKey" (Ctrl+V); the commands
    // live as long as the window (their object is its child).
    services.clipboard = new ClipboardCommands(window);
    services.clipboard->registerCommands();

    // Printing: "Print" (and Ctrl+P, "PrintOne"), "PrintChosen", "wStick", "PrintOneEx",
    // "PrintOneOO", "PrintOO", "wStickOO", "keyOpenTmp", "keyPDF".
    commands.зарегистрировать(QStringLiteral("Print"), [&window] { печатьВкладкиОкна(window, ОфисПечати::Word); });
    commands.зарегистрировать(QStringLiteral("PrintOneOO"), [&window] { печатьВкладкиОкна(window, ОфисПечати::Writer); });
    commands.зарегистрировать(QStringLiteral("PrintOneEx"), [&window] { печатьВкладкиОкна(window, ОфисПечати::Excel); });
    commands.зарегистрировать(QStringLiteral("PrintChosen"), [&window] {
        bool выборСделан = false;
        печатьОкна(window, ОфисПечати::Word, выборСделан);
    });
    commands.зарегистрировать(QStringLiteral("PrintOO"), [&window] {
        bool выборСделан = false;
        печатьОкна(window, ОфисПечати::Writer, выборСделан);
    });
    commands.зарегистрировать(QStringLiteral("wStick"), [&window] { СоединитьДокументыПлана(false, window.окно()); });
    commands.зарегистрировать(QStringLiteral("wStickOO"), [&window] { СоединитьДокументыПлана(true, window.окно()); });
    commands.зарегистрировать(QStringLiteral("keyPDF"), [] { ПреобразоватьДокументыВPDF(); });
    commands.зарегистрировать(QStringLiteral("keyOpenTmp"), [&window] {
        SectionEditorEngine& engine = window.editorEngine();
        const int tab = engine.selectedTab();
        if (tab >= 0 && tab < engine.tabs().size())
            ОткрытьШаблонВкладки(engine.tabs()[tab].tag, engine.tabs()[tab].caption);
    });

    // The exchange log's request numbers for the sub-document editor.
    services.requestNumbers = &(new ExchangeLookupsOfWindow(window))->numbers();

    // Signing and the package archives, with the package file list of the calculation.
    services.packageFiles = &ЗарегистрироватьКомандыПакета(window);
    services.editorSigning = new EditorSigningOfWindow(window.окно());

    // Exchange with the portal: "keyMail" and the send panel's "btnSend", "btnRefresh", "btnInfo"
    // (through the exchange window, which dispatches to the portal's commands).
    services.sendingStatus = ЗарегистрироватьОбмен(window);

    // Tools: "OpenEdit", "keyXCD", "keySendMail". The XML text editor's opener lives as long
    // as the window (its child); the window installs it as the program's editor.
    XmlEditorOpener* xmlEditor = services.xmlEditor = new XmlEditorOpener(window.окно());
    commands.зарегистрировать(QStringLiteral("OpenEdit"), [xmlEditor] { ОткрытьПоследнийXML(*xmlEditor); });
    // The schema analyser shows the schema of the plan's generation; its navigation works on
    // this window.
    auto* schemaLink = new SchemaAnalyserInWindow(window);
    commands.зарегистрировать(QStringLiteral("keyXCD"), [&window, schemaLink] { ОткрытьАнализаторСхемы(window, *schemaLink); });
    // The mail to support takes the open plan and the files its XML fields name.
    commands.зарегистрировать(QStringLiteral("keySendMail"), [&window] {
        QStringList xmlFiles;
        for (const char* key : {"XMLПутьКФайлу", "XMLПутьКФайлуЗаявления", "XMLПутьКФайлуZIP"})
            if (const int d = НомерЗакладки(QString::fromUtf8(key)); d >= 0)
                xmlFiles << currentPlan().value(НомерЭлемента(1, d)).trimmed();
        SupportMailWindow mail(window.окно(), window.planEnvironment().план().файл().MainSFile, xmlFiles);
        mail.exec();
    });
    return services;
}
