// The schema analyser window as its user drives it: the tree, the hint box, the toolbar and
// the tree's keys, with the real input and message boxes answered as they come up.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <unistd.h>

#include "../SchemaFixtures.h"
#include "../SchemaPlanFakes.h"
#include "app/Globals.h"
#include "app/widgets/WindowPlacer.h"
#include "platform/SettingsStore.h"
#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "support/DialogDriver.h"
#include "support/EventLoopTurns.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"
#include "support/WidgetDriving.h"
#include "tools/widgets/SchemaAnalyserWindow.h"

namespace {

namespace schema_window_test {
using schema_plan_fakes::FakePlan;
using schema_plan_fakes::NavigationTables;

struct Shown {
    QString title, label, text;
};

// Answers each box that comes up: an input box gets `typed` (when given) and ОК, a message
// box the button `button` (ОК when it has none); what each showed is kept.
class Answers {
public:
    explicit Answers(std::optional<QString> typed = std::nullopt, QString button = "ОК")
        : m_typed(std::move(typed)), m_button(std::move(button)),
          m_watch([this](QWidget* w) { return answer(w); }) {}
    QList<Shown> shown;

private:
    bool answer(QWidget* w) {
        if (auto* input = qobject_cast<QInputDialog*>(w)) {
            auto* edit = input->findChild<QLineEdit*>();
            shown.append({input->windowTitle(), input->labelText(), edit ? edit->text() : QString()});
            if (m_typed && edit)
                edit->setText(*m_typed);
            modal::click(w, "ОК");
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown.append({box->windowTitle(), box->text(), {}});
            modal::screenshot(QStringLiteral("schema-analyser-message-%1").arg(shown.size()), box);
            if (!modal::click(w, m_button))
                modal::click(w, "ОК");
        }
        return false;
    }
    std::optional<QString> m_typed;
    QString m_button;
    modal::Driver m_watch;
};

std::unique_ptr<SchemaAnalyserWindow, void (*)(SchemaAnalyserWindow*)> openShown(ПланДляСхемы* plan) {
    SchemaAnalyserWindow* w = SchemaAnalyserWindow::open(14, plan);
    if (w) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        (void)QTest::qWaitForWindowExposed(w, modal::kAMomentMs);
    }
    return {w, [](SchemaAnalyserWindow* p) { delete p; }};
}

void press(SchemaAnalyserWindow& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    w.tree()->setFocus();
    QTest::keyClick(w.tree(), key, mods);
}

void clickItem(SchemaAnalyserWindow& w, QTreeWidgetItem* item) {
    w.tree()->scrollToItem(item);
    const QRect r = w.tree()->visualItemRect(item);
    QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, r.center());
}

TEST(SchemaAnalyserWindow, OpensMpVersion08) {
    RealDialogs dialogs;
    RecordingStatusSink status;
    auto w = openShown(nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Просмотр схемы MP v.08");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    QTreeWidgetItem* root = w->tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "MP");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->child(0)->isExpanded());
    EXPECT_EQ(w->hintBox()->toPlainText(), ТекстОбозначений().replace("\r\n", "\n"));
    EXPECT_TRUE(w->hintBox()->isReadOnly());
    EXPECT_EQ(w->findChild<QGroupBox*>()->title(), "Подсказка:");
    EXPECT_EQ(status.currentStatus(), "Готово.");
    QStringList tips;
    for (const char* key : {"keyPoi", "keyPS", "keyVidK"})
        tips << w->action(key)->toolTip();
    EXPECT_EQ(tips, (QStringList{"Поиск узла (Ctrl+F)", "Путь к узлу (F2)", "Перейти для ввода данных (F12)"}));
    Снимок(w.get(), "schema-analyser-mp08");
}

TEST(SchemaAnalyserWindow, MissingSchemaOpensNothing) {
    RealDialogs dialogs;
    Answers answers;
    EXPECT_EQ(SchemaAnalyserWindow::open(15, nullptr), nullptr);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].label, "Файл XSD-схемы не найден.");
    EXPECT_EQ(answers.shown[0].title, НазваниеПрограммы);
}

// A schema whose 250 types extend one another, 20 elements each, kept the window frozen in
// Xerces' compile for minutes: it is refused at once with the message naming the bound, and
// the window holds no tree.
TEST(SchemaAnalyserWindow, TypesExtendingOneAnotherInALongChainAreRefusedAtOnce) {
    RealDialogs dialogs;
    const QString path = ПапкаПрограммы() + "/xml/06/MP_v06.xsd";
    schema_fixtures::writeFile(path, schema_fixtures::schemaText(schema_fixtures::extendingTypes(1, 250, 20)));
    modal::Driver shot([](QWidget* up) {
        modal::screenshot("schema-analyser-too-large", up);
        return true;
    });
    Answers answers;
    std::unique_ptr<SchemaAnalyserWindow> w(SchemaAnalyserWindow::open(11, nullptr));
    QFile::remove(path);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].label,
              "Схема MP не открыта: тип \"C0T249\" вместе со своими базовыми типами (длина цепочки расширений - 250) "
              "содержит элементов: 5000, а анализатор схем принимает в одном типе не больше 1000; разбор такой схемы "
              "занял бы минуты и гигабайты памяти.");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tree()->topLevelItemCount(), 0);
}

TEST(SchemaAnalyserWindow, PathNameAndCaptionKeys) {
    RealDialogs dialogs;
    auto w = openShown(nullptr);
    ASSERT_TRUE(w);
    QTreeWidgetItem* package = w->tree()->topLevelItem(0)->child(0);
    clickItem(*w, package);
    ASSERT_EQ(w->tree()->currentItem(), package);
    Answers answers;
    press(*w, Qt::Key_F2);
    EXPECT_EQ(QApplication::clipboard()->text(), "MP/Package");
    press(*w, Qt::Key_F4);
    EXPECT_EQ(QApplication::clipboard()->text(), "Package");
    press(*w, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "O Package / Пакет информации");
    QTest::mouseClick(w->findChild<QToolBar*>()->widgetForAction(w->action("keyPS")), Qt::LeftButton);
    ASSERT_EQ(answers.shown.size(), 4);
    EXPECT_EQ(answers.shown[0].label, "Путь к узлу:");
    EXPECT_EQ(answers.shown[0].text, "MP/Package");
    EXPECT_EQ(answers.shown[1].label, "Имя узла:");
    EXPECT_EQ(answers.shown[2].label, "Имя узла / комментарий:");
    EXPECT_EQ(answers.shown[2].text, "O Package / Пакет информации");
    EXPECT_EQ(answers.shown[3].text, "MP/Package");
    // Other keys do nothing here.
    press(*w, Qt::Key_F5);
    EXPECT_EQ(answers.shown.size(), 4);
}

TEST(SchemaAnalyserWindow, SearchFindsCollapsedNodesAndGoesOn) {
    RealDialogs dialogs;
    auto w = openShown(nullptr);
    ASSERT_TRUE(w);
    {
        // F3 before any search does nothing.
        Answers none;
        press(*w, Qt::Key_F3);
        modal::waitForQueued();
        EXPECT_TRUE(none.shown.isEmpty());
    }
    // The matches lie in branches not opened yet, so not built: the search walks them.
    EXPECT_TRUE(w->tree()->findItems("обеспечении доступа", Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    Answers answers(QString("обеспечении доступа"));
    press(*w, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].label, "Искать текст:");
    QTreeWidgetItem* found = w->tree()->currentItem();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->text(0).contains("обеспечении доступа")) << found->text(0).toStdString();
    // The first match in the tree's order: the way down to it built, nothing before it matches.
    EXPECT_EQ(w->tree()->findItems("обеспечении доступа", Qt::MatchContains | Qt::MatchRecursive).value(0), found);
    const int first = w->nodeOf(found);
    press(*w, Qt::Key_F3);
    const int second = w->nodeOf(w->tree()->currentItem());
    EXPECT_GT(second, first);
    EXPECT_TRUE(w->tree()->currentItem()->text(0).toUpper().contains("ОБЕСПЕЧЕНИИ ДОСТУПА"));
    // The toolbar's search offers the previous text.
    QTest::mouseClick(w->findChild<QToolBar*>()->widgetForAction(w->action("keyPoi")), Qt::LeftButton);
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1].text, "обеспечении доступа");
    EXPECT_EQ(w->nodeOf(w->tree()->currentItem()), first);
}

TEST(SchemaAnalyserWindow, FindNextAtTheEndAsks) {
    RealDialogs dialogs;
    auto w = openShown(nullptr);
    ASSERT_TRUE(w);
    {
        Answers answers(QString("Ничего такого нет"));
        press(*w, Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[1].label, "Совпадений не обнаружено: Ничего такого нет");
    }
    {
        Answers answers(std::nullopt, "Нет");
        press(*w, Qt::Key_F3);
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[0].label, "Начать поиск с начала?");
        EXPECT_EQ(answers.shown[1].label, "Совпадений не обнаружено: Ничего такого нет");
    }
    {
        // An empty text (the box emptied) matches the first node.
        Answers answers(QString(""));
        press(*w, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(w->nodeOf(w->tree()->currentItem()), 0);
    }
}

TEST(SchemaAnalyserWindow, HintOfAClickedNodeAndTheJump) {
    RealDialogs dialogs;
    NavigationTables t;
    t.field(РазделКлюч(0), "F1", "Пакет", "/Other /Package");
    t.help("F1", "Первая\nВторая");
    t.apply();
    FakePlan plan;
    plan.tabs = {{РазделКлюч(0), "Титул"}};
    plan.instances = {{0, 1}};
    auto w = openShown(&plan);
    ASSERT_TRUE(w);
    QTreeWidgetItem* package = w->tree()->topLevelItem(0)->child(0);
    clickItem(*w, package);
    EXPECT_EQ(w->hintBox()->toPlainText(), "Надпись Пакет\n    Первая\n    Вторая");
    Снимок(w.get(), "schema-analyser-hint");
    clickItem(*w, w->tree()->topLevelItem(0));
    EXPECT_EQ(w->hintBox()->toPlainText(), ТекстОбозначений().replace("\r\n", "\n"));
    w->tree()->setCurrentItem(package);
    press(*w, Qt::Key_F12);
    QTest::mouseClick(w->findChild<QToolBar*>()->widgetForAction(w->action("keyVidK")), Qt::LeftButton);
    EXPECT_EQ(plan.calls, (QStringList{"field 0 1 0", "field 0 1 0"}));
}

TEST(SchemaAnalyserWindow, PlacementIsReadUnderItsPrefixAndNeverStored) {
    TemporarySettings settings;
    const QStringList keys{"SHLeft", "SHTop", "SHWidth", "SHHeight", "SHState"};
    const QStringList values{"1500", "1200", "9000", "7500", "0"};
    for (qsizetype i = 0; i < keys.size(); ++i)
        SettingsStore::setValue("Settings", keys[i], values[i]);
    QWidget probe;
    ВосстановитьПоложениеОкна(&probe, "SH");
    {
        auto w = openShown(nullptr);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->size(), probe.size());
        w->resize(w->width() + 100, w->height() + 50);
        w->close();
    }
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(SettingsStore::value("Settings", keys[i]), values[i]) << keys[i].toStdString();
}

// Whether a thread of the process other than this one is running or waiting for a processor (its
// state "R" in /proc): a thread the machine keeps waiting is not quiet, whatever the clock says.
bool anotherThreadRunnable() {
    const QString own = QString::number(static_cast<qint64>(gettid()));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == own)
            continue;
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ...": the state follows the name's closing parenthesis.
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close >= 0 && close + 2 < text.size() && text.at(close + 2) == 'R')
            return true;
    }
    return false;
}

// The processor time of the process's threads other than this one once they have gone quiet
// (none of them running or waiting for a processor, and none of them using a millisecond of it,
// over three looks one after the other): what a compile let go worked to its end or to where it
// waits for the program's end.
qint64 othersOnceQuiet() {
    qint64 last = othersProcessorMs();
    int quiet = 0;
    modal::waitFor(
        [&] {
            const qint64 now = othersProcessorMs();
            quiet = now - last < 1 && !anotherThreadRunnable() ? quiet + 1 : 0;
            last = now;
            return quiet >= 3;
        },
        QStringLiteral("the threads of the process quiet"));
    return last;
}

// The processor time a compile of the schemas below may take before it refuses them: a few
// seconds of it on an idle machine (the compile that took minutes and gigabytes is stopped by the
// bounds early), room for a processor many times slower.
constexpr qint64 kRefusalMs = 10'000;
// The processor time a compile stopped by «Отмена» may still take: its next request for memory
// stops it, microseconds later.
constexpr qint64 kStoppedCompileMs = 250;

// Schemas whose compile took minutes and gigabytes (an imported namespace declaring the
// schema's own type names with a long chain of extensions, a chain of attribute groups, a chain
// of substitution groups): the window refuses each with its message after seconds of the
// compile's processor time, not minutes, and the program's windows go on working all the while
// (the window's thread never works long without its events).
TEST(SchemaAnalyserWindow, SchemasThatWouldFreezeTheProgramAreRefusedWhileItWorks) {
    RealDialogs dialogs;
    const QString folder = ПапкаПрограммы() + "/xml/06";
    const std::pair<const char*, std::map<QString, QByteArray>> cases[] = {
        {"тип \"C0T249\" вместе со своими базовыми типами", schema_fixtures::importedNamesakeChain(250, 20)},
        {"группа атрибутов \"G599\"", {{"MP_v06.xsd", schema_fixtures::schemaText(schema_fixtures::attributeGroupChain(600, 20))}}},
        {"элемент \"E3999\" входит в цепочку групп замены",
         {{"MP_v06.xsd", schema_fixtures::schemaText(schema_fixtures::substitutionChain(4000))}}},
        {"группы элементов образуют цикл из 2 групп: группа элементов \"G0\"",
         {{"MP_v06.xsd", schema_fixtures::schemaText(schema_fixtures::groupCycle("group", 2))}}},
    };
    for (const auto& [named, files] : cases) {
        SCOPED_TRACE(named);
        QDir(folder).removeRecursively();
        for (const auto& [name, text] : files)
            schema_fixtures::writeFile(folder + "/" + name, text);
        Answers answers;
        const EventLoopTurns turns;
        std::unique_ptr<SchemaAnalyserWindow> w(SchemaAnalyserWindow::open(11, nullptr));
        EXPECT_LT(turns.othersMs(), kRefusalMs) << "the compile worked on";
        EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the compile held the program's windows";
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_TRUE(answers.shown[0].label.startsWith("Схема MP не открыта: " + QString::fromUtf8(named)))
            << answers.shown[0].label.toStdString();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->tree()->topLevelItemCount(), 0);
    }
    QDir(folder).removeRecursively();
}

// A schema within the bounds whose compile still takes long: a progress window comes up and
// the program's windows go on working (their events run beside it, the window's thread never
// working long without them); its «Отмена» stops the compile (it takes no further step), and no
// analyser window opens.
TEST(SchemaAnalyserWindow, ALongCompileShowsAProgressWindowWhoseCancelStopsIt) {
    RealDialogs dialogs;
    const QString path = ПапкаПрограммы() + "/xml/06/MP_v06.xsd";
    schema_fixtures::writeFile(path, schema_fixtures::schemaText(schema_fixtures::slowWithinTheBounds()));
    QStringList seen;
    qint64 workedAtTheStop = -1;
    const EventLoopTurns turns;
    modal::Driver cancel([&](QWidget* up) {
        if (up->objectName() != "schemaCompileProgress")
            return false;
        seen << up->windowTitle();
        for (QLabel* label : up->findChildren<QLabel*>())
            seen << label->text();
        Снимок(up, "schema-analyser-progress");
        // «Отмена» once the progress window shows and the program's events went on beside it.
        const int turnsShown = turns.turns();
        modal::when(up, [&turns, up, turnsShown] { return up->isVisible() && turns.turns() >= turnsShown + 5; },
                    [up, &workedAtTheStop] {
                        workedAtTheStop = othersProcessorMs();
                        modal::click(up, "Отмена");
                    });
        return true;
    }, modal::Progress::Answered);
    RecordingStatusSink status;
    std::unique_ptr<SchemaAnalyserWindow> w(SchemaAnalyserWindow::open(11, nullptr));
    QFile::remove(path);
    EXPECT_EQ(w, nullptr);
    ASSERT_GE(workedAtTheStop, 0) << "no progress window";
    EXPECT_LT(othersOnceQuiet() - workedAtTheStop, kStoppedCompileMs) << "the compile went on after «Отмена»";
    EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the compile held the program's windows";
    EXPECT_EQ(seen.value(0), НазваниеПрограммы);
    EXPECT_TRUE(seen.join(" ").contains("Идет разбор XSD-схемы.")) << seen.join(" | ").toStdString();
    EXPECT_EQ(status.currentStatus(), "Открытие схемы отменено.");
}

}  // namespace schema_window_test
}  // namespace
