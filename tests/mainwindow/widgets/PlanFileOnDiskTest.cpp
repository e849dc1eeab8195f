// The plan file on the disk as the user meets it through the main window: a file that holds no
// line for the date of the works keeps it empty and is saved as it was read; a full disk is
// named as such and the file stays whole; a plan file that refuses writing offers
// "Сохранить как..."; a plan read in part says so in a message box once, with the protocol
// and the copy kept before the first save.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

#include "MainWindowOnScreen.h"
#include "PlanFileWindowFixture.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/TinyDisk.h"

namespace {

namespace plan_file_on_disk_test {

QString minimalPlan(const QString& customer) {
    return QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"КРЗаказчик\",\"%1\"\r\n")
        .arg(customer);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that no one may write, whoever runs the test: no write rights, and where those do not
// bind (all rights) the immutable flag of the file system. Undone afterwards.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path) : m_path(path) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (QFileInfo(path).isWritable())
            setImmutable(true);
    }
    ~UnwritableFile() {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool holds() const {
        QFile probe(m_path);
        return !probe.open(QIODevice::ReadWrite | QIODevice::Append);
    }

private:
    void setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        ::close(fd);
    }
    QString m_path;
    bool m_immutable = false;
};

}  // namespace plan_file_on_disk_test

class PlanFileOnDisk : public PlanFileWindowTest {
protected:
    void SetUp() override {
        PlanFileWindowTest::SetUp();
        openWindow();
    }
    void open(const QString& path) { openThroughDialog(path); }
    static int element(const QString& key) { return НомерЭлемента(1, НомерЗакладки(key)); }
    QPlainTextEdit* customerBox() const {
        return qobject_cast<QPlainTextEdit*>(window->sectionEditor()->Элемент(НомерЗакладки("КРЗаказчик")));
    }
};

// A plan file that holds no line for the date of the works (written by hand or by another
// program): the date stays empty, and the file is saved as it was read, byte for byte. A file
// with an empty date line keeps it; a new plan takes the day.
TEST_F(PlanFileOnDisk, APlanWithoutTheDateLineKeepsItEmptyAndSavesAsItWasRead) {
    using namespace plan_file_on_disk_test;
    // The program's own file of a new plan, less the line of the date of the works.
    const QString path = folder.path() + "/Без даты.vmr";
    ASSERT_TRUE(ЗаписьПлана::Записать(window->planCommands().environment(), path));
    // The file is Windows-1251: its lines are read as such.
    QByteArray without;
    int removed = 0;
    for (const QByteArray& line : bytesOf(path).split('\n')) {
        if (line.isEmpty())
            continue;
        if (CodePage::decode(line).contains(QStringLiteral(",\"КИДата\","))) {
            ++removed;
            continue;
        }
        without += line + '\n';
    }
    ASSERT_EQ(removed, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(without);
    file.close();

    open(path);
    ASSERT_EQ(currentPlan().файл().MainSFile, path);
    EXPECT_EQ(currentPlan().value(element("КИДата")), "");
    EXPECT_FALSE(currentPlan().ПланИзменен());
    сохранитьКлавишами(*window);
    EXPECT_EQ(status(), "Файл успешно сохранен.");
    EXPECT_EQ(bytesOf(path), without);

    // The date set by the user is written; a new plan takes the day.
    window->planCommands().button("New")->trigger();
    EXPECT_EQ(currentPlan().value(element("КИДата")), СегодняшняяДата());
}

// A disk that is full: the message names it, the file keeps what it held.
TEST_F(PlanFileOnDisk, AFullDiskIsNamedAndTheFileStaysWhole) {
    using namespace plan_file_on_disk_test;
    TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "the system lets this test mount no small file system of its own (it needs the right to mount)";
    const QString path = disk.path() + "/Участок.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, minimalPlan("Иванов")));
    const QByteArray before = bytesOf(path);
    QStringList boxes;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            modal::screenshot(QStringLiteral("plan-file-disk-full"), box);
            modal::click(box, QStringLiteral("ОК"));
        }
        return false;
    });
    open(path);
    ASSERT_EQ(currentPlan().файл().MainSFile, path);
    // More than the disk holds.
    customerBox()->setPlainText(QString(200000, u'Ж'));
    ASSERT_TRUE(currentPlan().ПланИзменен());
    сохранитьКлавишами(*window);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Файл не сохранен. Не удается записать файл \"" + path + "\"")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("недостаточно места на диске")) << boxes[0].toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(status(), "Не сохранено.");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"Участок.vmr"});
}

// A plan file that refuses writing: the refusal offers "Сохранить как...", which saves the plan
// into the file the user chooses.
TEST_F(PlanFileOnDisk, AReadOnlyPlanOffersSaveAs) {
    using namespace plan_file_on_disk_test;
    const QString path = folder.path() + "/Только чтение.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, minimalPlan("Иванов")));
    open(path);
    ASSERT_EQ(currentPlan().файл().MainSFile, path);
    UnwritableFile readOnly(path);
    if (!readOnly.holds())
        GTEST_SKIP() << "the file system lets every file be written here";
    QStringList boxes;
    QStringList buttons;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            modal::screenshot(QStringLiteral("plan-file-read-only"), box);
            modal::click(box, QStringLiteral("Сохранить как..."));
        }
        return false;
    });
    customerBox()->setPlainText("Петров");
    const QString copy = folder.path() + "/Копия.vmr";
    chooser.choose(copy);
    сохранитьКлавишами(*window);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Файл не сохранен. ")) << boxes[0].toStdString();
    EXPECT_EQ(buttons, (QStringList{"Сохранить как...", "Отмена"}));
    EXPECT_TRUE(TextFile::readAll(copy).value_or("").contains("\"Петров\""));
    EXPECT_TRUE(TextFile::readAll(path).value_or("").contains("\"Иванов\""));
    EXPECT_EQ(currentPlan().файл().MainSFile, copy);
    EXPECT_FALSE(currentPlan().ПланИзменен());
}

// A plan read in part: a message box says so once on opening, with the file, the count, the
// protocol's name and where the copy goes before the first save; the status bar as well.
TEST_F(PlanFileOnDisk, APartlyDamagedPlanIsShownInAMessageBoxOnce) {
    using namespace plan_file_on_disk_test;
    const QString path = folder.path() + "/Поврежденный.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, minimalPlan("Иванов") + "\"Испорчено\",\"1\"\r\n"));
    QStringList boxes;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            modal::screenshot(QStringLiteral("plan-file-damaged"), box);
            modal::click(box, QStringLiteral("ОК"));
        }
        return false;
    });
    open(path);
    ASSERT_EQ(currentPlan().файл().MainSFile, path);
    ASSERT_EQ(boxes.size(), 1);
    const QString text = boxes[0];
    const QString before = QStringLiteral("записаны в протокол \"");
    const qsizetype named = text.indexOf(before);
    ASSERT_GT(named, 0) << text.toStdString();
    const qsizetype start = named + before.size();
    const QString protocol = text.mid(start, text.indexOf(u'"', start) - start);
    EXPECT_TRUE(protocol.endsWith("/" + ЧтениеПлана::ФайлПротоколаОткрытия)) << protocol.toStdString();
    EXPECT_TRUE(QFileInfo::exists(protocol)) << protocol.toStdString();
    EXPECT_EQ(boxes[0], "Файл \"" + path + "\" открыт с ошибками: пропущено строк: 1.\n\n"
                        "Номера и текст этих строк записаны в протокол \"" + protocol + "\".\n\n"
                        "Перед первым сохранением поверх этого файла его копия в том виде, в каком он был открыт, "
                        "будет сохранена в папке \"" + Paths::userDataFolder() + "/Резервные копии\".")
        << boxes[0].toStdString();
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1")) << status().toStdString();
    // Saved: the box does not come again.
    customerBox()->setPlainText("Петров");
    сохранитьКлавишами(*window);
    EXPECT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
    EXPECT_TRUE(status().startsWith("Файл успешно сохранен.")) << status().toStdString();
}

}  // namespace
