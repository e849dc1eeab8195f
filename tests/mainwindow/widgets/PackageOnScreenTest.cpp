#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "support/DialogDriver.h"
#include "support/QtPrinters.h"

#include "MainWindowOnScreen.h"
#include "PackageCommandDriving.h"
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
#include "platform/widgets/StatusBarSink.h"
#include "support/EngineerSigning.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"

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
    // The document `xml` marked as the one this run wrote, as its export marks it.
    static void отметитьВыгрузку(const QString& xml) { currentPlan().ОтметитьВыгрузку(xml, ГОСТКлючиТеста::read(xml)); }
    static void задать(const QString& key, const QString& value) {
        ASSERT_TRUE(currentPlan().setValue(НомерЭлемента(1, НомерЗакладки(key)), value)) << key.toStdString();
    }
    // The documents here are hand-written fragments, which the schema finds faults in: packing
    // them all the same is the user's «Да» (PackageAfterReopen tries the question itself).
    QStringList выполнить(const char* key, const QString& shot = {}, const QStringList& answers = {}) {
        return выполнитьКоманду(window, key, shot, answers, true);
    }
    bool opensslVerifies(const QString& file) { return signing.подписьВерна(file, file + ".sig"); }
    QStringList записиАрхива(const QString& archive) { return записиАрхиваСПодписями(archive, signing); }

    TemporarySettings settings;
    ПодписьИнженераТеста signing;
    RealDialogs dialogs;
    MainWindow window;
};

}  // namespace

TEST_F(PackageOnScreen, F9ListsTheFilesSigningItemsSignThemAndTheArchiveHoldsThem) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString xml =
        файл("/XML/План.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/схема.pdf\"/><AppliedFile Kind=\"01\" Name=\"Images/акт.pdf\"/></MP>");
    const QString a = файл("/Растры/схема.pdf", "scheme");
    const QString b = файл("/docs/акт.pdf", "act");
    задать("XMLПутьКФайлу", xml);
    // The engineer's appendix: the attached file of the plan's contents.
    TextGrid* appendix = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("СДПриложения")));
    ASSERT_NE(appendix, nullptr);
    appendix->setText(1, 1, "Акт");
    appendix->setText(1, НомерГрафы("СДПриложения", "СДДокументXML"), b);
    // The document stands for the plan as it now is, as after its export.
    отметитьВыгрузку(xml);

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
    const QString xml = файл("/XML/Чертежный.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/Пропавший чертеж.pdf\"/></MP>");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    const int d = НомерЗакладки("ЧУПриложФайлыНев");
    ASSERT_GE(d, 0);
    ASSERT_TRUE(показатьПервыйЭкземпляр(window, ЗаклРаздел(d)));
    задать("ЧУПриложФайлыНев", "Пропавший чертеж.pdf");
    отметитьВыгрузку(xml);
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
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive +
                                 "\".\r\nФайлов электронной подписи в архиве нет."});
    EXPECT_EQ(rows->text(1, 1), drawing);
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->entries(), (QStringList{"Чертежный.xml", "Images/Пропавший чертеж.pdf"}));
}

// A file changed after it was signed (the drawing printed to PDF again): «Создать ZIP-архив»
// with the signatures refuses, naming the file, and the archive made before stays as it was.
TEST_F(PackageOnScreen, ASignatureThatNoLongerMatchesItsFileStopsTheArchive) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString drawing = файл("/Растры/Перепечатанный чертеж.pdf", "%PDF-1.4\nfirst print\n");
    const QString xml = файл("/XML/Перепечатка.xml",
                             "<MP><AppliedFile Kind=\"01\" Name=\"Images/Перепечатанный чертеж.pdf\"/></MP>");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    currentPlan().grid(НомерЭлемента(1, НомерЗакладки("XMLДопФайлы")))->setText(1, 1, drawing);
    задать("XMLПодписьВключать", "1");
    отметитьВыгрузку(xml);
    const QString archive = ПапкаПрограммы() + "/Архив/Перепечатка.zip";
    QFile::remove(archive);

    QStringList texts = выполнить("keyEDSAll");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2.")) << texts[0].toStdString();
    texts = выполнить("keyZIP");
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive + "\"."});
    EXPECT_EQ(записиАрхива(archive), (QStringList{"Перепечатка.xml", "Перепечатка.xml.sig",
                                                  "Images/Перепечатанный чертеж.pdf",
                                                  "Images/Перепечатанный чертеж.pdf.sig"}));
    const QByteArray before = ГОСТКлючиТеста::read(archive);

    // One byte of the drawing changed, its old signature beside it.
    QByteArray printed = ГОСТКлючиТеста::read(drawing);
    printed[printed.size() - 2] = 'X';
    ГОСТКлючиТеста::write(drawing, printed);
    texts = выполнить("keyZIP", "package-zip-stale-signature");
    ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith("ZIP-архив не сформирован")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("\"" + drawing + "\": подпись не соответствует файлу; подпишите его заново"))
        << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(xml + "\"")) << texts[0].toStdString();
    EXPECT_EQ(ГОСТКлючиТеста::read(archive), before);

    // Signed again, the archive is made and every signature in it verifies.
    выполнить("keyEDSAll");
    texts = выполнить("keyZIP", {}, {"Да"});
    EXPECT_EQ(texts.value(1), "ZIP-архив сформирован: \"" + archive + "\".") << texts.join('\n').toStdString();
    EXPECT_EQ(записиАрхива(archive).size(), 4);
}

// «Подписать все», then «Создать ZIP-архив» with «Включать в ZIP-архив файлы электронной подписи»
// unticked (as it comes): the user is asked; «Включить подписи» packs them, «Без подписей» packs
// none and the message says the archive holds none.
TEST_F(PackageOnScreen, SignaturesBesideThePackageWithTheBoxUntickedAreAskedFor) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString drawing = файл("/Растры/Чертеж без флажка.pdf", "%PDF-1.4\n");
    const QString xml = файл("/XML/Без флажка.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/Чертеж без флажка.pdf\"/></MP>");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    currentPlan().grid(НомерЭлемента(1, НомерЗакладки("XMLДопФайлы")))->setText(1, 1, drawing);
    EXPECT_NE(currentPlan().value(НомерЭлемента(1, НомерЗакладки("XMLПодписьВключать"))), "1");
    отметитьВыгрузку(xml);
    const QString archive = ПапкаПрограммы() + "/Архив/Без флажка.zip";
    QFile::remove(archive);
    ASSERT_TRUE(выполнить("keyEDSAll").value(0).startsWith("Подписано файлов: 2."));

    QStringList texts = выполнить("keyZIP", "package-zip-unticked", {"Включить подписи"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains("«Включать в ZIP-архив файлы электронной подписи»")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("Без флажка.xml, Чертеж без флажка.pdf")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "ZIP-архив сформирован: \"" + archive + "\".");
    EXPECT_EQ(записиАрхива(archive), (QStringList{"Без флажка.xml", "Без флажка.xml.sig", "Images/Чертеж без флажка.pdf",
                                                  "Images/Чертеж без флажка.pdf.sig"}));

    texts = выполнить("keyZIP", {}, {"Да", "Без подписей"});
    ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[2], "ZIP-архив сформирован: \"" + archive + "\".\r\nФайлов электронной подписи в архиве нет.");
    EXPECT_EQ(записиАрхива(archive), (QStringList{"Без флажка.xml", "Images/Чертеж без флажка.pdf"}));
    // The box stays as the user left it.
    EXPECT_NE(currentPlan().value(НомерЭлемента(1, НомерЗакладки("XMLПодписьВключать"))), "1");
}

// The drawing replaced after the export, not exported again: «Подписать все» and «Создать
// ZIP-архив» say the plan changed since its document was written; «Отмена» signs nothing, and an
// archive asked for with the old document is refused, naming the new drawing it does not name.
TEST_F(PackageOnScreen, APlanChangedSinceItsExportIsSaidBeforeSigningAndPacking) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString old = файл("/Растры/Старый чертеж.pdf", "%PDF-1.4\nold\n");
    const QString fresh = файл("/Растры/Новый чертеж.pdf", "%PDF-1.4\nnew\n");
    const QString xml = файл("/XML/Устаревший.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/Старый чертеж.pdf\"/></MP>");
    for (const QString& f : {old, fresh, xml})
        QFile::remove(f + ".sig");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    const int d = НомерЗакладки("ЧУПриложФайлыНев");
    ASSERT_TRUE(показатьПервыйЭкземпляр(window, ЗаклРаздел(d)));
    задать("ЧУПриложФайлыНев", "Старый чертеж.pdf");
    currentPlan().grid(НомерЭлемента(1, НомерЗакладки("XMLДопФайлы")))->setText(1, 1, old);
    отметитьВыгрузку(xml);
    const QString archive = ПапкаПрограммы() + "/Архив/Устаревший.zip";
    QFile::remove(archive);

    // The drawing replaced; the document is not written again.
    задать("ЧУПриложФайлыНев", "Новый чертеж.pdf");
    QStringList texts = выполнить("keyEDSAll", "package-sign-stale", {"Отмена"});
    ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith("Электронный документ \"" + xml + "\" не совпадает с межевым планом: "))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("Выгрузить межевой план в XML заново перед подписью?")) << texts[0].toStdString();
    for (const QString& f : {old, fresh, xml})
        EXPECT_FALSE(QFileInfo::exists(f + ".sig")) << f.toStdString();

    texts = выполнить("keyZIP", "package-zip-stale", {"Продолжить с прежним документом"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains("перед созданием архива?")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("ZIP-архив не сформирован:\r\n")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("Файл \"" + fresh + "\" попадает в архив как \"Images/Новый чертеж.pdf\", но "
                                  "электронный документ его не называет"))
        << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains(old)) << texts[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(window.statusPanel().currentStatus(), "ZIP-архив не был создан.");
}

// A plan saved with its package table listing the drawing in a form of its own (typed relative
// to the program's folder, with "\", with a blank after it, or as the folder holding it):
// «Подписать приложенные файлы» and «Подписать все» sign the drawing and leave the table and the
// plan's unchanged mark as they were.
TEST_F(PackageOnScreen, SigningAFileTheTableListsInAnotherFormLeavesThePlanUnchanged) {
    ASSERT_TRUE(показатьАктивным(window));
    const QString drawing = файл("/Растры/Листы/Чертеж участка.pdf", "%PDF-1.4\nлист\n");
    const QString xml = файл("/XML/Листы.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/Чертеж участка.pdf\"/></MP>");
    задать("XMLПутьКФайлу", xml);
    ASSERT_NE(встатьВТаблицу(window, "XML", "XMLДопФайлы"), nullptr);
    const int d = НомерЗакладки("ЧУПриложФайлыНев");
    ASSERT_GE(d, 0);
    задать("ЧУПриложФайлыНев", drawing);
    TextGrid* rows = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("XMLДопФайлы")));
    ASSERT_NE(rows, nullptr);

    for (const QString& listed : {QStringLiteral("Растры/Листы/Чертеж участка.pdf"),
                                  QStringLiteral("Растры\\Листы\\Чертеж участка.pdf"), drawing + "  ",
                                  ПапкаПрограммы() + "/Растры/Листы"}) {
        SCOPED_TRACE(listed.toStdString());
        QFile::remove(drawing + ".sig");
        rows->clearData();
        rows->setText(1, 1, listed);
        rows->setText(1, 2, "межевому плану");
        const int size = rows->rows();
        отметитьВыгрузку(xml);
        currentPlan().УстановитьПланИзменен(false);

        QStringList texts = выполнить("keyEDSApp");
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith("Файл \"" + drawing + "\" подписан.")) << texts[0].toStdString();
        EXPECT_TRUE(opensslVerifies(drawing));
        texts = выполнить("keyEDSAll");
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2.")) << texts[0].toStdString();
        EXPECT_FALSE(currentPlan().ПланИзменен());
        QApplication::processEvents();
        EXPECT_FALSE(window.windowTitle().contains('*')) << window.windowTitle().toStdString();
        EXPECT_EQ(rows->rows(), size);
        EXPECT_EQ(rows->text(1, 1), listed);
        EXPECT_EQ(rows->text(2, 1), "");
    }
    // A file the table lacks is still added, and the plan marked changed.
    const QString act = файл("/docs/Акт согласования.pdf", "%PDF-1.4\nакт\n");
    TextGrid* appendix = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("СДПриложения")));
    ASSERT_NE(appendix, nullptr);
    appendix->setText(1, 1, "Акт");
    appendix->setText(1, НомерГрафы("СДПриложения", "СДДокументXML"), act);
    отметитьВыгрузку(xml);
    currentPlan().УстановитьПланИзменен(false);
    const QStringList texts = выполнить("keyEDSApp");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2.")) << texts[0].toStdString();
    EXPECT_EQ(rows->text(2, 1), act);
    EXPECT_TRUE(currentPlan().ПланИзменен());
}
