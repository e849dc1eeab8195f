#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QRegularExpression>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <memory>
#include <string_view>
#include <utility>

#include "app/Protocols.h"

#include "app/Globals.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "MainWindowOnScreen.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "planfile/PlanReader.h"
#include "platform/OdfPackage.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "print/widgets/JoinDialog.h"
#include "print/widgets/PrintDialogs.h"
#include "print/widgets/PrintSelectionDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/OfficeStub.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

namespace {

// The print menu of the main window as the engineer uses it: its items and Ctrl+P, with the
// real message boxes and dialogs answered by clicks.
class MainWindowPrint : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window);
        QDir(папка()).removeRecursively();
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }
    static QString папка() { return Paths::join(ПапкаПрограммы(), "Документы"); }
    QAction* пункт(const QString& key) { return window->commandTable().item(key); }

    // Triggers a menu item; every message box that comes up is answered with `answer` and
    // its text kept.
    QStringList нажать(const QString& key, const QString& answer = "Да",
                       const std::function<bool(QWidget*)>& other = {}) {
        QStringList texts;
        modal::Driver watch([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts << box->text();
                modal::screenshot(QStringLiteral("print-%1-%2").arg(key).arg(texts.size()), box);
                // The message boxes' own OK is written in Cyrillic.
                if (!modal::click(box, answer))
                    modal::click(box, "ОК");
                return false;
            }
            return other ? other(w) : false;
        });
        пункт(key)->trigger();
        EXPECT_TRUE(modal::settle(watch));
        return texts;
    }
    // Triggers a menu item whose window of kind Dialog `answer` answers; false when that window
    // did not come up. The message boxes that follow it (the print's errors: the drawing of a
    // new plan has no points) are answered too, their texts in `boxes`.
    template <class Dialog>
    bool ответить(const QString& key, const std::function<bool(Dialog&)>& answer, QStringList* boxes = nullptr) {
        bool seen = false;
        const QStringList texts = нажать(key, "OK", [&](QWidget* w) {
            auto* dialog = qobject_cast<Dialog*>(w);
            if (!dialog)
                return false;
            seen = true;
            answer(*dialog);
            return false;
        });
        if (boxes)
            *boxes = texts;
        return seen;
    }
    // "Печать в Writer...": in the selection dialog only the title sheet and the drawing of
    // plots ticked, then OK.
    // The drawing of the new plan has no points: the print says so once it has saved both.
    bool напечататьТитульныйИЧертеж() {
        QStringList boxes;
        const bool seen = ответить<PrintSelectionDialog>(
            "PrintOO",
            [](PrintSelectionDialog& dialog) {
                modal::screenshot("frmUrDial-sections", &dialog);
                modal::click(dialog.кнопка("Otmetit_0"));
                for (QCheckBox* box : dialog.флажки())
                    if (box->text() == РазделЯрлык(РазделТитульныйЛист) ||
                        box->text() == РазделЯрлык(РазделЧертежУчастков))
                        box->click();
                return modal::click(dialog.кнопка("OKButton"));
            },
            &boxes);
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.value(0).contains("Чертеж не напечатан: в таблицах раздела нет точек"))
            << boxes.join("\n").toStdString();
        return seen;
    }
    // Ctrl+P on the window's focus, then waits until `done` holds (false after `ms`); every
    // message box that comes up meanwhile is answered "Да" (else "ОК") and its text kept.
    bool ctrlP(QStringList& texts, const std::function<bool()>& done, int ms) {
        modal::Driver watch([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            texts << box->text();
            if (!modal::click(box, "Да"))
                modal::click(box, "ОК");
            return false;
        });
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_P, Qt::ControlModifier);
        return modal::waitFor(done, ms);
    }
    // "Соединить документы Writer", the join dialog answered by `answer`.
    bool соединить(const std::function<bool(JoinDialog&)>& answer) { return ответить<JoinDialog>("wStickOO", answer); }
    static QString content(const QString& path) {
        std::unique_ptr<OdfPackage> p = OdfPackage::open(path);
        return p ? QString::fromUtf8(p->part("content.xml").value_or(QByteArray())) : QString();
    }

    RealDialogs dialogs;
    RecordingDocumentOpener opener;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

}  // namespace

TEST_F(MainWindowPrint, PrintTheTitleSheetInWriterAfterTheQuestion) {
    показатьРаздел(*window, "ТитульныйЛист");
    const QStringList texts = нажать("PrintOneOO");
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел в Writer (LibreOffice)?"});
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0], Paths::join(папка(), "План 1 " + РазделЯрлык(РазделТитульныйЛист) + ".odt"));
    EXPECT_NE(content(opener.opened()[0]).indexOf(ЗаголовокРаздела(РазделТитульныйЛист)), -1);
    // No: nothing more.
    EXPECT_EQ(нажать("PrintOneOO", "Нет").size(), 1);
    EXPECT_EQ(opener.opened().size(), 1);
    // A tab whose section is not added.
    показатьРаздел(*window, "ОбразуемыеУчастки");
    const QStringList refused = нажать("PrintOneOO");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith("Данный раздел невозможно распечатать"));
    EXPECT_EQ(opener.opened().size(), 1);
}

// No program to show the document: the print says the document was written and where, not that
// the print failed.
TEST_F(MainWindowPrint, ADocumentWrittenButNotShownIsSaidSo) {
    показатьРаздел(*window, "ТитульныйЛист");
    opener.accept = false;
    const QStringList texts = нажать("PrintOneOO");
    ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
    const QString written = Paths::join(папка(), "План 1 " + РазделЯрлык(РазделТитульныйЛист) + ".odt");
    EXPECT_TRUE(QFileInfo(written).isFile());
    EXPECT_EQ(texts[1], "Документ записан, но показать его не удалось: не найдена программа для просмотра таких "
                        "документов или она не запустилась. Откройте файл сами:\r\n" + written);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Печатных документов сохранено: 1, не открыто: 1");
}

// On a tab whose section is not added, the print and the coordinate import refuse, each in its
// own words (both texts once had one name, and one program showed one of them for both).
TEST_F(MainWindowPrint, ThePrintAndTheImportRefuseASectionNotAddedEachInItsOwnWords) {
    показатьРаздел(*window, "ОбразуемыеУчастки");
    const QStringList print = нажать("PrintOneOO");
    ASSERT_EQ(print.size(), 1);
    EXPECT_EQ(print[0], "Данный раздел невозможно распечатать, так как он не добавлен в Межевой план. Нажмите кнопку "
                        "\"Добавить раздел\" на панели инструментов, заполните раздел, затем выполните печать.");
    const QStringList import = нажать("ImpToch", "OK");
    ASSERT_EQ(import.size(), 1);
    EXPECT_EQ(import[0], "Этот раздел не был добавлен. Сначала добавьте раздел кнопкой \"Добавить раздел\" в панели "
                         "инструментов, после чего повторите операцию.");
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(MainWindowPrint, PrintChosenInWriterThroughTheSelectionDialogThenJoin) {
    ASSERT_TRUE(напечататьТитульныйИЧертеж());
    ASSERT_EQ(opener.opened().size(), 2);
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(РазделТитульныйЛист, 1));
    EXPECT_FALSE(currentPlan().ПечатьЭкземпляров(РазделИсходныеДанные, 1));
    // The print flags are stored in the plan file: the plan is marked changed.
    EXPECT_TRUE(currentPlan().ПланИзменен());

    // Join them: the dialog lists both, ticked; OK joins them into one document that opens.
    ASSERT_TRUE(соединить([&](JoinDialog& dialog) {
        EXPECT_EQ(dialog.флажки().size(), 2);
        EXPECT_EQ(dialog.width(), ИзТвипов(5880));
        modal::screenshot("frmJoinDial", &dialog);
        return modal::click(dialog.кнопка("OKButton"));
    }));
    ASSERT_EQ(opener.opened().size(), 3);
    EXPECT_EQ(QFileInfo(opener.opened()[2]).fileName(), "План 1 Межевой план.odt");
    const QString joined = content(opener.opened()[2]);
    const qsizetype first = joined.indexOf(ЗаголовокРаздела(РазделТитульныйЛист));
    const qsizetype second = joined.indexOf(ЗаголовокРаздела(РазделЧертежУчастков));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_NE(joined.indexOf("style:master-page-name=\"j2_"), -1);
}

// The choice made in the join dialog is the plan's own: a new plan, or another plan opened,
// starts from no choice at all, and a cancelled dialog there leaves it so.
TEST_F(MainWindowPrint, AJoinChoiceStaysWithThePlanItWasMadeFor) {
    const int title = РазделТитульныйЛист;
    const int drawing = РазделЧертежУчастков;
    ASSERT_TRUE(напечататьТитульныйИЧертеж());
    ASSERT_EQ(opener.opened().size(), 2);
    QTemporaryDir folder;
    const QString other = folder.filePath("Другой.vmr");
    ASSERT_TRUE(TextFile::writeAll(other, "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                                          "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"));
    ScriptedFileChooser chooser;
    const auto join = [&](const char* button) {
        return соединить([&](JoinDialog& dialog) { return modal::click(dialog.кнопка(button)); });
    };
    // The plan's unsaved print flags are not kept: "Нет" to the question before the plan goes.
    const auto command = [&](const char* key) {
        modal::Driver watch([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            return box && modal::click(box, "Нет");
        });
        window->planCommands().button(key)->trigger();
        EXPECT_TRUE(modal::settle(watch));
    };
    for (const char* key : {"New", "Open"}) {
        SCOPED_TRACE(key);
        // Both documents joined: the plan's cells say so.
        ASSERT_TRUE(join("OKButton"));
        EXPECT_EQ(currentPlan().СоединениеЭкземпляров(title, 1), "1");
        EXPECT_EQ(currentPlan().СоединениеЭкземпляров(drawing, 1), "1");

        if (key == std::string_view("Open"))
            chooser.choose(other);
        command(key);
        ASSERT_EQ(window->planNameBox()->text(),
                  key == std::string_view("New") ? QStringLiteral("План 1") : folder.filePath("Другой"));
        EXPECT_EQ(currentPlan().СоединениеЭкземпляров(title, 1), QString());
        EXPECT_EQ(currentPlan().СоединениеЭкземпляров(drawing, 1), QString());
        // A new plan lists the same printed documents; cancelled, its choice stays empty.
        if (key == std::string_view("New")) {
            ASSERT_TRUE(join("CancelButton"));
            EXPECT_EQ(currentPlan().СоединениеЭкземпляров(title, 1), QString());
            EXPECT_EQ(currentPlan().СоединениеЭкземпляров(drawing, 1), QString());
        }
    }
}

TEST_F(MainWindowPrint, JoinWithNothingPrintedSaysSo) {
    const QStringList texts = нажать("wStickOO", "OK");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Не найдено ни одного распечатанного раздела."));
    EXPECT_TRUE(texts[0].contains("\"Печать в Writer...\""));
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(MainWindowPrint, OpenTemplateOfTheDrawingOrSayWhyNot) {
    показатьРаздел(*window, "ЧертежУчастков");
    EXPECT_TRUE(нажать("keyOpenTmp").isEmpty());
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(QFileInfo(opener.opened()[0]).fileName(), "ЧертежУчастков.ott");
    показатьРаздел(*window, "ТитульныйЛист");
    const QStringList texts = нажать("keyOpenTmp", "OK");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("печатная форма создается программой")) << texts[0].toStdString();
    EXPECT_EQ(opener.opened().size(), 1);
}

TEST_F(MainWindowPrint, CtrlPPrintsToWordAndKeyPdfMakesItsPdf) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    показатьРаздел(*window, "ТитульныйЛист");
    QStringList texts;
    ASSERT_TRUE(ctrlP(texts, [&] { return !opener.opened().isEmpty(); }, modal::kAnOfficeRunMs));
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел?"});
    EXPECT_TRUE(opener.opened()[0].endsWith(".doc"));
    EXPECT_TRUE(QFileInfo(opener.opened()[0]).size() > 0);

    ScriptedFileChooser chooser;
    chooser.chooseMany({opener.opened()[0]});
    пункт("keyPDF")->trigger();
    const QFileInfo doc(opener.opened()[0]);
    EXPECT_TRUE(QFileInfo::exists(doc.path() + "/" + doc.completeBaseName() + ".pdf"));
    EXPECT_EQ(window->statusPanel().panel()->text(), "Преобразовано в формат pdf: 1 из 1");
    // The protocol names what was converted, not only its heading.
    const QString protocol = TextFile::readAll(ФайлПротокола(4)).value_or(QString());
    EXPECT_TRUE(protocol.contains("Преобразованы в PDF:\r\n1. " + doc.path() + "/" + doc.completeBaseName() + ".pdf\r\n"))
        << protocol.toStdString();
}

// While LibreOffice converts, the status bar counts the seconds beside a button «Отмена», and
// that button stops the print, which says so.
TEST_F(MainWindowPrint, ThePrintWaitsForLibreOfficeInTheStatusBarUntilCancelIsPressed) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    QTemporaryDir folder;
    OfficeProgramGuard guard(officeStub(folder, officeStubThatWorks()));
    показатьРаздел(*window, "ТитульныйЛист");
    auto* cancel = window->statusBar()->findChild<QToolButton*>("WaitCancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());
    bool pressed = false;
    QTimer watchStatus;
    QObject::connect(&watchStatus, &QTimer::timeout, [&] {
        if (pressed || window->statusPanel().panel()->text() != OfficeConverter::waitText(1))
            return;
        pressed = true;
        EXPECT_TRUE(cancel->isVisible());
        if (!screenshotFolder().isEmpty())
            window->grab().save(QDir(screenshotFolder()).filePath("libreoffice-wait.png"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watchStatus.start(20);
    QStringList texts;
    ASSERT_TRUE(ctrlP(texts, [&] { return texts.size() >= 2; }, modal::kAMomentMs)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(texts[0], "Печатать текущий раздел?");
    EXPECT_TRUE(texts[1].contains("Преобразование в LibreOffice отменено.")) << texts[1].toStdString();
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A full plan (title, formed, specified, parts, drawing over a raster of the Windows program,
// sketches А and В) printed through «Печать в Writer...» with PDF: forms an engineer signs.
TEST_F(MainWindowPrint, AFullPlanPrintsFormsReadyToSignThroughThePrintMenu) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir folder;
    const QString plan = folder.filePath("Полный.vmr");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA_DIR) + "/print/full-plan.vmr", plan));
    // The raster the plan names as "C:\Межевой план\Растры\scan.jpg" lies in the program's «Растры».
    QDir().mkpath(Paths::inDataRoot("Растры"));
    QImage scan(200, 200, QImage::Format_RGB32);
    scan.fill(QColor(255, 235, 160));
    ASSERT_TRUE(scan.save(Paths::inDataRoot("Растры") + "/scan.jpg", "JPG"));
    EditorPlanEnvironment environment(window->editorEngine());
    bool force = false;
    ЧтениеПлана::Открыть(environment, plan, force);
    ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(РазделАбрисыТочек, 1));

    const QStringList texts = нажать("PrintOO", "OK", [&](QWidget* w) {
        auto* dialog = qobject_cast<PrintSelectionDialog*>(w);
        return dialog && modal::click(dialog->кнопка("OKButton"));
    });
    ASSERT_TRUE(modal::waitFor([&] { return opener.opened().size() == 6; }, QStringLiteral("the six documents printed"), modal::kAnOfficeRunMs))
        << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.isEmpty()) << texts.join("\n").toStdString();
    QHash<int, QString> documents;
    const int sections[] = {РазделТитульныйЛист, РазделОбразуемыеУчастки, РазделУточняемыеУчастки,
                            РазделОбразуемыеЧасти, РазделЧертежУчастков, РазделАбрисыТочек};
    for (int i = 0; i < 6; ++i) {
        documents[sections[i]] = content(opener.opened()[i]);
        EXPECT_TRUE(documents[sections[i]].contains(ЗаголовокРаздела(sections[i]))) << i;
    }
    QString all;
    for (const QString& d : std::as_const(documents))
        all += d;
    // No stored record, no sub-document, no setting, no switch, nothing twice.
    EXPECT_EQ(all.indexOf("Физическое лицо"), -1);
    EXPECT_EQ(all.indexOf("11223344595"), -1);
    EXPECT_EQ(all.indexOf(">69<"), -1);
    EXPECT_EQ(all.indexOf("Формировать электронный документ версии"), -1);
    EXPECT_EQ(all.indexOf("Выгружать раздел в электронный документ"), -1);
    EXPECT_EQ(all.indexOf("указывается"), -1);
    EXPECT_EQ(all.indexOf("Файл шаблона документа"), -1);
    EXPECT_EQ(all.count("Соколов Андрей Викторович"), 1);
    EXPECT_EQ(all.count("Тверская область, г. Тверь, ул. Садовая, 5"), 1);
    // The signature block closes the title sheet.
    const QString& title = documents[РазделТитульныйЛист];
    const qsizetype block = title.indexOf("Место для оттиска печати (при наличии) кадастрового инженера");
    EXPECT_GT(block, title.indexOf("Ассоциация кадастровых инженеров"));
    EXPECT_GT(title.indexOf("Кузнецова Анна Петровна", block), block);
    EXPECT_GT(title.indexOf("14.02.2025", block), block);
    // The contour heading across the table.
    EXPECT_NE(documents[РазделОбразуемыеУчастки].indexOf("table:number-columns-spanned=\"6\""), -1);
    // The drawing over its raster at its scale; two sketches, two empty boxes.
    EXPECT_NE(documents[РазделЧертежУчастков].indexOf("Масштаб 1:500"), -1);
    const QString& sketches = documents[РазделАбрисыТочек];
    EXPECT_EQ(sketches.count("<draw:image"), 2);
    for (const char* word : {"АбрисА", "АбрисБ", "АбрисВ", "АбрисГ"})
        EXPECT_EQ(sketches.indexOf(">" + QString::fromUtf8(word)), -1) << word;

    // The PDF of every document, its pages as pictures to be looked at.
    for (const QString& doc : opener.opened()) {
        const QFileInfo info(doc);
        const QString pdf = info.path() + "/" + info.completeBaseName() + ".pdf";
        EXPECT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (!screenshotFolder().isEmpty() && !pdftoppm.isEmpty())
            QProcess::execute(pdftoppm, {"-png", "-r", "60", pdf,
                                         screenshotFolder() + "/full-plan-" + QString::number(opener.opened().indexOf(doc))});
    }
}

// The question before a section is printed, answered «Нет», changes nothing the user sees: the
// report of the save stays on the status line and the plan stays unmarked.
TEST_F(MainWindowPrint, TheQuestionLeavesTheStatusLineAsItWas) {
    показатьРаздел(*window, "ТитульныйЛист");
    currentPlan().УстановитьПланИзменен(false);
    window->statusPanel().showStatus("Файл успешно сохранен.");
    const QStringList texts = нажать("PrintOneOO", "Нет");
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел в Writer (LibreOffice)?"});
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл успешно сохранен.");
    EXPECT_FALSE(currentPlan().ПланИзменен());
}

// The printed drawing reads a coordinate as typing reads it: a point whose stored text typing
// refuses is left out, named among the print's remarks, and drawn nowhere, so that the drawing
// keeps the scale of the plot's own points.
TEST_F(MainWindowPrint, ThePrintedDrawingLeavesOutAndNamesAPointItCannotRead) {
    показатьРаздел(*window, "ЧертежУчастков");
    TextGrid* grid = currentPlan().grid(НомерЗакладки("ЧУТочки"));
    ASSERT_NE(grid, nullptr);
    const auto напечатать = [&](const char* x) {
        const char* rows[5][8] = {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                                  {":ЗУ1", "н2", "1000", "2050", "точка", "черный", "сплошная", "черный"},
                                  {":ЗУ1", "н3", x, "2050", "точка", "черный", "сплошная", "черный"},
                                  {":ЗУ1", "н4", "950", "2000", "точка", "черный", "сплошная", "черный"},
                                  {":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"}};
        grid->setRows(6);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c)
                grid->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
        const qsizetype before = opener.opened().size();
        const QStringList texts = нажать("PrintOneOO");
        EXPECT_EQ(opener.opened().size(), before + 1) << texts.join("\n").toStdString();
        const QString drawing = opener.opened().isEmpty() ? QString() : content(opener.opened().last());
        const qsizetype at = drawing.indexOf("Масштаб 1:");
        return std::pair{texts, at < 0 ? QString() : drawing.mid(at, drawing.indexOf(u'<', at) - at)};
    };
    const auto [clean, scale] = напечатать("950");
    EXPECT_EQ(clean, QStringList{"Печатать текущий раздел в Writer (LibreOffice)?"});
    ASSERT_FALSE(scale.isEmpty());

    const auto [texts, refusedScale] = напечатать("95 0");
    ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
    const QString table = QString(ЗаклНадпись(НомерЗакладки("ЧУТочки"))).remove(QRegularExpression("^[!* ]+")).trimmed();
    EXPECT_TRUE(texts[1].contains(QString("точка не нарисована: «%1», строка 3 (н3), графа «X, м»: «95 0» не является "
                                          "числом").arg(table)))
        << texts[1].toStdString();
    EXPECT_EQ(refusedScale, scale);
    EXPECT_EQ(grid->text(3, 3), "95 0");
}

// A blank row inside the ring is a gap the drawing is drawn across, no point left out: the
// print's errors name it by its row as the viewer's status line does, while a point whose
// coordinate cannot be read, printed in the same run, is still said as not drawn.
TEST_F(MainWindowPrint, ThePrintedDrawingNamesAGapApartFromAPointLeftOut) {
    показатьРаздел(*window, "ЧертежУчастков");
    TextGrid* grid = currentPlan().grid(НомерЗакладки("ЧУТочки"));
    ASSERT_NE(grid, nullptr);
    const char* rows[6][8] = {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                              {":ЗУ1", "н2", "1000", "2050", "точка", "черный", "сплошная", "черный"},
                              {"", "", "", "", "", "", "", ""},
                              {":ЗУ1", "н3", "950", "2050", "точка", "черный", "сплошная", "черный"},
                              {":ЗУ1", "н4", "95 0", "2000", "точка", "черный", "сплошная", "черный"},
                              {":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"}};
    grid->setRows(7);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            grid->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
    const qsizetype before = opener.opened().size();
    const QStringList texts = нажать("PrintOneOO");
    EXPECT_EQ(opener.opened().size(), before + 1) << texts.join("\n").toStdString();
    ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
    const QString table = QString(ЗаклНадпись(НомерЗакладки("ЧУТочки"))).remove(QRegularExpression("^[!* ]+")).trimmed();
    const QString gap = QString("«%1», строка 3: пустая строка внутри контура").arg(table);
    EXPECT_TRUE(texts[1].contains(gap)) << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains("точка не нарисована: " + gap)) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QString("точка не нарисована: «%1», строка 5 (н4), графа «X, м»: «95 0» не является "
                                          "числом").arg(table)))
        << texts[1].toStdString();
}

// A formed plot's area field that still states what its points do not give: the parent's area an
// extract left (1709420 for a square of 30 m, 900 m²), then, once the area is the points' own, the
// admissible error F9 wrote before the points' Mt of 2.5 was typed (±10.5 where they give
// 3.5 x 2.5 x √900 = ±262.5). The form prints the field as it stands, and the print's remarks name
// it under its caption, as the document's check does; a field the points give is not named.
TEST_F(MainWindowPrint, ThePrintNamesAnAreaOrAnErrorTheFieldStatesThatIsNotThePoints) {
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    TextGrid* grid = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("ОУТочкиЗемУч")));
    ASSERT_NE(grid, nullptr);
    const char* rows[5][4] = {{"н1", "1000.00", "2000.00", "0.10"},
                              {"н2", "1030.00", "2000.00", "0.10"},
                              {"н3", "1030.00", "2030.00", "0.10"},
                              {"н4", "1000.00", "2030.00", "0.10"},
                              {"н1", "1000.00", "2000.00", "0.10"}};
    grid->setRows(6);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
    const int area = НомерЭлемента(1, НомерЗакладки("ОУПлощадьЗемУч"));
    const QString caption =
        QString(ЗаклНадпись(НомерЗакладки("ОУПлощадьЗемУч"))).remove(QRegularExpression("^[!* ]+")).trimmed();
    const auto напечатать = [&](const QString& stated) {
        currentPlan().setValue(area, stated);
        const qsizetype before = opener.opened().size();
        const QStringList texts = нажать("PrintOneOO");
        EXPECT_EQ(opener.opened().size(), before + 1) << texts.join("\n").toStdString();
        // (The form writes the decimal comma.)
        const QString printed = opener.opened().size() > before ? content(opener.opened().last()) : QString();
        EXPECT_TRUE(printed.contains(QString(stated).replace(u'.', u','))) << stated.toStdString();
        return texts;
    };
    const QString question = "Печатать текущий раздел в Writer (LibreOffice)?";
    const QStringList parent = напечатать("1709420 ± 458");
    ASSERT_EQ(parent.size(), 2) << parent.join("\n").toStdString();
    EXPECT_TRUE(parent[1].startsWith("При печати есть замечания:")) << parent[1].toStdString();
    EXPECT_TRUE(parent[1].contains(QString("«%1»: указана площадь 1709420 кв.м, а по координатам точек раздела площадь "
                                           "900 кв.м: расхождение 1708520 кв.м больше допустимой погрешности 10.5 кв.м")
                                       .arg(caption)))
        << parent[1].toStdString();

    EXPECT_EQ(напечатать("900 ± 10.5"), QStringList{question});
    for (int r = 1; r <= 5; ++r)
        grid->setText(r, 4, "2.50");
    const QStringList error = напечатать("900 ± 10.5");
    ASSERT_EQ(error.size(), 2) << error.join("\n").toStdString();
    EXPECT_TRUE(error[1].contains(QString("«%1»: указана допустимая погрешность площади ± 10.5 кв.м, а по координатам "
                                          "точек раздела и их средней квадратической погрешности (Mt) для площади 900 "
                                          "кв.м она ± 262.5 кв.м.")
                                      .arg(caption)))
        << error[1].toStdString();
    EXPECT_EQ(напечатать("900 ± 262.5"), QStringList{question});
}
