/*
 * Drives the classifier search window with simulated keys, clicks and direct calls, then checks
 * its tree, search counter, confirmed choice and stored settings. Typed text starts a timer; the
 * search runs when it fires or when runPendingSearch is called, which lets a test skip the pause.
 * Three tests share a four-entry source small enough to predict the tree, while the last loads the
 * classifiers of generation 8.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "editor/ClassifierSearch.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ClassifierSource.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {


// A double click as the mouse makes it: a click, then the second press.
void doubleClick(QTreeWidget* tree, const QPoint& at) {
    // Both events go to the viewport, because an item view takes its mouse input there and
    // visualItemRect gives positions in viewport coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// The entries form two roots: 0200 holds 0220, which holds 0221, while 7 stands alone. The static
// object is built on the first call and outlives the windows given the reference.
const ClassifierSource& regions() {
    static const ClassifierSource source({"0200", "0220", "0221", "7"}, {"Группа", "Подгруппа", "Вид", "Семь"});
    return source;
}

}  // namespace

TEST(ClassifierSearchWindow, ThreeQuickLettersRunOneSearch) {
    TemporarySettings settings;
    ClassifierSearchWindow window(regions(), "dX", "", "Найти: Регион");
    EXPECT_EQ(window.windowTitle(), "Найти: Регион");
    EXPECT_EQ(window.searchesRun(), 1) << "all entries at load";
    EXPECT_EQ(window.tree()->topLevelItemCount(), 2);
    // Three letters typed one after another.
    for (const QString letter : {"в", "и", "д"})
        window.searchBox()->lineEdit()->insert(letter);
    EXPECT_EQ(window.searchesRun(), 1);
    EXPECT_TRUE(window.searchTimer()->isActive());
    EXPECT_EQ(window.searchTimer()->interval(), 500);
    // The pause after the last letter: one search, however late the timer comes on a busy machine.
    ASSERT_TRUE(modal::waitFor([&] { return !window.searchTimer()->isActive(); }));
    EXPECT_EQ(window.searchesRun(), 2);
    // The match ignores case, as "вид" finds "Вид", and the entry comes out as a root although in
    // the full tree it lies two levels down.
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window.tree()->topLevelItem(0)->text(0), "0221 Вид");
    // A blank after the last word: the trimmed text is the last one searched.
    QTest::keyClick(window.searchBox(), Qt::Key_Space);
    // The text is now "вид ", which trims to the "вид" already searched, so even a direct run
    // leaves the count alone.
    window.runPendingSearch();
    EXPECT_EQ(window.searchesRun(), 2);
}

TEST(ClassifierSearchWindow, ADoubleClickOnANodeWithChildrenOnlyExpandsIt) {
    TemporarySettings settings;
    ClassifierSearchWindow window(regions(), "dX", "", "Найти:");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    QTreeWidgetItem* group = window.tree()->topLevelItem(0);
    ASSERT_GT(group->childCount(), 0);
    // Collapsed first, so that the expansion checked below can only come from the double click.
    group->setExpanded(false);
    const QRect rect = window.tree()->visualItemRect(group);
    doubleClick(window.tree(), rect.center());
    EXPECT_TRUE(group->isExpanded());
    EXPECT_FALSE(window.ДиалогПодтвержден());
    EXPECT_TRUE(window.isVisible());
    // A leaf is chosen.
    QTreeWidgetItem* leaf = group->child(0)->child(0);
    ASSERT_EQ(leaf->childCount(), 0);
    // Scrolling also expands the collapsed parents of the leaf; inside a closed 0220 it would have
    // no rectangle to click.
    window.tree()->scrollToItem(leaf);
    doubleClick(window.tree(), window.tree()->visualItemRect(leaf).center());
    EXPECT_TRUE(window.ДиалогПодтвержден());
    EXPECT_EQ(window.ЗначениеДляДиалога(), "0221 Вид");
}

TEST(ClassifierSearchWindow, NothingFoundAsksForARowAndTheSortIsKept) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    {
        ClassifierSearchWindow window(regions(), "dX", "", "Найти:");
        window.searchBox()->setEditText("нет такого");
        window.runPendingSearch();
        EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
        window.choose();
        // Exactly one message: the search without results stays silent, and only choosing with no
        // row asks.
        EXPECT_EQ(prompter.texts(), QStringList{"Сначала выберите строку!"});
        EXPECT_FALSE(window.ДиалогПодтвержден());
        window.sortButton(true)->trigger();
        EXPECT_TRUE(window.search().сортПоКоду);
        window.sortButton(false)->trigger();
        EXPECT_FALSE(window.sortButton(true)->isChecked()) << "one sort at a time";
        window.reject();
    }
    // Name order was picked last, so keySortA holds 1 and keySortKod 0; the second window must
    // start from these values.
    EXPECT_EQ(SettingsStore::value("Settings", "keySortA"), "1");
    EXPECT_EQ(SettingsStore::value("Settings", "keySortKod"), "0");
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfState"), "0");
    ClassifierSearchWindow again(regions(), "dX", "", "Найти:");
    EXPECT_TRUE(again.sortButton(false)->isChecked());
    EXPECT_TRUE(again.search().сортПоИмени);
}

// With TESSERA_SCREENSHOTS set to a folder, the window searching "паспорт" among the
// documents of generation 8 is saved there as "frmClsf.png".
TEST(ClassifierSearchWindow, SearchesTheDocumentsOfGenerationEight) {
    TemporarySettings settings;
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов();
    ИзменитьВерсиюXML();
    // Built once the generation is set and its descriptions are loaded, as it takes the
    // classifiers current at that moment.
    const ИсточникНабора source(ТекущиеСправочники());
    ClassifierSearchWindow window(source, "dAllDocuments08", "", "Найти: Наименование документа");
    EXPECT_EQ(window.search().загруженные().size(), 555);
    window.resize(760, 560);
    window.show();
    window.searchBox()->setEditText("паспорт");
    window.runPendingSearch();
    ASSERT_GT(window.tree()->topLevelItemCount(), 0);
    const QList<QTreeWidgetItem*> passport =
        window.tree()->findItems("008001001000 Паспорт гражданина Российской Федерации", Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(passport.size(), 1);
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + "/frmClsf.png"));
    }
}
