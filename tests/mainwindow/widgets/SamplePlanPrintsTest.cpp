#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/Globals.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "MainWindowOnScreen.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanReader.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "print/PrintSelection.h"
#include "print/widgets/PrintSelectionDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"

// Not a check but a look: with TESSERA_SAMPLE_PRINTS=<folder> the project's two full plans are
// printed through the print menu's three routes (Writer, Word, Excel), every section, and each
// page is rendered for the eye to read as the engineer reads it before signing:
// <folder>/<plan>/<route>/<document>.pdf and <document>-<page>.png, and <folder>/pages.txt with
// the page count of every document and the messages each run gave.

namespace {

class SamplePlanPrints : public testing::Test {
protected:
    void SetUp() override {
        m_out = qEnvironmentVariable("TESSERA_SAMPLE_PRINTS");
        if (m_out.isEmpty())
            GTEST_SKIP() << "a look at printed pages, not a check: set TESSERA_SAMPLE_PRINTS to a folder to print there";
        if (!OfficeConverter::program())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "poppler-utils (pdftoppm) are not installed";
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        показатьАктивным(*window);
        // The rasters the plans name, in the program's «Растры»: a pale sheet ruled every 100 pixels.
        QDir().mkpath(Paths::inDataRoot("Растры"));
        for (const auto& [name, size] : {std::pair{QStringLiteral("scan.jpg"), QSize(200, 200)},
                                         std::pair{QStringLiteral("Съёмка №3.jpg"), QSize(3100, 2200)}}) {
            QImage raster(size, QImage::Format_RGB32);
            raster.fill(QColor(255, 240, 190));
            QPainter painter(&raster);
            painter.setPen(QColor(200, 170, 120));
            for (int i = 0; i < std::max(size.width(), size.height()); i += 100) {
                painter.drawLine(i, 0, i, size.height());
                painter.drawLine(0, i, size.width(), i);
            }
            painter.end();
            ASSERT_TRUE(raster.save(Paths::inDataRoot("Растры") + "/" + name, "JPG"));
        }
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }
    static QString документы() { return Paths::join(ПапкаПрограммы(), "Документы"); }

    // Runs `run`; the print selection dialog gets every section ticked and OK, every message
    // box is answered "Да" (else "ОК") and its text kept.
    static QStringList сОтветами(const std::function<void()>& run) {
        QStringList texts;
        modal::Driver watch([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts << box->text();
                if (!modal::click(box, "Да"))
                    modal::click(box, "ОК");
                return false;
            }
            if (auto* dialog = qobject_cast<PrintSelectionDialog*>(w)) {
                modal::click(dialog->кнопка("Otmetit_1"));
                modal::click(dialog->кнопка("OKButton"));
            }
            return false;
        });
        run();
        EXPECT_TRUE(modal::settle(watch));
        return texts;
    }
    QStringList нажать(const QString& key) {
        return сОтветами([&] { window->commandTable().item(key)->trigger(); });
    }

    // The plan copied from the fixtures and opened, its documents made with a PDF beside them.
    void открыть(const QString& fixture) {
        QDir(документы()).removeRecursively();
        const QString plan = m_plans.filePath(QFileInfo(fixture).fileName());
        QFile::remove(plan);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA_DIR) + "/" + fixture, plan));
        QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
        currentPlan().УстановитьПланИзменен(false);
        EditorPlanEnvironment environment(window->editorEngine());
        bool force = false;
        // What the opening said (a plan of the test descriptions loses the rows the program's own
        // descriptions do not know) goes with the pages.
        m_открытие = сОтветами([&] { ЧтениеПлана::Открыть(environment, plan, force); });
        ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(РазделТитульныйЛист, 1)) << fixture.toStdString();
        const int pdf = currentDescriptions().НомерЗакладки("МПДокументыPDF");
        ASSERT_GE(pdf, 0);
        ASSERT_TRUE(currentPlan().setValue(НомерЭлемента(1, pdf), "1"));
    }

    // The documents the route made, moved with their PDFs to <out>/<plan>/<route>, every page
    // rendered; a line of pages.txt for each.
    void сохранить(const QString& plan, const QString& route, const QStringList& messages) {
        const QString folder = QDir(m_out).filePath(plan + "/" + route);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile summary(QDir(m_out).filePath("pages.txt"));
        ASSERT_TRUE(summary.open(QIODevice::Append | QIODevice::Text));
        summary.write(QStringLiteral("%1 / %2: %3 documents\n").arg(plan, route).arg(opener().opened().size()).toUtf8());
        for (const QString& m : m_открытие + messages)
            summary.write(("  message: " + QString(m).replace('\n', " | ") + "\n").toUtf8());
        for (const QString& document : opener().opened()) {
            const QFileInfo info(document);
            const QString pdf = info.path() + "/" + info.completeBaseName() + ".pdf";
            QFile::copy(document, folder + "/" + info.fileName());
            if (!QFileInfo::exists(pdf)) {
                summary.write(("  " + info.fileName() + ": no PDF\n").toUtf8());
                continue;
            }
            QFile::copy(pdf, folder + "/" + info.completeBaseName() + ".pdf");
            QProcess::execute("pdftoppm", {"-r", "110", "-png", pdf, folder + "/" + info.completeBaseName()});
            const int pages = static_cast<int>(
                QDir(folder).entryList({info.completeBaseName() + "-*.png"}, QDir::Files).size());
            summary.write(QStringLiteral("  %1: %2 pages\n").arg(info.completeBaseName()).arg(pages).toUtf8());
        }
    }

    // Each printable tab of the plan printed through «Печать текущего раздела в Excel».
    QStringList вExcel() {
        QStringList messages;
        SectionEditorEngine& engine = window->editorEngine();
        for (int tab = 0; tab < engine.tabs().size(); ++tab) {
            const QString key = engine.tabs()[tab].tag;
            const int s = НомерРаздела(key);
            if (s < 0 || !РазделПечатается(key, ВерсияXML()) || !currentPlan().ЭкземплярыРазделов(s, ЭкземплярВкладки(engine.tabs()[tab].caption)))
                continue;
            engine.выбратьВкладкуКомандой(tab);
            QApplication::processEvents();
            const qsizetype before = opener().opened().size();
            // The question before each print, answered «Да», says nothing worth keeping.
            for (const QString& text : нажать("PrintOneEx"))
                if (text != ВопросПечати(ОфисПечати::Excel))
                    messages << text;
            modal::waitFor([&] { return opener().opened().size() > before; }, QStringLiteral("the section printed"), modal::kAnOfficeRunMs);
        }
        return messages;
    }

    void напечататьПлан(const QString& fixture, const QString& name) {
        for (const QString& route : {QStringLiteral("Writer"), QStringLiteral("Word"), QStringLiteral("Excel")}) {
            SCOPED_TRACE(route.toStdString());
            открыть(fixture);
            m_opener.reset();
            m_opener = std::make_unique<RecordingDocumentOpener>();
            const QStringList messages = route == "Excel" ? вExcel() : нажать(route == "Writer" ? "PrintOO" : "Print");
            modal::waitFor([&] { return !opener().opened().isEmpty(); }, QStringLiteral("the plan printed"), modal::kAnOfficeRunMs);
            сохранить(name, route, messages);
            EXPECT_FALSE(opener().opened().isEmpty());
        }
    }
    const RecordingDocumentOpener& opener() const { return *m_opener; }

    RealDialogs dialogs;
    std::unique_ptr<RecordingDocumentOpener> m_opener = std::make_unique<RecordingDocumentOpener>();
    std::unique_ptr<MainWindow> window;
    QTemporaryDir m_plans;
    QString m_out;
    QStringList m_открытие;
};

}  // namespace

TEST_F(SamplePlanPrints, TheFullPlanThroughEveryRoute) { напечататьПлан("print/full-plan.vmr", "full-plan"); }

TEST_F(SamplePlanPrints, TheWindowsSampleThroughEveryRoute) { напечататьПлан("plan/sample-1251.vmr", "sample-1251"); }
