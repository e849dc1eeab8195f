// F1 in the main window where the desktop has no program for the manual's file: the program's
// own manual window opens, from the manual's start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "MainWindowOnScreen.h"
#include "app/ShellServices.h"
#include "app/Globals.h"
#include "app/widgets/ManualWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/XmlVersion.h"
#include "platform/DocumentOpener.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/QtPrinters.h"

namespace {
namespace help_key_test {

// A desktop that opens nothing; the manual's chapters go to the program's own window.
class DesktopWithoutViewer final : public DocumentOpener {
public:
    bool openDocument(const QString& path) override {
        refused << path;
        return false;
    }
    bool openUrl(const QString& url) override {
        refused << url;
        return false;
    }
    bool openManualChapter(const QString& chapter, const QString& heading) override {
        return program.openManualChapter(chapter, heading);
    }
    ProgramDocumentOpener program;
    QStringList refused;
};

// The manual's file in the program folder for the scope of a test.
struct ManualFileInProgramFolder {
    const QString path = ПапкаПрограммы() + QStringLiteral("/Руководство пользователя.doc");
    ManualFileInProgramFolder() { EXPECT_TRUE(TextFile::writeBytes(path, "doc")); }
    ~ManualFileInProgramFolder() { QFile::remove(path); }
};

}  // namespace help_key_test
}  // namespace

TEST(HelpKey, F1FallsBackToTheProgramsOwnManualWindow) {
    using namespace help_key_test;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    const ManualFileInProgramFolder file;
    DesktopWithoutViewer desktop;
    const Service<DocumentOpener>::Scope installed(desktop);
    MainWindow window;
    if (!показатьАктивным(window))
        GTEST_SKIP() << "the platform gives the window no focus";
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(desktop.refused, QStringList{ПутьРуководства(ВерсияXML())});
    ManualWindow* manual = ManualWindow::открытое();
    ASSERT_NE(manual, nullptr) << prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->текущаяГлава(), ManualWindow::главы().value(0));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(window.statusPanel().currentStatus(),
              "Не удается открыть файл руководства пользователя; руководство открыто в окне программы.");
    delete manual;
}
