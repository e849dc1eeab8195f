#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/Globals.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "exchange/ExchangeOpening.h"
#include "exchange/ExchangeSampleLog.h"
#include "exchange/PortalCommands.h"
#include "exchange/widgets/ExchangeDetails.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "platform/GostCrypto.h"
#include "platform/ScriptedShell.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogPrompter.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/RefusingKeyring.h"
#include "support/Screenshots.h"

namespace exchange_window_test {

// A sample log: a formed plan, a sent plan with news and three packages, an old sent plan.
QString образец() {
    return QStringLiteral(
        "<vmrfiles path=\"/home/инженер/Планы/Новый.vmr\" date_change=\"10.03.2015 08:00:00\"><file>/home/инженер/Архив/Новый.zip</file></vmrfiles>"
        "<vmrfiles path=\"/home/инженер/Планы/Участок 12.vmr\" date_change=\"01.03.2015 12:00:00\" new=\"1\">"
        "<send id=\"17\"><zip filezip=\"/home/инженер/Архив/Участок 12 (2).zip\" num=\"77-2015-2\" status=\"W\" new=\"1\" typereq=\"Y\""
        " date_o=\"02.03.2015 10:00:00\" datet=\"02.03.2015 10:20:30\" sec=\"45\" sert=\"CN=Иванов Иван Иванович\" textst=\"Принято\">"
        "<receipt sname=\"Расписка\" snum=\"12\" sdate=\"02.03.2015 11:00:00\" sfile=\"/home/инженер/Полученные документы/Расписка.pdf\"/>"
        "</zip>"
        "<zip filezip=\"/home/инженер/Архив/Участок 12.zip\" num=\"77-2015-1\" status=\"N\" textst=\"Отказ\" date_o=\"01.03.2015 10:00:00\"/>"
        "</send></vmrfiles>"
        "<vmrfiles path=\"/home/инженер/Планы/Старый.vmr\"><send><zip filezip=\"/home/инженер/Архив/Старый.zip\" status=\"Y\" num=\"1\"/></send></vmrfiles>");
}

// The password of a key's copy typed into every input box that comes up (message boxes are the
// fixture's), for as long as the watch is held.
std::unique_ptr<modal::Driver> паролиКопии() {
    return std::make_unique<modal::Driver>([](QWidget* up) {
        if (!qobject_cast<QMessageBox*>(up))
            modal::typeAndAccept(up, QStringLiteral("пароль копии"));
        return false;
    });
}

QStringList дети(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

class ExchangeWindowTest : public testing::Test {
protected:
    void SetUp() override { dialogsInstalled.install(dialogs); }
    void TearDown() override {
        if (ExchangeWindow* w = ExchangeWindow::loaded())
            delete w;
        dialogsInstalled.reset();
    }
    // As the main window's keyMail opens it.
    ExchangeWindow& открыть(const QString& find, const QString& findZip = {}) {
        ExchangeWindow* window = nullptr;
        ОткрытьОбмен(
            [&]() -> ОкноОбмена& {
                window = &ExchangeWindow::load(nullptr, links);
                return *window;
            },
            {find, findZip});
        // The window comes to the front (after the log's messages, if any).
        // A message of the log answered leaves the window behind: it is brought back.
        (void)modal::cameWithin(
            [&] {
                return QApplication::activeWindow() == window ||
                       (!boxes.shown.isEmpty() && !QApplication::activeModalWidget());
            },
            modal::kAMomentMs);
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window, modal::kAMomentMs))
                ADD_FAILURE() << "the exchange window did not become active";
        }
        QApplication::processEvents();
        return *window;
    }

    ОбразецЖурналаОбмена журнал;
    DialogPrompter dialogs{QStringLiteral("Тессера")};
    HeldService<Service<Prompter>> dialogsInstalled;
    modal::MessageBoxes boxes{"exchange-window"};
    СвязиОкнаОбмена links;
    QStringList opened;
};

}  // namespace exchange_window_test

using exchange_window_test::ExchangeWindowTest;

TEST_F(ExchangeWindowTest, OpensOnThePlanWithItsPackagesAndDetails) {
    using namespace exchange_window_test;
    журнал.записи(exchange_window_test::образец(), " date_update=\"05.03.2015 09:00:00\"");
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr");
    EXPECT_EQ(w.windowTitle(), "Обмен информацией с Росреестром");
    EXPECT_EQ(w.statusPanel()->text(), "Последнее обновление: 05.03.2015 09:00:00");
    QTreeWidget* plans = w.planTree();
    ASSERT_EQ(plans->topLevelItemCount(), 3);
    EXPECT_EQ(plans->topLevelItem(0)->text(0), "Межевые планы (1)");
    // A log without requests: the request groups carry no counts.
    EXPECT_EQ(plans->topLevelItem(2)->text(0), "Запросы сведений");
    EXPECT_EQ(дети(plans->topLevelItem(2)), (QStringList{"Запросы сведений из ГКН", "Запросы сведений из ЕГРП"}));
    EXPECT_EQ(дети(plans->topLevelItem(0)), QStringList{"Новый.vmr"});
    EXPECT_EQ(дети(plans->topLevelItem(1)), (QStringList{"Участок 12.vmr", "Старый.vmr"}));
    QTreeWidgetItem* plan = plans->topLevelItem(1)->child(0);
    EXPECT_EQ(plans->currentItem(), plan);
    EXPECT_TRUE(plans->topLevelItem(1)->isExpanded());
    EXPECT_EQ(plan->toolTip(0), "/home/инженер/Планы/Участок 12.vmr");
    EXPECT_EQ(w.packagesFrame()->title(), "Участок 12.vmr");

    QTreeWidget* packages = w.packageTree();
    ASSERT_EQ(packages->topLevelItemCount(), 2);
    EXPECT_EQ(packages->topLevelItem(0)->text(0), "Участок 12 (2).zip");
    EXPECT_EQ(дети(packages->topLevelItem(0)), QStringList{"Расписка № 12 от 02.03.2015 11:00:00"});
    // The first package was selected and viewed: its news went, and with it the plan's.
    EXPECT_EQ(packages->currentItem(), packages->topLevelItem(0));
    EXPECT_FALSE(packages->topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(plan->font(0).bold());
    EXPECT_EQ(plans->topLevelItem(1)->text(0), "Отправленные (0 / 2)");
    ExchangeDetails* d = w.details();
    EXPECT_EQ(d->title(), "Участок 12 (2).zip - Постановка на учет ЗУ");
    EXPECT_EQ(d->text("num"), "77-2015-2");
    EXPECT_EQ(d->text("status"), "Обрабатывается.");
    EXPECT_EQ(d->text("datet"), "02.03.2015 10:20:30.45");
    EXPECT_EQ(d->text("vmrpath"), "/home/инженер/Планы");
    EXPECT_EQ(d->text("zippath"), "/home/инженер/Архив");
    EXPECT_EQ(d->findChild<QLabel*>("lblsert")->text(), "Сертификат отправителя:");
    EXPECT_EQ(d->findChild<QLabel*>("lbltextst")->property("frame").toString(), "frSend");

    // A click on the other package shows it.
    const QRect second = packages->visualItemRect(packages->topLevelItem(1));
    QTest::mouseClick(packages->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(d->text("status"), "Неудача.");
    EXPECT_EQ(d->text("textst"), "Отказ");
    // A click on the formed plan lists its one package.
    plans->topLevelItem(0)->setExpanded(true);
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, {}, plans->visualItemRect(plans->topLevelItem(0)->child(0)).center());
    ASSERT_EQ(packages->topLevelItemCount(), 1);
    EXPECT_EQ(packages->topLevelItem(0)->text(0), "Новый.zip");
    EXPECT_EQ(d->text("status"), "Не отправлено.");
    // A click on a group empties the right side.
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, {}, plans->visualItemRect(plans->topLevelItem(1)).center());
    EXPECT_EQ(packages->topLevelItemCount(), 0);
    EXPECT_EQ(w.packagesFrame()->title(), "");
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// A plan whose package has news while the plan itself was never marked new: viewing that
// package leaves the sent group's count at what the log holds, never below none.
TEST_F(ExchangeWindowTest, ViewingTheNewsOfAPlanNotCountedAsNewKeepsTheSentCount) {
    using namespace exchange_window_test;
    журнал.записи(QStringLiteral(
        "<vmrfiles path=\"/home/инженер/Планы/Участок 5.vmr\"><send>"
        "<zip filezip=\"/home/инженер/Архив/Участок 5.zip\" num=\"77-2015-5\" status=\"Y\" new=\"1\"/>"
        "</send></vmrfiles>"
        "<vmrfiles path=\"/home/инженер/Планы/Участок 6.vmr\" new=\"1\"><send>"
        "<zip filezip=\"/home/инженер/Архив/Участок 6.zip\" num=\"77-2015-6\" status=\"Y\" new=\"1\"/>"
        "</send></vmrfiles>"));
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 5.vmr");
    QTreeWidget* plans = w.planTree();
    ASSERT_EQ(plans->topLevelItemCount(), 3);
    QTreeWidget* packages = w.packageTree();
    ASSERT_EQ(packages->topLevelItemCount(), 1);
    EXPECT_FALSE(packages->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(plans->topLevelItem(1)->text(0), "Отправленные (1 / 2)");
    // The other plan's news viewed with a click: now none is new.
    QTreeWidgetItem* other = plans->topLevelItem(1)->child(1);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->font(0).bold());
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, {}, plans->visualItemRect(other).center());
    ASSERT_EQ(packages->topLevelItemCount(), 1);
    QTest::mouseClick(packages->viewport(), Qt::LeftButton, {}, packages->visualItemRect(packages->topLevelItem(0)).center());
    EXPECT_FALSE(other->font(0).bold());
    EXPECT_EQ(plans->topLevelItem(1)->text(0), "Отправленные (0 / 2)");
}

TEST_F(ExchangeWindowTest, TheToolbarAsDesigned) {
    журнал.записи({});
    ExchangeWindow& w = открыть({});
    QStringList shown, hidden;
    for (QAction* a : w.toolbar()->actions())
        if (!a->isSeparator())
            (a->isVisible() ? shown : hidden) << a->objectName();
    EXPECT_EQ(shown, (QStringList{"keySend", "keyRefresh", "keyDelete", "keyNewReq", "keyOpen", "keyParam", "keyMinim",
                                  "keyExpand", "keyHelp"}));
    EXPECT_EQ(hidden, (QStringList{"keyPlan", "keyVidK", "keySortA", "keySortKod"}));
    EXPECT_EQ(w.button("keyOpen")->toolTip(), "Открыть межевой план");
    EXPECT_TRUE(w.button("keySend")->isEnabled());
    EXPECT_EQ(w.button("keyNewReq")->isEnabled(), w.button("keySend")->isEnabled());
    QMenu* refresh = w.button("keyRefresh")->menu();
    ASSERT_NE(refresh, nullptr);
    QStringList items;
    for (QAction* a : refresh->actions())
        if (a->isVisible())
            items << a->text();
    EXPECT_EQ(items, (QStringList{"Обновить все", "Обновить заявку"}));
    QStringList settings;
    for (QAction* a : w.button("keyParam")->menu()->actions())
        settings << a->text();
    EXPECT_EQ(settings, (QStringList{"Настройки", "Восстановить лог", "Сохранить ключ журнала...",
                                     "Загрузить ключ журнала...", "Расшифровать файл..."}));
    // Deleting is a plain button: no item of the server's deletion anywhere.
    EXPECT_EQ(w.button("keyDelete")->menu(), nullptr);
    EXPECT_EQ(w.menuItem("keyDeleteS"), nullptr);
    EXPECT_EQ(w.menuItem("keyDeleteLog"), nullptr);
    auto* refreshButton = qobject_cast<QToolButton*>(w.toolbar()->widgetForAction(w.button("keyRefresh")));
    ASSERT_NE(refreshButton, nullptr);
    EXPECT_EQ(refreshButton->popupMode(), QToolButton::MenuButtonPopup);

    // The portal's commands say they are not there yet.
    for (const char* key : {"keySend", "keyRefresh", "keyDelete"}) {
        w.button(key)->trigger();
        EXPECT_TRUE(w.statusPanel()->text().endsWith("пока недоступна.")) << key;
    }
    w.menuItem("keyRefreshZ")->trigger();
    EXPECT_EQ(w.statusPanel()->text(), "Команда \"Обновить заявку\" пока недоступна.");
    // Settings and help go to the main window.
    QStringList calls;
    links.настройки = [&] { calls << "настройки"; };
    links.руководство = [&] { calls << "руководство"; };
    delete &w;
    ExchangeWindow& again = открыть({});
    again.button("keyParam")->trigger();
    again.menuItem("keyParamM")->trigger();
    again.button("keyHelp")->trigger();
    EXPECT_EQ(calls, (QStringList{"настройки", "настройки", "руководство"}));
}

TEST_F(ExchangeWindowTest, TheSplittersKeepThreeTenthsAndSevenTenths) {
    журнал.записи(exchange_window_test::образец());
    ExchangeWindow& w = открыть({});
    w.resize(1200, 700);
    QApplication::processEvents();
    auto* split = w.findChild<QSplitter*>();
    ASSERT_NE(split, nullptr);
    const QList<int> sizes = split->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.3, 0.05);
}

TEST_F(ExchangeWindowTest, TwoActivationsThenAThirdAfterAnotherWindowRechecksTheLog) {
    using namespace exchange_window_test;
    журнал.записи(exchange_window_test::образец());
    SettingsStore::setValue("Setting", "fileexpand", "True");
    SettingsStore::setValue("Setting", "sendexpand", "False");
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr", "/home/инженер/Архив/Участок 12.zip|17");
    // The first run used the requests, the second applied the remembered groups: both open
    // ("False" never closes the group the plan was found in).
    EXPECT_TRUE(w.find().isEmpty());
    EXPECT_TRUE(w.findZip().isEmpty());
    EXPECT_TRUE(w.planTree()->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(w.planTree()->topLevelItem(1)->isExpanded());
    EXPECT_EQ(w.packageTree()->currentItem()->text(0), "Участок 12.zip");
    EXPECT_EQ(w.statusPanel()->text(), "Последнее обновление: неизвестно/не обновлялось.");

    // Meanwhile the log changes; the user works in another window and comes back.
    журнал.записи(exchange_window_test::образец() + "<vmrfiles path=\"/p/Ещё.vmr\"><file/></vmrfiles>", " date_update=\"06.03.2015 10:00:00\"");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, modal::kAMomentMs));
    EXPECT_TRUE(w.deactivated());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
    QApplication::processEvents();
    EXPECT_FALSE(w.deactivated());
    EXPECT_EQ(w.statusPanel()->text(), "Последнее обновление: 06.03.2015 10:00:00");
    // Neither tree changed.
    EXPECT_EQ(дети(w.planTree()->topLevelItem(0)), QStringList{"Новый.vmr"});
    EXPECT_EQ(w.packageTree()->topLevelItemCount(), 2);
    EXPECT_EQ(w.packageTree()->currentItem()->text(0), "Участок 12.zip");
}

TEST_F(ExchangeWindowTest, AFindOfAnotherCaseSelectsNothing) {
    журнал.записи(exchange_window_test::образец());
    SettingsStore::setValue("Setting", "sendexpand", "False");
    ExchangeWindow& w = открыть("/home/инженер/планы/участок 12.vmr");
    // No plan node is current (the tree may make its first group current when it takes the focus).
    QTreeWidgetItem* current = w.planTree()->currentItem();
    EXPECT_TRUE(!current || !current->parent());
    EXPECT_EQ(w.packageTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(w.planTree()->topLevelItem(1)->isExpanded());
}

TEST_F(ExchangeWindowTest, AnUnreadableLogLeavesThePlainGroupsAndSaysSo) {
    журнал.записать("не журнал");
    ExchangeWindow& w = открыть("/p/a.vmr");
    EXPECT_EQ(w.planTree()->topLevelItem(0)->text(0), "Межевые планы");
    EXPECT_EQ(w.planTree()->topLevelItem(1)->text(0), "Отправленные");
    EXPECT_FALSE(w.button("keySend")->isEnabled());
    // The repair is offered exactly when it is needed.
    EXPECT_TRUE(w.menuItem("keyRepairLog")->isEnabled());
    EXPECT_TRUE(w.menuItem("keyLoadLogKey")->isEnabled());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    // Away and back: the log is tried again, with the window's own line and no second box.
    const qsizetype before = boxes.shown.size();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, modal::kAMomentMs));
    w.activateWindow();
    // The window checks the log again as it becomes active, and shows any box of it then.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
    modal::waitForQueued();
    EXPECT_EQ(boxes.shown.size(), before);
    EXPECT_EQ(w.statusPanel()->text(), "Не удалось открыть лог отправок. Попробуйте заново открыть окно отправок.");
}

// A damaged secrets file: the log does not open and the status line says so at the first
// opening; «Восстановить лог» says first that the secrets file must be dealt with and begins no
// log it could not save; the key's copy loaded then opens the log, and the status line shows
// its last update.
TEST_F(ExchangeWindowTest, ADamagedSecretsFileIsDealtWithBeforeTheLogIsWritten) {
    using namespace exchange_window_test;
    СекретыВФайлеТеста inFile;
    const QByteArray key = Криптография::случайныйКлюч();
    ASSERT_TRUE(inFile.хранилище.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr));
    const QByteArray text = ("<root date_update=\"05.03.2015 09:00:00\">" + образец() + "</root>").toUtf8();
    const QByteArray logBytes = Криптография::запечатать(text, key);
    for (const auto& [path, bytes] : {std::pair{ПутьЖурналаОбмена(), logBytes},
                                      std::pair{inFile.папка.filePath("Ключ.key"), ЗапечататьКопиюКлюча(key, "пароль копии")},
                                      std::pair{inFile.путь, QByteArray("{ поврежден")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QFile::remove(ПутьКопииЖурналаОбмена());
    ЖурналОбмена::общий().сбросить();
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Журнал обмена не открывается: ключ журнала не удалось прочитать"))
        << boxes.shown[0].text.toStdString();
    // The status line names the cause: opening the window again would not help.
    EXPECT_TRUE(w.statusPanel()->text().startsWith("Журнал обмена не открывается: ключ журнала не удалось прочитать из "
                                                   "хранилища паролей."))
        << w.statusPanel()->text().toStdString();
    EXPECT_TRUE(w.statusPanel()->text().endsWith("Загрузите копию ключа журнала (\"Настройки\" - \"Загрузить ключ журнала...\")."));
    EXPECT_FALSE(w.button("keySend")->isEnabled());

    boxes.shown.clear();
    boxes.planned = {QMessageBox::Yes, QMessageBox::Yes};
    w.menuItem("keyRepairLog")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Ключ журнала обмена не удалось прочитать из хранилища паролей: "))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
    for (const char* key : {"keySend", "keyRefresh", "keyDelete", "keyNewReq"})
        EXPECT_FALSE(w.button(key)->isEnabled()) << key;
    EXPECT_FALSE(w.statusPanel()->text().isEmpty());
    QFile log(ПутьЖурналаОбмена());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), logBytes) << "the log that does not open stays as it was";
    log.close();

    // «Загрузить ключ журнала...»: the copy chosen, its password typed, the key written to a new
    // secrets file once the user agrees.
    boxes.shown.clear();
    boxes.planned = {QMessageBox::Yes};
    ScriptedFileChooser chooser;
    chooser.choose(inFile.папка.filePath("Ключ.key"));
    const auto typing = паролиКопии();
    w.menuItem("keyLoadLogKey")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 2) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.shown[0].text.endsWith("пароль портала нужно будет ввести заново (окно \"Настройки\", вкладка \"Отправка\")."))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[1].text, "Ключ журнала обмена загружен. Журнал обмена открыт.\r\n" + ПарольПорталаВвестиЗаново);
    EXPECT_EQ(w.statusPanel()->text(), "Последнее обновление: 05.03.2015 09:00:00");
    EXPECT_TRUE(w.button("keySend")->isEnabled());
    EXPECT_EQ(w.planTree()->topLevelItem(1)->childCount(), 2);
}

// A log that opens but cannot be saved (the store refuses the new key): the commands that write
// it stay off, and the status line says why.
TEST_F(ExchangeWindowTest, ALogThatCannotBeSavedKeepsTheWritingCommandsOff) {
    RefusingKeyring refusing;
    const Service<ХранилищеСекретов>::Scope refusingInstalled(refusing);
    QFile::remove(ПутьЖурналаОбмена());
    QFile::remove(ПутьКопииЖурналаОбмена());
    ЖурналОбмена::общий().сбросить();
    ExchangeWindow& w = открыть("/p/a.vmr");
    ASSERT_TRUE(ЖурналОбмена::общий().загружен());
    for (const char* key : {"keySend", "keyRefresh", "keyDelete", "keyNewReq"})
        EXPECT_FALSE(w.button(key)->isEnabled()) << key;
    EXPECT_TRUE(w.statusPanel()->text().startsWith("Журнал обмена не сохраняется (Не удалось сохранить пароль в связке ключей"))
        << w.statusPanel()->text().toStdString();
    EXPECT_TRUE(w.menuItem("keyLoadLogKey")->isEnabled());
}

// Once the log holds a plan, the status bar says that no copy of its key is kept, with the
// command that saves one; the hint goes when the copy is saved, and stays gone.
TEST_F(ExchangeWindowTest, AKeyWithoutACopyIsHintedUntilOneIsSaved) {
    using namespace exchange_window_test;
    SettingsStore::setValue("Settings", КлючКопииКлючаЖурнала, QString());
    журнал.записи({});
    {
        ExchangeWindow& w = открыть("/p/a.vmr");
        EXPECT_FALSE(w.keyHint()->isVisible()) << "an empty log has nothing to lose";
        delete &w;
    }
    журнал.записи(образец());
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr");
    ASSERT_TRUE(w.keyHint()->isVisible());
    QTemporaryDir dir;
    ScriptedFileChooser chooser;
    chooser.choose(dir.filePath("Ключ.key"));
    const auto typing = паролиКопии();
    auto* button = w.keyHint()->findChild<QPushButton*>("saveKeyHint");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Сохранить ключ журнала...");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(dir.filePath("Ключ.key")));
    EXPECT_FALSE(w.keyHint()->isVisible());
    delete &w;
    ExchangeWindow& again = открыть("/home/инженер/Планы/Участок 12.vmr");
    EXPECT_FALSE(again.keyHint()->isVisible());
}

TEST_F(ExchangeWindowTest, ExpandAndCollapseAllWorkOnTheFocusedTree) {
    журнал.записи(exchange_window_test::образец());
    SettingsStore::setValue("Setting", "sendexpand", "False");
    ExchangeWindow& w = открыть({});
    QTreeWidget* plans = w.planTree();
    plans->topLevelItem(0)->setExpanded(true);
    // The package list has the focus: the plan tree stays as it is.
    w.packageTree()->setFocus();
    QApplication::processEvents();
    w.button("keyMinim")->trigger();
    EXPECT_TRUE(plans->topLevelItem(0)->isExpanded());
    plans->setFocus();
    QApplication::processEvents();
    w.button("keyExpand")->trigger();
    EXPECT_TRUE(plans->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(plans->topLevelItem(1)->isExpanded());
    EXPECT_EQ(plans->topLevelItem(1)->data(0, Qt::UserRole + 2).toInt(), 15);
    EXPECT_EQ(QApplication::focusWidget(), plans);
    w.button("keyMinim")->trigger();
    EXPECT_FALSE(plans->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(plans->topLevelItem(1)->isExpanded());
    EXPECT_EQ(plans->topLevelItem(1)->data(0, Qt::UserRole + 2).toInt(), 17);
    // Neither tree focused: nothing.
    w.details()->box("num")->setFocus();
    QApplication::processEvents();
    w.button("keyExpand")->trigger();
    EXPECT_FALSE(plans->topLevelItem(1)->isExpanded());
}

TEST_F(ExchangeWindowTest, OpeningANodesPlan) {
    журнал.записи(exchange_window_test::образец());
    links.открытьПлан = [this](const QString& path) { opened << path; };
    ExchangeWindow& w = открыть({});
    // A group: the warning.
    w.planTree()->setCurrentItem(w.planTree()->topLevelItem(0));
    w.button("keyOpen")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Файл межевого плана не выбран.");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
    // A plan whose file is gone: the error.
    w.planTree()->topLevelItem(0)->setExpanded(true);
    w.planTree()->setCurrentItem(w.planTree()->topLevelItem(0)->child(0));
    w.button("keyOpen")->trigger();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, "Невозможно открыть файл, так как он не найден.");
    EXPECT_EQ(boxes.shown[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(opened.isEmpty());
    // A plan that exists opens in the main window.
    const QString path = ПапкаПрограммы() + "/Есть.vmr";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    журнал.записи("<vmrfiles path=\"" + path + "\"><file/></vmrfiles>");
    delete &w;
    ExchangeWindow& again = открыть(path);
    again.button("keyOpen")->trigger();
    EXPECT_EQ(opened, QStringList{path});
}

TEST_F(ExchangeWindowTest, ARightClickOnAReceivedDocumentOffersItsFolder) {
    журнал.записи(exchange_window_test::образец());
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr");
    QTreeWidget* packages = w.packageTree();
    const QString before = w.pathToShow();
    // A package (top level): no menu, the path kept.
    emit packages->customContextMenuRequested(packages->visualItemRect(packages->topLevelItem(0)).center());
    EXPECT_FALSE(w.showInFolderMenu()->isVisible());
    EXPECT_EQ(w.pathToShow(), before);
    QTreeWidgetItem* receipt = packages->topLevelItem(0)->child(0);
    emit packages->customContextMenuRequested(packages->visualItemRect(receipt).center());
    EXPECT_EQ(w.pathToShow(), "/home/инженер/Полученные документы/Расписка.pdf");
    ASSERT_TRUE(w.showInFolderMenu()->isVisible());
    EXPECT_EQ(w.showInFolderMenu()->actions()[0]->text(), "Показать в папке");
    w.showInFolderMenu()->actions()[0]->trigger();
    w.showInFolderMenu()->hide();
    EXPECT_EQ(w.statusPanel()->text(), "Команда \"Показать в папке\" пока недоступна.");
    // The tool tip of an entry is its path.
    EXPECT_EQ(packages->topLevelItem(1)->toolTip(0), "/home/инженер/Архив/Участок 12.zip");
}

namespace exchange_window_test {

// Portal commands that note what they were asked to run and on which node.
class ЗаписьКоманд final : public КомандыПортала {
public:
    explicit ЗаписьКоманд(QStringList& asked) : m_asked(asked) {}
    bool доступны() const override { return true; }
    bool выполнить(const QString& ключ, const ВыборОбмена& выбор) override {
        m_asked << ключ + u' ' + выбор.ключУзла;
        return false;
    }

private:
    QStringList& m_asked;
};

}  // namespace exchange_window_test

TEST_F(ExchangeWindowTest, RequestGroupsCountTheRequestsAndOfferANewOne) {
    using namespace exchange_window_test;
    QStringList asked;
    const Service<КомандыПортала>::Scope commands(std::make_unique<ЗаписьКоманд>(asked));
    журнал.записи(exchange_window_test::образец() +
                  "<request><requestGRP new=\"1\" date=\"02.03.2015 10:00:00\">&lt;RequestGRP/&gt;</requestGRP>"
                  "<requestGRP date=\"01.03.2015 10:00:00\">&lt;RequestGRP/&gt;</requestGRP>"
                  "<requestGKN date=\"01.03.2015 09:00:00\"/></request>");
    ExchangeWindow& w = открыть({});
    QTreeWidget* plans = w.planTree();
    QTreeWidgetItem* requests = plans->topLevelItem(2);
    ASSERT_NE(requests, nullptr);
    EXPECT_EQ(requests->text(0), "Запросы сведений (1 / 3)");
    EXPECT_EQ(дети(requests), (QStringList{"Запросы сведений из ГКН (0 / 1)", "Запросы сведений из ЕГРП (1 / 2)"}));

    // A right click on the group of both kinds offers nothing; on the ЕГРП group, a new request.
    emit plans->customContextMenuRequested(plans->visualItemRect(requests).center());
    EXPECT_FALSE(w.newRequestMenu()->isVisible());
    requests->setExpanded(true);
    QTreeWidgetItem* grp = requests->child(1);
    emit plans->customContextMenuRequested(plans->visualItemRect(grp).center());
    ASSERT_TRUE(w.newRequestMenu()->isVisible());
    EXPECT_EQ(plans->currentItem(), grp);
    EXPECT_EQ(w.newRequestMenu()->actions().value(0)->text(), "Создать новый запрос");
    w.newRequestMenu()->actions()[0]->trigger();
    w.newRequestMenu()->hide();
    // The toolbar button on a plan: the command asks for the kind itself.
    // (Where the tree scrolled sideways to the long caption of the group, on what is seen of it.)
    const QRect sent = plans->visualItemRect(plans->topLevelItem(1));
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, {},
                      QPoint(std::clamp(sent.center().x(), 4, plans->viewport()->width() - 4), sent.center().y()));
    ASSERT_EQ(plans->currentItem(), plans->topLevelItem(1));
    QWidget* button = w.toolbar()->widgetForAction(w.button("keyNewReq"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked, (QStringList{"newReq requestGRP", "keyNewReq send"}));

    // Which request groups were left open is remembered with the others.
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsStore::value("Setting", "requestexpand"), "True");
    EXPECT_EQ(SettingsStore::value("Setting", "requestGRPexpand"), "False");
}

TEST_F(ExchangeWindowTest, ClosingMinimisedKeepsTheLastNormalPlacement) {
    журнал.записи({});
    ExchangeWindow& w = открыть({});
    w.setGeometry(100, 120, 900, 600);
    QApplication::processEvents();
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString width = SettingsStore::value("Settings", "frmExchangeWidth");
    EXPECT_FALSE(width.isEmpty());
    EXPECT_EQ(SettingsStore::value("Settings", "frmExchangeState"), "0");
    EXPECT_EQ(ExchangeWindow::loaded(), nullptr);
    ExchangeWindow& again = открыть({});
    again.showMinimized();
    QApplication::processEvents();
    SettingsStore::setValue("Settings", "frmExchangeWidth", "777");
    again.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsStore::value("Settings", "frmExchangeWidth"), "777");
    EXPECT_EQ(SettingsStore::value("Settings", "frmExchangeState"), "0");
    EXPECT_EQ(SettingsStore::value("Setting", "fileexpand"), "False");
}

// An archive named as the export names its document (a GUID in the name) is shown whole in the
// package's details at the window's first size, and so are the plan's name and date beside it.
TEST_F(ExchangeWindowTest, TheArchivesNameIsShownWholeAtTheWindowsFirstSize) {
    const QString name = QStringLiteral("GKUZU_0fc80001-b369-4ff4-99c2-caafb24ec5b6.zip");
    журнал.записи("<vmrfiles path=\"/home/инженер/Планы/План 1.vmr\" date_change=\"10.03.2015 08:00:00\"><file>"
                  "/home/инженер/Архив/" + name + "</file></vmrfiles>");
    ExchangeWindow& w = открыть("/home/инженер/Планы/План 1.vmr");
    w.resize(1071, 565);  // the window's first size
    QApplication::processEvents();
    for (const char* box : {"filename", "vmrname", "date_change"}) {
        auto* line = qobject_cast<QLineEdit*>(w.details()->box(QString::fromLatin1(box)));
        ASSERT_NE(line, nullptr) << box;
        EXPECT_FALSE(line->text().isEmpty()) << box;
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width() - 4)
            << box << ": " << line->text().toStdString() << " in " << line->width();
    }
    EXPECT_EQ(w.details()->text("filename"), name);
    if (const QString folder = screenshotFolder(); !folder.isEmpty())
        w.grab().save(folder + "/exchange-window-archive-name.png");
}

TEST_F(ExchangeWindowTest, Screenshot) {
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOTS is not set";
    журнал.записи(exchange_window_test::образец() + "<request><requestGRP new=\"1\"/></request>",
                  " date_update=\"05.03.2015 09:00:00\"");
    ExchangeWindow& w = открыть("/home/инженер/Планы/Участок 12.vmr", "/home/инженер/Архив/Участок 12.zip|17");
    w.planTree()->topLevelItem(2)->setExpanded(true);
    w.resize(1071, 565);  // the window's first size
    QApplication::processEvents();
    w.grab().save(folder + "/exchange-window.png");
    // The toolbar fits the window's first size: no button is pushed behind the overflow arrow.
    for (QAction* a : w.toolbar()->actions())
        if (a->isVisible() && !a->isSeparator()) {
            EXPECT_TRUE(w.toolbar()->widgetForAction(a)->isVisible()) << a->text().toStdString();
        }
}
