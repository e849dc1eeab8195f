#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/Globals.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "editor/EditDispatch.h"
#include "editor/EditorOpeners.h"
#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/ExchangeSampleLog.h"
#include "exchange/widgets/ExchangeDetails.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "editor/widgets/CommandBar.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanCommands.h"
#include "platform/GostCrypto.h"
#include "platform/ScriptedShell.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogPrompter.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/Screenshots.h"
#include "support/QtPrinters.h"

namespace main_window_exchange_test {

class MainWindowExchange : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        SettingsStore::setValue("User", "PanelPortal", "1");
        сброситьФайлПланаПрограммы();
        dialogsInstalled.install(dialogs);
        window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs))
            ADD_FAILURE() << "the main window did not become active";
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
        dialogsInstalled.reset();
    }
    // The path that keys the open plan's record.
    QString путь() { return ПутьФайлаПлана(currentPlan().файл().TextFile, ПоляПутиИзПлана(window->planCommands().environment())); }
    QString запись(const QString& children) {
        return "<vmrfiles path=\"" + путь() + "\" date_change=\"01.03.2015 12:00:00\">" + children + "</vmrfiles>";
    }
    ExchangeWindow* открытьОбмен() {
        window->commandTable().button("keyMail")->trigger();
        ExchangeWindow* exchange = ExchangeWindow::loaded();
        if (exchange && !QTest::qWaitForWindowActive(exchange, modal::kAMomentMs))
            ADD_FAILURE() << "the exchange window did not become active";
        QApplication::processEvents();
        return exchange;
    }
    // The toolbar's «Обм» button (keyMail) as the user sees it; nullptr when none is shown.
    QWidget* кнопкаОбмена() {
        QAction* keyMail = window->commandTable().button("keyMail");
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (QWidget* w = keyMail ? bar->widgetForAction(keyMail) : nullptr; w && w->isVisible())
                return w;
        return nullptr;
    }
    // A click of the user's mouse on «Обм»: the exchange window it opens, once active; nullptr
    // when the button or the window is missing.
    ExchangeWindow* нажатьОбм() {
        QWidget* button = кнопкаОбмена();
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        ExchangeWindow* exchange = ExchangeWindow::loaded();
        // The window comes to the front, unless a message of the log comes first (the test waits
        // for it and answers it).
        if (exchange)
            (void)modal::cameWithin(
                [&] { return QApplication::activeWindow() == exchange || !boxes.shown.isEmpty(); }, modal::kAMomentMs);
        return exchange;
    }
    // Waits until `count` message boxes came up and none is open any more, then lets the events
    // they left run; false when that takes more than five seconds.
    bool дождатьсяОкон(qsizetype count) {
        const bool came = modal::waitFor([&] { return boxes.shown.size() >= count && !QApplication::activeModalWidget(); });
        QApplication::processEvents();
        return came;
    }
    // Waits until `w` is the active window and no modal window is open over anything, then lets
    // the events its activation left run; false when that takes more than five seconds.
    bool дождатьсяАктивного(QWidget* w) {
        const bool active =
            modal::waitFor([w] { return QApplication::activeWindow() == w && !QApplication::activeModalWidget(); });
        QApplication::processEvents();
        return active;
    }
    void вернутьсяВ(QWidget* w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, modal::kAMomentMs))
            ADD_FAILURE() << "the window did not become active";
        QApplication::processEvents();
    }

    ОбразецЖурналаОбмена журнал;
    DialogPrompter dialogs{QStringLiteral("Тессера")};
    HeldService<Service<Prompter>> dialogsInstalled;
    modal::MessageBoxes boxes{"main-window-exchange"};
    std::unique_ptr<MainWindow> window;
};

}  // namespace main_window_exchange_test

using main_window_exchange_test::MainWindowExchange;

TEST_F(MainWindowExchange, KeyMailOpensTheWindowOnTheCurrentPlanAndAThirdActivationChangesNoTree) {
    журнал.записи(запись("<send><zip filezip=\"/a/План 1.zip\" num=\"1\" status=\"Y\"/></send>") +
                  "<vmrfiles path=\"/p/Другой.vmr\"><file/></vmrfiles>");
    ExchangeWindow* exchange = открытьОбмен();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(exchange->isVisible());
    QTreeWidget* plans = exchange->planTree();
    ASSERT_NE(plans->currentItem(), nullptr);
    EXPECT_EQ(plans->currentItem()->toolTip(0), путь());
    EXPECT_EQ(exchange->packageTree()->topLevelItemCount(), 1);
    EXPECT_TRUE(exchange->find().isEmpty());
    EXPECT_EQ(exchange->windowIcon().cacheKey(), window->windowIcon().cacheKey());

    // To the main window and back: the log is checked again, neither tree changes.
    журнал.записи(запись("<send><zip filezip=\"/a/План 1.zip\" num=\"1\" status=\"Y\"/><zip filezip=\"/a/b.zip\"/></send>"),
                  " date_update=\"07.03.2015 07:00:00\"");
    вернутьсяВ(window.get());
    EXPECT_TRUE(exchange->deactivated());
    вернутьсяВ(exchange);
    EXPECT_EQ(exchange->statusPanel()->text(), "Последнее обновление: 07.03.2015 07:00:00");
    EXPECT_EQ(plans->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(exchange->packageTree()->topLevelItemCount(), 1);
    // The same command again brings the one window, listed anew.
    EXPECT_EQ(открытьОбмен(), exchange);
    EXPECT_EQ(exchange->packageTree()->topLevelItemCount(), 2);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// An unreadable log: one press of «Обм» shows its box once, and so does every switch between the
// windows after it; the repair stays offered.
TEST_F(MainWindowExchange, AnUnreadableLogShowsOneBoxPerSessionThroughTheButton) {
    журнал.записать("не журнал");
    QWidget* button = кнопкаОбмена();
    ExchangeWindow* exchange = нажатьОбм();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(дождатьсяОкон(1));
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.shown[0].text, ЖурналПоврежден);
    EXPECT_TRUE(exchange->menuItem("keyRepairLog")->isEnabled());
    for (int i = 0; i < 2; ++i) {
        вернутьсяВ(window.get());
        вернутьсяВ(exchange);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(дождатьсяАктивного(exchange));
    }
    EXPECT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(exchange->statusPanel()->text(), "Не удалось открыть лог отправок. Попробуйте заново открыть окно отправок.");
}

// The log's file gone, its backup of four sent plans beside it: the first press of «Обм»
// offers the backup before anything is written; declined, the backup is kept whole.
TEST_F(MainWindowExchange, AMissingLogOffersItsBackupThroughTheButtonAndKeepsItWhole) {
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "restored" : "declined");
        QDir folder(ПапкаПрограммы());
        for (const QString& name : folder.entryList({QStringLiteral("exch*")}, QDir::Files))
            folder.remove(name);
        QString records;
        for (int i = 1; i <= 4; ++i)
            records += QStringLiteral("<vmrfiles path=\"/p/План %1.vmr\"><send><zip filezip=\"/a/%1.zip\" num=\"77-%1\" "
                                      "status=\"Y\"/></send></vmrfiles>")
                           .arg(i);
        журнал.записи(records);
        ASSERT_TRUE(QFile::rename(ПутьЖурналаОбмена(), ПутьКопииЖурналаОбмена()));
        QFile backupFile(ПутьКопииЖурналаОбмена());
        ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
        const QByteArray backup = backupFile.readAll();
        backupFile.close();
        ЖурналОбмена::общий().сбросить();
        boxes.shown.clear();
        boxes.planned = {answer};
        ExchangeWindow* exchange = нажатьОбм();
        ASSERT_NE(exchange, nullptr);
        EXPECT_TRUE(дождатьсяОкон(1));
        ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
        EXPECT_TRUE(boxes.shown[0].text.startsWith("Журнал обмена не найден; есть его предыдущая копия от "))
            << boxes.shown[0].text.toStdString();
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Question);
        // The backup's bytes are still in one file of the folder.
        int whole = 0;
        for (const QString& name : folder.entryList({QStringLiteral("exch*")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            whole += file.open(QIODevice::ReadOnly) && file.readAll() == backup;
        }
        EXPECT_EQ(whole, 1);
        const int plans = exchange->planTree()->topLevelItem(1)->childCount();
        EXPECT_EQ(plans, answer == QMessageBox::Yes ? 4 : 0);
        exchange->close();
        QApplication::processEvents();
    }
    QDir folder(ПапкаПрограммы());
    for (const QString& name : folder.entryList({QStringLiteral("exch_bak*")}, QDir::Files))
        folder.remove(name);
}

TEST_F(MainWindowExchange, ThePanelShowsThePlansStateAndItsButtonsPressTheWindow) {
    журнал.записи(запись("<send><zip filezip=\"/a/3.zip\"/>"
                         "<zip filezip=\"/a/2.zip\" num=\"77-2\" status=\"N\" textst=\"Отказ в приеме\" new=\"1\"/>"
                         "<zip filezip=\"/a/1.zip\" num=\"77-1\" status=\"Y\"/></send>"));
    PortalPanel* panel = window->shell().portalPanel();
    window->shell().refreshPortalStatus();
    EXPECT_EQ(panel->statusLabel()->text(), "отказ в приеме");
    EXPECT_EQ(panel->countsLabel()->text(), "2 / 1");
    EXPECT_TRUE(panel->countsLabel()->font().bold());
    EXPECT_TRUE(panel->sendButton()->isEnabled());
    EXPECT_TRUE(panel->refreshButton()->isEnabled());

    // Подробнее...: the window on the plan, no message.
    panel->infoButton()->click();
    ExchangeWindow* exchange = ExchangeWindow::loaded();
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(exchange, modal::kAMomentMs));
    QApplication::processEvents();
    EXPECT_EQ(exchange->packageTree()->topLevelItemCount(), 3);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Обновить все: the portal's line in the window.
    вернутьсяВ(window.get());
    panel->refreshButton()->click();
    EXPECT_EQ(exchange->statusPanel()->text(), "Команда \"Обновить все\" пока недоступна.");

    // Отправить on a plan only opened: no question to save it, only the one to send the selected
    // package.
    вернутьсяВ(window.get());
    ASSERT_FALSE(currentPlan().ПланИзменен());
    boxes.planned = {QMessageBox::Yes};
    panel->sendButton()->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Отправить ZIP-архив \"3.zip\", сохраненный в папке \"/a\"?");
    EXPECT_EQ(exchange->statusPanel()->text(), "Команда \"Отправить\" пока недоступна.");
    EXPECT_FALSE(currentPlan().ПланИзменен());

    // A plan saved and opened again from its file, as the engineer opens it to send it: no
    // question to save it either.
    const QString saved = ПапкаПрограммы() + "/Планы/Отправка.vmr";
    QDir().mkpath(QFileInfo(saved).path());
    ASSERT_TRUE(КомандыПлана::Сохранить(window->planCommands().environment(), saved, true));
    ASSERT_TRUE(window->открытьПланСоСтороны(saved));
    журнал.записи(запись("<send><zip filezip=\"/a/3.zip\"/></send>"));
    window->shell().refreshPortalStatus();
    ASSERT_FALSE(currentPlan().ПланИзменен());
    вернутьсяВ(window.get());
    boxes.shown.clear();
    boxes.planned = {QMessageBox::No};
    panel->sendButton()->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Отправить ZIP-архив \"3.zip\", сохраненный в папке \"/a\"?");
    EXPECT_FALSE(currentPlan().ПланИзменен());

    // A changed plan: the save question first (No), then the question to send.
    вернутьсяВ(window.get());
    currentPlan().УстановитьПланИзменен(true);
    boxes.shown.clear();
    boxes.planned = {QMessageBox::No, QMessageBox::Yes};
    panel->sendButton()->click();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[0].text.contains("изменен. Сохранить изменения?"));
    EXPECT_EQ(boxes.shown[1].text, "Отправить ZIP-архив \"3.zip\", сохраненный в папке \"/a\"?");
    EXPECT_TRUE(currentPlan().ПланИзменен());
}

TEST_F(MainWindowExchange, SendingWithoutAFormedPackageIsRefused) {
    журнал.записи(запись("<file>/a/z.zip</file>"));
    PortalPanel* panel = window->shell().portalPanel();
    window->shell().refreshPortalStatus();
    EXPECT_EQ(panel->statusLabel()->text(), "не отправлено.");
    EXPECT_FALSE(panel->countsLabel()->font().bold());
    ASSERT_TRUE(panel->sendButton()->isEnabled());
    журнал.записи(запись("<file/>"));
    boxes.planned = {QMessageBox::Ok};
    panel->sendButton()->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Отправка невозможна, т.к. ZIP-архив не сформирован и/или путь к нему не введен в поле "
                                   "\"Имя файла ZIP-архива\" раздела \"XML\".");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    // The panel is read again when the send ends: the record names no package, «Отправить» is off.
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    // Cancel at the save question of a changed plan stops there (the package named again).
    журнал.записи(запись("<file>/a/z.zip</file>"));
    window->shell().refreshPortalStatus();
    ASSERT_TRUE(panel->sendButton()->isEnabled());
    currentPlan().УстановитьПланИзменен(true);
    boxes.shown.clear();
    boxes.planned = {QMessageBox::Cancel};
    panel->sendButton()->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("Сохранить изменения?"));
    currentPlan().УстановитьПланИзменен(false);
    // No record: nothing to send or refresh.
    журнал.записи({});
    window->shell().refreshPortalStatus();
    EXPECT_EQ(panel->countsLabel()->text(), "0 / 0");
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    EXPECT_FALSE(panel->refreshButton()->isEnabled());
}

TEST_F(MainWindowExchange, OpeningAPlanFromTheWindowAsksToSaveTheChangedOneFirst) {
    const QString other = ПапкаПрограммы() + "/Другой.vmr";
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    журнал.записи("<vmrfiles path=\"" + other + "\"><file/></vmrfiles>");
    ExchangeWindow* exchange = открытьОбмен();
    ASSERT_NE(exchange, nullptr);
    exchange->planTree()->topLevelItem(0)->setExpanded(true);
    exchange->planTree()->setCurrentItem(exchange->planTree()->topLevelItem(0)->child(0));
    currentPlan().УстановитьПланИзменен(true);
    const QString before = currentPlan().файл().TextFile;
    boxes.planned = {QMessageBox::Cancel};
    exchange->button("keyOpen")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("Сохранить изменения?"));
    EXPECT_EQ(currentPlan().файл().TextFile, before);
    EXPECT_TRUE(currentPlan().ПланИзменен());
}

TEST_F(MainWindowExchange, Screenshot) {
    const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOTS is not set";
    журнал.записи(запись("<send><zip filezip=\"/a/3.zip\"/>"
                         "<zip filezip=\"/a/2.zip\" num=\"77-2\" status=\"N\" textst=\"Отказ в приеме\" new=\"1\"/>"
                         "<zip filezip=\"/a/1.zip\" num=\"77-1\" status=\"Y\"/></send>"));
    window->shell().refreshPortalStatus(true);
    QApplication::processEvents();
    window->grab().save(folder + "/main-window-send-panel.png");
    window->shell().portalPanel()->infoButton()->click();
    ExchangeWindow* exchange = ExchangeWindow::loaded();
    ASSERT_NE(exchange, nullptr);
    exchange->resize(1300, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(exchange, modal::kAMomentMs));
    QApplication::processEvents();
    exchange->grab().save(folder + "/exchange-window-from-panel.png");
}

TEST_F(MainWindowExchange, TheSettingsButtonOpensTheSettingsDialogAsTheMainWindowDoes) {
    // The sub-document editor behind the settings, as the program installs it.
    struct Настройки final : РедакторПоддокумента {
        bool открыть(const РешениеРедактирования& decision, bool itsCopy) override {
            editors << decision.редактор;
            copies << itsCopy;
            return true;
        }
        QList<Редактор> editors;
        QList<bool> copies;
    } settings;
    window->editCommand().setSubDocumentEditor(&settings);
    журнал.записи({});
    ExchangeWindow* exchange = открытьОбмен();
    ASSERT_NE(exchange, nullptr);
    window->commandTable().button("keyParameters")->trigger();
    exchange->button("keyParam")->trigger();
    exchange->menuItem("keyParamM")->trigger();
    window->editCommand().setSubDocumentEditor(nullptr);
    EXPECT_EQ(settings.editors, (QList<Редактор>{Редактор::Настройки, Редактор::Настройки, Редактор::Настройки}));
    EXPECT_EQ(settings.copies, (QList<bool>{false, false, false}));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

namespace main_window_exchange_test {

// The folder's files of the exchange log whose names begin so.
QStringList журналыВПапке(const QString& начало) {
    return QDir(ПапкаПрограммы()).entryList({начало + u'*'}, QDir::Files, QDir::Name);
}

void удалитьФайлыЖурнала() {
    QDir folder(ПапкаПрограммы());
    for (const QString& name : folder.entryList({QStringLiteral("exch*")}, QDir::Files))
        folder.remove(name);
}

// A log of four sent plans.
QString журналЧетырехПланов() {
    QString records;
    for (int i = 1; i <= 4; ++i)
        records += QStringLiteral("<vmrfiles path=\"/p/План %1.vmr\"><send><zip filezip=\"/a/%1.zip\" num=\"77-%1\" "
                                  "status=\"Y\"/></send></vmrfiles>")
                       .arg(i);
    return QStringLiteral("<?xml version=\"1.0\"?><root>") + records + QStringLiteral("</root>");
}

void записатьФайл(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The password of a key's copy typed into every input box that comes up, for as long as the
// watch is held (the message boxes are the fixture's).
std::unique_ptr<modal::Driver> парольКопииКлюча() {
    return std::make_unique<modal::Driver>([](QWidget* up) {
        if (!qobject_cast<QMessageBox*>(up))
            modal::typeAndAccept(up, QStringLiteral("пароль копии"));
        return false;
    });
}

// From the box `at` on: the copy set aside as `aside` offered and taken back, and its four
// plans in the exchange window.
void отложенныйВернулся(const modal::MessageBoxes& boxes, qsizetype at, const QString& aside, ExchangeWindow* exchange) {
    ASSERT_EQ(boxes.shown.size(), at + 2) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.shown[at].text.contains("отложенный под именем \"" + aside + "\", открывается ключом журнала. Вернуть его?"))
        << boxes.shown[at].text.toStdString();
    EXPECT_EQ(boxes.shown[at + 1].text, "Журнал обмена возвращен.");
    exchange->activateWindow();
    EXPECT_TRUE(modal::waitFor([&] { return exchange->planTree()->topLevelItem(1)->childCount() == 4; }));
}

}  // namespace main_window_exchange_test

// The log and its key both lost, the backup of four plans beside it under the old key: «Обм»
// begins a new log and says where the backup went and how to get it back; the saved copy of
// the old key, loaded through «Загрузить ключ журнала...», offers that backup, and the four
// plans come back into the window.
TEST_F(MainWindowExchange, ABackupUnderALostKeyComesBackWithTheKeysCopy) {
    using namespace main_window_exchange_test;
    удалитьФайлыЖурнала();
    const QByteArray oldKey = Криптография::случайныйКлюч();
    записатьФайл(ПутьКопииЖурналаОбмена(), Криптография::запечатать(журналЧетырехПланов().toUtf8(), oldKey));
    QTemporaryDir keys;
    const QString keyCopy = keys.filePath(QStringLiteral("Ключ.key"));
    записатьФайл(keyCopy, ЗапечататьКопиюКлюча(oldKey, QStringLiteral("пароль копии")));
    // The store without the log's key.
    ПамятьСекретов empty;
    const Service<ХранилищеСекретов>::Scope emptyInstalled(empty);
    ЖурналОбмена::общий().сбросить();
    boxes.shown.clear();
    ExchangeWindow* exchange = нажатьОбм();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(дождатьсяОкон(1));
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    const QStringList aside = журналыВПапке(QStringLiteral("exch_bak_прежний_"));
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Журнал обмена не найден или пуст, а его резервная копия от "))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("\"" + aside[0] + "\"")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("\"Загрузить ключ журнала...\"")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(exchange->planTree()->topLevelItem(1)->childCount(), 0);

    boxes.shown.clear();
    boxes.planned = {QMessageBox::Yes};
    ScriptedFileChooser chooser;
    chooser.choose(keyCopy);
    const auto typing = парольКопииКлюча();
    exchange->menuItem("keyLoadLogKey")->trigger();
    EXPECT_TRUE(дождатьсяОкон(2));
    отложенныйВернулся(boxes, 0, aside[0], exchange);
    EXPECT_TRUE(журналыВПапке(QStringLiteral("exch_bak_прежний_")).isEmpty());
    exchange->close();
    QApplication::processEvents();
    удалитьФайлыЖурнала();
}

// A log whose key the store has lost: the status line names the cause and tells once how to load
// the key's copy.
TEST_F(MainWindowExchange, ALogWithoutItsKeyTellsOnceHowToLoadTheKeysCopy) {
    using namespace main_window_exchange_test;
    удалитьФайлыЖурнала();
    записатьФайл(ПутьЖурналаОбмена(),
                 Криптография::запечатать(журналЧетырехПланов().toUtf8(), Криптография::случайныйКлюч()));
    ПамятьСекретов empty;
    const Service<ХранилищеСекретов>::Scope emptyInstalled(empty);
    ЖурналОбмена::общий().сбросить();
    boxes.shown.clear();
    ExchangeWindow* exchange = нажатьОбм();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(дождатьсяОкон(1));
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.shown[0].text, ЖурналБезКлюча);
    const QString status = exchange->statusPanel()->text();
    EXPECT_TRUE(status.startsWith("Журнал обмена не открывается: ключ журнала не найден")) << status.toStdString();
    EXPECT_EQ(status.count("\"Загрузить ключ журнала...\""), 1) << status.toStdString();
    if (!screenshotFolder().isEmpty())
        exchange->grab().save(QDir(screenshotFolder()).filePath("exchange-log-without-key.png"));
    exchange->close();
    QApplication::processEvents();
    удалитьФайлыЖурнала();
}

// «Нет» to the backup of a missing log says beforehand what becomes of the backup; «Восстановить
// лог» then offers the copy set aside, and the four plans come back.
TEST_F(MainWindowExchange, ABackupDeclinedAtTheStartIsOfferedByRepairLog) {
    using namespace main_window_exchange_test;
    удалитьФайлыЖурнала();
    журнал.записать(журналЧетырехПланов());
    ASSERT_TRUE(QFile::rename(ПутьЖурналаОбмена(), ПутьКопииЖурналаОбмена()));
    ЖурналОбмена::общий().сбросить();
    boxes.shown.clear();
    boxes.planned = {QMessageBox::No};
    ExchangeWindow* exchange = нажатьОбм();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(дождатьсяОкон(1));
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    const QStringList aside = журналыВПапке(QStringLiteral("exch_bak_прежний_"));
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("При ответе \"Нет\" будет начат новый журнал обмена, а эта копия сохранена "
                                             "под именем \"" + aside[0] + "\": ее можно будет вернуть командой "
                                             "\"Настройки\" - \"Восстановить лог\"."))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(exchange->planTree()->topLevelItem(1)->childCount(), 0);

    // (The boxes are counted on, so that their pictures keep apart.)
    boxes.planned = {QMessageBox::Yes};
    exchange->menuItem("keyRepairLog")->trigger();
    EXPECT_TRUE(дождатьсяОкон(3));
    отложенныйВернулся(boxes, 1, aside[0], exchange);
    exchange->close();
    QApplication::processEvents();
    удалитьФайлыЖурнала();
}
