#include <QApplication>
#include <QDebug>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/Globals.h"
#include "app/StartUp.h"
#include "app/widgets/Logo.h"
#include "app/widgets/ManualWindow.h"
#include "app/widgets/SplashWindow.h"
#include "mainwindow/widgets/CommandLinePlanInWindow.h"
#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "shell/widgets/PortalClientCommands.h"
#include "planfile/PlanCommands.h"
#include "planfile/TemplatePlans.h"
#include "print/PrintTemplates.h"
#include "platform/LargeBuffers.h"
#include "platform/ColourChooser.h"
#include "platform/DocumentOpener.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "exchange/PortalCommands.h"
#include "platform/SecretInput.h"
#include "platform/SecretStore.h"
#include "platform/widgets/DialogColourChooser.h"
#include "platform/widgets/DialogFileChooser.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/DialogSecretInput.h"
#include "platform/widgets/QtTranslations.h"
#include "subdoc/ServiceAddresses.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"
#include "tips/widgets/TipsWindow.h"

namespace {

QtMessageHandler previousHandler = nullptr;
QStringList heldMessages;

// While the application connects to the display, Qt's messages are held back: when the
// connection fails, one clear line replaces them and Qt's abort; when it succeeds, they
// are passed on.
void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tessera: no display could be opened (DISPLAY=%s): start the program on a desktop "
                             "or under xvfb-run.\n",
                     qgetenv("DISPLAY").constData());
        std::_Exit(1);
    }
    Q_UNUSED(context);
    heldMessages.append(message);
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("неизвестная ошибка");
    }
}

// The program's start: the splash, the plan file type, then the main window, built while
// the splash is on screen and shown once it has closed. An error of the splash is reported
// and start-up goes on; the registration fails silently; an error while opening the main
// window is reported and ends the program.
int Main(QApplication& application) {
    std::unique_ptr<SplashWindow> splash;
    try {
        splash = std::make_unique<SplashWindow>();
        splash->showPainted();
    } catch (...) {
        splash.reset();
        prompter().message(QStringLiteral("Ошибка при запуске программы: ") + describe(std::current_exception()),
                           MessageButtons::Ok, MessageIcon::Warning);
    }

    ЗарегистрироватьТипПлана(QCoreApplication::applicationFilePath(), ЛоготипPng(128));

    // The template plans that a change of generation opens, written where they are missing.
    ШаблоныПланов::ЗаписатьНедостающиеШаблоны();
    // The office templates of the drawing sections, written where they are missing.
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    // The service addresses of the settings dialog, written where they are missing; a failure
    // is told when the dialog reads them.
    АдресаСлужб::ЗаписатьЕслиНет();

    // The program-wide services of the windows' logic; the main window installs its own
    // (MainWindow::installServices). They end, in reverse order, when Main returns.
    ServiceScopes services;
    // Passwords go to the desktop's keyring, else to a file of the user's own.
    services.install<Service<ХранилищеСекретов>>(СекретыПользователя::поУмолчанию());
    // Passphrases of keys and PINs of tokens are typed hidden.
    services.install<Service<ВводСекрета>>(std::make_unique<DialogSecretInput>(НазваниеПрограммы));
    // The sub-document editor asks printing for its font and symbol dialogs.
    services.install<Service<ДиалогиПечати>>(std::make_unique<ДиалогиПечатиПрограммы>());
    // The exchange window and the send panel reach the registry's portal through its client.
    services.install<Service<КомандыПортала>>(std::make_unique<КомандыКлиентаПортала>());
    std::unique_ptr<РедакторПоддокументовПлана> subdocEditor;
    try {
        auto* window = new MainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        subdocEditor = std::make_unique<РедакторПоддокументовПлана>(window);
        window->editCommand().setSubDocumentEditor(subdocEditor.get());
        // The tips, once the plan of the start is there.
        window->planCommands().setStartTips([window] { ПоказатьСоветыПриЗапуске(window); });
        // A plan the desktop passed to the program opens once the window is up, in place of
        // the example plan.
        ОткрытьПланПослеЗапуска(window->planCommands(), КомандыПлана::ПланИзКоманднойСтроки(application.arguments()));
        // The splash keeps its second (or goes at the key or click made meanwhile).
        if (splash)
            splash->waitUntilClosed();
        splash.reset();
        window->show();
    } catch (...) {
        splash.reset();
        prompter().message(QStringLiteral("Произошла непредвиденная ошибка. ") + describe(std::current_exception()),
                           MessageButtons::Ok, MessageIcon::Warning);
        return 1;
    }
    return application.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Started with the heap on huge pages (the desktop entry, the start script): the programs
    // this one runs get the environment as it was.
    ВернутьОкружениеЗапуска();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "tessera: no display: start the program on a desktop or under xvfb-run.\n");
        return 1;
    }
    previousHandler = qInstallMessageHandler(startUpMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const QString& message : std::as_const(heldMessages))
        qWarning().noquote() << message;
    QApplication::setApplicationName(QStringLiteral("tessera"));
    QApplication::setApplicationVersion(ТекстВерсииПрограммы());
    QApplication::setWindowIcon(QIcon(ЛоготипПрограммы(128)));
    if (!УстановитьПереводыQt(application))
        qWarning("tessera: Qt's Russian translations (qt6-translations-l10n) are not installed: "
                 "the standard buttons and dialogs stay in English.");

    // The dialogs of the desktop: messages and questions, file, folder and colour choice, and
    // the desktop's program for a document (the manual's chapters in the program's own window);
    // installed until the program ends.
    ServiceScopes desktop;
    desktop.install<Service<Prompter>>(std::make_unique<DialogPrompter>(НазваниеПрограммы));
    desktop.install<Service<FileChooser>>(std::make_unique<DialogFileChooser>());
    desktop.install<Service<ColourChooser>>(std::make_unique<DialogColourChooser>());
    desktop.install<Service<DocumentOpener>>(std::make_unique<ProgramDocumentOpener>());

    return Main(application);
}
