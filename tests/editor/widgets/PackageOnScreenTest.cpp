#include "support/DialogDriver.h"
#include "support/QtPrinters.h"

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "exchange/ExchangeLog.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/KeySettings.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/ZipArchive.h"
#include "support/EngineerSigning.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

// The package of the plan as a new user makes it: F9 on the table "Вложить файлы в ZIP-архив",
// "Подписать все" and the other signing items, "Создать ZIP-архив межевого плана"; every
// message read and closed by its button.
namespace {

class PackageOnScreen : public testing::Test {
protected:
    PackageOnScreen() { SettingsStore::setValue("User", "QNewPart", "0"); }
    ~PackageOnScreen() override { currentPlan().УстановитьПланИзменен(false); }
    static QString файл(const QString& name, const QByteArray& bytes) {
        const QString path = ПапкаПрограммы() + name;
        QDir().mkpath(QFileInfo(path).path());
        ГОСТКлючиТеста::write(path, bytes);
        return path;
    }
    static void задать(const QString& key, const QString& value) {
        ASSERT_TRUE(currentPlan().setValue(НомерЭлемента(1, НомерЗакладки(key)), value)) << key.toStdString();
    }
    // Runs the command of a menu item, answering every message box by its first button; the
    // texts of the boxes, in order.
    QStringList выполнить(const char* key, const QString& shot = {}) {
        QStringList texts;
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                texts << box->text();
                if (!shot.isEmpty()) {
                    modal::screenshot(shot, box);
                    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                        box->grab().save(folder + "/" + shot + ".png");
                }
                modal::click(box->buttons().first());
            }
            return false;
        });
        QAction* item = window.commandTable().item(QString::fromLatin1(key));
        EXPECT_NE(item, nullptr) << key;
        if (item)
            item->trigger();
        modal::waitFor([&] { return !texts.isEmpty() && !QApplication::activeModalWidget(); });
        return texts;
    }
    bool opensslVerifies(const QString& file) { return signing.подписьВерна(file, file + ".sig"); }

    TemporarySettings settings;
    ПодписьИнженераТеста signing;
    RealDialogs dialogs;
    MainWindow window;
};

}  // namespace

TEST_F(PackageOnScreen, F9ListsTheFilesSigningItemsSignThemAndTheArchiveHoldsThem) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString xml = файл("/XML/План.xml", "<MP/>");
    const QString a = файл("/Растры/схема.pdf", "scheme");
    const QString b = файл("/docs/акт.pdf", "act");
    задать("XMLПутьКФайлу", xml);
    // The engineer's appendix: the attached file of the plan's contents.
    TextGrid* appendix = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("СДПриложения")));
    ASSERT_NE(appendix, nullptr);
    appendix->setText(1, 1, "Акт");
    appendix->setText(1, НомерГрафы("СДПриложения", "СДДокументXML"), b);

    // F9 on the package table: both files listed, no question for an empty table.
    GridView* grid = встатьВТаблицу(window, "XML", "XMLДопФайлы");
    ASSERT_NE(grid, nullptr);
    const int list = НомерЭлемента(1, НомерЗакладки("XMLДопФайлы"));
    TextGrid* rows = currentPlan().grid(list);
    ASSERT_NE(rows, nullptr);
    rows->setText(1, 1, "схема.pdf");
    // The table is not empty: "Нет" keeps its row and adds the new ones after it.
    QString question;
    {
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                question = box->text();
                modal::screenshot("package-question", box);
                modal::click(box->button(QMessageBox::No));
            }
            return false;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        modal::waitFor([&] { return !question.isEmpty() && !QApplication::activeModalWidget(); });
    }
    EXPECT_TRUE(question.startsWith("Таблица \"Вложить файлы в ZIP-архив\" не пуста.")) << question.toStdString();
    EXPECT_EQ(rows->text(1, 1), "схема.pdf");
    ASSERT_GE(rows->rows(), 3);
    EXPECT_EQ(rows->text(2, 1), b);
    EXPECT_EQ(rows->text(2, 2), "межевому плану");
    EXPECT_EQ(rows->text(2, 0), "2");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
        window.grab().save(folder + "/package-list.png");

    // "Подписать приложенные файлы", then "Подписать все".
    QStringList texts = выполнить("keyEDSApp");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2.")) << texts[0].toStdString();
    EXPECT_TRUE(opensslVerifies(a));
    EXPECT_TRUE(opensslVerifies(b));
    texts = выполнить("keyEDSAll", "package-sign-all");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 3.")) << texts[0].toStdString();
    EXPECT_TRUE(opensslVerifies(xml));
    // The scheme's table is empty: nothing to sign, and it says so.
    texts = выполнить("keyEDSKPTApp");
    EXPECT_EQ(texts, QStringList{"Таблица \"Вложить файлы в ZIP-архив схемы\" пуста: нет файлов для подписи."});

    // "Создать ZIP-архив межевого плана" with the signatures included.
    задать("XMLПодписьВключать", "1");
    texts = выполнить("keyZipVMRM", "package-zip");
    const QString archive = ПапкаПрограммы() + "/Архив/План.zip";
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive + "\"."});
    EXPECT_EQ(currentPlan().value(НомерЭлемента(1, НомерЗакладки("XMLПутьКФайлуZIP"))), archive);
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->entries(), (QStringList{"План.xml", "План.xml.sig", "Images/схема.pdf", "Images/схема.pdf.sig",
                                           "Images/акт.pdf", "Images/акт.pdf.sig"}));
}

// The drawing the document names, never listed in the package table: «Создать ZIP-архив
// межевого плана» refuses while the file is on disk nowhere, naming it, and writes nothing; once
// the file is there the archive lists it in the table and holds it.
TEST_F(PackageOnScreen, TheArchiveTakesTheFilesTheDocumentNamesAndRefusesAMissingOne) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString xml = файл("/XML/Чертежный.xml", "<MP/>");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    const int d = НомерЗакладки("ЧУПриложФайлыНев");
    ASSERT_GE(d, 0);
    ASSERT_TRUE(показатьПервыйЭкземпляр(window, ЗаклРаздел(d)));
    задать("ЧУПриложФайлыНев", "Пропавший чертеж.pdf");
    const QString drawing = ПапкаПрограммы() + "/Растры/Пропавший чертеж.pdf";
    QFile::remove(drawing);
    const QString archive = ПапкаПрограммы() + "/Архив/Чертежный.zip";
    QFile::remove(archive);
    const TextGrid* rows = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("XMLДопФайлы")));
    ASSERT_NE(rows, nullptr);

    QStringList texts = выполнить("keyZipVMRM", "package-zip-missing");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("ZIP-архив не сформирован")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("\"" + drawing + "\"")) << texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(rows->text(1, 1), "");

    файл("/Растры/Пропавший чертеж.pdf", "%PDF-1.4\n");
    texts = выполнить("keyZipVMRM");
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive + "\"."});
    EXPECT_EQ(rows->text(1, 1), drawing);
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->entries(), (QStringList{"Чертежный.xml", "Images/Пропавший чертеж.pdf"}));
}
