#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PackageCommandDriving.h"
#include "PackageRoad.h"
#include "app/Globals.h"
#include "app/WindowPlacement.h"
#include "app/Protocols.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "exchange/ExchangeSampleLog.h"
#include "exchange/PackageList.h"
#include "exchange/widgets/ExchangeDetails.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"
#include "support/WholeText.h"

// What the package's commands say when the engineer goes on with a document that no longer
// matches the plan, when a drawing of the same name comes from another folder, and when an
// archive is refused: every box read with its icon, the protocols, the exchange window's list.
namespace {

class PackageSuperseded : public PackageRoad {
protected:
    PackageSuperseded() { журнал.записи({}); }
    ~PackageSuperseded() override {
        if (ExchangeWindow* exchange = ExchangeWindow::loaded())
            exchange->close();
        window.reset();
    }
    // The command run as the user's click runs it; the boxes' icons in `icons`.
    QStringList выполнитьСЗначками(const char* key, const QString& shot, const QStringList& answers) {
        icons.clear();
        return выполнитьКоманду(*window, key, shot, answers, false, &icons);
    }
    QString статус() const { return window->statusSink().currentStatus(); }

    ОбразецЖурналаОбмена журнал;
    QList<QMessageBox::Icon> icons;
};

const QString kПродолжить = QStringLiteral("Продолжить с прежним документом");

// The line the protocols keep of the engineer's choice.
QString строкаВыбора(const QString& name) {
    return kНеСовпадает(name) + QStringLiteral("; выбрано «Продолжить с прежним документом»");
}

}  // namespace

// The package made for contract «КР-88», the number changed to «КР-89» and the plan saved:
// «Подписать все» and «Создать ZIP-архив» go on with the old document when the engineer says so,
// and then say so: a warning icon, the archive's head naming a document that does not match the
// plan, the choice in the signature's and the ZIP's protocols. The exchange window, opened after
// the plan is opened again, marks the package it lists as not to be sent.
TEST_F(PackageSuperseded, GoingOnWithTheOldDocumentIsSaidLoggedAndMarkedForTheExchange) {
    const QString xml = выгрузитьПодписатьИУпаковать();
    const QString name = QFileInfo(xml).fileName();
    const QString archive = значение("XMLПутьКФайлуZIP");
    ASSERT_TRUE(QFileInfo(archive).isFile());
    набратьНомерДоговора("КР-89");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    if (currentPlan().ПланИзменен())
        window->planCommands().button("Save")->trigger();
    ASSERT_FALSE(currentPlan().ПланИзменен());

    // Signed again, the old document by choice.
    QStringList texts = выполнитьСЗначками("keyEDSAll", "package-sign-superseded", {kПродолжить, "Да"});
    ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(kНеСовпадает(xml) + ": план изменен после выгрузки, документ изменен вручную или "
                                                       "выгружен из другого плана"))
        << texts[0].toStdString();
    EXPECT_EQ(icons.value(0), QMessageBox::Warning);
    EXPECT_TRUE(texts[2].startsWith("Файл \"" + xml + "\" подписан.")) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains("\r\n" + строкаВыбора(name) + ".\r\n")) << texts[2].toStdString();
    EXPECT_EQ(icons.value(2), QMessageBox::Warning);
    // The status line says so too, as the archive's does.
    EXPECT_EQ(статус(), "Подписан документ, который не совпадает с планом: \"" + xml + "\".");
    EXPECT_TRUE(signing.подписьВерна(xml, xml + ".sig"));
    const QString signProtocol = TextFile::readAll(ФайлПротокола(1)).value_or(QString());
    EXPECT_TRUE(signProtocol.contains(строкаВыбора(name))) << signProtocol.toStdString();

    // The archive of the old document, by choice, over the one of that name.
    texts = выполнитьСЗначками("keyZIP", "package-zip-superseded", {kПродолжить, "Да"});
    ASSERT_EQ(texts.size(), 5) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].endsWith("перед созданием архива?")) << texts[0].toStdString();
    EXPECT_TRUE(texts[3].contains("уже существует. Заменить?")) << texts[3].toStdString();
    const QString head = "ZIP-архив сформирован с документом, который не совпадает с планом: \"" + archive + "\".";
    EXPECT_TRUE(texts[4].startsWith(head + "\r\n" + строкаВыбора(name) + ".\r\n")) << texts[4].toStdString();
    EXPECT_EQ(icons.value(4), QMessageBox::Warning);
    EXPECT_EQ(статус(), head);
    const QString zipProtocol = TextFile::readAll(ФайлПротокола(5)).value_or(QString());
    EXPECT_TRUE(zipProtocol.contains(строкаВыбора(name))) << zipProtocol.toStdString();
    EXPECT_EQ(записиАрхиваСПодписями(archive, signing), (QStringList{name, name + ".sig"}));
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    const QByteArray packed = zip->read(name, 1 << 24).value_or(QByteArray());
    EXPECT_TRUE(packed.contains("КР-88"));
    EXPECT_FALSE(packed.contains("КР-89"));

    // Opened again: the exchange window lists the package under the plan with its mark.
    сохранитьИОткрытьЗаново();
    window->commandTable().button("keyMail")->trigger();
    ExchangeWindow* exchange = ExchangeWindow::loaded();
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(modal::waitFor([&] { return exchange->isVisible(); }));
    QApplication::processEvents();
    QTreeWidgetItem* listed = nullptr;
    for (int i = 0; i < exchange->packageTree()->topLevelItemCount(); ++i)
        if (exchange->packageTree()->topLevelItem(i)->data(0, Qt::UserRole + 1).toString() == archive)
            listed = exchange->packageTree()->topLevelItem(i);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->data(0, Qt::UserRole + 2).toInt(), КартинкаПредупреждения);
    EXPECT_TRUE(listed->toolTip(0).contains(строкаВыбора(name))) << listed->toolTip(0).toStdString();
    EXPECT_EQ(exchange->packageTree()->currentItem(), listed);
    EXPECT_EQ(exchange->details()->text("status"), "Не отправлено. Отправлять не следует: см. комментарий.");
    EXPECT_TRUE(exchange->details()->text("textst").startsWith(строкаВыбора(name) + "."))
        << exchange->details()->text("textst").toStdString();
    // At the window's opening size (1280 x 800) the status and the comment are read whole: both
    // wrapped, the comment not scrolled. At its opening size on a screen of that size (four
    // fifths of it) the status is whole, and the comment is wrapped to the box's width.
    const ПоложениеОкна opening = ПоложениеПоУмолчанию(ВТвипы({0, 0, 1280, 800}));
    const QSize openingSize(int(opening.Width / ТвиповНаПиксель), int(opening.Height / ТвиповНаПиксель));
    auto* status = qobject_cast<QLabel*>(exchange->details()->box("status"));
    auto* comment = qobject_cast<QAbstractScrollArea*>(exchange->details()->box("textst"));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(comment, nullptr);
    for (const QSize size : {openingSize, QSize(1280, 800)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        exchange->resize(size);
        EXPECT_EQ(whole_text::меткаНеЦеликом(status), "");
        if (size.height() >= 800)
            EXPECT_EQ(whole_text::полеНеЦеликом(comment), "");
        else
            EXPECT_EQ(comment->horizontalScrollBar()->maximum(), 0);
    }
    exchange->resize(openingSize);
    modal::screenshot("package-exchange-superseded", exchange);

    // The main window's panel names the mark, read whole at the same sizes.
    exchange->close();
    window->activateWindow();
    window->shell().refreshPortalStatus();
    QLabel* panelStatus = window->shell().portalPanel()->statusLabel();
    EXPECT_EQ(panelStatus->text(), "не отправлено. Отправлять не следует: электронный документ не совпадает с межевым планом.");
    for (const QSize size : {openingSize, QSize(1280, 800)}) {
        SCOPED_TRACE(QStringLiteral("main %1 x %2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        EXPECT_EQ(whole_text::меткаНеЦеликом(panelStatus), "");
    }
    modal::screenshot("package-panel-superseded", window.get());
}

// A drawing of the same file name from another folder, chosen with «Обзор...» after the export:
// the document names it as before, so nothing is asked; the table's row the export wrote follows
// the field, and «Подписать все» signs the document and the new drawing only. The archive holds
// the new drawing, every signature verifying.
TEST_F(PackageSuperseded, ADrawingOfTheSameNameFromAnotherFolderTakesTheRowOfTheOldOne) {
    currentPlan().файл().TextFile = план;
    const QString first = ПапкаПрограммы() + "/Документы/Чертеж ЛП.pdf";
    const QString second = ПапкаПрограммы() + "/Документы/Второй/Чертеж ЛП.pdf";
    QDir().mkpath(QFileInfo(second).path());
    ГОСТКлючиТеста::write(first, "%PDF-1.4\nпервый\n");
    ГОСТКлючиТеста::write(second, "%PDF-1.4\nвторой\n");
    QFile::remove(first + ".sig");
    QFile::remove(second + ".sig");
    выбратьОбзором("ЧУПриложФайлыНев", first);
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    const QString xml = значение("XMLПутьКФайлу");
    ASSERT_EQ(строкиТаблицы(), QStringList{first});

    выбратьОбзором("ЧУПриложФайлыНев", second);
    QStringList texts = выполнитьСЗначками("keyEDSAll", "package-sign-same-name", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains(kНеСоответствует)) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("Подписано файлов: 2.")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(second)) << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains(first)) << texts[1].toStdString();
    EXPECT_EQ(icons.value(1), QMessageBox::Information);
    EXPECT_FALSE(QFileInfo::exists(first + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(xml, xml + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(second, second + ".sig"));
    EXPECT_EQ(строкиТаблицы(), QStringList{second});

    texts = выполнитьСЗначками("keyZIP", "package-zip-same-name", {"Да"});
    ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
    const QString archive = значение("XMLПутьКФайлуZIP");
    EXPECT_TRUE(texts[2].startsWith("ZIP-архив сформирован с замечаниями к электронному документу: \"" + archive + "\"."))
        << texts[2].toStdString();
    EXPECT_FALSE(texts[2].contains("не называет")) << texts[2].toStdString();
    const QString name = QFileInfo(xml).fileName(), drawing = "Images/" + QFileInfo(second).fileName();
    EXPECT_EQ(записиАрхиваСПодписями(archive, signing), (QStringList{name, name + ".sig", drawing, drawing + ".sig"}));
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->read(drawing, 1 << 20).value_or(QByteArray()), TextFile::readBytes(second).value_or(QByteArray()));
}

// Two exports, the earlier chosen with «Обзор...»: «Имя XML-файла межевого плана» follows the
// path; the question names the document as one that does not match the plan; «Отмена», and an
// archive refused for a bad folder name, leave «ZIP-архив не был создан.» on the status line in
// place of what the command before said.
TEST_F(PackageSuperseded, TheNameFollowsThePathAndARefusedArchiveSaysSoOnTheStatusLine) {
    currentPlan().файл().TextFile = план;
    набратьНомерДоговора("ЛП-17");
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    const QString earlier = значение("XMLПутьКФайлу");
    набратьНомерДоговора("ЛП-18");
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    const QString written = значение("XMLПутьКФайлу");
    ASSERT_NE(earlier, written);
    EXPECT_EQ(значение("XMLФ"), QFileInfo(written).fileName());

    выбратьДокументОбзором(earlier);
    EXPECT_EQ(значение("XMLФ"), QFileInfo(earlier).fileName());
    EXPECT_EQ(статус(), "XML-файл успешно выбран.");
    QStringList texts = выполнитьСЗначками("keyZIP", "package-zip-cancelled", {"Отмена"});
    ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(kНеСовпадает(earlier) + ": ")) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains("Межевой план изменен")) << texts[0].toStdString();
    EXPECT_EQ(icons.value(0), QMessageBox::Warning);
    EXPECT_EQ(статус(), "ZIP-архив не был создан.");
    EXPECT_TRUE(значение("XMLПутьКФайлуZIP").isEmpty());

    выбратьДокументОбзором(written);
    EXPECT_EQ(значение("XMLФ"), QFileInfo(written).fileName());
    ASSERT_TRUE(currentPlan().setValue(поле("XMLВложПапка"), "../Images"));
    texts = выполнитьСЗначками("keyZIP", "package-zip-refused", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[1].startsWith("ZIP-архив не сформирован:\r\nНедопустимое имя вложенной папки")) << texts[1].toStdString();
    EXPECT_EQ(icons.value(1), QMessageBox::Critical);
    EXPECT_EQ(статус(), "ZIP-архив не был создан.");
    EXPECT_TRUE(значение("XMLПутьКФайлуZIP").isEmpty());
}

// A path typed by hand into «Путь к XML-файлу межевого плана»: «Имя XML-файла межевого плана»
// follows it as it follows «Обзор...», in the plan and in its box.
TEST_F(PackageSuperseded, TheNameFollowsAPathTypedByHand) {
    currentPlan().файл().TextFile = план;
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    const QString written = значение("XMLПутьКФайлу");
    ASSERT_EQ(значение("XMLФ"), QFileInfo(written).fileName());
    const QString typed = QFileInfo(written).path() + "/Набранный вручную.xml";
    набрать("XMLПутьКФайлу", typed);
    EXPECT_EQ(значение("XMLФ"), "Набранный вручную.xml");
    auto* name = qobject_cast<QLineEdit*>(window->sectionEditor()->Элемент(поле("XMLФ"), 0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Набранный вручную.xml");
    EXPECT_TRUE(currentPlan().ПланИзменен());
}
