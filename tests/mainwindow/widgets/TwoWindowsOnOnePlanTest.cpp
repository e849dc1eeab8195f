// Two copies of the program on one plan file: the second copy that opens the plan is warned
// that the first has it open; a save over a file that the other copy (or another program)
// changed since it was read asks before it replaces it (Заменить, Сохранить как..., Отмена;
// Отмена by default), and so does the auto-save; the mark beside the file goes when the window
// closes, and a mark left by a copy that is no longer running is taken for none. The second
// copy is this test program started again as a process of its own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "MainWindowOnScreen.h"
#include "PlanFileWindowFixture.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanLock.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {

namespace two_windows_test {

const char* const kSecondPlan = "TESSERA_SECOND_COPY_PLAN";
const char* const kSecondReport = "TESSERA_SECOND_COPY_REPORT";

QString planText(const QString& customer) {
    return QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"КРЗаказчик\",\"%1\"\r\n")
        .arg(customer);
}

QPlainTextEdit* customerBox(MainWindow& window) {
    return qobject_cast<QPlainTextEdit*>(window.sectionEditor()->Элемент(НомерЗакладки("КРЗаказчик")));
}

// Puts the customer into its box on the page, as the box's own edit does.
void typeCustomer(MainWindow& window, const QString& text) {
    QPlainTextEdit* box = customerBox(window);
    ASSERT_NE(box, nullptr);
    встатьНаПоле(window, box);
    box->setPlainText(text);
    ASSERT_EQ(box->toPlainText(), text);
}

// A message box as the user sees it: its text and its buttons' captions, the default one.
struct SeenBox {
    QString text;
    QStringList buttons;
    QString defaultButton;
};

SeenBox seen(QMessageBox* box) {
    SeenBox result{box->text(), {}, box->defaultButton() ? box->defaultButton()->text() : QString()};
    for (QAbstractButton* b : box->buttons())
        result.buttons << b->text();
    return result;
}

// The process id a mark beside a plan file names.
QString markedPid(const QString& planPath) {
    return TextFile::readAll(ЗамокПлана::ПутьЗамка(planPath)).value_or(QString()).section(u'\r', 0, 0);
}

// The id of a process that ran and is gone.
qint64 deadProcessId() {
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    process.waitForFinished(modal::kAMomentMs);
    bool ok = false;
    const qint64 pid = process.readAllStandardOutput().trimmed().toLongLong(&ok);
    EXPECT_TRUE(ok);
    return pid;
}

}  // namespace two_windows_test

class TwoWindowsOnOnePlan : public PlanFileWindowTest {
protected:
    QString writePlan(const QString& name, const QString& customer) {
        const QString path = folder.path() + u'/' + name;
        EXPECT_TRUE(TextFile::writeAll(path, two_windows_test::planText(customer)));
        return path;
    }
    // The plan opened through the Open button and the file dialog.
    void open(const QString& path) {
        openThroughDialog(path);
        ASSERT_EQ(currentPlan().файл().MainSFile, path);
    }
    QString fileText(const QString& path) const { return TextFile::readAll(path).value_or(QString()); }
};

// The second copy: opens the plan named by the first, notes the warning it is shown, types
// another customer and saves. Run alone it has nothing to do.
TEST(TwoWindowsOnOnePlanSecondCopy, OpensTheSamePlanChangesItAndSaves) {
    using namespace two_windows_test;
    const QString path = qEnvironmentVariable(kSecondPlan);
    const QString report = qEnvironmentVariable(kSecondReport);
    if (path.isEmpty() || report.isEmpty())
        GTEST_SKIP() << "the second copy of the program, started by TwoWindowsOnOnePlan";
    TemporarySettings settings;
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    MainWindow window;
    показатьАктивным(window);
    QStringList boxes;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            modal::screenshot(QStringLiteral("two-windows-second-copy-warning"), box);
            modal::click(box, QStringLiteral("ОК"));
        }
        return false;
    });
    chooser.choose(path);
    window.planCommands().button("Open")->trigger();
    ASSERT_EQ(currentPlan().файл().MainSFile, path);
    typeCustomer(window, QStringLiteral("Second window"));
    сохранитьКлавишами(window);
    boxes << window.statusPanel().panel()->text();
    ASSERT_TRUE(TextFile::writeAll(report, boxes.join(QStringLiteral("\n----\n"))));
}

// The first window keeps its change, the second copy saves its own over the file; the first
// window's save then asks, Отмена keeps the second's file, Сохранить как... puts the first's
// plan into a file of its own. The marks go with the window.
TEST_F(TwoWindowsOnOnePlan, TheSecondCopysSaveIsNotWrittenOverUnasked) {
    using namespace two_windows_test;
    const QString path = writePlan("Участок.vmr", "Исходный заказчик");
    openWindow();
    QList<SeenBox> boxes;
    QString answer;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << seen(box);
            modal::screenshot(QStringLiteral("two-windows-conflict"), box);
            modal::click(box, answer.isEmpty() ? QStringLiteral("ОК") : answer);
        }
        return false;
    });
    open(path);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const QString lock = ЗамокПлана::ПутьЗамка(path);
    EXPECT_EQ(lock, folder.path() + "/.Участок.vmr.lock");
    ASSERT_TRUE(QFileInfo::exists(lock));
    EXPECT_EQ(markedPid(path), QString::number(QCoreApplication::applicationPid()));
    typeCustomer(*window, "First window edit");

    // The second copy of the program on the same file.
    QTemporaryDir secondFolder;
    const QString report = secondFolder.path() + "/report.txt";
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSecondPlan, path);
    environment.insert(kSecondReport, report);
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TwoWindowsOnOnePlanSecondCopy.*")});
    ASSERT_TRUE(second.waitForStarted(modal::kAMomentMs));
    // The first window stays responsive while the second copy works (a test program of its own,
    // started whole: some seconds on an idle machine).
    ASSERT_TRUE(modal::waitFor([&] { return second.state() == QProcess::NotRunning; },
                               QStringLiteral("the second copy's end"), 10 * modal::kAMomentMs));
    ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    const QStringList secondSaw = fileText(report).split("\r\n----\r\n");
    ASSERT_EQ(secondSaw.size(), 2) << fileText(report).toStdString() << second.readAllStandardOutput().toStdString();
    EXPECT_EQ(secondSaw[0], ЗамокПлана::ПредупреждениеОЗанятом(path, QCoreApplication::applicationPid()));
    EXPECT_TRUE(secondSaw[0].contains(QString::number(QCoreApplication::applicationPid())));
    EXPECT_EQ(secondSaw[1], "Файл успешно сохранен.");
    ASSERT_TRUE(fileText(path).contains("\"Second window\"")) << fileText(path).toStdString();
    // The first copy's mark stays: the second found it held.
    EXPECT_EQ(markedPid(path), QString::number(QCoreApplication::applicationPid()));

    // The first window's save: the question, Отмена by default; Отмена keeps the second's file.
    answer = "Отмена";
    сохранитьКлавишами(*window);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Файл \"" + path + "\" изменен другой программой после открытия. Заменить его?");
    QStringList buttons = boxes[0].buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Заменить", "Отмена", "Сохранить как..."}));
    EXPECT_EQ(boxes[0].defaultButton, "Отмена");
    EXPECT_TRUE(fileText(path).contains("\"Second window\""));
    EXPECT_EQ(status(), "Не сохранено.");
    EXPECT_TRUE(currentPlan().ПланИзменен());

    // Сохранить как...: the first window's plan goes into a file of its own.
    answer = "Сохранить как...";
    const QString copy = folder.path() + "/Участок первого окна.vmr";
    chooser.choose(copy);
    сохранитьКлавишами(*window);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    EXPECT_TRUE(fileText(copy).contains("\"First window edit\"")) << fileText(copy).toStdString();
    EXPECT_TRUE(fileText(path).contains("\"Second window\""));
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_EQ(currentPlan().файл().MainSFile, copy);
    // The mark moved with the plan: the old file's went, the new file has one.
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(copy)));

    // The window closes: no mark stays.
    window->close();
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(copy)));
}

// Another program rewrites the file with the same size and puts its time back: the bytes
// tell. The auto-save asks as Ctrl+S does; Заменить writes the window's plan over it.
TEST_F(TwoWindowsOnOnePlan, TheAutoSaveAsksAndReplaceWrites) {
    using namespace two_windows_test;
    const QString path = writePlan("Автосохранение.vmr", "Заказчик А");
    openWindow();
    QList<SeenBox> boxes;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << seen(box);
            modal::click(box, QStringLiteral("Заменить"));
        }
        return false;
    });
    open(path);
    typeCustomer(*window, "Customer of the window");
    const QDateTime time = QFileInfo(path).lastModified();
    ASSERT_TRUE(TextFile::writeAll(path, planText("Заказчик Б")));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(QFileInfo(path).lastModified(), time);

    // Auto-save every minute; the minute passes.
    const int autoSave = НомерЗакладки("МПАвтоФайл");
    ASSERT_GE(autoSave, 0);
    {
        PlanDocument::ChangeMarkSuspender quiet(currentPlan());
        ASSERT_TRUE(currentPlan().setValue(НомерЭлемента(1, autoSave), "1"));
    }
    window->shell().autoSaveTimer()->start(1);
    ASSERT_TRUE(modal::waitFor([&] { return !currentPlan().ПланИзменен(); })) << status().toStdString();
    window->shell().autoSaveTimer()->stop();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Файл \"" + path + "\" изменен другой программой после открытия. Заменить его?");
    EXPECT_TRUE(fileText(path).contains("\"Customer of the window\"")) << fileText(path).toStdString();

    // Written by the window now: the next save asks nothing.
    typeCustomer(*window, "One more edit");
    сохранитьКлавишами(*window);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(status(), "Файл успешно сохранен.");
}

// The mark of a copy that is no longer running is taken for none; a running one's is warned of.
TEST_F(TwoWindowsOnOnePlan, AStaleMarkIsIgnoredARunningOneWarned) {
    using namespace two_windows_test;
    const QString stale = writePlan("Брошенный.vmr", "Заказчик");
    const QString held = writePlan("Занятый.vmr", "Заказчик");
    const qint64 dead = deadProcessId();
    ASSERT_TRUE(TextFile::writeAll(ЗамокПлана::ПутьЗамка(stale), QString::number(dead) + "\n" +
                                                                     QSysInfo::machineHostName() + "\n"));
    QProcess running;
    running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted(modal::kAMomentMs));
    ASSERT_TRUE(TextFile::writeAll(ЗамокПлана::ПутьЗамка(held), QString::number(running.processId()) + "\n" +
                                                                    QSysInfo::machineHostName() + "\n"));
    openWindow();
    QStringList boxes;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            modal::click(box, QStringLiteral("ОК"));
        }
        return false;
    });
    open(stale);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(markedPid(stale), QString::number(QCoreApplication::applicationPid()));

    open(held);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], ЗамокПлана::ПредупреждениеОЗанятом(held, running.processId()));
    // The running copy keeps its mark; this window's mark of the plan it left is gone.
    EXPECT_EQ(markedPid(held), QString::number(running.processId()));
    EXPECT_FALSE(QFileInfo::exists(ЗамокПлана::ПутьЗамка(stale)));
    running.kill();
    running.waitForFinished(5000);
}

}  // namespace
