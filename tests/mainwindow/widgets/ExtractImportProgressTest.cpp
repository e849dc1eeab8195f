#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ExtractRingsInWindow.h"
#include "mainwindow/widgets/ExtractImportInWindow.h"
#include "model/SectionTable.h"

// A block extract (the registry's cadastral plan of territory of 181 plots) imported into
// «Образуемые» with every plot ticked, as «Выбор ЗУ» offers them: the run shows its progress window
// «Импорт сведений из XML» between plots and its «Отмена» stops it, the plan left as it was before
// the import.
namespace {

using namespace extract_rings_test;

QString blockSample() {
    const QString path = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples/kpt10_cadastral_block.xml");
    return QFile::exists(path) ? path : QString();
}

// The chapter «Раздел участка по выписке» says the text as the screen shows it.
void вГлавеРаздела(const QString& text) {
    QFile file(QStringLiteral(":/manual/ExtractDivision.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).simplified().contains(text.simplified()))
        << "the chapter does not say: " << text.toStdString();
}

// The progress window shows at the run's first plot, however fast the machine (a second by default).
struct ХодСразу {
    const int было = ExtractImportInWindow::ЗадержкаХода();
    ХодСразу() { ExtractImportInWindow::ЗадержкаХода() = 0; }
    ~ХодСразу() { ExtractImportInWindow::ЗадержкаХода() = было; }
};

TEST(ExtractImportProgress, ABlockExtractShowsItsProgressAndItsOtmenaLeavesThePlanAsItWas) {
    if (blockSample().isEmpty())
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    const ХодСразу сразу;
    ИмпортВыписки import;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    import.window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*import.window, 1400, 900))
        GTEST_SKIP() << "the platform gives the window no focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*import.window, "ОбразуемыеУчастки"));
    const int tabsBefore = currentPlan().ЧислоЭкземпляров(РазделОбразуемыеУчастки);
    const QStringList pointsBefore = точки();
    const bool changedBefore = currentPlan().ПланИзменен();
    import.chooser.choose(blockSample());
    int listed = 0, ticked = 0;
    QString progressTitle, progressText;
    int progressAt = -1;
    modal::Driver driver(
        [&](QWidget* up) {
            if (auto* choice = qobject_cast<ChoiceDialog*>(up)) {
                listed = choice->model().size();
                ticked = choice->model().отмеченных();
                Снимок(choice, "block-choice");
                modal::click(choice->okButton());
            } else if (auto* progress = qobject_cast<QProgressDialog*>(up)) {
                // Stopped at the third plot, as the engineer who ticked them all unawares does.
                // (Room for a machine many times slower than this one to reach the third plot.)
                modal::when(progress, [progress] { return progress->value() >= 2; }, [&, progress] {
                    progressTitle = progress->windowTitle();
                    progressText = progress->labelText();
                    progressAt = progress->value();
                    Снимок(progress, "block-import-progress");
                    QTest::mouseClick(modal::button(progress, "Отмена"), Qt::LeftButton);
                }, 120000);
            } else if (auto* box = qobject_cast<QMessageBox*>(up)) {
                modal::click(box->defaultButton() ? box->defaultButton() : box->buttons().first());
            } else if (auto* options = qobject_cast<ImportOptionsDialog*>(up)) {
                modal::click(options->okButton());
            } else if (auto* styles = qobject_cast<DefaultStylesDialog*>(up)) {
                modal::click(styles->okButton());
            }
            return false;
        },
        modal::Progress::Answered);
    import.window->commandTable().ButtonMenuClick(import.window->commandTable().item("ImpXML"));
    // «Выбор ЗУ» lists the block's plots, every one ticked as the choice dialog offers them.
    EXPECT_GT(listed, 100);
    EXPECT_EQ(ticked, listed);
    EXPECT_EQ(progressTitle, "Импорт сведений из XML");
    EXPECT_TRUE(progressText.startsWith("Импорт участка ")) << progressText.toStdString();
    EXPECT_GE(progressAt, 2) << "the third plot was not reached";
    EXPECT_TRUE(progressText.endsWith(QStringLiteral("(%1 из %2)").arg(progressAt + 1).arg(listed)))
        << progressText.toStdString();
    EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импорт прерван: план оставлен таким, каким был до импорта.");
    вГлавеРаздела("«" + progressTitle + "»");
    вГлавеРаздела("«" + import.window->statusPanel().currentStatus() + "»");
    EXPECT_EQ(currentPlan().ЧислоЭкземпляров(РазделОбразуемыеУчастки), tabsBefore);
    EXPECT_EQ(точки(), pointsBefore);
    EXPECT_EQ(currentPlan().ПланИзменен(), changedBefore);
}

}  // namespace
